// The ball: wipe five dust spots with the towel, sew the tear, pump it up in
// four strokes, hold it under water to find the leak, ring the leak with the
// marker, cut it out, lay a patch on, seal the patch with cream in two places,
// and a last tap shows the mended ball.

#include <algorithm>
#include <array>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "engine/texture_cache.h"
#include "levels/toy_repair/toy_moves.h"
#include "levels/toy_repair/toy_repair.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

using Stage = toy_repearing::BallStage;

constexpr Vec2 kShelf{271.098f, 50};
constexpr Vec2 kCentre{512, 384};

constexpr std::array kDustPlaces{Vec2{416.451f, 348}, Vec2{680.563f, 387.6f}, Vec2{501.183f, 453.6f},
                                 Vec2{612.056f, 422.4f}, Vec2{322.704f, 384}};
constexpr Vec2 kDamagePlace{499.38f, 441.6f};
constexpr Vec2 kStitchesPlace{499.38f, 434.4f};
constexpr Vec2 kBubblesPlace{455.211f, 396};
constexpr Vec2 kInflatedPlace{504.789f, 385.2f};
constexpr Vec2 kCutLinePlace{464.225f, 393.6f};
constexpr Vec2 kCutOpeningPlace{488.563f, 423.6f};
// The rule's two cream places, (487.662, 474) and (521.915, 432), put both
// spots of cream beside the patch, some 70 up and right of its rim, where a
// tube held to the patch as its picture shows never reaches: they, and the
// tube's strokes over them, are moved by kCreamOntoPatch, so that each spot
// lies across the patch's rim (the first at its top, the second at its right).
constexpr Vec2 kCreamOntoPatch{-25, -35};
constexpr std::array kCreamPlaces{Vec2{487.662f, 474} + kCreamOntoPatch,
                                  Vec2{521.915f, 432} + kCreamOntoPatch};

constexpr Vec2 kPumpThumbRest{900.507f, 76.8f};
constexpr Vec2 kPumpRest{825.69f, 235.2f};
constexpr Vec2 kPumpInValve{732.845f, 337.2f};
// The middle of the pump's handle, from the pump's place, as its picture
// draws it when pulled up; the nozzle is drawn at the left edge, on the
// second valve point when the pump is in.
constexpr Vec2 kPumpHandle{57.155f, 84.8f};
// The pump goes in when its box holds a valve point. The rule's two lie well
// inside the ball, so a pump held with its nozzle on the valve the ball
// shows, on its skin where the hose meets it, stayed in hand: the third is
// that valve's outer end, as the flat ball draws it.
constexpr std::array kValvePoints{Vec2{643.606f, 422.4f}, Vec2{622.873f, 338.4f}, Vec2{699.5f, 291.8f}};
constexpr Vec2 kTubThumbRest{910.423f, 62.4f};
constexpr Vec2 kMarkerRest{909.521f, 73.2f};
constexpr Vec2 kKnifeThumbRest{909.521f, 74.4f};
constexpr Vec2 kKnifeRest{900.507f, 87.6f};
constexpr Vec2 kPatchRest{909.521f, 68.4f};
constexpr std::array kPatchPoints{Vec2{438.986f, 392.4f}, Vec2{478.648f, 382.8f}};
constexpr Vec2 kPatchOn{463.324f, 392.4f};
constexpr Vec2 kTubeRest{909.521f, 68.4f};
constexpr Vec2 kTubeReturn{864.451f, 97.2f};

// The marker draws a ring round the leak, the knife cuts along it.
constexpr Vec2 kMarkerStart{565.183f, 492};
constexpr std::array kMarkerRing{Vec2{582.31f, 464.4f},  Vec2{567.887f, 432},    Vec2{539.042f, 414},
                                 Vec2{507.493f, 422.4f}, Vec2{490.366f, 452.4f}, Vec2{504.789f, 488.4f},
                                 Vec2{534.535f, 507.6f}, Vec2{565.183f, 492}};
constexpr Vec2 kKnifeStart{519.676f, 439.296f};
constexpr std::array kKnifeRing{Vec2{529.655f, 460.8f},   Vec2{548.846f, 477.184f}, Vec2{581.853f, 479.232f},
                                Vec2{609.487f, 453.632f}, Vec2{602.579f, 415.744f}, Vec2{574.945f, 395.264f},
                                Vec2{549.613f, 394.24f},  Vec2{521.979f, 417.792f}};

// The needle's strokes along the tear.
constexpr std::array<toy_moves::Stroke, 33> kNeedleStrokes{{
    {{0, 5}, 0.2f},  {{-5, -5}, 0.2f}, {{0, 5}, 0.2f},  {{-5, -5}, 0.2f}, {{0, 5}, 0.2f},  {{-5, -5}, 0.2f},
    {{0, 5}, 0.2f},  {{-5, -5}, 0.2f}, {{0, 5}, 0.2f},  {{-5, -5}, 0.2f}, {{0, 10}, 0.2f}, {{-7, -5}, 0.2f},
    {{0, 5}, 0.2f},  {{-7, -5}, 0.3f}, {{0, 5}, 0.3f},  {{-7, -5}, 0.3f}, {{0, 5}, 0.3f},  {{-7, -5}, 0.3f},
    {{0, 10}, 0.3f}, {{-7, -5}, 0.2f}, {{0, 5}, 0.2f},  {{-7, -5}, 0.2f}, {{0, 10}, 0.2f}, {{-7, -5}, 0.2f},
    {{0, 5}, 0.2f},  {{-7, -5}, 0.2f}, {{0, 20}, 0.2f}, {{-7, -5}, 0.2f}, {{0, 5}, 0.2f},  {{-7, -5}, 0.2f},
    {{0, 5}, 0.2f},  {{-7, -5}, 0.2f}, {{0, 5}, 0.2f},
}};

// Each cream target: where the tube starts, where it slides and where it leaves.
constexpr std::array<std::array<Vec2, 3>, 2> kTubeStrokes{{
    {Vec2{607.952f, 483.328f} + kCreamOntoPatch, Vec2{614.861f, 485.376f} + kCreamOntoPatch,
     Vec2{630.213f, 490.496f} + kCreamOntoPatch},
    {Vec2{640.96f, 445.44f} + kCreamOntoPatch, Vec2{654.777f, 445.44f} + kCreamOntoPatch,
     Vec2{674.735f, 448.512f} + kCreamOntoPatch},
}};
constexpr Vec2 kTubeGone{200000, 3000};
// When the tube's thumbnail shows on the tray again after a spot of cream.
constexpr float kTubeBackOnTray = 1.9f;

struct Path {
    Vec2 start, end;
};
// Where the towel's hint takes the towel on the tray (its hand's place).
constexpr Vec2 kTowelHintStart{820.282f, 70.8f};
constexpr Path kNeedleHint{toy_moves::kNeedleHintStart, {416.451f, 370.8f}};
constexpr Path kPumpHint{{828.395f, 58.8f}, {598.535f, 343.2f}};
constexpr Path kTubHint{{813.972f, 40.8f}, {466.028f, 370.8f}};
constexpr Path kMarkerHint{{826.592f, 61.2f}, {391.211f, 379.2f}};
// The knife's drag hint started at (848.225, 61.2), with the fingertip on
// the tray below the knife's blade, where a press takes nothing. It starts
// on the knife.
constexpr Path kKnifeHint{toy_moves::handFor(kKnifeThumbRest), {389.408f, 372}};
constexpr Path kPatchHint{{849.127f, 55.2f}, {402.028f, 373.2f}};
constexpr Path kTubeHint{{840.113f, 54}, {442.592f, 456}};
constexpr Path kSecondCreamHint{{838.31f, 55.2f}, {481.352f, 418.8f}};

constexpr double kTowelBar = 0.075;

using namespace toy_moves;

void playOnce(const char* file) { common::playOnce(file); }

void setFrame(engine::Sprite& sprite, const char* file) {
    sprite.setTexture(engine::TextureCache::shared().addImage(file));
}

engine::Parallel grow(Vec2 to) {
    return engine::parallel(engine::scaleTo(1, mean()), engine::moveTo(1, at(to)));
}

}  // namespace

void toy_repearing::buildBallFirstParts() {
    ball_.popupBall = &common::addSprite(*this, "_ball.png", kShelf, 0, Scaling::mean(0));
    ball_.damage = &common::addSprite(*this, "_ball_damage_part_.png", kShelf, 0, Scaling::mean(0));
    ball_.waterTub = &common::addSprite(*this, "_water_tub_.png", kCentre);
    ball_.waterTub->setVisible(false);
    ball_.bubbles = &common::addEffect(*this, "ball_Bubble_Small.plist", kBubblesPlace);
    ball_.bubbles->setDuration(engine::ParticleDescription::kEndless);
    ball_.bubbles->setVisible(false);
    ball_.stitches = &common::addSprite(*this, "_stitches_animation_1_.png", kStitchesPlace);
    ball_.stitches->setVisible(false);
}

void toy_repearing::buildBallTools() {
    auto parked = [this](const char* file, Vec2 place, bool shown, float factor = 1) -> engine::Sprite& {
        engine::Sprite& sprite = common::addSprite(*this, file, place, 0, Scaling::mean(factor));
        sprite.setVisible(shown);
        return sprite;
    };
    for (int i = 0; i < 5; ++i) {
        ball_.dust[i] = &common::addSprite(*this, "_ball_dust_" + std::to_string(i + 1) + "_.png", kShelf, 0,
                                           Scaling::mean(0));
        ball_.dust[i]->setOpacity(kUntouched);
    }
    tools_.towelThumb = &parked("towel_thum.png", {1500, 91.2f}, true);
    tools_.towel = &parked("towel.png", {1500, 103.2f}, false);
    ball_.pumpThumb = &parked("_thum_pump_.png", {1500, 76.8f}, true);
    ball_.pump = &parked("_pump_animation_1_.png", {1500, 235.2f}, false);
    ball_.inflated = &parked("_air_filling_animation_1_.png", kInflatedPlace, false);
    // The water and the tub's near side are drawn over the pumped-up ball,
    // which sits in the tub, and under every tool that works on it.
    ball_.tubWater = &common::addSprite(*this, "_water_.png", kCentre);
    ball_.tubWater->setVisible(false);
    ball_.tubThumb = &parked("_water_tub_thum_.png", {1500, 62.4f}, true);
    ball_.markerThumb = &parked("_marker_thum_.png", {1500, 73.2f}, true);
    ball_.cutLine = &parked("_marker_line_.png", kCutLinePlace, false);
    ball_.markerRing = &parked("circle_ring.png", kCutLinePlace, false, 1.3f);
    ball_.marker = &parked("_marker_use_.png", {1500, 73.2f}, false);
    ball_.knifeThumb = &parked("_knife_thum_.png", {1500, 74.4f}, true);
    ball_.cutOpening = &parked("_after_cut_ball_part_.png", kCutOpeningPlace, false);
    ball_.knife = &parked("_knife_use_.png", {1500, 87.6f}, false);
    ball_.knife->setRotation(-30);
    ball_.patchThumb = &parked("_patch_thum_.png", {1500, 68.4f}, true);
    ball_.patch = &parked("_patch_use_.png", {1500, 68.4f}, false);
    ball_.tubeThumb = &parked("_solution_tube_thum_.png", {1500, 72}, true);
    for (int i = 0; i < 2; ++i) {
        const std::string file = "_applied_cream_" + std::to_string(i + 1) + "_.png";
        ball_.creamSpots[i] = &common::addSprite(*this, file, kCreamPlaces[i], 0, Scaling::mean(0));
        ball_.creamSpots[i]->setAnchorPoint({0.1f, 0.1f});
    }
    for (int i = 0; i < 2; ++i) {
        const std::string file = "_applied_cream_" + std::to_string(i + 1) + "_.png";
        ball_.creamTargets[i] = &common::addSprite(*this, file, kCreamPlaces[i]);
        ball_.creamTargets[i]->setAnchorPoint({0.1f, 0.1f});
        ball_.creamTargets[i]->setVisible(false);
        ball_.creamTargets[i]->setOpacity(kUntouched);
    }
    ball_.tube = &parked("_solution_tube_use_.png", {1500, 97.2f}, false);
}

// --- touches -------------------------------------------------------------------

void toy_repearing::ballTouchBegan() {
    switch (ball_.stage) {
        case Stage::OnShelf:
            if (hits(*frame_.smallBall)) openBall();
            break;
        case Stage::TowelPick:
            if (hits(*tools_.towelThumb)) {
                // The pick-up cue, then the work loop, as for every tool that has one.
                pickTool(*tools_.towelThumb, *tools_.towel);
                tools_.towelLoop.start("towel_use.mp3", common::WorkLoop::Start::Paused);
                ball_.stage = Stage::TowelRub;
            }
            break;
        case Stage::NeedlePick:
            if (hits(*tools_.needleThumb)) {
                tools_.needle->setRotation(-30);
                pickTool(*tools_.needleThumb, *tools_.needle);
                ball_.stage = Stage::Sewing;
            }
            break;
        case Stage::PumpPick:
            if (hits(*ball_.pumpThumb)) {
                pickTool(*ball_.pumpThumb, *ball_.pump);
                ball_.stage = Stage::PumpToValve;
            }
            break;
        case Stage::PumpTap:
            if (hits(*ball_.pump)) tapPump();
            break;
        case Stage::TubPick:
            if (hits(*ball_.tubThumb)) {
                // The tub itself is carried: there is no tray on the screen now.
                hintOff();
                playOnce(kClick);
                touchLock_ = 1;
                ball_.stage = Stage::TubUnderBall;
            }
            break;
        case Stage::FirstSplash:
        case Stage::SecondSplash:
            if (hits(*ball_.inflated)) splash();
            break;
        case Stage::MarkerPick:
            if (hits(*ball_.markerThumb)) {
                pickTool(*ball_.markerThumb, *ball_.marker);
                ball_.markerRing->setVisible(true);
                ball_.stage = Stage::MarkerRing;
            }
            break;
        case Stage::KnifePick:
            if (hits(*ball_.knifeThumb)) {
                pickTool(*ball_.knifeThumb, *ball_.knife);
                ball_.stage = Stage::KnifeCut;
            }
            break;
        case Stage::PatchPick:
            if (hits(*ball_.patchThumb)) {
                pickTool(*ball_.patchThumb, *ball_.patch);
                ball_.stage = Stage::PatchOn;
            }
            break;
        case Stage::TubePick:
            if (hits(*ball_.tubeThumb)) {
                pickTool(*ball_.tubeThumb, *ball_.tube);
                ball_.stage = Stage::TubeCream;
            }
            break;
        case Stage::FinalTap:
            if (hits(*ball_.cutOpening)) finishBall();
            break;
        case Stage::DoneTap:
            if (doneTapped(kClick)) {
                scheduleOnce(&toy_repearing::ball_popup_close, 0.1f);
                ball_.stage = Stage::Repaired;
            }
            break;
        default:
            break;
    }
}

void toy_repearing::ballTouchMoved() {
    auto follow = [this](engine::Sprite& tool) { tool.setPosition(touchPoint_); };
    switch (ball_.stage) {
        case Stage::TowelRub:
            follow(*tools_.towel);
            rubBall();
            break;
        case Stage::Sewing:
            follow(*tools_.needle);
            if (common::overlaps(*tools_.needle, *ball_.damage)) sewBall();
            break;
        case Stage::PumpToValve:
            follow(*ball_.pump);
            if (containsAny(*ball_.pump, kValvePoints)) pumpIntoValve();
            break;
        case Stage::TubUnderBall:
            follow(*ball_.tubThumb);
            if (common::overlaps(*ball_.tubThumb, *ball_.inflated)) tubUnderBall();
            break;
        case Stage::MarkerRing:
            follow(*ball_.marker);
            if (common::overlaps(*ball_.marker, *ball_.markerRing)) drawRing();
            break;
        case Stage::KnifeCut:
            follow(*ball_.knife);
            if (common::overlaps(*ball_.knife, *ball_.cutLine)) cutRing();
            break;
        case Stage::PatchOn:
            follow(*ball_.patch);
            if (containsAny(*ball_.patch, kPatchPoints)) layPatch();
            break;
        case Stage::TubeCream:
            follow(*ball_.tube);
            creamBall();
            break;
        default:
            break;
    }
}

void toy_repearing::ballTouchEnded() {
    struct Release {
        Stage work;
        Path hint;
    };
    constexpr std::array<Release, 7> kReleases{{
        {Stage::Sewing, kNeedleHint},
        {Stage::PumpToValve, kPumpHint},
        {Stage::TubUnderBall, kTubHint},
        {Stage::MarkerRing, kMarkerHint},
        {Stage::KnifeCut, kKnifeHint},
        {Stage::PatchOn, kPatchHint},
        {Stage::TubeCream, kTubeHint},
    }};
    if (ball_.stage == Stage::TowelRub) {
        // The towel keeps what it wiped, and its hint rubs the spots left.
        towelHint(ball_.dust, at(kTowelHintStart), 0.5f);
        tools_.towelLoop.stop();
        returnTool(*tools_.towelThumb, *tools_.towel, at(kTowelReturn));
        ball_.stage = Stage::TowelPick;
        return;
    }
    const Release* release = nullptr;
    for (const Release& r : kReleases)
        if (r.work == ball_.stage) release = &r;
    if (!release) return;

    hintOff();
    hintStart_ = at(release->hint.start);
    hintEnd_ = at(release->hint.end);
    scheduleOnce(&toy_repearing::callhandpointer, 0.5f);

    switch (ball_.stage) {
        case Stage::Sewing:
            tools_.needle->setRotation(0);
            returnTool(*tools_.needleThumb, *tools_.needle, at(kNeedleRest));
            break;
        case Stage::PumpToValve:
            returnTool(*ball_.pumpThumb, *ball_.pump, at(kPumpRest));
            break;
        case Stage::TubUnderBall:
            // The tub goes back to its place beside the tray and stays in sight.
            playOnce(kReturn);
            frame_.tray->setVisible(true);
            ball_.tubThumb->run(slide(kTubThumbRest, 0.5f));
            lockClearAt(0.6f);
            break;
        case Stage::MarkerRing:
            ball_.markerRing->setVisible(false);
            returnTool(*ball_.markerThumb, *ball_.marker, ball_.markerThumb->position());
            break;
        case Stage::KnifeCut:
            returnTool(*ball_.knifeThumb, *ball_.knife, at(kKnifeRest));
            break;
        case Stage::PatchOn:
            returnTool(*ball_.patchThumb, *ball_.patch, at(kPatchRest));
            break;
        case Stage::TubeCream:
            returnTool(*ball_.tubeThumb, *ball_.tube, at(kTubeReturn));
            break;
        default:
            break;
    }
    ball_.stage = Stage(int(ball_.stage) - 1);
}

// --- the script ----------------------------------------------------------------

void toy_repearing::openBall() {
    playOnce("pop_up_open.mp3");
    frame_.dimmer->setPosition(at(kCentre));
    frame_.dimmer->setVisible(true);
    frame_.panel->setPosition(frame_.smallBall->position());
    frame_.panel->setVisible(true);
    frame_.panel->run(grow(kCentre));
    ball_.popupBall->run(grow(kCentre));
    for (int i = 0; i < 5; ++i) ball_.dust[i]->run(grow(kDustPlaces[i]));
    ball_.damage->run(grow(kDamagePlace));

    trayIn(1.5f, at(kTrayFirst));
    tools_.towelThumb->run(after(1.5f, slide(towelThumbRest(), 1)));
    tools_.towel->run(after(1.5f, slide(towelRest(), 1)));
    barIn(1.5f);

    std::array<Point, 5> dustPlaces;
    for (std::size_t i = 0; i < dustPlaces.size(); ++i) dustPlaces[i] = at(kDustPlaces[i]);
    towelHint(ball_.dust, at(kTowelHintStart), 2.5f, dustPlaces);
    lockClearAt(2.6f);
    ball_.stage = Stage::TowelPick;
    touchLock_ = 1;
}

void toy_repearing::rubBall() {
    ball_.wipedDust += wipeDust(ball_.dust, kTowelBar);
    if (ball_.wipedDust != 5) return;

    for (engine::Sprite* spot : ball_.dust) spot->setOpacity(0);
    hintOff();
    dragHint(at(kNeedleHint.start), at(kNeedleHint.end), 4);
    ball_.wipedDust = 6;
    frame_.bar->setPercentage(100);
    barOut(1);
    frame_.tray->setVisible(true);
    trayOut(2);
    trayIn(3, at(kTrayLater));
    towelLeaves();
    tools_.needleThumb->run(after(3, slide(kNeedleThumbRest, 1)));
    tools_.needle->run(after(3, slide(kNeedleRest, 1)));
    lockClearAt(4.1f);
    ball_.stage = Stage::NeedlePick;
}

void toy_repearing::sewBall() {
    hintOff();
    dragHint(at(kPumpHint.start), at(kPumpHint.end), 10.5f);
    engine::Sprite& needle = *tools_.needle;
    needle.setPosition(at({535, 461}));
    run(engine::repeat(
        engine::sequence(engine::delay(0.3f), engine::call([] { playOnce("taka_levena.mp3"); })), 24));

    ball_.damage->run(after(1.7f, engine::hide()));
    engine::Sprite* stitches = ball_.stitches;
    auto frameCall = [stitches](const char* file) {
        return engine::call([stitches, file] { setFrame(*stitches, file); });
    };
    stitches->run(engine::sequence(engine::delay(1.7f), engine::show(), engine::delay(1.8f),
                                   frameCall("_stitches_animation_2_.png"), engine::delay(0.6f),
                                   frameCall("_stitches_animation_3_.png"), engine::delay(1.2f),
                                   frameCall("_stitches_animation_4_.png"), engine::delay(1.8f),
                                   frameCall("_stitches_animation_5_.png")));

    engine::Sequence strokes = stitching(kNeedleStrokes);
    strokes.add(engine::hide());
    strokes.add(engine::moveTo(0.5f, at({1500, 102})));
    needle.run(strokes);
    tools_.needleThumb->run(engine::sequence(engine::delay(7.8f), engine::show(), engine::delay(0.5f),
                                             slide({1500, 92.4f}, 0.5f)));
    frame_.tray->run(
        engine::sequence(engine::delay(7.1f), engine::show(), engine::delay(1.2f), trayLeaves()));
    trayIn(9.5f, at(kTrayLater));
    ball_.pumpThumb->run(after(9.5f, slide(kPumpThumbRest, 1)));
    ball_.pump->run(after(9.5f, slide(kPumpRest, 1)));
    praiseAt(7.2f);
    lockClearAt(10.6f);
    ball_.stage = Stage::PumpPick;
}

void toy_repearing::pumpIntoValve() {
    ball_.pump->setPosition(at(kPumpInValve));
    // The rule's bob, between (738.254, 495.6) and (727.437, 495.6), rested
    // the fingertip above the pump's handle, on nothing: it bobs on the handle.
    tapHintOn(at(kPumpInValve + kPumpHandle), 0.5f);
    // The ball draws over the pump's hose. Each raise re-sorts the part as if
    // it were added now, so raising the stitches first, as the rule lists
    // them, put the ball over its own stitches: they vanished for as long as
    // the pump was in. They are raised ball first, so that the three keep
    // their order.
    ball_.popupBall->setLocalZOrder(2);
    ball_.damage->setLocalZOrder(2);
    ball_.stitches->setLocalZOrder(2);
    burst("Back_Level_Button.plist", common::placedAt(*ball_.popupBall), 0.5f);
    playOnce(kDone);
    praiseAt(0.1f);
    lockClearAt(0.6f);
    ball_.stage = Stage::PumpTap;
}

void toy_repearing::tapPump() {
    frame_.hintHand->run(engine::sequence(engine::hide(), engine::delay(0.5f), engine::show()));
    ++ball_.pumpTaps;
    playOnce("air_pump.mp3");
    ball_.pump->run(engine::animate(engine::Animation(
        {"_pump_animation_1_.png", "_pump_animation_2_.png", "_pump_animation_1_.png"}, 0.25f)));
    engine::Sprite* inflated = ball_.inflated;
    if (ball_.pumpTaps == 1) {
        ball_.popupBall->run(after(0.5f, engine::hide()));
        ball_.stitches->run(after(0.5f, engine::hide()));
        ball_.damage->run(after(0.5f, engine::hide()));
        inflated->run(after(0.5f, engine::show()));
    } else {
        static constexpr std::array<const char*, 3> kSizes{"_air_filling_animation_2_.png",
                                                           "_air_filling_animation_3_.png",
                                                           "_air_filling_animation_4_.png"};
        const char* size = kSizes[std::min(ball_.pumpTaps, 4) - 2];
        callAfter(0.5f, [inflated, size] { setFrame(*inflated, size); });
    }
    if (ball_.pumpTaps < 4) {
        callAfter(0.75f, [this] { ball_.stage = Stage::PumpTap; });
        lockClearAt(0.8f);
    } else {
        hintOff();
        dragHint(at(kTubHint.start), at(kTubHint.end), 4);
        callAfter(0.75f, [this] { ball_.stage = Stage::TubPick; });
        ball_.pump->run(engine::sequence(engine::delay(1), engine::moveTo(0.5f, at(kPumpRest)),
                                         engine::hide(), engine::moveTo(0.5f, at({1500, 235.2f}))));
        ball_.pumpThumb->run(engine::sequence(engine::delay(1.5f), engine::show(), engine::delay(0.5f),
                                              slide({1500, 76.8f}, 0.5f)));
        frame_.tray->run(engine::sequence(engine::delay(1), engine::show(), engine::delay(1), trayLeaves()));
        ball_.tubThumb->run(
            after(3, engine::parallel(slide(kTubThumbRest, 1), engine::call([] { playOnce(kArrival); }))));
        lockClearAt(4.1f);
    }
    touchLock_ = 1;
    ball_.stage = Stage::Pumping;
}

void toy_repearing::tubUnderBall() {
    tapHint(at({324.507f, 351.6f}), at({296.563f, 355.2f}), 1);
    playOnce(kArrival);
    ball_.tubThumb->run(engine::parallel(engine::jumpTo(1, at(kCentre), 100, 1), engine::scaleTo(1, 0)));
    ball_.waterTub->run(after(1, engine::show()));
    ball_.tubWater->run(after(1, engine::show()));
    praiseAt(0.8f);
    lockClearAt(1.1f);
    ball_.stage = Stage::FirstSplash;
}

void toy_repearing::splash() {
    if (ball_.stage == Stage::FirstSplash) {
        // The ball goes under: bubbles show where the air comes out.
        frame_.hintHand->run(engine::sequence(engine::hide(), engine::delay(3), engine::show()));
        playOnce("water_ball_bubble.mp3");
        playOnce(kClick);
        setFrame(*ball_.inflated, "_air_filling_animation_5_.png");
        ball_.bubbles->setVisible(true);
        lockClearAt(3);
        touchLock_ = 1;
        ball_.stage = Stage::SecondSplash;
        return;
    }
    hintOff();
    dragHint(at(kMarkerHint.start), at(kMarkerHint.end), 2);
    playOnce(kClick);
    setFrame(*ball_.inflated, "_air_filling_animation_4_.png");
    ball_.bubbles->setVisible(false);
    trayIn(1, at(kTrayLater));
    ball_.markerThumb->run(after(1, slide(kMarkerRest, 1)));
    ball_.marker->run(after(1, slide(kMarkerRest, 1)));
    lockClearAt(2.1f);
    touchLock_ = 1;
    ball_.stage = Stage::MarkerPick;
}

void toy_repearing::drawRing() {
    hintOff();
    dragHint(at(kKnifeHint.start), at(kKnifeHint.end), 4.5f);
    ball_.markerRing->setVisible(false);
    engine::Sprite& marker = *ball_.marker;
    marker.setPosition(at(kMarkerStart));
    playOnce("marker.mp3");
    callAfter(1.7f, [] { engine::audio().stopAll(); });

    engine::Sequence ring;
    ring.add(engine::delay(0.2f));
    for (const Vec2 p : kMarkerRing) ring.add(engine::moveTo(0.2f, at(p)));
    ring.add(engine::delay(0.2f));
    ring.add(engine::moveTo(0.5f, ball_.markerThumb->position()));
    ring.add(engine::hide());
    ring.add(engine::moveTo(0.5f, at({1500, 492})));
    marker.run(ring);

    ball_.cutLine->run(after(2, engine::show()));
    shownBurst("okicon.plist", common::placedAt(*ball_.cutLine), 2);
    common::playAfter(*this, 2, kDone);
    praiseAt(2);
    ball_.markerThumb->run(engine::sequence(engine::delay(2.5f), engine::show(), engine::delay(0.5f),
                                            slide({1500, 73.2f}, 0.5f)));
    frame_.tray->run(engine::sequence(engine::delay(2), engine::show(), engine::delay(1), trayLeaves()));
    trayIn(3.5f, at(kTrayLater));
    ball_.knifeThumb->run(after(3.5f, slide(kKnifeThumbRest, 1)));
    ball_.knife->run(after(3.5f, slide(kKnifeRest, 1)));
    lockClearAt(4.6f);
    ball_.stage = Stage::KnifePick;
}

void toy_repearing::cutRing() {
    hintOff();
    dragHint(at(kPatchHint.start), at(kPatchHint.end), 4.5f);
    engine::Sprite& knife = *ball_.knife;
    knife.setPosition(at(kKnifeStart));
    playOnce("knife_ball_cut.mp3");

    engine::Sequence cut;
    cut.add(engine::delay(0.2f));
    for (const Vec2 p : kKnifeRing) cut.add(engine::moveTo(0.2f, at(p)));
    cut.add(engine::delay(0.2f));
    cut.add(engine::moveTo(0.5f, at(kKnifeRest)));
    cut.add(engine::hide());
    cut.add(engine::moveTo(0.5f, at({1500, 512.4f})));
    knife.run(cut);

    ball_.cutLine->run(after(2, engine::hide()));
    ball_.cutOpening->run(after(2, engine::show()));
    shownBurst("okicon.plist", common::placedAt(*ball_.cutLine), 2);
    common::playAfter(*this, 2, kDone);
    praiseAt(2);
    ball_.knifeThumb->run(engine::sequence(engine::delay(2.5f), engine::show(), engine::delay(0.5f),
                                           slide({1500, 74.4f}, 0.5f)));
    frame_.tray->run(engine::sequence(engine::delay(2), engine::show(), engine::delay(1), trayLeaves()));
    trayIn(3.5f, at(kTrayLater));
    ball_.patchThumb->run(after(3.5f, slide(kPatchRest, 1)));
    ball_.patch->run(after(3.5f, slide(kPatchRest, 1)));
    lockClearAt(4.6f);
    ball_.stage = Stage::PatchPick;
}

void toy_repearing::layPatch() {
    hintOff();
    dragHint(at(kTubeHint.start), at(kTubeHint.end), 2.5f);
    ball_.patch->setPosition(at(kPatchOn));
    burst("okicon.plist", common::placedAt(*ball_.cutLine), 0.5f);
    playOnce(kDone);
    praiseAt(0.1f);
    frame_.tray->setVisible(true);
    trayOut(0.5f);
    trayIn(1.5f, at(kTrayLater));
    ball_.tubeThumb->run(after(1.5f, slide(kTubeRest, 1)));
    ball_.tube->run(after(1.5f, slide(kTubeRest, 1)));
    lockClearAt(2.6f);
    ball_.stage = Stage::TubePick;
}

void toy_repearing::creamBall() {
    engine::Sprite& tube = *ball_.tube;
    for (int i = 0; i < 2; ++i) {
        engine::Sprite& target = *ball_.creamTargets[i];
        if (target.opacity() != kUntouched || !common::overlaps(tube, target)) continue;
        playOnce("cream.mp3");
        ++ball_.creamSpotsDone;
        hintOff();
        const Path& next = i == 0 ? kSecondCreamHint : kTubeHint;
        hintStart_ = at(next.start);
        hintEnd_ = at(next.end);
        // The rule starts the hand at 1.7 s, on the tray where the tube
        // shows again only at 1.9 s: it starts once the tube is there.
        if (ball_.creamSpotsDone == 1) scheduleOnce(&toy_repearing::callhandpointer, kTubeBackOnTray);

        const auto& stroke = kTubeStrokes[i];
        tube.setPosition(at(stroke[0]));
        tube.run(engine::sequence(engine::delay(0.2f), engine::moveTo(1, at(stroke[1])), engine::delay(0.2f),
                                  engine::moveTo(0.5f, at(stroke[2])), engine::hide(),
                                  engine::place(at(kTubeGone))));
        frame_.tray->run(after(1.2f, engine::show()));
        ball_.creamSpots[i]->run(after(0.2f, engine::scaleTo(1, mean())));
        ball_.tubeThumb->run(after(kTubeBackOnTray, engine::show()));
        praiseAt(1.9f);
        // The tube is taken from the tray again for the other spot.
        callAfter(2.2f, [this] { ball_.stage = Stage::TubePick; });
        lockClearAt(2.3f);
        target.setOpacity(kPicked);
        ball_.stage = Stage::Creaming;
    }
    if (ball_.creamSpotsDone != 2) return;

    unschedule(&toy_repearing::callhandpointer);
    for (engine::Sprite* target : ball_.creamTargets) target->setOpacity(250);
    // The rule's bob, between (448, 439.2) and (431.775, 439.2), took the
    // fingertip off the opening's left edge at one end of each bob: it bobs
    // on the opening.
    tapHintOn(*ball_.cutOpening, 3);
    ball_.creamSpotsDone = 3;
    // Started after the spot's own write of the same moment, so this one stays.
    callAfter(2.2f, [this] { ball_.stage = Stage::FinalTap; });
    tube.run(after(3, engine::moveTo(0.5f, at({1500, 97.2f}))));
    frame_.tray->setVisible(true);
    frame_.tray->run(after(3, trayLeaves()));
    ball_.tubeThumb->run(after(3, slide({1500, 68.4f}, 0.5f)));
    lockClearAt(3.5f);
}

void toy_repearing::finishBall() {
    hintOff();
    playOnce(kClick);
    ball_.cutOpening->setVisible(false);
    ball_.patch->setVisible(false);
    for (engine::Sprite* spot : ball_.creamSpots) spot->setVisible(false);
    ball_.cutLine->setVisible(false);
    frame_.doneButton->setVisible(true);
    frame_.doneButton->run(engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 0.9f * mean()), engine::scaleTo(0.5f, mean()))));
    // The rule gives the tick no hint, and a child waited 15 s beside it: the
    // hand bobs on it once it has pulsed for a moment.
    tapHintOn(*frame_.doneButton, kTickHintAfter);
    lockClearAt(0.6f);
    touchLock_ = 1;
    ball_.stage = Stage::DoneTap;
}

void toy_repearing::ball_popup_close(float) {
    frame_.cleanBall->setVisible(true);
    frame_.smallBall->setVisible(false);
    frame_.cleanBall->run(after(1, engine::jumpBy(1, {0, 0}, 70, 3)));
    common::playAfter(*this, 1, "cheer.mp3");
    tapHint(at({573.296f, 134.4f}), at({559.775f, 135.6f}), 3);
    playOnce("pop_up_open.mp3");
    frame_.dimmer->setVisible(false);
    const Vec2 shelf = frame_.smallBall->position();
    for (engine::Sprite* part : {frame_.panel, ball_.inflated, ball_.waterTub, ball_.tubWater})
        part->run(engine::parallel(engine::scaleTo(1, 0), engine::moveTo(1, shelf)));
    phone_.stage = PhoneStage::OnShelf;
    lockClearAt(4.1f);
}
