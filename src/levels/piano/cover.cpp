// The lid close-up: four pieces of the lid are dragged from their card onto
// their outlines. A piece fits by where the finger is, not by its edges.

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {

// The lid piece taken at a pick step, or dragged at a work step, or -1.
int pieceAt(Piano_View::Step step, Piano_View::Step first) { return Piano_View::nthOf(step, first, 2, 4); }

}  // namespace

void Piano_View::openCover() {
    openCloseUp(Step::CoverPiece1Pick, *cover_.tapArea, *cover_.popup);
    slideIn(*cover_.buttons[0], 1);
}

void Piano_View::coverTouchBegan(Point point) {
    if (at(Step::CoverTap) && tapsOpen(*cover_.tapArea, *piano_.brokenCover, point)) openCover();
    const int k = pieceAt(step_, Step::CoverPiece1Pick);
    if (k < 0 || !cover_.buttons[std::size_t(k)]->boundingBox().containsPoint(point)) return;
    stepUp();
    // Taken as it slides in, or back: the slide stops where it has the piece.
    common::takeInHand({cover_.buttons[std::size_t(k)], cover_.hitMarkers[std::size_t(k)]});
    common::playOnce(kClick);
    hideHint();
    cover_.outlines[std::size_t(k)]->setVisible(true);
    // Above every close-up from now on.
    cover_.buttons[std::size_t(k)]->setGlobalZOrder(1);
}

void Piano_View::coverTouchMoved(Point point) {
    const int k = pieceAt(step_, Step::CoverPiece1Drag);
    if (k < 0) return;
    const std::size_t i = std::size_t(k);
    engine::Sprite& button = *cover_.buttons[i];
    button.setPosition(point);
    cover_.hitMarkers[i]->setPosition(point);
    if (!common::overlaps(*cover_.hitMarkers[i], *cover_.outlines[i])) return;
    stepUp();
    cover_.hitMarkers[i]->setPosition(common::kParked);
    fitInPlace(button, *cover_.pieces[i]);
    if (i + 1 < cover_.buttons.size()) {
        slideIn(*cover_.buttons[i + 1], 1);
        rewardThenHint(1, 2);
    } else {
        closeCover();
    }
}

void Piano_View::closeCover() {
    scheduleOnce(&Piano_View::GenVar_34, 3.1f);
    scheduleOnce(&Piano_View::Cover_Particle, 3);
    scheduleOnce(&Piano_View::Etc_Method, 1);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 3);
    closeCloseUp(*cover_.popup, *piano_.brokenCover, *piano_.repairedCover);
}

void Piano_View::coverTouchEnded() {
    const int k = pieceAt(step_, Step::CoverPiece1Drag);
    if (k < 0) return;
    stepDown();
    common::playOnce(kToolReturns);
    cover_.buttons[std::size_t(k)]->run(
        engine::moveTo(0.5f, common::DesignFrame::current().at(kCoverButtonRest)));
    cover_.outlines[std::size_t(k)]->setVisible(false);
}
