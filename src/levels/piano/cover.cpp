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

constexpr float kJumpHeight = 100;

int pieceAt(Piano_View::Step step, Piano_View::Step first, int count) {
    const int s = int(step) - int(first);
    if (s < 0 || s % 2 != 0 || s / 2 >= count) return -1;
    return s / 2;
}

}  // namespace

void Piano_View::openCover() {
    setStep(Step::CoverPiece1Pick);
    common::playOnce(kClick);
    common::playOnce(kToolComes);
    cover_.tapArea->setPosition(kTapAreaParked);
    room_.dimmer->setVisible(true);
    cover_.popup->run(engine::scaleTo(1, 1));
    cover_.buttons[0]->run(engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
    scheduleOnce(&Piano_View::ToolCome_Sound, 1);
    scheduleOnce(&Piano_View::Etc_Method, 0.5f);
    hideHint();
    scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
}

void Piano_View::coverTouchBegan(Point point) {
    if (at(Step::CoverTap) && tapsOpen(*cover_.tapArea, *piano_.brokenCover, point)) openCover();
    const int k = pieceAt(step_, Step::CoverPiece1Pick, int(cover_.buttons.size()));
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
    const int k = pieceAt(step_, Step::CoverPiece1Drag, int(cover_.buttons.size()));
    if (k < 0) return;
    const std::size_t i = std::size_t(k);
    engine::Sprite& button = *cover_.buttons[i];
    button.setPosition(point);
    cover_.hitMarkers[i]->setPosition(point);
    if (!common::overlaps(*cover_.hitMarkers[i], *cover_.outlines[i])) return;
    stepUp();
    common::playOnce(kPieceFits);
    cover_.hitMarkers[i]->setPosition(common::kParked);
    engine::Sprite& piece = *cover_.pieces[i];
    button.run(engine::sequence(engine::jumpTo(1, piece.position(), kJumpHeight, 1), engine::hide()));
    piece.run(engine::sequence(engine::delay(1), engine::show()));
    if (i + 1 < cover_.buttons.size()) {
        cover_.buttons[i + 1]->run(
            engine::sequence(engine::delay(1), engine::moveBy(kSlideSeconds, kSlideIn)));
        scheduleOnce(&Piano_View::Etc_Method, 1);
        hideHint();
        scheduleOnce(&Piano_View::GenRightPointer_Method, 2);
    } else {
        closeCover();
    }
}

void Piano_View::closeCover() {
    piano_.brokenCover->setVisible(false);
    piano_.repairedCover->setVisible(true);
    scheduleOnce(&Piano_View::GenVar_34, 3.1f);
    scheduleOnce(&Piano_View::Cover_Particle, 3);
    scheduleOnce(&Piano_View::Etc_Method, 1);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 3);
    cover_.popup->run(engine::sequence(engine::delay(2), engine::scaleTo(1, 0)));
    room_.dimmer->run(engine::sequence(engine::delay(3), engine::hide()));
    hideHint();
}

void Piano_View::coverTouchEnded() {
    const int k = pieceAt(step_, Step::CoverPiece1Drag, int(cover_.buttons.size()));
    if (k < 0) return;
    stepDown();
    common::playOnce(kToolReturns);
    cover_.buttons[std::size_t(k)]->run(engine::moveTo(0.5f, kCoverButtonRest));
    cover_.outlines[std::size_t(k)]->setVisible(false);
}
