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

// Each bolt and each new string takes three steps: pick, work, and the wait
// after it.
constexpr int kStride = 3;
constexpr int kBolts = 3;
constexpr int kNewStrings = 3;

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

// The bolt a step of the spanner is at (`first` being the pick or the turn of
// the first bolt), or -1.
int boltAt(Piano_View::Step step, Piano_View::Step first) {
    return Piano_View::nthOf(step, first, kStride, kBolts);
}

// The new string a step is at (`first` being the pick or the drag of the
// first string), or -1.
int newStringAt(Piano_View::Step step, Piano_View::Step first) {
    return Piano_View::nthOf(step, first, kStride, kNewStrings);
}

}  // namespace

void Piano_View::openStringBox() {
    openCloseUp(Step::Bolt1WrenchPick, *strings_.tapArea, *strings_.popup);
    slideIn(*strings_.wrenchThumbnail, 1);
    strings_.boltMarkers[0]->run(engine::sequence(engine::delay(2), engine::show()));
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
    const int k = newStringAt(step_, Step::String1Pick);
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
    const common::DesignFrame f = common::DesignFrame::current();
    if (bolt >= 0) {
        const std::size_t b = std::size_t(bolt);
        strings_.wrenchInHand->setPosition(point);
        strings_.wrenchMarker->setPosition(point + f.scaled(kWrenchTip));
        engine::Sprite& marker = *strings_.boltMarkers[b];
        if (common::overlaps(*strings_.wrenchMarker, marker)) {
            stepUp();
            common::playOnce(kPieceFits);
            marker.setVisible(false);
            marker.setPosition(common::kParked);
            strings_.wrenchInHand->run(
                engine::sequence(engine::jumpTo(1, f.at(kWrenchTurns[b]), kJumpHeight, 1),
                                 engine::rotateBy(0.5f, -45), engine::delay(0.5f), engine::rotateBy(0.5f, 45),
                                 engine::moveTo(1, f.at(kWrenchDone)), engine::hide()));
            // Bolt 1 holds the last snapped string, bolt 3 the first.
            strings_.brokenStrings[2 - b]->run(engine::sequence(
                engine::delay(1.5f), engine::moveBy(1, f.scaled(kSnappedStringFalls)), engine::hide()));
            scheduleOnce(&Piano_View::Wrench_Sound, 1);
            hideHint();
            if (b + 1 < strings_.boltMarkers.size()) {
                strings_.wrenchThumbnail->run(engine::sequence(engine::delay(3.5f), engine::show()));
                strings_.boltMarkers[b + 1]->run(engine::sequence(engine::delay(3.5f), engine::show()));
                scheduleOnce(b == 0 ? &Piano_View::GenVar_38 : &Piano_View::GenVar_41, 3.6f);
                scheduleOnce(&Piano_View::rendomsound, 1.5f);
                scheduleOnce(&Piano_View::GenRightPointer_Method, 3.5f);
            } else {
                strings_.wrenchThumbnail->run(engine::sequence(
                    engine::delay(3.5f), engine::show(), engine::moveBy(kSlideSeconds, f.scaled(kSlideOut))));
                slideIn(*strings_.newStrings[0], 4.5f);
                strings_.stringMarkers[2]->run(engine::sequence(engine::delay(5.5f), engine::show()));
                strings_.stringPlaces[0]->run(engine::sequence(engine::delay(5.5f), engine::show()));
                scheduleOnce(&Piano_View::GenVar_44, 5.6f);
                scheduleOnce(&Piano_View::Etc_Method, 2.5f);
                scheduleOnce(&Piano_View::GenRightPointer_Method, 5.5f);
            }
        }
    }

    const int k = newStringAt(step_, Step::String1Drag);
    if (k < 0) return;
    const std::size_t i = std::size_t(k);
    engine::Sprite& string = *strings_.newStrings[i];
    // New string 1 goes onto the last ring, string 3 onto the first.
    engine::Sprite& marker = *strings_.stringMarkers[2 - i];
    string.setPosition(point);
    if (!common::overlaps(string, marker) && !alongItsPlace(i, point)) return;
    stepUp();
    marker.setVisible(false);
    marker.setPosition(common::kParked);
    strings_.stringPlaces[i]->setVisible(false);
    fitInPlace(string, *strings_.fittedStrings[i]);
    scheduleOnce(&Piano_View::String_Sound, 1);
    if (i + 1 < strings_.newStrings.size()) {
        slideIn(*strings_.newStrings[i + 1], 1);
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
    scheduleOnce(&Piano_View::View_End_Method, 3);
    scheduleOnce(&Piano_View::Etc_Method, 0.75f);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 1);
    closeCloseUp(*strings_.popup, *piano_.brokenStrings, *piano_.repairedStrings);
}

void Piano_View::stringsTouchEnded() {
    const int bolt = boltAt(step_, Step::Bolt1Turning);
    if (bolt >= 0) {
        stepDown();
        common::playOnce(kToolReturns);
        strings_.wrenchInHand->run(engine::sequence(
            engine::moveTo(0.5f, common::DesignFrame::current().at(kWrenchReturn)), engine::hide()));
        strings_.wrenchThumbnail->run(engine::sequence(engine::delay(0.5f), engine::show()));
    }
    const int k = newStringAt(step_, Step::String1Drag);
    if (k < 0) return;
    stepDown();
    common::playOnce(kToolReturns);
    strings_.newStrings[std::size_t(k)]->run(
        engine::moveTo(0.5f, common::DesignFrame::current().at(kNewStringRest)));
}
