// The light board, close up: the towel wipes the chip, three broken wires
// are twisted and taped with two taps each, and three welds light the lamps.
#include <algorithm>

#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

constexpr std::uint8_t kDustForDirtyTowel = 149;

}  // namespace

void busView::beganLightBoard() {
    if (ready(PickTowel) && tapped(*tools_.towel.thumb)) {
        pickTool(tools_.towel, WipeChip);
        bringWorkBar();
    }

    // Two taps a wire: the first twists its ends together, the second tapes them.
    struct WireTap {
        int step;
        Sprite* frame;
        Sprite* next;
        int hint;
    };
    const LightBoard& b = lightBoard_;
    const std::array<WireTap, 6> taps{{
        {TapYellowWire1, b.yellowWire[0], b.yellowWire[1], 24},
        {TapYellowWire2, b.yellowWire[1], b.yellowWire[2], 6},
        {TapPinkWire1, b.pinkWire[0], b.pinkWire[1], 6},
        {TapPinkWire2, b.pinkWire[1], b.pinkWire[2], 7},
        {TapRedWire1, b.redWire[0], b.redWire[1], 7},
        {TapRedWire2, b.redWire[1], b.redWire[2], -1},
    }};
    for (const WireTap& tap : taps) {
        if (!ready(tap.step) || !tapped(*tap.frame)) continue;
        tapPart(tap.step + 1);
        tap.frame->setVisible(false);
        tap.next->setVisible(true);
        if (tap.hint >= 0) {
            tapHintAfter(*delayRunner_, 0.5f, tap.hint);
        } else {
            scheduleOnce(&busView::toolComplete, 0.5f);
            scheduleOnce(&busView::PlateCome, 1.5f);
        }
    }

    if (ready(PickWelder) && tapped(*tools_.welder.thumb)) {
        pickTool(tools_.welder, Weld);
        if (lightOffIndex_ == 0) lightOffIndex_ = 1;
        for (loopIndex_ = 1; loopIndex_ <= 3; ++loopIndex_)
            lightBoard_.weldSpots[loopIndex_ - 1]->setVisible(true);
    }
}

void busView::movedLightBoard() {
    if (step_ == WipeChip) {
        Sprite& towel = *tools_.towel.inHand;
        towel.setPosition(touch_);
        Sprite& dust = *lightBoard_.chipDust;
        if (overlaps(towel, dust)) {
            workSound(towel, "towel.mp3", 0.65f);
            if (rubOnWorkBar(0.5)) dust.setOpacity(common::rubbedOpacity(dust.opacity(), -1));
            if (dust.opacity() <= kDustForDirtyTowel) towel.setTexture("towel_use_2_orvek.png");
        }
        if (workBarFull()) {
            dust.setOpacity(0);
            step_ = TapYellowWire1;
            putRubbingToolAway(tools_.towel);
            tapHintAfter(*tapHand_, 1.5f, 5);
        }
    }
    if (step_ == Weld) {
        Sprite& welder = *tools_.welder.inHand;
        welder.setPosition(touch_);
        const Vec2 tip = touch_ + frame_.scaled(kWelderTip);
        placeHitMarker(tip, kTipMarker);
        effects_.doneSparkle->setPosition(tip);
        for (loopIndex_ = 1; loopIndex_ <= 3; ++loopIndex_) {
            Sprite& spot = *lightBoard_.weldSpots[loopIndex_ - 1];
            if (!overlaps(*hitMarker_, spot) || spot.opacity() != 255) continue;
            workSound(welder, "welding 4.mp3", 1.78f);
            audio().play("light_on.mp3");
            effects_.doneSparkle->setVisible(true);
            spot.setScale(0);
            spot.setOpacity(254);
            if (lightOffIndex_ >= 1 && lightOffIndex_ <= 3)
                lightBoard_.unlitLamps[lightOffIndex_ - 1]->setVisible(false);
            ++lightOffIndex_;
        }
        const bool allWelded = std::all_of(lightBoard_.weldSpots.begin(), lightBoard_.weldSpots.end(),
                                           [](const Sprite* s) { return s->opacity() == 254; });
        if (allWelded) {
            effects_.doneSparkle->setVisible(false);
            effects_.doneSparkle->setPosition(kParked);
            audio().stop(clipId_);
            for (Sprite* spot : lightBoard_.weldSpots) spot->setVisible(false);
            inside_.litLightBoard->setVisible(true);
            step_ = PickNewGlass;
            sendHome(welder, *tools_.welder.thumb);
            scheduleOnce(&busView::toolComplete, 0.5f);
            scheduleOnce(&busView::PlateOut, 1);
            closePopup(*lightBoard_.layer, 1.5f, "pop_up_close.mp3");
            scheduleOnce(&busView::PlateCome, 2.5f);
        }
    }
}
