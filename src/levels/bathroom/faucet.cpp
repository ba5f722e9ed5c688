// The faucet: its head comes off, oil drips on the stem, the head goes back
// on; then liquid on four spots of the basin, scrubbed off with the brush,
// and the basin close-up shrinks back into a clean basin.
#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {
// A spot at opacity 11 still needs the brush; at 10 it is done. The hint's filter and the scrub in
// movedFaucet share this limit, so both agree on which spots are left.
constexpr std::uint8_t kCleanBelow = 11;
constexpr double kBrushIncrement = 0.1;
}  // namespace

// Opacity 0 means no liquid has been poured yet, so the hint is given the bare spots. Index i must
// mean the same spot in kBasinLiquidSpots, the liquid, the rings and the pour points.
HintWork bath_room_cleaning::basinLiquidWork() const {
    return workAt(kBasinLiquidSpots, kLiquidTip, basin_.liquid,
                  [](const Sprite& s) { return s.opacity() == 0; });
}

HintWork bath_room_cleaning::basinBrushWork() const {
    return workAt(kBasinLiquidSpots, kBrushTip, basin_.liquid,
                  [](const Sprite& s) { return s.opacity() >= kCleanBelow; });
}

// Handles the touch that starts a step. Each stage here waits for one particular sprite, and a
// touch elsewhere returns with nothing changed. Stages with a tool in hand fall to the default, as
// movedFaucet and endedFaucet deal with those.
void bath_room_cleaning::beganFaucet() {
    switch (FaucetStage(faucetStage_)) {
        case FaucetStage::TapHeadOff:
            if (!tapped(*basin_.faucetHead)) return;
            dragHint(kOilHint, 2);
            audio().play("button_touch.mp3");
            basin_.faucetHead->run(jumpTo(0.5f, frame_.at(kFaucetHeadOff), 100, 1));
            slideTray(kTrayIn, 1, 1, "panel_come.mp3");
            slide(*faucet_.oil.thumb, kOilRest, 1, 1);
            slide(*faucet_.oil.inHand, kOilRest, 1, 1);
            // The times given to the slides add up to 2 seconds, so the lock outlasts them by 0.1.
            lockFor(2.1f);
            faucetStage_ = int(FaucetStage::PickOil);
            return;
        case FaucetStage::PickOil:
            if (!tapped(*faucet_.oil.thumb)) return;
            pickTool(faucet_.oil);
            faucetStage_ = int(FaucetStage::Oil);
            return;
        case FaucetStage::TapHeadOn: {
            if (!tapped(*basin_.faucetHead)) return;
            dragHint(kBasinLiquidHint, 2.2f, basinLiquidWork());
            audio().play("button_touch.mp3");
            basin_.faucetHead->run(jumpTo(0.5f, frame_.at(kFaucetHeadAt), 100, 1));
            // The burst starts hidden and shows from 0.5 to 1 second, so it appears as the head's
            // half-second jump lands. The sound and appreciate_sound wait the same 0.5.
            ParticleSystem& burst = addBurst("okicon.plist", kFaucetBodyAt, -1);
            burst.setVisible(false);
            burst.run(sequence(delay(0.5f), show(), delay(0.5f), hide()));
            run(sequence(delay(0.5f), call([] { audio().play("coloring_selected.mp3"); })));
            scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.5f);
            liquid_.thumb->setLocalZOrder(3);
            liquid_.inHand->setLocalZOrder(3);
            slideTray(kTrayInLiquid, 1, 1.2f, "panel_come.mp3");
            slide(*liquid_.thumb, kLiquidThumbRest, 1, 1.2f);
            slide(*liquid_.inHand, kLiquidBottleRest, 1, 1.2f);
            lockFor(2.3f);
            faucetStage_ = int(FaucetStage::PickLiquid);
            return;
        }
        case FaucetStage::PickLiquid:
            if (!tapped(*liquid_.thumb)) return;
            pickTool(liquid_);
            // The bottle is picked up again after a pour or an early lift, so rings go round just
            // the spots that are still bare.
            for (int i = 0; i < 4; ++i)
                if (basin_.liquid[i]->opacity() == 0) basin_.rings[i]->setVisible(true);
            faucetStage_ = int(FaucetStage::PourLiquid);
            return;
        case FaucetStage::PickBrush:
            if (!tapped(*brush_.thumb)) return;
            pickTool(brush_);
            // Started paused, so that picking up the brush makes no rubbing noise by itself.
            brushLoop_.start("brush.mp3", common::WorkLoop::Start::Paused);
            faucetStage_ = int(FaucetStage::Scrub);
            return;
        default:
            return;
    }
}

// Runs while the finger drags a tool. The tool follows the finger until it reaches its work; then
// timed actions take over, and the stage changes so that further moves and the lift leave them
// alone.
void bath_room_cleaning::movedFaucet() {
    switch (FaucetStage(faucetStage_)) {
        case FaucetStage::Oil: {
            Sprite& bottle = *faucet_.oil.inHand;
            bottle.setPosition(touch_);
            if (!common::overlaps(bottle, *basin_.faucetBody)) return;
            tapHint(kHeadTapHintA, kHeadTapHintB, 7.3f);
            bottle.setRotation(0);
            bottle.setPosition(frame_.at(kOilOnFaucet));
            drip(bottle, *faucet_.oilDrop, kOilDropInBottle, 3);
            // The bottle stays over the faucet for 6 seconds, is back at its rest at 6.5, and then
            // moves out of the frame while hidden.
            bottle.run(sequence(delay(6), backInOut(moveTo(0.5f, frame_.at(kOilRest))), hide(),
                                moveTo(0.5f, frame_.at(kOff, kOilRest.y))));
            // The thumbnail appears at 6.5 seconds, just as the held bottle hides, so one seems to
            // turn into the other. It then leaves from 7 to 7.5, together with the tray.
            faucet_.oil.thumb->run(sequence(delay(6.5f), show(), delay(0.5f),
                                            backInOut(moveTo(0.5f, frame_.at(kOff, kOilRest.y)))));
            tray_->run(sequence(delay(6), show(), delay(1),
                                parallel(backInOut(moveTo(0.5f, frame_.at(kTrayParked))),
                                         call([] { audio().play("tool_fly_back.mp3"); }))));
            ParticleSystem& burst = addBurst("okicon.plist", kFaucetBodyAt, -1);
            burst.setVisible(false);
            burst.run(sequence(delay(6.2f), show(), delay(0.5f), hide()));
            run(sequence(delay(6.2f), call([] { audio().play("coloring_selected.mp3"); })));
            scheduleOnce(&bath_room_cleaning::appreciate_sound, 6.2f);
            scheduleOnce(&bath_room_cleaning::touch_manage, 7.6f);
            // Set at once, not after the drip: endedFaucet has no case for this stage, so lifting
            // the finger now does not send the bottle back in the middle of its animation.
            faucetStage_ = int(FaucetStage::TapHeadOn);
            return;
        }
        case FaucetStage::PourLiquid: {
            liquid_.inHand->setPosition(touch_);
            placeMarker(kLiquidTip);
            for (int i = 0; i < 4; ++i) {
                Sprite& spot = *basin_.liquid[i];
                if (!common::overlaps(*hitMarker_, spot) || spot.opacity() != 0) continue;
                pourSpot(spot, *basin_.rings[i], kBasinPourPoints[i], kLiquidBottleRest, basin_.liquidCount,
                         faucetStage_, int(FaucetStage::LiquidPouring), int(FaucetStage::PickLiquid));
                // Back for the next spot as the bottle can be taken again.
                dragHint(kBasinLiquidHint, 3.3f, basinLiquidWork());
            }
            // The count reaches 4 when the last spot is served. Setting it to 5 below keeps this
            // block from running twice, which would queue the brush's arrival again.
            if (basin_.liquidCount != 4) return;
            dragHint(kBasinBrushHint, 6, basinBrushWork());
            brush_.thumb->setLocalZOrder(3);
            brush_.inHand->setLocalZOrder(3);
            // The pour was told to return to PickLiquid; after the fourth spot the brush has to
            // come next instead.
            stageAfter(3, faucetStage_, int(FaucetStage::PickBrush));
            bringBrush(108);
            basin_.liquidCount = 5;
            return;
        }
        case FaucetStage::Scrub: {
            brush_.inHand->setPosition(touch_);
            // The bristles do the work, not the finger: with the finger at (500, 300) in design
            // units the marker belongs at (470, 320).
            placeMarker(kBrushTip);
            for (int i = 0; i < 4; ++i) {
                // A clean basin spot takes its stain down to the faintest mark with it.
                if (scrubSpot(*basin_.liquid[i], *basin_.stains[i], kBasinLiquidSpots[i], kCleanBelow,
                              kBrushIncrement, basin_.brushCount))
                    basin_.stains[i]->setOpacity(1);
            }
            if (basin_.brushCount != 4) return;
            tub_.brushBubbles->setVisible(false);
            // Stains were left at 1 as their spots came clean. With all four done, what remains of
            // both liquid and stains goes to 0 together.
            for (int i = 0; i < 4; ++i) {
                basin_.liquid[i]->setOpacity(0);
                basin_.stains[i]->setOpacity(0);
            }
            basin_.brushCount = 5;
            // The bar is filled outright, so it ends full whatever the small scrub increments have
            // added up to.
            bar_->setPercentage(100);
            parkBar(1);
            tray_->setVisible(true);
            brush_.inHand->run(sequence(delay(0.5f), backInOut(moveTo(0.5f, frame_.at(kBrushRest))), hide(),
                                        moveTo(0.5f, frame_.at(kOff, kBrushRest.y))));
            slideTray(kTrayParked, 0.5f, 2, "tool_fly_back.mp3");
            brush_.thumb->run(
                sequence(delay(1), show(), delay(1), backInOut(moveTo(0.5f, frame_.at(kOff, kBrushRest.y)))));
            brushLoop_.stop();
            scheduleOnce(&bath_room_cleaning::basin_popup_close, 4.1f);
            // No handler has a case for Done, so the faucet part ignores touches from here on. The
            // close-up stays until basin_popup_close runs at 4.1 seconds, after the tray has left
            // at 2.5.
            faucetStage_ = int(FaucetStage::Done);
            return;
        }
        default:
            return;
    }
}

// Shrinks the close-up's parts into the room's basin and hands over to the floor: the sweeper
// comes in and floorStage_ is set, which beganFloor then acts on.
void bath_room_cleaning::basin_popup_close(float) {
    audio().play("close_popup_2.mp3");
    const Vec2 basin = basin_.inRoom->position();
    for (Sprite* part : {basin_.backdrop, basin_.bigBasin, basin_.tap, basin_.faucetBody, basin_.faucetHead,
                         basin_.drainFilter})
        part->run(parallel(moveTo(1, basin), scaleTo(1, 0)));
    // Swapped while the close-up is still full size, so the room's basin is already clean when the
    // parts have shrunk away.
    basin_.inRoom->setTexture("basin_clean.png");
    dragHint(kSweeperHint, 3.5f, sweeperWork());
    slideTray(kTrayIn, 1, 2.5f, "panel_come.mp3");
    bringBar(2.5f);
    slide(*floor_.sweeper.thumb, kSweeperRest, 1, 2.5f);
    slide(*floor_.sweeper.inHand, kSweeperRest, 1, 2.5f);
    floorStage_ = int(FloorStage::PickSweeper);
    scheduleOnce(&bath_room_cleaning::touch_manage, 3.6f);
}

// Handles a lift before the work is complete: the tool goes back and the stage returns to its pick
// step. Opacities and counts are kept, so the child carries on with the spots that are left.
void bath_room_cleaning::endedFaucet() {
    switch (FaucetStage(faucetStage_)) {
        case FaucetStage::Oil:
            rearm(kOilHint, true);
            sendBack(*faucet_.oil.inHand, faucet_.oil.thumb->position(), faucet_.oil.thumb);
            faucetStage_ = int(FaucetStage::PickOil);
            return;
        case FaucetStage::PourLiquid:
            rearm(kBasinLiquidHint, true, basinLiquidWork());
            sendLiquidBack(basin_.rings);
            faucetStage_ = int(FaucetStage::PickLiquid);
            return;
        case FaucetStage::Scrub:
            rearm(kBasinBrushHint, true, basinBrushWork());
            sendBrushBack();
            faucetStage_ = int(FaucetStage::PickBrush);
            return;
        default:
            return;
    }
}
