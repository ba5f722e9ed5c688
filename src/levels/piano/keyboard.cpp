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

// The key set taken at a pick step, or dragged at a work step, or -1.
int keySetAt(Piano_View::Step step, Piano_View::Step first) { return Piano_View::nthOf(step, first, 2, 5); }

}  // namespace

void Piano_View::openKeyboard() {
    openCloseUp(Step::KeyboardBlowerPick, *keyboard_.tapArea, *keyboard_.popup);
    slideIn(*room_.barFrame, 2);
    slideIn(*blower_.thumbnail, 1);
    for (engine::Sprite* indicator : keyboard_.indicators)
        indicator->run(engine::sequence(engine::delay(2), engine::show()));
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
            reward(kBurst, common::placedAt(*keyboard_.joinedCables[c]), 0.25f, 5000);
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
    slideIn(*keyboard_.keySetButtons[0], 1);
    keyboard_.keySetMarkers[0]->run(engine::sequence(engine::delay(2), engine::show()));
    scheduleOnce(&Piano_View::GenVar_13, 2.1f);
    rewardThenHint(1, 2);
}

void Piano_View::keySetTouchBegan(Point point) {
    for (std::size_t k = 0; k < keyboard_.keySetButtons.size(); ++k) {
        if (keySetAt(step_, Step::KeySet1Pick) != int(k)) continue;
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
        barLeaves(keyboard_, false);
        for (engine::Sprite* marker : keyboard_.socketMarkers)
            marker->run(engine::sequence(engine::delay(2), engine::show()));
        scheduleOnce(&Piano_View::GenVar_11, 2.1f);
        rewardThenHint(1, 2);
    }

    const int k = keySetAt(step_, Step::KeySet1Drag);
    if (k < 0) return;
    engine::Sprite& button = *keyboard_.keySetButtons[std::size_t(k)];
    engine::Sprite& marker = *keyboard_.keySetMarkers[std::size_t(k)];
    button.setPosition(point);
    if (!common::overlaps(button, marker)) return;
    stepUp();
    marker.setVisible(false);
    marker.setPosition(common::kParked);
    fitInPlace(button, *keyboard_.fittedKeySets[std::size_t(k)]);
    if (std::size_t(k) + 1 < keyboard_.keySetButtons.size()) {
        slideIn(*keyboard_.keySetButtons[std::size_t(k) + 1], 1);
        keyboard_.keySetMarkers[std::size_t(k) + 1]->run(engine::sequence(engine::delay(2), engine::show()));
        rewardThenHint(1, 2);
    } else {
        closeKeyboard();
    }
}

void Piano_View::closeKeyboard() {
    scheduleOnce(&Piano_View::GenVar_24, 3.1f);
    scheduleOnce(&Piano_View::KeyBoard_Particle, 3);
    scheduleOnce(&Piano_View::Etc_Method, 1);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 3);
    closeCloseUp(*keyboard_.popup, *piano_.brokenKeyboard, *piano_.repairedKeyboard);
}

void Piano_View::keyboardTouchEnded() {
    if (at(Step::BlowingKeys)) {
        setStep(Step::KeyboardBlowerPick);
        returnBlower(keyboard_.loop);
    }
    const int k = keySetAt(step_, Step::KeySet1Drag);
    if (k < 0) return;
    stepDown();
    common::playOnce(kToolReturns);
    keyboard_.keySetButtons[std::size_t(k)]->run(
        engine::moveTo(0.5f, common::DesignFrame::current().at(kKeySetButtonRest)));
}
