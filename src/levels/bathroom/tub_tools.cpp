// The tub's five tools, one after another off the tray: liquid on three
// spots, the brush scrubs them, the tube seals two cracks, the second plug
// goes in the drain and the shower fills the tub.
#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {
// The same limit decides in tubBrushWork which spots are still dirty: opacity 11 still needs the
// brush, 10 does not.
constexpr std::uint8_t kScrubbedBelow = 11;
constexpr double kBrushIncrement = 0.13;
// A share of the frame's mean scale, not a water scale by itself: on a frame with mean 0.5 the tub
// is full at 0.45.
constexpr float kFullTub = 0.9f;
}  // namespace

// Opacity 0 marks a spot with no liquid yet, the same test movedTubTools uses before it pours.
HintWork bath_room_cleaning::tubLiquidWork() const {
    return workAt(kTubLiquidSpots, kLiquidTip, tub_.liquid, [](const Sprite& s) { return s.opacity() == 0; });
}

HintWork bath_room_cleaning::tubBrushWork() const {
    return workAt(kTubLiquidSpots, kBrushTip, tub_.liquid,
                  [](const Sprite& s) { return s.opacity() >= kScrubbedBelow; });
}

// A strip at scale 0 means its crack is still open, so the hint leads only to cracks the tube has
// not reached.
HintWork bath_room_cleaning::tubeWork() const {
    return workAt(kCracksAt, kTubeTip, tub_.strips, [](const Sprite& s) { return s.scale() == 0; });
}

// Acts only at the pick stages. A touch that misses the awaited tool returns before the increment
// at the end, so the stage stays and the child can try again.
void bath_room_cleaning::beganTubTools() {
    switch (TubStage(tubStage_)) {
        case TubStage::PickLiquid:
            if (!tapped(*liquid_.thumb)) return;
            pickTool(liquid_);
            // Rings mark just the spots still without liquid, since the bottle is picked up again
            // for each spot.
            for (int i = 0; i < 3; ++i)
                if (tub_.liquid[i]->opacity() == 0) tub_.rings[i]->setVisible(true);
            break;
        case TubStage::PickBrush:
            if (!tapped(*brush_.thumb)) return;
            pickTool(brush_);
            brushLoop_.start("brush.mp3", common::WorkLoop::Start::Paused);
            break;
        case TubStage::PickTube:
            if (!tapped(*tub_.tube.thumb)) return;
            pickTool(tub_.tube);
            break;
        case TubStage::PickPlug:
            if (!tapped(*tub_.secondPlug)) return;
            // The plug has no separate thumb and in-hand sprites, so an empty Tool is passed and
            // DragPlug moves the plug sprite itself.
            pickTool(Tool{});
            break;
        case TubStage::PickShower:
            if (!tapped(*tub_.shower.thumb)) return;
            pickTool(tub_.shower);
            tub_.showerLoop.start("shower_new_1.mp3", common::WorkLoop::Start::Paused);
            break;
        default:
            return;
    }
    // Relies on each working stage standing right after its pick stage in TubStage, as SealCrack
    // must follow PickTube. A stage inserted between the two would break the pick.
    ++tubStage_;
}

// Runs the tool in hand for each finger move. Stages without a case, such as LiquidPouring and
// TubeSqueezing, ignore moves, which keeps the finger from disturbing a running animation.
void bath_room_cleaning::movedTubTools() {
    const float mean = frame_.mean();
    switch (TubStage(tubStage_)) {
        case TubStage::PourLiquid: {
            liquid_.inHand->setPosition(touch_);
            placeMarker(kLiquidTip);
            for (int i = 0; i < 3; ++i) {
                Sprite& spot = *tub_.liquid[i];
                // A spot that already shows liquid is skipped, so it is not poured or counted
                // twice.
                if (!common::overlaps(*hitMarker_, spot) || spot.opacity() != 0) continue;
                pourSpot(spot, *tub_.rings[i], kTubPourPoints[i], kTubLiquidReturn, tub_.liquidCount,
                         tubStage_, int(TubStage::LiquidPouring), int(TubStage::PickLiquid));
                // Back for the next spot as the bottle can be taken again.
                dragHint(kTubLiquidHint, 3.3f, tubLiquidWork());
            }
            if (tub_.liquidCount != 3) return;
            dragHint(kTubBrushHint, 6, tubBrushWork());
            // Started after the third spot's own return to the pick stage, so it fires after it.
            stageAfter(3, tubStage_, int(TubStage::PickBrush));
            bringBrush(100);
            return;
        }
        case TubStage::Scrub: {
            brush_.inHand->setPosition(touch_);
            placeMarker(kBrushTip);
            for (int i = 0; i < 3; ++i)
                scrubSpot(*tub_.liquid[i], *tub_.dirt[i], kTubLiquidSpots[i], kScrubbedBelow, kBrushIncrement,
                          tub_.brushCount);
            if (tub_.brushCount != 3) return;
            dragHint(kTubeHint, 4);
            tub_.brushBubbles->setVisible(false);
            // A spot counts as scrubbed while up to 10 of its opacity is left, so the remains are
            // cleared here. Opacity 0 also reads as unpoured in tubLiquidWork, which is harmless
            // only because the stage never goes back to the liquid.
            for (int i = 0; i < 3; ++i) {
                tub_.liquid[i]->setOpacity(0);
                tub_.dirt[i]->setOpacity(0);
            }
            bar_->setPercentage(100);
            parkBar(1);
            tray_->setVisible(true);
            // The brush waits 0.5 s and flies 0.5 s, then hides at 1 s, just as the thumb's own
            // delay of 1 s ends and shows it in the tray. Change both timings together.
            brush_.inHand->run(sequence(delay(0.5f), backInOut(moveTo(0.5f, brush_.thumb->position())),
                                        hide(), moveTo(0.5f, frame_.at(kOff, 96.000198f))));
            brush_.thumb->run(
                sequence(delay(1), show(), delay(1), backInOut(moveTo(0.5f, frame_.at(kOff, 96.000198f)))));
            slideTray(kTrayParked, 0.5f, 2, "tool_fly_back.mp3");
            slideTray(kTrayIn, 1, 3, "panel_come.mp3");
            slide(*tub_.tube.thumb, kTubeRest, 1, 3);
            slide(*tub_.tube.inHand, kTubeRest, 1, 3);
            brushLoop_.stop();
            // The tube starts in at 3 s and takes 1 s, so this fires 0.1 s after it has arrived.
            scheduleOnce(&bath_room_cleaning::touch_manage, 4.1f);
            tubStage_ = int(TubStage::PickTube);
            return;
        }
        case TubStage::SealCrack: {
            Sprite& tube = *tub_.tube.inHand;
            tube.setPosition(touch_);
            placeMarker(kTubeTip, 0.7f);
            for (int i = 0; i < 2; ++i) {
                Sprite& strip = *tub_.strips[i];
                // The strip stays at scale 0 during its 0.3 s delay, so this test alone would not
                // stop the next move from sealing the crack again; the change to TubeSqueezing
                // below does.
                if (!common::overlaps(*hitMarker_, *tub_.cracks[i]) || strip.scale() != 0) continue;
                audio().play("cream.mp3");
                ++tub_.crackCount;
                // The tip sits at kTubeTip from the tube's position, so subtracting it puts the
                // nozzle, not the sprite's centre, on the start of the crack.
                const Vec2 squeezeFrom = kSqueezeNozzleStarts[i] - kTubeTip;
                tube.setPosition(frame_.at(squeezeFrom));
                strip.run(sequence(delay(0.3f), scaleTo(1, mean)));
                tube.run(sequence(delay(0.2f), moveTo(1, frame_.at(squeezeFrom + kSqueezeWays[i]))));
                tray_->setVisible(true);
                // Runs beside the squeeze action on the same sprite. The squeeze ends at 0.2 + 1 =
                // 1.2 s, so the 1.4 s delay keeps the two moves from pulling against each other.
                tube.run(sequence(delay(1.4f), moveTo(0.5f, tub_.tube.thumb->position()), hide()));
                tub_.tube.thumb->run(sequence(delay(1.9f), show()));
                stageAfter(1.9f, tubStage_, int(TubStage::PickTube));
                scheduleOnce(&bath_room_cleaning::appreciate_sound, 1.4f);
                scheduleOnce(&bath_room_cleaning::touch_manage, 2.1f);
                dragHint(kTubeHint, 2, tubeWork());
                tubStage_ = int(TubStage::TubeSqueezing);
            }
            if (tub_.crackCount != 2) return;
            dragHint(kPlugHint, 6);
            // Queued after the return to PickTube that is due at the same 1.9 s, and it has to
            // take effect last, or the tube would be asked for again.
            stageAfter(1.9f, tubStage_, int(TubStage::PickPlug));
            for (int i = 0; i < 2; ++i) {
                tub_.strips[i]->run(sequence(delay(2), fadeTo(2, 0)));
                tub_.cracks[i]->run(sequence(delay(2), fadeTo(2, 0)));
            }
            // Waits until the strips and cracks have faded out, at 2 + 2 = 4 s.
            slideTray(kTrayParked, 0.5f, 4.2f, "tool_fly_back.mp3");
            slide(*tub_.tube.thumb, {kOff, 73.200211f}, 0.5f, 4.2f);
            slide(tube, {kOff, 73.200211f}, 0.5f, 4.2f);
            slideTray(kTrayIn, 1, 5, "panel_come.mp3");
            slide(*tub_.secondPlug, kSecondPlugRest, 1, 5);
            scheduleOnce(&bath_room_cleaning::touch_manage, 6.1f);
            return;
        }
        case TubStage::DragPlug: {
            Sprite& plug = *tub_.secondPlug;
            plug.setPosition(touch_);
            const Rect box = plug.boundingBox();
            // Covering either drain point with the plug's box is enough; until then the plug just
            // follows the finger.
            if (!box.containsPoint(frame_.at(kDrainPoints[0])) &&
                !box.containsPoint(frame_.at(kDrainPoints[1])))
                return;
            dragHint(kShowerHint, 2);
            plug.setPosition(frame_.at(kFirstPlugAt));
            addBurst("okicon.plist", kFirstPlugAt, 0.5f);
            audio().play("coloring_selected.mp3");
            scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
            tray_->run(sequence(delay(0.2f), show(),
                                parallel(backInOut(moveTo(0.5f, frame_.at(kTrayParked))),
                                         call([] { audio().play("tool_fly_back.mp3"); }))));
            slideTray(kTrayIn, 1, 1, "panel_come.mp3");
            slide(*tub_.shower.thumb, kShowerThumbRest, 1, 1);
            slide(*tub_.shower.inHand, kShowerRest, 1, 1);
            bringBar(1);
            scheduleOnce(&bath_room_cleaning::touch_manage, 2.1f);
            // Set at once, so further moves of the same finger cannot plug the drain twice.
            tubStage_ = int(TubStage::PickShower);
            return;
        }
        case TubStage::Shower: {
            Sprite& shower = *tub_.shower.inHand;
            shower.setPosition(touch_);
            placeMarker(kShowerTip, 0.7f);
            Vec2 held = shower.position();
            if (held.y > 459) held.y = 458 * frame_.sy;
            if (held.y < 157) held.y = 158 * frame_.sy;
            if (held.x < 631) held.x = 630 * frame_.sx;
            shower.setPosition(held);
            Sprite& water = *tub_.cleanWater;
            if (!common::overlaps(*hitMarker_, *tub_.backdrop) || water.scale() >= mean) return;
            tub_.showerWater->setVisible(true);
            // The loop was started paused when the shower was picked, so it is first heard when
            // water falls on the tub.
            tub_.showerLoop.resume();
            common::addToBar(*bar_, 1);
            // Grows per move event, not per second: a finger held still adds no water.
            water.setScale(float(double(water.scale()) + 0.01));
            // With mean 1, filling from scale 0 takes about 90 moves; with mean 0.5, about 45. The
            // bar gets 1 per move whatever the mean, which is why it is set to 100 below.
            if (double(water.scale()) < double(kFullTub) * mean) return;

            hideHint();
            tub_.showerLoop.stop();
            addBurst("Back_Level_Button.plist", kParkedOut, 0.5f, 1.5f).setPosition(water.position());
            audio().play("coloring_selected.mp3");
            scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
            bar_->setPercentage(100);
            water.setOpacity(255);
            tub_.showerWater->setVisible(false);
            parkBar(1);
            tray_->setVisible(true);
            slideTray(kTrayParked, 0.5f, 1.5f, "tool_fly_back.mp3");
            // The thumb appears at 1 s, when the shower has flown back and hides, and leaves at
            // 1.5 s together with the tray.
            tub_.shower.thumb->run(sequence(delay(1), show(), delay(0.5f),
                                            backInOut(moveTo(0.5f, frame_.at(kOff, 73.200211f)))));
            shower.run(sequence(delay(0.5f), backInOut(moveTo(0.5f, frame_.at(kShowerRest))), hide(),
                                moveTo(0.5f, frame_.at(kOff, 15.600156f))));
            scheduleOnce(&bath_room_cleaning::bath_popup_close, 2.5f);
            // Hands play over to the basin. Neither tub handler has a case for Full, so from here
            // on the tub's tools ignore touches.
            basinStage_ = int(BasinStage::TapBasin);
            tubStage_ = int(TubStage::Full);
            return;
        }
        default:
            return;
    }
}
