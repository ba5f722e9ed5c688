// Inside the bus: the horn comes off, the old steering wheel is thrown away
// and a new one screwed on, the horn goes back, glue and a cover go round the
// rim, and two pieces of broken glass go into the dustbin.
#include <algorithm>

#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

// Design-frame places; frame_.at turns them into screen positions. The three "Away" places are
// where parts taken off wait hidden, and the later fitting steps test the finger against the parts
// there, so moving one also moves the spot where its replacement snaps in.
constexpr Vec2 kPickerOnHorn{590, 463};
constexpr Vec2 kScrewdriverOut{437, 419};
constexpr Vec2 kScrewdriverIn{437, 400};
constexpr Vec2 kSteeringBasePlace{562.662659f, 374.784302f};
constexpr Vec2 kSteeringWheelPlace{560.577f, 370.989f};
constexpr Vec2 kSteeringBaseAway{575, 340};
constexpr Vec2 kSteeringWheelAway{575, 334};
constexpr Vec2 kLooseScrewPlace{514.095f, 391.402f};
constexpr Vec2 kHornAway{525.734f, 395.751f};
constexpr Vec2 kHornBack{533, 390};
constexpr Vec2 kLightBoard{830, 360};

}  // namespace

// A tapped tool goes through pickTool into a work step that movedSteering carries on; a tapped
// part goes through tapPart straight to the next pick step. Both set busy_ to 1, and PlateCome
// clears it once the next tool has arrived.
void busView::beganSteering() {
    if (ready(PickPicker) && tapped(*tools_.picker.thumb)) pickTool(tools_.picker, PullHorn);
    if (ready(TapHorn) && tapped(*inside_.horn)) {
        // step_ has to be set before PlateCome fires a second later, because PlateCome picks the
        // tool to bring by looking up step_.
        tapPart(PickScrewdriver);
        takeOff(*inside_.horn, kHornAway);
        scheduleOnce(&busView::PlateCome, 1);
    }
    if (ready(PickScrewdriver) && tapped(*tools_.screwdriver.thumb))
        pickTool(tools_.screwdriver, UnscrewSteering);
    // The base alone takes the tap, but the wheel on it is a separate sprite and has to be taken
    // off with it.
    if (ready(TapSteeringWheel) && tapped(*inside_.steeringBase)) {
        tapPart(PickSteeringWheel);
        takeOff(*inside_.steeringBase, kSteeringBaseAway);
        takeOff(*inside_.steeringWheel, kSteeringWheelAway);
        Sprite& dirt = *inside_.steeringDirt;
        // The dirt hops and drops like the other parts, but gets no hide and no waiting place: it
        // stays below the frame.
        dirt.run(sequence(jumpBy(0.5f, {0, 0}, 50, 1), moveTo(0.5f, {dirt.position().x, -1200 * frame_.sy})));
        scheduleOnce(&busView::toolComplete, 1);
        scheduleOnce(&busView::PlateCome, 2);
    }
    if (ready(PickSteeringWheel) && tapped(*tools_.steeringWheel.thumb))
        pickTool(tools_.steeringWheel, FitSteeringWheel);
    if (ready(PickScrewdriverAgain) && tapped(*tools_.screwdriver.thumb))
        pickTool(tools_.screwdriver, ScrewSteering);
    if (ready(PickHorn) && tapped(*tools_.horn.thumb)) pickTool(tools_.horn, FitHorn);
    if (ready(PickGlue) && tapped(*tools_.glue.thumb)) {
        pickTool(tools_.glue, RubGlue);
        // The bar slides in with whatever fill it has; bringWorkBar would also empty one standing
        // at 100.
        bars_.workFrame->run(moveTo(0.5f, frame_.at(40, 390)));
        bars_.work->run(moveTo(0.5f, frame_.at(40, 390)));
    }
    if (ready(PickCover) && tapped(*tools_.cover.thumb)) pickTool(tools_.cover, FitCover);
    // glassIndex_ counts from 1, hence the minus one; it is set to 1 when the cover has gone on,
    // before the first piece can be picked.
    if (ready(PickGlassPiece) && tapped(*inside_.crackedGlass[glassIndex_ - 1])) {
        Sprite& piece = *inside_.crackedGlass[glassIndex_ - 1];
        pickObject(piece, BinGlassPiece);
        piece.setGlobalZOrder(1);
        // The marker is put on the light board already now, ready for the tap that follows the
        // last piece.
        targetMarker_->setPosition(frame_.at(kLightBoard));
    }
    // The target marker stands where the board meets the navigation box, and
    // its box covers only the board's corner: a child taps the board itself.
    if (ready(TapLightBoard) && (tapped(*targetMarker_) || tapped(*inside_.lightBoard))) {
        tapPart(PickTowel);
        openPopup(*lightBoard_.layer);
        scheduleOnce(&busView::PlateCome, 1);
    }
}

// A part taken off hops, drops out of the frame and waits, hidden, at `waitAt`.
void busView::takeOff(Sprite& part, Vec2 waitAt) {
    // The x is read as the sequence is built, so the part falls straight down. It hides before the
    // last move, which keeps its trip back up to `waitAt` out of sight. The whole run takes 1.5 s.
    part.run(sequence(jumpBy(0.5f, {0, 0}, 50, 1), moveTo(0.5f, {part.position().x, -1200 * frame_.sy}),
                      hide(), moveTo(0.5f, frame_.at(waitAt))));
}

// A part put on shows at its place and bounces there for `bounceSeconds`.
void busView::setInPlace(Sprite& part, Vec2 place, float bounceSeconds) {
    // The part is still hidden at its waiting place from takeOff, so it has to show first; the
    // slide from there is over in 0.1 s.
    part.run(sequence(show(), moveTo(0.1f, frame_.at(place)), jumpBy(bounceSeconds, {0, 0}, 10, 2)));
}

// The screwdriver wobbles at a screw with two turning clicks, then goes back to the tray.
void busView::screwdriverWobble(Vec2 at) {
    Sprite& screwdriver = *tools_.screwdriver.inHand;
    const auto screwCue = [] { audio().play("Screw Fitting.mp3"); };
    // The wobble lasts 0.1 + 4 x 0.5 = 2.1 s. The trip home is a second sequence on the same
    // sprite and waits 2.2 s, so the two don't pull at the tool together; it is back and swapped
    // for its thumbnail at 2.7 s. Change one length and the other must follow, as must the screws'
    // timings in movedSteering.
    screwdriver.run(sequence(moveTo(0.1f, frame_.at(at.x, at.y)),
                             parallel(axisRotateTo(0.5f, 5, 0), call(screwCue)), axisRotateTo(0.5f, -5, 0),
                             parallel(axisRotateTo(0.5f, 5, 0), call(screwCue)), axisRotateTo(0.5f, -5, 0)));
    screwdriver.run(sequence(
        delay(2.2f), parallel(moveTo(0.5f, home_), call([] { audio().play("tool_back_to_place.mp3"); })),
        call([this] {
            tools_.screwdriver.inHand->setVisible(false);
            tools_.screwdriver.thumb->setVisible(true);
        })));
}

// Each work step moves the held tool to the finger, tests for a hit, and on a hit changes step_ at
// once. That makes the hit count a single time: the next touch move no longer enters the block.
// The animations and the scheduled tray calls then play out by themselves.
void busView::movedSteering() {
    if (step_ == PullHorn) {
        Sprite& picker = *tools_.picker.inHand;
        picker.setPosition(touch_);
        if (overlaps(picker, *inside_.horn)) {
            // The clip's id is kept so that the picker's sequence can stop it when the hops end,
            // at 1.1 s, just before the picker sets off home at 1.2 s.
            clipId_ = audio().play("put_price.mp3", true);
            step_ = TapHorn;
            picker.run(sequence(moveTo(0.1f, frame_.at(kPickerOnHorn)), jumpBy(1, {0, 0}, 5, 3),
                                call([this] { audio().stop(clipId_); })));
            Sprite& horn = *inside_.horn;
            // Both moves aim at this one point, so the horn slides during the first half second
            // and merely turns during the second. It ends 10 degrees askew, which FitHorn undoes.
            const Vec2 tugged{horn.position().x + 10 * frame_.sx, horn.position().y};
            horn.run(sequence(delay(0.1f), parallel(rotateBy(0.5f, 5), moveTo(0.5f, tugged)),
                              parallel(rotateBy(0.5f, 5), moveTo(0.5f, tugged))));
            picker.run(
                sequence(delay(1.2f),
                         parallel(moveTo(0.5f, home_), call([] { audio().play("tool_back_to_place.mp3"); })),
                         call([this] {
                             tools_.picker.inHand->setVisible(false);
                             tools_.picker.thumb->setVisible(true);
                         })));
            scheduleOnce(&busView::toolComplete, 1.5f);
            // PlateOut finds the picker by the step now current, TapHorn. It runs at 2 s, after
            // the picker's thumbnail has come back at 1.7 s.
            scheduleOnce(&busView::PlateOut, 2);
            tapHintAfter(*tapHand_, 2.5f, 3);
        }
    }
    if (step_ == UnscrewSteering) {
        Sprite& screwdriver = *tools_.screwdriver.inHand;
        screwdriver.setPosition(touch_);
        if (overlaps(screwdriver, *inside_.steeringScrew)) {
            step_ = TapSteeringWheel;
            screwdriverWobble(kScrewdriverOut);
            // Turns in time with the screwdriver and hides at 2.1 s; the loose twin takes over at
            // 2.3 s.
            inside_.steeringScrew->run(sequence(delay(0.1f), rotateTo(0.5f, 5), rotateTo(0.5f, 0),
                                                rotateTo(0.5f, 5), rotateTo(0.5f, 0), hide()));
            Sprite& loose = *inside_.looseSteeringScrew;
            // After its fall the loose screw is moved, hidden, to above the frame, from where it
            // comes down again once the new wheel is on.
            loose.run(sequence(delay(2.3f), show(), moveTo(0.5f, {loose.position().x, -1200 * frame_.sy}),
                               hide(), moveTo(0.5f, {loose.position().x, 1200 * frame_.sy})));
            scheduleOnce(&busView::toolComplete, 2.5f);
            scheduleOnce(&busView::PlateOut, 3);
            tapHintAfter(*tapHand_, 3.5f, 3);
        }
    }
    if (step_ == FitSteeringWheel) {
        tools_.steeringWheel.inHand->setPosition(touch_);
        hitMarker_->setPosition(touch_);
        // The old base, hidden at its waiting place, serves as the target, and the marker at the
        // finger is tested instead of the wheel's own picture.
        if (overlaps(*hitMarker_, *inside_.steeringBase)) {
            step_ = PickScrewdriverAgain;
            // The new wheel in hand is simply hidden, and the base and wheel taken off earlier are
            // shown again in its stead.
            tools_.steeringWheel.inHand->setVisible(false);
            setInPlace(*inside_.steeringBase, kSteeringBasePlace, 0.5f);
            setInPlace(*inside_.steeringWheel, kSteeringWheelPlace, 0.5f);
            // One step serves both tray calls: PickScrewdriverAgain is where the wheel leaves and
            // what the screwdriver comes for. The tray needs 1 s to slide out, so it is gone at
            // 1.7 s and free to return at 2.5 s.
            scheduleOnce(&busView::PlateOut, 0.7f);
            scheduleOnce(&busView::toolComplete, 0.8f);
            scheduleOnce(&busView::PlateCome, 2.5f);
            inside_.looseSteeringScrew->run(
                sequence(delay(2), show(), moveTo(0.5f, frame_.at(kLooseScrewPlace))));
        }
    }
    if (step_ == ScrewSteering) {
        Sprite& screwdriver = *tools_.screwdriver.inHand;
        screwdriver.setPosition(touch_);
        // The loose screw is the target here, so it must have landed at its place; it does so at
        // 2.5 s, before the screwdriver has arrived on the tray.
        if (overlaps(screwdriver, *inside_.looseSteeringScrew)) {
            step_ = PickHorn;
            screwdriverWobble(kScrewdriverIn);
            inside_.looseSteeringScrew->run(sequence(delay(0.1f), rotateTo(0.5f, 5), rotateTo(0.5f, 0),
                                                     rotateTo(0.5f, 5), rotateTo(0.5f, 0), hide()));
            // Shows at 2.1 s, the moment the loose twin's turns (0.1 + 4 x 0.5) end and it hides,
            // so the screw seems to stay in place.
            inside_.steeringScrew->run(sequence(delay(2.1f), show()));
            scheduleOnce(&busView::toolComplete, 2.5f);
            scheduleOnce(&busView::PlateOut, 3);
            scheduleOnce(&busView::PlateCome, 4.5f);
        }
    }
    if (step_ == FitHorn) {
        tools_.horn.inHand->setPosition(touch_);
        hitMarker_->setPosition(touch_);
        if (overlaps(*hitMarker_, *inside_.horn)) {
            tools_.horn.inHand->setVisible(false);
            step_ = PickGlue;
            Sprite& horn = *inside_.horn;
            horn.setVisible(true);
            // Clears the tilt left by the picker's tug; takeOff moved and hid the horn without
            // turning it back.
            horn.setRotation(0);
            horn.run(sequence(moveTo(0.1f, frame_.at(kHornBack)), jumpBy(0.5f, {0, 0}, 10, 2)));
            scheduleOnce(&busView::PlateOut, 0.7f);
            scheduleOnce(&busView::toolComplete, 0.8f);
            scheduleOnce(&busView::PlateCome, 2);
        }
    }
    if (step_ == RubGlue) {
        Sprite& glue = *tools_.glue.inHand;
        glue.setPosition(touch_);
        // The glue works at its tip, not at the finger, so the marker is set off by the tip's
        // scaled offset.
        placeHitMarker(touch_ + frame_.scaled(kGlueTip), kTipMarker);
        Sprite& spread = *inside_.steeringGlue;
        if (overlaps(*hitMarker_, spread)) {
            workSound(glue, "rubbing_cream.mp3", 3.24f);
            // The glue grows denser only while the bar still takes rubs, which keeps picture and
            // bar in step.
            if (rubOnWorkBar(1)) spread.setOpacity(common::rubbedOpacity(spread.opacity(), 2));
        }
        if (workBarFull()) {
            // Completes the spread, whatever opacity the rubbing has reached.
            spread.setOpacity(255);
            // Must come before putRubbingToolAway, whose PlateOut finds the glue by this step.
            step_ = PickCover;
            putRubbingToolAway(tools_.glue);
            scheduleOnce(&busView::PlateCome, 2);
        }
    }
    if (step_ == FitCover) {
        tools_.cover.inHand->setPosition(touch_);
        placeHitMarker(touch_, 1);
        if (overlaps(*hitMarker_, *inside_.steeringCover)) {
            tools_.cover.inHand->setVisible(false);
            step_ = PickGlassPiece;
            setInPlace(*inside_.steeringCover, kSteeringWheelPlace, 0.5f);
            scheduleOnce(&busView::PlateOut, 0.7f);
            scheduleOnce(&busView::toolComplete, 0.8f);
            bringDustbin(2);
            // No tool comes on the tray for the glass, so this call does what PlateCome does
            // elsewhere: it shows the hint and clears busy_.
            dragHand_->run(sequence(delay(2.5f), call([this] {
                                        HandOneWay(3);
                                        busy_ = 0;
                                        glassIndex_ = 1;
                                    })));
        }
    }
    if (step_ == BinGlassPiece) {
        Sprite& piece = *inside_.crackedGlass[glassIndex_ - 1];
        piece.setPosition(touch_);
        // Opacity doubles as a record: 255 is a piece still to be binned, 254 one already dropped.
        if (overlaps(piece, *dustbinFront_) && piece.opacity() == 255) {
            piece.setOpacity(254);
            // Ends the dragging while the piece falls. After the first piece the opacities are 254
            // and 255, so the callback moves glassIndex_ to 2 and returns to PickGlassPiece; after
            // the second they are 254 and 254, and the step stays.
            step_ = TapLightBoard;
            dropIntoBin(piece, [this] {
                if (inside_.crackedGlass[0]->opacity() == 254 && inside_.crackedGlass[1]->opacity() == 255) {
                    ++glassIndex_;
                    busy_ = 0;
                    step_ = PickGlassPiece;
                    HandOneWay(3);
                }
            });
        }
        // True in the same touch move that drops the second piece, since its opacity was set just
        // above.
        if (inside_.crackedGlass[0]->opacity() == 254 && inside_.crackedGlass[1]->opacity() == 254) {
            step_ = TapLightBoard;
            sendDustbinAway(1.5f);
            scheduleOnce(&busView::toolComplete, 1.5f);
            tapHintAfter(*tapHand_, 2, 4);
        }
    }
}
