// The floor: sweep both puddles, pour floor liquid beside them, mop it up
// (which dries the puddles), and the level ends with a cheer and Next.
#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {
// A puddle is swept once it drops under 151, and is then set to 149. It stays visible at that
// strength until the mop dries it.
constexpr std::uint8_t kSweptBelow = 151;
constexpr std::uint8_t kSwept = 149;
constexpr std::uint8_t kMoppedBelow = 11;
// From opacity 255 a puddle takes 105 rubs to reach 150, adding 47.25 to the bar. Two puddles give
// 94.5, and the end of the sweep sets the bar to 100.
constexpr double kSweepIncrement = 0.45;
// A spot at 255 takes 245 rubs to reach 10, adding 49 to the bar; two spots give 98.
constexpr double kMopIncrement = 0.2;
// One less, truncated toward zero.
constexpr double kAlmostNothing = -0.0000001;
}  // namespace

// The tip offset is zero because movedFloor tests the sweeper's whole picture against the puddle,
// where the other floor tools use a marker at their tip.
HintWork bath_room_cleaning::sweeperWork() const {
    return workAt(kPuddles, {}, floor_.puddles, [](const Sprite& s) { return s.opacity() >= kSweptBelow; });
}

HintWork bath_room_cleaning::floorLiquidWork() const {
    return workAt(kFloorLiquidSpots, kFloorLiquidTip, floor_.liquid,
                  [](const Sprite& s) { return s.opacity() == 0; });
}

HintWork bath_room_cleaning::mopWork() const {
    return workAt(kFloorLiquidSpots, kMopTip, floor_.liquid,
                  [](const Sprite& s) { return s.opacity() >= kMoppedBelow; });
}

// Each pick stage waits for a tap on its tool's thumbnail, then moves to the stage in which
// movedFloor works with that tool. Other stages ignore the touch.
void bath_room_cleaning::beganFloor() {
    switch (FloorStage(floorStage_)) {
        case FloorStage::PickSweeper:
            if (!tapped(*floor_.sweeper.thumb)) return;
            pickTool(floor_.sweeper);
            brushLoop_.start("brush.mp3", common::WorkLoop::Start::Paused);
            floorStage_ = int(FloorStage::Sweep);
            return;
        case FloorStage::PickLiquid:
            if (!tapped(*floor_.liquidBottle.thumb)) return;
            pickTool(floor_.liquidBottle);
            // A spot that already has liquid gets no ring, so on the second pick just the
            // remaining spot is marked.
            for (int i = 0; i < 2; ++i)
                if (floor_.liquid[i]->opacity() == 0) floor_.rings[i]->setVisible(true);
            floorStage_ = int(FloorStage::PourLiquid);
            return;
        case FloorStage::PickMop:
            if (!tapped(*floor_.mop.thumb)) return;
            pickTool(floor_.mop);
            // Once its puddle is dry a spot's last film of liquid is too faint to
            // see, though the mop must still take it: the spots' rings show
            // again round those left to mop.
            for (int i = 0; i < 2; ++i)
                if (floor_.liquid[i]->opacity() >= kMoppedBelow) floor_.rings[i]->setVisible(true);
            brushLoop_.start("brush.mp3", common::WorkLoop::Start::Paused);
            floorStage_ = int(FloorStage::Mop);
            return;
        default:
            return;
    }
}

// Works with the held tool on each move. When both places are done, the stage's closing block
// clears the tool away and brings in the next one, or ends the level after the mop.
void bath_room_cleaning::movedFloor() {
    switch (FloorStage(floorStage_)) {
        case FloorStage::Sweep: {
            Sprite& sweeper = *floor_.sweeper.inHand;
            sweeper.setPosition(touch_);
            for (Sprite* puddle : floor_.puddles) {
                // A swept puddle is skipped, so it cannot be counted twice or add more to the bar.
                if (!common::overlaps(sweeper, *puddle) || puddle->opacity() < kSweptBelow) continue;
                puddle->setOpacity(common::rubbedOpacity(puddle->opacity(), kAlmostNothing));
                common::addToBar(*bar_, kSweepIncrement);
                brushLoop_.resume();
                // For example, 151 becomes 150, which passes this test: the puddle is counted,
                // celebrated and set to 149.
                if (puddle->opacity() >= kSweptBelow) continue;
                ++floor_.sweptCount;
                brushLoop_.pause();
                // The burst is made out of the frame and then moved to the puddle's own position,
                // which needs no conversion from design units.
                addBurst("Back_Level_Button.plist", kParkedOut, 0.5f).setPosition(puddle->position());
                audio().play("coloring_selected.mp3");
                scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
                puddle->setOpacity(kSwept);
            }
            // The count goes from 2 to 3 below, so that this block runs once.
            if (floor_.sweptCount != 2) return;
            dragHint(kFloorLiquidHint, 4, floorLiquidWork());
            floor_.sweptCount = 3;
            bar_->setPercentage(100);
            parkBar(1);
            tray_->setVisible(true);
            sweeper.run(sequence(delay(0.5f), backInOut(moveTo(0.5f, floor_.sweeper.thumb->position())),
                                 hide(), moveTo(0.5f, frame_.at(kOff, kFloorToolsLeaveY))));
            slideTray({kOff, kTrayLowY}, 0.5f, 2, "tool_fly_back.mp3");
            floor_.sweeper.thumb->run(
                sequence(delay(1), show(), delay(1), backInOut(moveTo(0.5f, frame_.at(kOff, 70.800171f)))));
            // The tray has left by 2.5 seconds and returns from 3 to 4 with the floor liquid. Its
            // return must not start before the exit is over, as both move the same tray.
            slideTray(kTrayIn, 1, 3, "panel_come.mp3");
            slide(*floor_.liquidBottle.thumb, kFloorLiquidRest, 1, 3);
            slide(*floor_.liquidBottle.inHand, kFloorLiquidRest, 1, 3);
            scheduleOnce(&bath_room_cleaning::touch_manage, 4.1f);
            floorStage_ = int(FloorStage::PickLiquid);
            return;
        }
        case FloorStage::PourLiquid: {
            Sprite& bottle = *floor_.liquidBottle.inHand;
            bottle.setPosition(touch_);
            placeMarker(kFloorLiquidTip, 1.3f);
            for (int i = 0; i < 2; ++i) {
                Sprite& spot = *floor_.liquid[i];
                // Opacity 0 marks a spot without liquid; one that has been filled is passed over.
                if (!common::overlaps(*hitMarker_, spot) || spot.opacity() != 0) continue;
                ++floor_.liquidCount;
                bottle.setRotation(0);
                bottle.setPosition(frame_.at(kFloorPourPoints[i]));
                floor_.rings[i]->setVisible(false);
                drip(bottle, *floor_.drop, kFloorDropInBottle, 2);
                // The liquid appears in two steps to go with the two drops: 150 at 2.1 seconds,
                // and 255 at 4.2, before the bottle leaves at 4.5.
                spot.run(sequence(delay(1.8f), fadeTo(0.3f, 150), delay(1.8f), fadeTo(0.3f, 255)));
                bottle.run(sequence(delay(4.5f),
                                    parallel(backInOut(moveTo(0.5f, floor_.liquidBottle.thumb->position())),
                                             rotateTo(0.5f, 75)),
                                    hide()));
                floor_.liquidBottle.thumb->run(sequence(delay(5), show()));
                tray_->run(sequence(delay(4.5f), show()));
                stageAfter(5, floorStage_, int(FloorStage::PickLiquid));
                scheduleOnce(&bath_room_cleaning::touch_manage, 5.1f);
                // Back for the next spot as the bottle can be taken again.
                dragHint(kFloorLiquidHint, 5, floorLiquidWork());
                // The spot's opacity is still 0 for the first 1.8 seconds, so it cannot prevent a
                // second pour. This stage does: it has no case in the handlers, so moves and lifts
                // are ignored until stageAfter changes it.
                floorStage_ = int(FloorStage::LiquidPouring);
            }
            if (floor_.liquidCount != 2) return;
            floor_.liquidCount = 3;
            dragHint(kMopHint, 7.5f, mopWork());
            scheduleOnce(&bath_room_cleaning::appreciate_sound, 5);
            // The loop has just asked for PickLiquid after the same 5 seconds. PickMop must be the
            // one that lasts, or the mop could not be picked up.
            stageAfter(5, floorStage_, int(FloorStage::PickMop));
            // This waits 5.5 seconds because the bottle's own return, queued in the loop, ends at
            // 5. Starting earlier would have two moves pulling at one sprite.
            bottle.run(sequence(delay(5.5f), moveTo(0.5f, frame_.at(kOff, kFloorToolsLeaveY))));
            slideTray({kOff, kTrayLowY}, 0.5f, 5.5f, "tool_fly_back.mp3");
            floor_.liquidBottle.thumb->run(
                sequence(delay(5.5f), show(), backInOut(moveTo(0.5f, frame_.at(kOff, kFloorLiquidRest.y)))));
            slideTray(kTrayIn, 1, 6.5f, "panel_come.mp3");
            slide(*floor_.mop.thumb, kMopThumbRest, 1, 6.5f);
            slide(*floor_.mop.inHand, kMopRest, 1, 6.5f);
            bringBar(6.5f);
            scheduleOnce(&bath_room_cleaning::touch_manage, 7.6f);
            return;
        }
        case FloorStage::Mop: {
            floor_.mop.inHand->setPosition(touch_);
            // The mop's head hangs 90 below the finger, so the marker is tested there.
            placeMarker(kMopTip, 1);
            for (int i = 0; i < 2; ++i) {
                Sprite& spot = *floor_.liquid[i];
                if (!common::overlaps(*hitMarker_, spot) || spot.opacity() < kMoppedBelow) continue;
                Sprite& puddle = *floor_.puddles[i];
                // Spot i lies by puddle i, so mopping the liquid also dries the puddle. From 149
                // the puddle is at 0 after 149 rubs, with the spot still at 106; kAlmostNothing
                // then truncates back to 0, so the puddle stays there.
                puddle.setOpacity(common::rubbedOpacity(puddle.opacity(), kAlmostNothing));
                spot.setOpacity(common::rubbedOpacity(spot.opacity(), -1));
                common::addToBar(*bar_, kMopIncrement);
                brushLoop_.resume();
                if (spot.opacity() >= kMoppedBelow) continue;
                ++floor_.moppedCount;
                floor_.rings[i]->setVisible(false);
                brushLoop_.pause();
                addBurst("Back_Level_Button.plist", kPuddles[i], 0.5f);
                audio().play("coloring_selected.mp3");
                scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
                // Drops the last faint film. Opacity 0 also means "no liquid yet" to
                // floorLiquidWork, but no path leads from the mop back to pouring.
                spot.setOpacity(0);
            }
            if (floor_.moppedCount != 2) return;
            // Stopped here because the stage becomes Over, and endedFloor would not stop the loop
            // for that stage.
            brushLoop_.stop();
            floor_.moppedCount = 3;
            bar_->setPercentage(100);
            parkBar(1);
            tray_->setVisible(true);
            floor_.mop.inHand->run(sequence(delay(0.5f), backInOut(moveTo(0.5f, frame_.at(kMopRest))), hide(),
                                            moveTo(0.5f, frame_.at(kOff, kFloorToolsLeaveY))));
            slideTray({kOff, kTrayLowY}, 0.5f, 2, "tool_fly_back.mp3");
            floor_.mop.thumb->run(sequence(delay(1), show(), delay(1),
                                           backInOut(moveTo(0.5f, frame_.at(kOff, kMopThumbRest.y)))));
            // The tray and the mop's thumbnail are gone at 2.5 seconds, just as the celebration
            // begins.
            scheduleOnce(&bath_room_cleaning::end_particle, 2.5f);
            floorStage_ = int(FloorStage::Over);
            return;
        }
        default:
            return;
    }
}

void bath_room_cleaning::end_particle(float) {
    Sprite& next = *corner_.next;
    next.setVisible(true);
    const float mean = frame_.mean();
    // Next pulses for good between 0.9 and 1 times the frame's mean scale, half a second per beat.
    // The factor keeps its size right for the frame; a plain 1 would not.
    next.run(repeatForever(sequence(scaleTo(0.25f, 0.9f * mean), scaleTo(0.25f, mean))));
    const auto effect = [this](const char* file, Vec2 at, float seconds) {
        ParticleSystem& e = common::addEffect(*this, file, at, 10, common::Scaling::axes());
        e.setDuration(seconds);
    };
    effect("okicon.plist", {392, 512}, 5);
    effect("effect_juqing01_star01.plist", {512, 512}, -1);
    effect("effect_juqing03_star01.plist", {377, 427}, 5);
    audio().play("Claping.mp3");
    audio().play("cheer.mp3");
}

// A lift with work left returns the tool and steps back to its pick stage. Puddles and spots keep
// the opacity they have reached, and the hint is given what remains.
void bath_room_cleaning::endedFloor() {
    switch (FloorStage(floorStage_)) {
        case FloorStage::Sweep:
            rearm(kSweeperHint, true, sweeperWork());
            brushLoop_.stop();
            sendBack(*floor_.sweeper.inHand, floor_.sweeper.thumb->position(), floor_.sweeper.thumb);
            floorStage_ = int(FloorStage::PickSweeper);
            return;
        case FloorStage::PourLiquid:
            rearm(kFloorLiquidHint, true, floorLiquidWork());
            // Rings show while a bottle is held; the next pick puts them back round the bare
            // spots.
            for (Sprite* ring : floor_.rings) ring->setVisible(false);
            sendBack(*floor_.liquidBottle.inHand, floor_.liquidBottle.thumb->position(),
                     floor_.liquidBottle.thumb);
            floorStage_ = int(FloorStage::PickLiquid);
            return;
        case FloorStage::Mop:
            rearm(kMopHint, true, mopWork());
            for (Sprite* ring : floor_.rings) ring->setVisible(false);
            brushLoop_.stop();
            // The held mop rests at a height of 172.8 but its thumbnail at 86.4, so it goes to its
            // own rest and not to the thumbnail's position as the other two tools do.
            sendBack(*floor_.mop.inHand, frame_.at(kMopRest), floor_.mop.thumb);
            floorStage_ = int(FloorStage::PickMop);
            return;
        default:
            return;
    }
}
