// The string box close-up: the spanner loosens three bolts, each letting a
// snapped string fall away; then three new strings are dragged onto their
// rings. The last one ends the level.

#include <algorithm>
#include <cmath>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {

constexpr float kJumpHeight = 100;
// Each step of the bolts and the strings takes three numbers: pick, work,
// and the wait after it.
constexpr int kStride = 3;

// Whether a string held with its middle at `point` lies along the place of
// new string `k`: within reach of the line from its ring to its far end. The
// rule fits it only when the string's box meets the small ring at the left
// end, so a child who laid it along the strings, where its picture goes,
// had it back in hand.
bool alongItsPlace(std::size_t k, Vec2 point) {
    const common::DesignFrame f = common::DesignFrame::current();
    const Vec2 ring = f.at(kStringMarkers[2 - k]);
    const Vec2 end = f.at(kStringEnds[k]);
    const Vec2 way = end - ring;
    const float length2 = way.x * way.x + way.y * way.y;
    const Vec2 from = point - ring;
    const float t = std::clamp((from.x * way.x + from.y * way.y) / length2, 0.0f, 1.0f);
    const Vec2 off = from - way * t;
    return std::hypot(off.x, off.y) <= kStringPlaceReach * f.mean();
}

int boltAt(Piano_View::Step step, Piano_View::Step first) {
    const int s = int(step) - int(first);
    if (s < 0 || s % kStride != 0 || s / kStride >= 3) return -1;
    return s / kStride;
}

}  // namespace

void Piano_View::openStringBox() {
    setStep(Step::Bolt1WrenchPick);
    common::playOnce(kClick);
    common::playOnce(kToolComes);
    strings_.tapArea->setPosition(kTapAreaParked);
    room_.dimmer->setVisible(true);
    strings_.popup->run(engine::scaleTo(1, 1));
    strings_.wrenchThumbnail->run(
        engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
    strings_.boltMarkers[0]->run(engine::sequence(engine::delay(2), engine::show()));
    scheduleOnce(&Piano_View::ToolCome_Sound, 1);
    scheduleOnce(&Piano_View::Etc_Method, 0.5f);
    hideHint();
    scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
}

void Piano_View::stringsTouchBegan(Point point) {
    if (at(Step::StringBoxTap) && tapsOpen(*strings_.tapArea, *piano_.stringBox, point)) openStringBox();
    if (boltAt(step_, Step::Bolt1WrenchPick) >= 0 &&
        strings_.wrenchThumbnail->boundingBox().containsPoint(point)) {
        stepUp();
        common::playOnce(kClick);
        // Taken again while the last try still goes back to the tray: that
        // way back used to go on, so the spanner flew to the tray and hid in
        // the child's hand, and the tray's spanner showed again beside it. It
        // stops, and the spanner in hand starts where it is seen.
        common::takeInHand(*strings_.wrenchThumbnail, *strings_.wrenchInHand, kWrenchRest);
        hideHint();
    }
    const int k = boltAt(step_, Step::String1Pick);
    if (k >= 0 && strings_.newStrings[std::size_t(k)]->boundingBox().containsPoint(point)) {
        stepUp();
        // Taken as it slides in, or back: the slide stops where it has the string.
        common::takeInHand({strings_.newStrings[std::size_t(k)]});
        common::playOnce(kClick);
        hideHint();
    }
}

void Piano_View::stringsTouchMoved(Point point) {
    const int bolt = boltAt(step_, Step::Bolt1Turning);
    if (bolt >= 0) {
        const std::size_t b = std::size_t(bolt);
        strings_.wrenchInHand->setPosition(point);
        strings_.wrenchMarker->setPosition(point + kWrenchTip);
        engine::Sprite& marker = *strings_.boltMarkers[b];
        if (common::overlaps(*strings_.wrenchMarker, marker)) {
            stepUp();
            common::playOnce(kPieceFits);
            marker.setVisible(false);
            marker.setPosition(common::kParked);
            strings_.wrenchInHand->run(engine::sequence(engine::jumpTo(1, kWrenchTurns[b], kJumpHeight, 1),
                                                        engine::rotateBy(0.5f, -45), engine::delay(0.5f),
                                                        engine::rotateBy(0.5f, 45),
                                                        engine::moveTo(1, kWrenchDone), engine::hide()));
            // Bolt 1 holds the last snapped string, bolt 3 the first.
            strings_.brokenStrings[2 - b]->run(
                engine::sequence(engine::delay(1.5f), engine::moveBy(1, {0, -500}), engine::hide()));
            scheduleOnce(&Piano_View::Wrench_Sound, 1);
            hideHint();
            if (b + 1 < strings_.boltMarkers.size()) {
                strings_.wrenchThumbnail->run(engine::sequence(engine::delay(3.5f), engine::show()));
                strings_.boltMarkers[b + 1]->run(engine::sequence(engine::delay(3.5f), engine::show()));
                scheduleOnce(b == 0 ? &Piano_View::GenVar_38 : &Piano_View::GenVar_41, 3.6f);
                scheduleOnce(&Piano_View::rendomsound, 1.5f);
                scheduleOnce(&Piano_View::GenRightPointer_Method, 3.5f);
            } else {
                strings_.wrenchThumbnail->run(engine::sequence(engine::delay(3.5f), engine::show(),
                                                               engine::moveBy(kSlideSeconds, kSlideOut)));
                strings_.newStrings[0]->run(
                    engine::sequence(engine::delay(4.5f), engine::moveBy(kSlideSeconds, kSlideIn)));
                strings_.stringMarkers[2]->run(engine::sequence(engine::delay(5.5f), engine::show()));
                strings_.stringPlaces[0]->run(engine::sequence(engine::delay(5.5f), engine::show()));
                scheduleOnce(&Piano_View::GenVar_44, 5.6f);
                scheduleOnce(&Piano_View::Etc_Method, 2.5f);
                scheduleOnce(&Piano_View::GenRightPointer_Method, 5.5f);
            }
        }
    }

    const int k = boltAt(step_, Step::String1Drag);
    if (k < 0) return;
    const std::size_t i = std::size_t(k);
    engine::Sprite& string = *strings_.newStrings[i];
    // New string 1 goes onto the last ring, string 3 onto the first.
    engine::Sprite& marker = *strings_.stringMarkers[2 - i];
    string.setPosition(point);
    if (!common::overlaps(string, marker) && !alongItsPlace(i, point)) return;
    stepUp();
    common::playOnce(kPieceFits);
    marker.setVisible(false);
    marker.setPosition(common::kParked);
    strings_.stringPlaces[i]->setVisible(false);
    engine::Sprite& fitted = *strings_.fittedStrings[i];
    string.run(engine::sequence(engine::jumpTo(1, fitted.position(), kJumpHeight, 1), engine::hide()));
    fitted.run(engine::sequence(engine::delay(1), engine::show()));
    scheduleOnce(&Piano_View::String_Sound, 1);
    if (i + 1 < strings_.newStrings.size()) {
        strings_.newStrings[i + 1]->run(
            engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
        strings_.stringMarkers[1 - i]->run(engine::sequence(engine::delay(1), engine::show()));
        strings_.stringPlaces[i + 1]->run(engine::sequence(engine::delay(1), engine::show()));
        scheduleOnce(i == 0 ? &Piano_View::GenVar_47 : &Piano_View::GenVar_50, 1.1f);
        scheduleOnce(&Piano_View::ToolCome_Sound, 1);
        scheduleOnce(&Piano_View::rendomsound, 0.75f);
        hideHint();
        // The rule shows the next string's hint after 1 s, as that string
        // starts to slide in: the hand took it from an empty corner, and a
        // child who copied it at once took nothing. It shows once the string
        // has come, after 2 s.
        scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
    } else {
        closeStringBox();
    }
}

void Piano_View::closeStringBox() {
    piano_.brokenStrings->setVisible(false);
    piano_.repairedStrings->setVisible(true);
    scheduleOnce(&Piano_View::View_End_Method, 3);
    scheduleOnce(&Piano_View::Etc_Method, 0.75f);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 1);
    strings_.popup->run(engine::sequence(engine::delay(2), engine::scaleTo(1, 0)));
    room_.dimmer->run(engine::sequence(engine::delay(3), engine::hide()));
    hideHint();
}

void Piano_View::stringsTouchEnded() {
    const int bolt = boltAt(step_, Step::Bolt1Turning);
    if (bolt >= 0) {
        stepDown();
        common::playOnce(kToolReturns);
        strings_.wrenchInHand->run(engine::sequence(engine::moveTo(0.5f, kWrenchReturn), engine::hide()));
        strings_.wrenchThumbnail->run(engine::sequence(engine::delay(0.5f), engine::show()));
    }
    const int k = boltAt(step_, Step::String1Drag);
    if (k < 0) return;
    stepDown();
    common::playOnce(kToolReturns);
    strings_.newStrings[std::size_t(k)]->run(engine::moveTo(0.5f, kNewStringRest));
}
