// The sandwich: creation, the set-up in drawing order, the corner buttons and
// the Next button, the dispatch of the touch handlers and the stage driver to
// the chores, the hints, the cues, the praise voice and the pig's laugh.

#include "levels/bread_jam/bread_jam_view2.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "levels/bread_jam/kitchen.h"
#include "levels/bread_jam/sandwich_places.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"
#include "shell/loading_screen_complete.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;
using namespace sandwich_places;

namespace {

using kitchen::wiggle;

constexpr int kTag = 1800;
constexpr int kExitPopupZ = 100;
constexpr float kLaughInterval = 14;
// A spread is done after 123 strokes: 0 up by 2 a stroke to 246, the first
// value of 245 or more. The rule's 0.9 a stroke filled the bar at the 112th,
// eleven strokes early; the bar gains its share of the 123, so that it is
// full just when the spread is.
constexpr int kStrokesToSpread = 123;
// About 0.813 a stroke. It is tied to the opacity step of 2 in spread() and to kSpreadDoneAt:
// change one of them and the stroke count above must be worked out again, or the bar and the
// spread drift apart.
constexpr double kSpreadPercent = 100.0 / kStrokesToSpread;

// The sounds preloaded before the praise voices, and after them.
constexpr std::array kPreloadedFirst{
    "laugh__f.mp3",
    "tool_back_to_place.mp3",
    "tool_fly_in.mp3",
    "knife.mp3",
    "coloring_selected.mp3",
    "scale_up.mp3",
    "return_tool.mp3",
    "magical_stars.mp3",
    "earOpen.mp3",
    "tool_picked.mp3",
    "item_selection_1.mp3",
    "rubbing_soap.mp3",
    "change_background_button.mp3",
    "spa_facial_cleanser.mp3",
    "first_tune_up.mp3",
};
constexpr std::array kPreloadedAfter{"cheer.mp3"};

// The cues that the sound selector names, 1 to 6.
constexpr std::array kCues{"tool_back_to_place.mp3", "tool_fly_in.mp3", "knife.mp3",
                           "coloring_selected.mp3",  "scale_up.mp3",    "return_tool.mp3"};

}  // namespace

std::unique_ptr<engine::Scene> bread_jam_view2::createScene() {
    return shell::createSceneWith<bread_jam_view2>();
}

std::unique_ptr<bread_jam_view2> bread_jam_view2::create() { return shell::createLayer<bread_jam_view2>(); }

// buildFrame comes before the touch listener, the first driver call and the laugh timer, because
// the handlers and the driver follow the sprite pointers it fills in without checking them. The
// first come_object finds Step::Start and so goes to loafCome.
bool bread_jam_view2::init() {
    openScene(kTag, kPreloadedFirst, kPreloadedAfter);

    buildFrame();

    const DesignFrame f = DesignFrame::current();
    frame_.iconAdFrame = shell::runIconAdBlock(*this, "Icon_frame.png", kIconAd.x, kIconAd.y, 0);
    // The icon ad block may give no sprite; then iconAdFrame stays null and StoreiconadX is not
    // set here.
    if (frame_.iconAdFrame) {
        common::applyScaling(*frame_.iconAdFrame, Scaling::axes());
        // This scene keeps the icon ad's x after the placement rule.
        StoreiconadX = kIconAd.x * f.sx;
    }

    common::listenForTouches(*this);
    shell::exitOnKeyRelease(*this, kExitPopupZ);

    // The script starts on the next frame.
    run(engine::sequence(engine::delay(0), engine::call([this] { come_object(0); })));
    schedule(&bread_jam_view2::animation_change, kLaughInterval);
    return true;
}

// Everything the sandwich scene shows, in drawing order.
void bread_jam_view2::buildFrame() {
    // Sprites are added from the back to the front, so moving a line here changes what covers
    // what. The scene owns them; Frame, Loaf, Plate and the other structs hold plain pointers,
    // good as long as the scene keeps its children.
    const DesignFrame f = DesignFrame::current();
    frame_.background = &common::addSprite(*this, "bread_jan_bg_2.png", kCentre);

    auto pig = engine::SkeletonAnimation::create("toy_fixing_pig.json", "toy_fixing_pig.atlas",
                                                 kPigDataScale * f.mean());
    pig->setPosition(f.at(kPig));
    pig->setScale(f.mean());
    pig->setTimeScale(kPigTimeScale);
    pig->setAnimation(kPigTrack, "normal_animation", true);
    // The raw pointer is taken before std::move hands the skeleton to the scene; after that the
    // local pointer is no longer to be used.
    frame_.pig = pig.get();
    addChild(std::move(pig));

    frame_.table = &common::addSprite(*this, "bread_jan_bg_2_table.png", kCentre);
    buildCornerButtons();

    loaf_.loaf = &common::addSprite(*this, "big_bread_1.png", kLoafParked);
    loaf_.sliced = &common::addSprite(*this, "big_bread_cut_2.png", kSlicedLoaf);
    loaf_.sliced->setVisible(false);
    loaf_.knife = &common::addSprite(*this, "cut_knife.png", kBreadKnifeParked);

    plate_.plate = &common::addSprite(*this, "cut_bread_on_dish.png", kPlateParked);
    // What is laid on the slice is a child of the plate, so it travels with the plate and its
    // place is given relative to it. An opacity of 0 is also the empty amount from which spread()
    // counts up.
    plate_.butter =
        &common::addSprite(*plate_.plate, "butter_on_bread.png", kOnSlice, 0, Scaling::mean(kSpreadScale));
    plate_.butter->setOpacity(0);
    plate_.jam = &common::addSprite(*plate_.plate, "chocolate_on_bread2.png", kOnSlice, 0,
                                    Scaling::mean(kSpreadScale));
    plate_.jam->setOpacity(0);
    plate_.topSlice = &common::addSprite(*plate_.plate, "5.up_bread.png", kTopSliceParked);
    plate_.face = &common::addSprite(*plate_.plate, "face.png", kFace);
    plate_.face->setOpacity(0);

    frame_.barFrame = &common::addSprite(*this, "down.png", kBarParked);
    // Midpoint (-1, -1) is clamped to (0, 0): the bar fills from the bottom.
    frame_.bar = &common::addBar(*frame_.barFrame, "up.png", kBarInFrame, {-1, -1}, {0, 1});

    for (std::size_t k = 0; k < crusts_.strips.size(); ++k) {
        // Files are numbered from 1 and the array from 0: strips[0] shows cut_1.png and strips[3]
        // shows cut_4.png, each at the place with the same index.
        crusts_.strips[k] = &common::addSprite(*this, "cut_" + std::to_string(k + 1) + ".png", kStrips[k]);
        crusts_.strips[k]->setVisible(false);
    }
    crusts_.knife = &common::addSprite(*this, "knife_cut.png", kCrustKnifeParked);

    butter_.block = &common::addSprite(*this, "butter.png", kButterParked);
    butter_.knife = &common::addSprite(*this, "butter_knife1.png", kButterKnifeParked);

    jam_.jar = &common::addSprite(*this, "jam_botal_back.png", kJar);
    jam_.jar->setVisible(false);
    for (std::size_t k = 0; k < jam_.fillings.size(); ++k) {
        // The fillings share one place in the jar, all hidden. Index k goes with file number k +
        // 1, the same numbering as the popup's choices below.
        jam_.fillings[k] =
            &common::addSprite(*jam_.jar, "chocolate_final" + std::to_string(k + 1) + ".png", kJarFilling);
        jam_.fillings[k]->setVisible(false);
    }
    jam_.cap = &common::addSprite(*jam_.jar, "cap.png", kCapClosed);
    // The popup and its choices start at scale 0 instead of being hidden, so they have to be
    // scaled up to be seen.
    jam_.popup = &common::addSprite(*this, "jam_popup.png", kCentre, 0, Scaling::mean(0));
    for (std::size_t k = 0; k < jam_.choices.size(); ++k) {
        jam_.choices[k] = &common::addSprite(*this, "popup_chocolate" + std::to_string(k + 1) + ".png",
                                             kChoices[k], 0, Scaling::mean(0));
    }
    jam_.knife = &common::addSprite(*this, "jam_knife.png", kJamKnifeParked);
    sauce_.bottle = &common::addSprite(*this, "sauce.png", kSauceParked);

    frame_.hintHand = &common::addSprite(*this, "hand.png", kHintStart);
    frame_.hintHand->setRotation(kitchen::kHintTurn);
    frame_.hintHand->setVisible(false);
    frame_.hitMarker = &kitchen::addHitArea(*this, kHitMarker);
    // Only the height is altered: the current scale times the target height over the area's own
    // height stretches it to kBreadKnifeTargetHeight design units, with the width kept. spread()
    // gives the marker another scale, so this shape lasts at the longest until the first spreading
    // move.
    frame_.hitMarker->setScale(
        frame_.hitMarker->scaleX(),
        frame_.hitMarker->scaleY() * kBreadKnifeTargetHeight / kitchen::kHitAreaSize.y);

    sauce_.spreadSparkle = &common::addEffect(*this, "buildingFixed.plist", common::kParked);
    // An endless emitter does not finish by itself: spread() shows it, and spread() or letGo()
    // hides it again.
    sauce_.spreadSparkle->setDuration(engine::ParticleDescription::kEndless);
    sauce_.spreadSparkle->setVisible(false);
    sauce_.sauceSparkle = &common::addEffect(*this, "magic_comb.plist", common::kParked);
    sauce_.sauceSparkle->setDuration(engine::ParticleDescription::kEndless);
    sauce_.sauceSparkle->setVisible(false);
}

void bread_jam_view2::buildCornerButtons() {
    const DesignFrame f = DesignFrame::current();
    auto button = [&](const char* file, Vec2 start) -> engine::Sprite& {
        engine::Sprite& sprite = common::addSprite(*this, file, {0, 0});
        // The start is already in screen units, so it is set directly and not passed through
        // addSprite, which places by design coordinates.
        sprite.setPosition(start);
        sprite.run(kitchen::pulse(f.mean(), 1, 0.9f));
        return sprite;
    };
    auto raised = [&](Vec2 rest) { return f.at(rest).movedBy({0, kButtonRise}); };
    // The button starts at its resting height and differs only in x, so the slide is purely
    // sideways. kButtonRise is added after the scaling and is therefore not scaled with the
    // screen.
    frame_.moreButton = &button("more.png", {kButtonsParkedX * f.sx, raised(kMoreRest).y});
    frame_.moreButton->run(engine::sequence(
        engine::delay(1), common::slideTo(raised(kMoreRest), 0.8f, common::Easing::BackOut)));
    frame_.homeButton = &button("level.png", {kButtonsParkedX * f.sx, raised(kHomeRest).y});
    frame_.homeButton->run(engine::sequence(
        engine::delay(1), common::slideTo(raised(kHomeRest), 0.8f, common::Easing::BackOut)));
    // This button gets no slide here: it is placed, hidden, and touchBegan ignores it until it is
    // made visible.
    frame_.nextButton = &button("next_btn_mechanic.png", f.at(kNextRest).movedBy({kButtonRise, kButtonRise}));
    frame_.nextButton->setVisible(false);
}

// --- dispatch ----------------------------------------------------------------

const kitchen::Chore<bread_jam_view2>& bread_jam_view2::choreOf(Step step) {
    using V = bread_jam_view2;
    // A chore's steps run from the driver call that brings its first thing on
    // to the one that sends its last away.
    static constexpr std::array<kitchen::Chore<V>, 5> kChores{{
        {Step::LoafFading, &V::loafTouchBegan, &V::loafTouchMoved, &V::loafTouchEnded, &V::loafCome},
        {Step::CrustKnifeLeaving, &V::crustsTouchBegan, &V::crustsTouchMoved, &V::crustsTouchEnded,
         &V::crustsCome},
        {Step::ButterKnifeLeaving, &V::butterTouchBegan, &V::butterTouchMoved, &V::butterTouchEnded,
         &V::butterCome},
        {Step::JamKnifeLeaving, &V::jamTouchBegan, &V::jamTouchMoved, &V::jamTouchEnded, &V::jamCome},
        {Step::Finished, &V::sandwichTouchBegan, &V::sandwichTouchMoved, &V::sandwichTouchEnded,
         &V::sandwichCome},
    }};
    // Each entry is headed by the last step it covers, so the entries must stay in ascending
    // order. ButterArriving (13) is past CrustKnifeLeaving (11) and within ButterKnifeLeaving
    // (17), which gives butter. Once butterCome has set ButterLeaving (18), the next lookup gives
    // jam; the chores need no other handover.
    return kitchen::choreAt(kChores, step);
}

// The chore is looked up at the moment of the call, so a delayed call acts on the step current
// then, not on the one that was current when it was queued.
void bread_jam_view2::come_object(float) { (this->*choreOf(step_).driver)(); }

bool bread_jam_view2::touchBegan(const engine::Touch& touch) {
    const Point point = toLocal(touch.location);
    // The corner buttons come first and end the handling there, so a tap on one cannot also pick
    // up a tool lying under it.
    if (kitchen::cornerButtons(*this, *frame_.homeButton, *frame_.moreButton, point, kExitPopupZ))
        return true;
    engine::Sprite& next = *frame_.nextButton;
    if (next.isVisible() && next.boundingBox().containsPoint(point)) {
        LEVELNO += 1;
        common::playOnce("kbutton_touch123.mp3");
        // Hidden before the scene changes, so that a further tap fails the isVisible test and
        // cannot raise LEVELNO twice.
        next.setVisible(false);
        engine::SceneManager::instance().replaceScene(loading_screen_complete::createScene());
    }
    (this->*choreOf(step_).touchBegan)(point);
    return true;
}

void bread_jam_view2::touchMoved(const engine::Touch& touch) {
    (this->*choreOf(step_).touchMoved)(toLocal(touch.location));
}

void bread_jam_view2::touchEnded(const engine::Touch&) { (this->*choreOf(step_).touchEnded)(); }

// --- the small methods -------------------------------------------------------

void bread_jam_view2::hand_hint(float) {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& hand = *frame_.hintHand;
    // Shows one drag: the hand goes from the tool by way of `via` to the target in two legs of
    // half a second. Earlier actions are stopped first, because the hint is asked for again after
    // an early release and two sweeps would fight over the hand's position.
    auto drag = [&](const DragHint& hint, bool spreads = false) {
        hand.stopAllActions();
        hand.setVisible(true);
        const engine::Vec2 from = f.at(kitchen::handOver(hint.from));
        hand.setPosition(from);
        std::vector<common::HintLeg> legs{{f.at(kitchen::handOver(hint.via)), 0.5f},
                                          {f.at(kitchen::handOver(hint.to)), 0.5f}};
        // With `spreads` set, the sweep ends in a rub: even strokes go to hint.to + kSpreadSwing
        // and odd ones back to hint.to, so four strokes would run out, back, out, back. Without it
        // the condition is false at once and only the two legs remain.
        for (int stroke = 0; spreads && stroke < kSpreadHintStrokes; ++stroke) {
            const engine::Vec2 to = stroke % 2 == 0 ? hint.to + kSpreadSwing : hint.to;
            legs.push_back({f.at(kitchen::handOver(to)), kSpreadSwingSeconds});
        }
        hand.run(common::hintSweep(from, std::span<const common::HintLeg>(legs), 0.1f));
    };
    switch (step_) {
        case Step::BreadKnifePick:
            drag(kBreadKnifeHint);
            break;
        case Step::CrustKnifePick:
            // The counter picks the hint for the next crust, 0 to 3; the test keeps the index
            // below kCuts once the last one is cut.
            if (crusts_.cutCounter < kCuts) drag(kCutHints[std::size_t(crusts_.cutCounter)]);
            break;
        case Step::ButterKnifePick:
            drag(kButterHint, true);
            break;
        case Step::JamKnifePick:
            drag(kJamHint, true);
            break;
        case Step::SaucePick:
            drag(kSauceHint, true);
            break;
        case Step::TopSliceTap:
            hand.stopAllActions();
            hand.setVisible(true);
            hand.setPosition(f.at(kitchen::handOver(kTopSliceHintHigh)));
            hand.run(common::hintLoop({{f.at(kitchen::handOver(kTopSliceHintHigh)), 0.5f},
                                       {f.at(kitchen::handOver(kTopSliceHintLow)), 0.5f}}));
            break;
        default:
            break;
    }
}

void bread_jam_view2::effect_random(float) {
    // The step at the moment of the call decides. A call that comes late, when the tool is already
    // in hand, falls to the default and neither moves the hand nor wiggles anything. Every case
    // that gets past the switch has set `waiting`, so it can be followed without a test.
    engine::Sprite* waiting = nullptr;
    switch (step_) {
        case Step::BreadKnifePick:
            waiting = loaf_.knife;
            break;
        case Step::CrustKnifePick:
            waiting = crusts_.knife;
            break;
        case Step::ButterKnifePick:
            waiting = butter_.knife;
            break;
        case Step::JamKnifePick:
            waiting = jam_.knife;
            break;
        case Step::TopSliceTap:
            waiting = plate_.topSlice;
            break;
        case Step::SaucePick:
            waiting = sauce_.bottle;
            break;
        default:
            return;
    }
    hand_hint(0);
    wiggle(*waiting);
}

void bread_jam_view2::sound_manage(float) { playCue(kCues); }

void bread_jam_view2::appreciate_sound(float) { praise(); }

// Run by the timer that init starts, every 14 seconds and whatever the step.
void bread_jam_view2::animation_change(float) { common::playOnce("laugh__f.mp3"); }

// --- helpers the chores share ------------------------------------------------

void bread_jam_view2::hideHint() { common::dismissHint(*frame_.hintHand); }

void bread_jam_view2::returnTool(engine::Sprite& tool, Point rest, float seconds, const char* restImage) {
    const DesignFrame f = DesignFrame::current();
    common::playOnce("tool_back_to_place.mp3");
    engine::Sequence back = engine::sequence(engine::moveTo(seconds, f.at(rest)));
    if (restImage) {
        // The name is copied into a string because the callback runs after this method has
        // returned. A null restImage skips this and leaves the texture as it is.
        std::string image = restImage;
        back.add(engine::call([&tool, image] { tool.setTexture(image); }));
    }
    // Last in the sequence, so that the hint restarts only when the tool lies at rest. The caller
    // must already have set the step back to the waiting one, as letGo does, or effect_random
    // finds nothing to point at.
    back.add(engine::call([this] { effect_random(0); }));
    tool.run(back);
}

void bread_jam_view2::spread(Point finger, const Spreading& how) {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& marker = *frame_.hitMarker;
    // The marker also serves as the target of other knives, with another size, so its scale is set
    // on each move and not once.
    common::applyScaling(marker, Scaling::mean(kMarkerSpreadScale));
    how.tool->setPosition(finger);
    // Both follow one design unit left of and below the finger, plus their offsets.
    marker.setPosition({finger.x - f.sx + how.markerOffset.x, finger.y - f.sy + how.markerOffset.y});
    how.sparkle->setPosition({finger.x - f.sx + how.sparkleOffset.x, finger.y - f.sy + how.sparkleOffset.y});
    // Off the plate the tool still follows the finger, but nothing is added to the opacity or the
    // bar.
    if (!common::overlaps(marker, *plate_.plate)) return;
    if (how.sauce) {
        how.tool->setTexture("sauce_use.png");
    } else {
        hideHint();
    }
    engine::Sprite& amount = *how.amount;
    // A finished amount takes no more strokes, so the ending below is not run again for it.
    if (amount.opacity() >= kSpreadDoneAt) return;
    how.sparkle->setVisible(true);
    workLoop_.resume();
    // The 122nd stroke gives 244 and returns below; the 123rd gives 246 and goes on to the ending.
    // A stroke is one move event on the plate, whatever its length, so a resting finger adds
    // nothing.
    amount.setOpacity(common::rubbedOpacity(amount.opacity(), 2));
    common::addToBar(*frame_.bar, kSpreadPercent);
    if (amount.opacity() < kSpreadDoneAt) return;

    // Set outright, as 123 rounded shares need not add up to exactly 100.
    frame_.bar->setPercentage(100);
    // The new step is set before come_object runs at the end, since the driver chooses its action
    // from it. With butter that is ButterDone, and butterCome sends the knife away while the
    // finger may still be down.
    step_ = how.next;
    how.sparkle->setVisible(false);
    if (how.sauce) {
        how.tool->stopAllActions();
        how.sparkle->setDuration(0.1f);
    }
    // Everything is silenced before the praise starts; the other way round, the voice would be cut
    // off along with the rubbing loop.
    engine::audio().stopAll();
    praiseNow();
    amount.setOpacity(255);
    come_object(0);
}

void bread_jam_view2::takeKnife(engine::Sprite& knife, Step working) {
    hideHint();
    step_ = working;
    common::playOnce("tool_picked.mp3");
    // The rubbing sound is started paused, so that it is heard only once spread() finds the tool
    // on the plate.
    workLoop_.start("rubbing_soap.mp3", common::WorkLoop::Start::Paused);
    common::takeInHand({&knife});
    knife.setRotation(0);
}

void bread_jam_view2::letGo(engine::Sprite& tool, engine::ParticleSystem& sparkle, Point rest,
                            const char* restImage, Step waiting) {
    // The step goes back first: the tool can then be caught again while still on its way, and the
    // hint at the end of the return depends on it. The amount and the bar are left as they are, so
    // the work resumes: let go at opacity 100, after 50 strokes, and 73 remain.
    step_ = waiting;
    sparkle.setVisible(false);
    workLoop_.pause();
    returnTool(tool, rest, 0.3f, restImage);
}
