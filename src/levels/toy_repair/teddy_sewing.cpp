// The teddy's last steps: close the zip, sew the tear with the needle, turn
// the teddy round, lay glue where the nose goes, press the nose on, tie the
// ribbon, and the done button closes the close-up and ends the level.

#include <array>

#include "common/design_frame.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/texture_cache.h"
#include "levels/toy_repair/toy_moves.h"
#include "levels/toy_repair/toy_repair.h"

using common::DesignFrame;
using engine::Vec2;

namespace {

using Stage = toy_repearing::TeddyStage;

// Design points, turned into frame points by at() on use. The needle's box has to hold just one of
// the two for the sewing to start.
constexpr std::array kNeedleTargets{Vec2{466.930f, 229.2f}, Vec2{459.718f, 247.2f}};
constexpr Vec2 kSewingStart{512, 315};
constexpr Vec2 kGlueThumbRest{911.324f, 74.4f};
constexpr Vec2 kGlueRest{909.521f, 74.4f};
constexpr std::array kGlueTargets{Vec2{525.521f, 451.2f}, Vec2{515.606f, 433.2f}};
constexpr Vec2 kGlueFrom{585.014f, 439.2f};
constexpr Vec2 kGlueTo{606.648f, 438};
constexpr Vec2 kNoseRest{904.113f, 68.4f};
constexpr Vec2 kNoseOnTeddy{515.838f, 440.320f};
constexpr Vec2 kRibbonRest{904.113f, 68.4f};
constexpr Vec2 kRibbonTarget{527.324f, 343.2f};
constexpr Vec2 kRibbonOnTeddy{509.697f, 333.824f};

// The needle's 25 strokes up the tear.
constexpr std::array<toy_moves::Stroke, 25> kStrokes{{
    {{7, 0}, 0.3f},  {{-7, 6}, 0.5f}, {{7, 0}, 0.5f},  {{-7, 6}, 0.5f}, {{7, 0}, 0.5f},
    {{-7, 6}, 0.5f}, {{7, 0}, 0.5f},  {{-7, 6}, 0.5f}, {{7, 0}, 0.5f},  {{-7, 6}, 0.3f},
    {{7, 0}, 0.3f},  {{-7, 6}, 0.3f}, {{7, 0}, 0.3f},  {{-7, 6}, 0.3f}, {{7, 0}, 0.3f},
    {{-7, 6}, 0.3f}, {{7, 0}, 0.3f},  {{-7, 6}, 0.3f}, {{7, 0}, 0.3f},  {{-7, 6}, 0.3f},
    {{7, 0}, 0.3f},  {{-7, 5}, 0.3f}, {{7, 0}, 0.3f},  {{-7, 5}, 0.3f}, {{7, 0}, 0.3f},
}};

using namespace toy_moves;

}  // namespace

void toy_repearing::closeZip() {
    common::playOnce("zip_open.mp3");
    // Has to come before dragHint: it unschedules callhandpointer, so the other way round it would
    // cancel the new hint.
    hintOff();
    dragHint(at(kNeedleHintStart), at({419.155f, 235.2f}), 2.5f);
    teddy_.closedZip->run(engine::ProgressTo(1, 100));
    teddy_.openZip->run(after(0.2f, engine::ProgressTo(1, 0)));
    praiseAt(0.9f);
    trayIn(1.5f, at(kTrayLater));
    tools_.needleThumb->run(after(1.5f, slide(kNeedleThumbRest, 1)));
    tools_.needle->run(after(1.5f, slide(kNeedleRest, 1)));
    lockClearAt(2.6f);
    teddy_.stage = Stage::NeedlePick;
    touchLock_ = 1;
}

// A drop that misses both targets returns before anything changes, so the stage stays as it was
// and the needle can be tried again.
void toy_repearing::sewTeddy() {
    // The needle keeps the slant the ball's sewing gave it; its drawn box counts.
    engine::Sprite& needle = *tools_.needle;
    if (!containsAny(needle, kNeedleTargets)) return;

    // The strokes are relative moves, so this start fixes where they all land: they add up to (7,
    // 70) design units, taking the needle from (512, 315) to (519, 385).
    needle.setPosition(at(kSewingStart));
    hintOff();
    tapHint(at({404.732f, 298.8f}), at({379.493f, 300}), 10.5f);
    // 29 rounds of 0.3 s make 8.7 s of stitch sounds, ending just before the praise at 8.9 s.
    run(engine::repeat(
        engine::sequence(engine::delay(0.3f), engine::call([] { common::playOnce("taka_levena.mp3"); })),
        29));
    // The cut goes at 1.7 s, the moment the stitches show below, so one picture replaces the other
    // with no gap.
    teddy_.bodyCut->run(after(1.7f, engine::hide()));
    engine::Sprite* stitches = teddy_.stitches;
    // The lambda keeps only the pointer to the file name until its turn comes, so pass string
    // literals, which outlive the wait.
    auto frame = [stitches](const char* file) {
        return engine::call(
            [stitches, file] { stitches->setTexture(engine::TextureCache::shared().addImage(file)); });
    };
    // The pictures change at 3.5, 5.3, 7.1 and 8.9 s; the last one meets the praise.
    stitches->run(engine::sequence(engine::delay(1.7f), engine::show(), engine::delay(1.8f),
                                   frame("teddy_stitches_animation_2.png"), engine::delay(1.8f),
                                   frame("teddy_stitches_animation_3.png"), engine::delay(1.8f),
                                   frame("teddy_stitches_animation_4.png"), engine::delay(1.8f),
                                   frame("teddy_stitches_animation_5.png")));

    // The strokes take 9.1 s, and 9.5 s with the two pauses. The needle is back at its rest at 10
    // s and hides there, then moves off unseen. A change to the stroke times shifts this end, and
    // the fixed delays below have to follow.
    engine::Sequence strokes = stitching(kStrokes);
    strokes.add(engine::moveTo(0.5f, at(kNeedleRest)));
    strokes.add(engine::hide());
    strokes.add(engine::moveTo(0.5f, at({1500, 102})));
    needle.run(strokes);
    // The thumbnail takes over at 10 s, as the needle hides, and leaves with the tray from 10.5 to
    // 11 s, when the lock clears.
    tools_.needleThumb->run(
        engine::sequence(engine::delay(10), engine::show(), engine::delay(0.5f), slide({1500, 92.4f}, 0.5f)));
    frame_.tray->run(engine::sequence(engine::delay(9), engine::show(), engine::delay(1.5f), trayLeaves()));
    praiseAt(8.9f);
    lockClearAt(11);
    teddy_.stage = Stage::TurnTap;
}

void toy_repearing::turnTeddy() {
    hintOff();
    // On the glue as it rests on the tray, as its let-go hint (teddy.cpp).
    dragHint(at(handFor(kGlueThumbRest)), at({471.437f, 426}), 2);
    common::playOnce(kClick);
    // The stitches and the zip are nodes of their own, so a new body texture alone would leave
    // them showing on the front.
    teddy_.stitches->setVisible(false);
    teddy_.closedZip->setVisible(false);
    teddy_.body->setTexture(engine::TextureCache::shared().addImage("teddy_front_body.png"));
    burst("Back_Level_Button.plist", common::placedAt(*teddy_.body), 0.5f);
    common::playOnce(kDone);
    praiseAt(0.1f);
    trayIn(1, at(kTrayLater));
    teddy_.glueThumb->run(after(1, slide(kGlueThumbRest, 1)));
    teddy_.glue->run(after(1, slide(kGlueRest, 1)));
    // The turn leaves the touch lock as it is: the glue can be taken as it arrives.
    lockClearAt(2.1f);
    teddy_.stage = Stage::GluePick;
}

// The glue strokes from 0.2 to 1.2 s and is back at 1.9 s, when its thumbnail replaces it.
void toy_repearing::layGlue() {
    engine::Sprite& glue = *teddy_.glue;
    if (!containsAny(glue, kGlueTargets)) return;

    hintOff();
    dragHint(at({848.225f, 49.2f}), at({467.831f, 427.2f}), 4);
    glue.setPosition(at(kGlueFrom));
    common::playOnce("cream.mp3");
    // The thumbnail's position is read now, as the sequence is built, and is already in the
    // frame's units, so it skips at().
    glue.run(engine::sequence(engine::delay(0.2f), engine::moveTo(1, at(kGlueTo)), engine::delay(0.2f),
                              engine::moveTo(0.5f, teddy_.glueThumb->position()), engine::hide()));
    // Full size comes at 1.3 s, the time given to the burst, the sound and the praise below.
    teddy_.glueStroke->run(after(0.3f, engine::scaleTo(1, mean())));
    shownBurst("okicon.plist", common::placedAt(*teddy_.glueStroke), 1.3f);
    common::playAfter(*this, 1.3f, kDone);
    praiseAt(1.3f);
    teddy_.glueThumb->run(engine::sequence(engine::delay(1.9f), engine::show(), engine::delay(0.5f),
                                           slide({1500, 74.4f}, 0.5f)));
    // This exit ends at 2.9 s (1.4 + 1 + 0.5), and trayIn starts at 3 s. Keep that order:
    // overlapping, two moves would pull the tray at once.
    frame_.tray->run(engine::sequence(engine::delay(1.4f), engine::show(), engine::delay(1), trayLeaves()));
    trayIn(3, at(kTrayLater));
    teddy_.nose->run(after(3, slide(kNoseRest, 1)));
    lockClearAt(4.1f);
    teddy_.stage = Stage::NosePick;
}

// Has no hit test, unlike layGlue and tieRibbon: the nose snaps into place on any call, so the
// caller decides when it is near enough.
void toy_repearing::pressNose() {
    hintOff();
    dragHint(at({838.310f, 58.8f}), at({467.831f, 325.2f}), 2.5f);
    teddy_.glueStroke->setVisible(false);
    teddy_.nose->setPosition(at(kNoseOnTeddy));
    burst("okicon.plist", common::placedAt(*teddy_.nose), 0.5f);
    common::playOnce(kDone);
    praiseAt(0.1f);
    // pickTool hides the tray when a tool is taken, so it has to show again before it can be seen
    // leaving. It is gone at 1 s and returns from 1.5 s.
    frame_.tray->setVisible(true);
    frame_.tray->run(after(0.5f, trayLeaves()));
    trayIn(1.5f, at(kTrayLater));
    teddy_.ribbonThumb->run(after(1.5f, slide(kRibbonRest, 1)));
    teddy_.ribbon->run(after(1.5f, slide(kRibbonRest, 1)));
    lockClearAt(2.6f);
    teddy_.stage = Stage::RibbonPick;
}

void toy_repearing::tieRibbon() {
    engine::Sprite& ribbon = *teddy_.ribbon;
    // The ribbon's whole box is tested, not its middle, so any part of it over the point will do.
    if (!ribbon.boundingBox().containsPoint(at(kRibbonTarget))) return;

    ribbon.setPosition(at(kRibbonOnTeddy));
    burst("okicon.plist", common::placedAt(ribbon), 0.5f);
    common::playOnce(kDone);
    praiseAt(0.1f);
    frame_.doneButton->setVisible(true);
    // scaleTo sets an absolute scale, so both ends carry the frame's mean factor. The pulse
    // repeats until doneTapped stops it.
    frame_.doneButton->run(engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 0.9f * mean()), engine::scaleTo(0.5f, mean()))));
    // The rule shows no hint here, and a child waited 15 s beside the tick:
    // the hand bobs on it once it has pulsed for a moment.
    tapHintOn(*frame_.doneButton, kTickHintAfter);
    lockClearAt(0.6f);
    teddy_.stage = Stage::DoneTap;
}

// The toy shrinks into its shelf place in 1 s, and end_particle brings the finale and the next
// button at 1.2 s, once it has gone.
void toy_repearing::teddy_popup_close(float) {
    frame_.cleanTeddy->setVisible(true);
    frame_.smallTeddy->setVisible(false);
    common::playOnce("close_popup_2.mp3");
    scheduleOnce(&toy_repearing::end_particle, 1.2f);
    frame_.dimmer->setVisible(false);
    const Vec2 shelf = frame_.smallTeddy->position();
    // The stitches, closed zip and glue stroke are left out because earlier steps hid them. The
    // shelf point is a node's position, already in frame units.
    for (engine::Sprite* part : {frame_.panel, teddy_.body, teddy_.nose, teddy_.ribbon})
        part->run(engine::parallel(engine::scaleTo(1, 0), engine::moveTo(1, shelf)));
}
