// The keyboard close-up: blow the fluff out from between the keys, join the
// three cables in any order, then fit five sets of keys, each dragged from
// its card onto its ring. The mended keyboard then shows on the piano.

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {

// Net -4 a hit: 62 hits take a patch from 255 to 10, so the bar fills with
// one to three patches gone and the others faint.
constexpr double kKeyboardBlowerStep = -3.92;
constexpr int kJoined = 1;
constexpr int kAllJoined = 2;
constexpr float kJumpHeight = 100;

// The key set dragged at a work step, or -1.
int keySetDraggedAt(Piano_View::Step step) {
    const int s = int(step);
    if (s < int(Piano_View::Step::KeySet1Drag) || s > int(Piano_View::Step::KeySet5Drag)) return -1;
    if ((s - int(Piano_View::Step::KeySet1Drag)) % 2 != 0) return -1;
    return (s - int(Piano_View::Step::KeySet1Drag)) / 2;
}

}  // namespace

void Piano_View::openKeyboard() {
    setStep(Step::KeyboardBlowerPick);
    common::playOnce(kClick);
    common::playOnce(kToolComes);
    keyboard_.tapArea->setPosition(kTapAreaParked);
    room_.dimmer->setVisible(true);
    keyboard_.popup->run(engine::scaleTo(1, 1));
    room_.barFrame->run(engine::sequence(engine::delay(2), engine::moveBy(kSlideSeconds, kSlideIn)));
    blower_.thumbnail->run(engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
    for (engine::Sprite* indicator : keyboard_.indicators)
        indicator->run(engine::sequence(engine::delay(2), engine::show()));
    scheduleOnce(&Piano_View::ToolCome_Sound, 1);
    scheduleOnce(&Piano_View::Etc_Method, 0.5f);
    hideHint();
    scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
}

void Piano_View::keyboardTouchBegan(Point point) {
    if (at(Step::KeyboardTap) && tapsOpen(*keyboard_.tapArea, *piano_.brokenKeyboard, point)) openKeyboard();
    if (at(Step::KeyboardBlowerPick) && blower_.thumbnail->boundingBox().containsPoint(point)) {
        pickBlower(keyboard_.loop);
        setStep(Step::BlowingKeys);
    }
    keyboardSocketTouchBegan(point);
    keySetTouchBegan(point);
}

void Piano_View::keyboardSocketTouchBegan(Point point) {
    if (at(Step::SocketTaps)) {
        for (std::size_t c = 0; c < keyboard_.socketMarkers.size(); ++c) {
            engine::Sprite& marker = *keyboard_.socketMarkers[c];
            if (keyboard_.cableFlags[c] != 0 || !marker.boundingBox().containsPoint(point)) continue;
            keyboard_.cableFlags[c] = kJoined;
            marker.setVisible(false);
            marker.setPosition(common::kParked);
            for (engine::Sprite* end : keyboard_.cableEnds[c]) end->setVisible(false);
            keyboard_.joinedCables[c]->setVisible(true);
            addBurst(kBurst, keyboard_.joinedCables[c]->position(), 0.25f, 5000);
            common::playOnce(kBurstCue);
            scheduleOnce(&Piano_View::rendomsound, 0.25f);
            common::playOnce(kCablesSpark);
            common::playOnce(kClick);
            hideHint();
        }
    }
    // On every touch, whatever the step: the three joined open the key sets.
    for (int flag : keyboard_.cableFlags)
        if (flag != kJoined) return;
    keyboard_.cableFlags.fill(kAllJoined);
    setStep(Step::CablesJoined);
    keyboard_.keySetButtons[0]->run(
        engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
    keyboard_.keySetMarkers[0]->run(engine::sequence(engine::delay(2), engine::show()));
    scheduleOnce(&Piano_View::GenVar_13, 2.1f);
    scheduleOnce(&Piano_View::Etc_Method, 1);
    hideHint();
    scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
}

void Piano_View::keySetTouchBegan(Point point) {
    for (std::size_t k = 0; k < keyboard_.keySetButtons.size(); ++k) {
        if (!at(Step(int(Step::KeySet1Pick) + 2 * int(k)))) continue;
        if (!keyboard_.keySetButtons[k]->boundingBox().containsPoint(point)) continue;
        stepUp();
        // Taken as it slides in, or back: the slide stops where it has the keys.
        common::takeInHand({keyboard_.keySetButtons[k]});
        common::playOnce(kClick);
        hideHint();
    }
}

void Piano_View::keyboardTouchMoved(Point point) {
    if (at(Step::BlowingKeys)) {
        moveBlower(point, *keyboard_.blowerMarker);
        rub(keyboard_, *keyboard_.blowerMarker, kKeyboardBlowerStep, keyboard_.loop);
    }
    cleanUp(keyboard_);
    if (stageDone(keyboard_)) {
        setStep(Step::KeysBlown);
        for (engine::Sprite* indicator : keyboard_.indicators) indicator->setVisible(false);
        blowerLeaves(keyboard_.loop, *keyboard_.blowerMarker);
        room_.barFrame->run(engine::sequence(engine::delay(1), engine::moveBy(1, kSlideOut)));
        keyboard_.bar->run(engine::sequence(engine::delay(1), engine::moveBy(1, kSlideOut)));
        for (engine::Sprite* marker : keyboard_.socketMarkers)
            marker->run(engine::sequence(engine::delay(2), engine::show()));
        scheduleOnce(&Piano_View::GenVar_11, 2.1f);
        scheduleOnce(&Piano_View::Etc_Method, 1);
        hideHint();
        scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
    }

    const int k = keySetDraggedAt(step_);
    if (k < 0) return;
    engine::Sprite& button = *keyboard_.keySetButtons[std::size_t(k)];
    engine::Sprite& marker = *keyboard_.keySetMarkers[std::size_t(k)];
    button.setPosition(point);
    if (!common::overlaps(button, marker)) return;
    stepUp();
    common::playOnce(kPieceFits);
    marker.setVisible(false);
    marker.setPosition(common::kParked);
    engine::Sprite& fitted = *keyboard_.fittedKeySets[std::size_t(k)];
    button.run(engine::sequence(engine::jumpTo(1, fitted.position(), kJumpHeight, 1), engine::hide()));
    fitted.run(engine::sequence(engine::delay(1), engine::show()));
    if (std::size_t(k) + 1 < keyboard_.keySetButtons.size()) {
        keyboard_.keySetButtons[std::size_t(k) + 1]->run(
            engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
        keyboard_.keySetMarkers[std::size_t(k) + 1]->run(engine::sequence(engine::delay(2), engine::show()));
        scheduleOnce(&Piano_View::Etc_Method, 1);
        hideHint();
        scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
    } else {
        closeKeyboard();
    }
}

void Piano_View::closeKeyboard() {
    piano_.brokenKeyboard->setVisible(false);
    piano_.repairedKeyboard->setVisible(true);
    scheduleOnce(&Piano_View::GenVar_24, 3.1f);
    scheduleOnce(&Piano_View::KeyBoard_Particle, 3);
    scheduleOnce(&Piano_View::Etc_Method, 1);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 3);
    keyboard_.popup->run(engine::sequence(engine::delay(2), engine::scaleTo(1, 0)));
    room_.dimmer->run(engine::sequence(engine::delay(3), engine::hide()));
    hideHint();
}

void Piano_View::keyboardTouchEnded() {
    if (at(Step::BlowingKeys)) {
        setStep(Step::KeyboardBlowerPick);
        returnBlower(keyboard_.loop);
    }
    const int k = keySetDraggedAt(step_);
    if (k < 0) return;
    stepDown();
    common::playOnce(kToolReturns);
    keyboard_.keySetButtons[std::size_t(k)]->run(engine::moveTo(0.5f, kKeySetButtonRest));
}
