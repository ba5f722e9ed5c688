// The tub close-up: it grows out of the tub; the plug lets the dirty water
// out; four germs are tapped away; and when the tub is full again it shrinks
// back, with clean water in the room's tub.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {

// A germ at this opacity counts as popped, because the loop in beganTub takes just those at 255.
// It is near enough to full that the germ can still be seen while it shrinks.
constexpr std::uint8_t kGermGone = 254;

}  // namespace

// One touch is tested against the current stage, and each hit moves the stage on: tub, plug,
// germs, then picking up the liquid. The plug branch has no return, so its touch goes on into the
// germ loop with the new stage already set.
void bath_room_cleaning::beganTub() {
    if (tubStage_ == int(TubStage::TapTub) && tapped(*tub_.inRoom)) {
        hideHint();
        scheduleOnce(&bath_room_cleaning::bath_popup_open, 0.1f);
        tubStage_ = int(TubStage::TapPlug);
        // The lock holds from here until bath_popup_open has grown the close-up and its
        // touch_manage clears it.
        touchLock_ = 1;
        return;
    }
    if (tubStage_ == int(TubStage::TapPlug) && tapped(*tub_.firstPlug)) {
        // tapHint puts away the hint that is showing before it sets up the next one, so this
        // branch needs no hideHint of its own.
        tapHint(kGermTapHintA, kGermTapHintB, 2.2f);
        audio().play("water_suck.mp3", true);
        tub_.firstPlug->setVisible(false);
        // The drain ends at 0.2 + 2 = 2.2 seconds, which is when the looping sound stops and the
        // hand appears over the germs.
        tub_.dirtyWater->run(sequence(delay(0.2f), scaleTo(2, 0)));
        run(sequence(delay(2.2f), call([] { audio().stopAll(); })));
        scheduleOnce(&bath_room_cleaning::appreciate_sound, 2.4f);
        scheduleOnce(&bath_room_cleaning::touch_manage, 2.5f);
        // The one tap that leaves the lock alone: the germs can be tapped at once.
        tubStage_ = int(TubStage::TapGerms);
    }
    for (Sprite* germ : tub_.germs) {
        // Tested for each germ, since the fourth pop changes the stage inside the loop.
        if (tubStage_ != int(TubStage::TapGerms)) break;
        if (!tapped(*germ) || germ->opacity() != 255) continue;
        hideHint();
        ++tub_.germCount;
        scheduleOnce(&bath_room_cleaning::random_sound, 0.1f);
        ParticleSystem& pop = common::addEffect(*this, "jums.plist", kParkedOut, 10, common::Scaling::axes());
        pop.setPosition(germ->position());
        pop.setDuration(0.4f);
        // The wander loop has to stop first, or it would go on moving the germ while it shrinks.
        germ->stopAllActions();
        germ->setScale(frame_.mean());
        germ->run(sequence(delay(0.1f), scaleTo(0.5f, 0)));
        // Set at once, not when the shrink ends: the lock lasts 0.4 seconds and the shrink ends at
        // 0.6, so a second tap could otherwise count the same germ twice.
        germ->setOpacity(kGermGone);
        lockFor(0.4f);
        if (tub_.germCount == 4) {
            // The tray and the bottle wait 1 second and slide for 1, so the hint comes at 2, as
            // they arrive, and the touch clearing follows at 2.1.
            dragHint(kTubLiquidHint, 2, tubLiquidWork());
            scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
            tubStage_ = int(TubStage::PickLiquid);
            slideTray(kTrayInLiquid, 1, 1, "panel_come.mp3");
            slide(*liquid_.thumb, kLiquidThumbRest, 1, 1);
            slide(*liquid_.inHand, kLiquidBottleRest, 1, 1);
            scheduleOnce(&bath_room_cleaning::touch_manage, 2.1f);
        }
    }
}

void bath_room_cleaning::bath_popup_open(float) {
    tapHint(kPlugTapHintA, kPlugTapHintB, 1);
    audio().play("pop_up_open.mp3");
    const auto grow = [this](Sprite& part, Vec2 placed) {
        part.run(parallel(moveTo(1, placed), scaleTo(1, frame_.mean())));
    };
    grow(*tub_.backdrop, frame_.at(kFrameCentre));
    grow(*tub_.bigTub, frame_.at(kFrameCentre));
    for (int i = 0; i < 3; ++i) grow(*tub_.dirt[i], frame_.at(kTubSpots[i]));
    grow(*tub_.firstPlug, frame_.at(kFirstPlugAt));
    // The extra offset is added after frame_.at, so it is not converted with the frame.
    grow(*tub_.dirtyWater, frame_.at(kDirtyWaterAt) + Vec2{10, -20});
    for (int i = 0; i < 4; ++i) grow(*tub_.germs[i], frame_.at(kGermsAt[i]));
    for (int i = 0; i < 2; ++i) grow(*tub_.cracks[i], frame_.at(kCracksAt[i]));

    // Each germ wanders once it has grown; each loop ends where the germ began.
    const auto to = [this](float seconds, float x, float y) { return moveTo(seconds, frame_.at(x, y)); };
    // In the same order as the germs. One round takes 2.4, 2.3, 2.4 and 2.6 seconds, so the germs
    // drift out of step.
    const std::array<Repeat, 4> wanders{
        repeatForever(sequence(to(0.5f, 416.450684f, 477.600372f), delay(0.3f),
                               to(0.5f, 535.436646f, 267.600281f), delay(0.3f),
                               to(0.5f, 325.408356f, 414.000336f), delay(0.3f))),
        repeatForever(
            sequence(to(1, 722.929626f, 474.000366f), delay(0.3f), to(1, 511.098602f, 463.200348f))),
        repeatForever(sequence(to(0.5f, 485.859161f, 240.000259f), delay(0.3f),
                               to(0.5f, 260.506958f, 352.800293f), delay(0.3f),
                               to(0.5f, 553.464844f, 307.200256f), delay(0.3f))),
        repeatForever(sequence(delay(0.3f), to(1, 554.366211f, 391.200287f), delay(0.3f),
                               to(1, 414.647858f, 270.000275f))),
    };
    for (int i = 0; i < 4; ++i) {
        Sprite& germ = *tub_.germs[i];
        const Repeat wander = wanders[i];
        // The wait matches the 1 second growth, so two moves never pull at one germ. The loop is
        // captured by value because the array is gone by the time the call runs.
        germ.run(sequence(delay(1), call([&germ, wander] { germ.run(wander); })));
    }
    scheduleOnce(&bath_room_cleaning::touch_manage, 1.1f);
}

void bath_room_cleaning::bath_popup_close(float) {
    tapHint(kBasinTapHintA, kBasinTapHintB, 1);
    audio().play("close_popup_2.mp3");
    const Vec2 tub = tub_.inRoom->position();
    // The popped germs and the drained water are already at scale 0 and the first plug is hidden,
    // so none of them is listed here.
    for (Sprite* part : {tub_.backdrop, tub_.bigTub, tub_.cleanWater, tub_.secondPlug})
        part->run(parallel(moveTo(1, tub), scaleTo(1, 0)));
    tub_.inRoomWater->setTexture("bath_tub_clean_water.png");
    scheduleOnce(&bath_room_cleaning::touch_manage, 1.5f);
}

// Letting go in a working stage steps back to the matching pick stage, so the tool must be picked
// again. In any other stage a release does nothing.
void bath_room_cleaning::endedTub() {
    switch (TubStage(tubStage_)) {
        case TubStage::PourLiquid:
            // The hint returns after 0.5 seconds, as the bottle gets home, and is aimed at the
            // spots still to do.
            rearm(kTubLiquidHint, true, tubLiquidWork());
            sendLiquidBack(tub_.rings);
            tubStage_ = int(TubStage::PickLiquid);
            break;
        case TubStage::Scrub:
            rearm(kTubBrushHint, true, tubBrushWork());
            sendBrushBack();
            tubStage_ = int(TubStage::PickBrush);
            break;
        case TubStage::SealCrack:
            rearm(kTubeHint, true, tubeWork());
            sendBack(*tub_.tube.inHand, tub_.tube.thumb->position(), tub_.tube.thumb);
            tubStage_ = int(TubStage::PickTube);
            break;
        case TubStage::DragPlug:
            rearm(kPlugHint, true);
            audio().play("return_tool.mp3");
            tray_->setVisible(true);
            // The plug is its own thumbnail: it goes back and stays shown.
            tub_.secondPlug->run(backInOut(moveTo(0.5f, frame_.at(kSecondPlugRest))));
            // sendBack schedules this clearing for the other tools; the plug does not go through
            // it, so it is done here.
            scheduleOnce(&bath_room_cleaning::touch_manage, 0.6f);
            tubStage_ = int(TubStage::PickPlug);
            break;
        case TubStage::Shower:
            // The hint comes back only while the bar is still empty; once the shower has filled
            // any of it, a release just puts the hint away.
            rearm(kShowerHint, bar_->percentage() == 0);
            tub_.showerLoop.stop();
            tub_.showerWater->setVisible(false);
            sendBack(*tub_.shower.inHand, frame_.at(kShowerRest), tub_.shower.thumb);
            tubStage_ = int(TubStage::PickShower);
            break;
        default:
            break;
    }
}
