// The dustbin: it comes in at the lower left for the things thrown away,
// takes each one dropped on it, and leaves again.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

constexpr float kSlide = 0.5f;
constexpr float kDrop = 0.5f;

}  // namespace

// Its back brings the cue; its front, drawn over what falls in, goes with it.
void busView::moveDustbin(float after, Vec2 to, const char* cue) {
    const Vec2 place = frame_.at(to.x, to.y);
    dustbinBack_->run(
        sequence(delay(after), parallel(moveTo(kSlide, place), call([cue] { audio().play(cue); }))));
    dustbinFront_->run(sequence(delay(after), moveTo(kSlide, place)));
}

void busView::bringDustbin(float after) { moveDustbin(after, kDustbinIn, "tool_come.mp3"); }

void busView::sendDustbinAway(float after) { moveDustbin(after, kDustbinOut, "tool_back.mp3"); }

void busView::dropIntoBin(Sprite& thing, std::function<void()> falling) {
    thing.run(sequence(jumpTo(kDrop, frame_.at(kIntoBin), 20, 0),
                       parallel(rotateBy(kDrop, 360), moveTo(kDrop, frame_.at(kBinBottom)), scaleTo(kDrop, 0),
                                call([falling = std::move(falling)] {
                                    audio().play("item_dust 11.mp3");
                                    if (falling) falling();
                                })),
                       hide()));
}
