// What the four cleaning stages share: the rubbing rule, the clearing of a
// spot that is rubbed away, and the test that ends a stage.

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using namespace piano;

namespace {

// 245 scoring hits fill the bar: added in double and stored as a float, the
// sum after the 245th is 100.00027, which the bar keeps as 100.
constexpr double kBarIncrement = 0.408163265306122;
// A spot at this opacity or less counts as gone.
constexpr std::uint8_t kGone = 10;
constexpr std::uint8_t kCleared = 11;

}  // namespace

template <std::size_t N>
void Piano_View::rub(Dirt<N>& dirt, const engine::Node& tip, double opacityStep, common::WorkLoop& loop) {
    for (engine::Sprite* spot : dirt.spots) {
        if (spot->opacity() <= kGone || !common::overlaps(tip, *spot)) continue;
        spot->setOpacity(common::rubbedOpacity(spot->opacity(), opacityStep));
        common::addToBar(*dirt.bar, kBarIncrement);
        loop.resume();
    }
}

template <std::size_t N>
void Piano_View::cleanUp(Dirt<N>& dirt) {
    for (std::size_t k = 0; k < N; ++k) {
        engine::Sprite& spot = *dirt.spots[k];
        if (spot.opacity() > kGone) continue;
        addBurst(kBurst, common::placedAt(spot), 0.25f, 5000);
        common::playOnce(kBurstCue);
        scheduleOnce(&Piano_View::rendomsound, 0.01f);
        spot.setOpacity(kCleared);
        spot.setPosition(common::kParked);
        dirt.indicators[k]->setVisible(false);
    }
}

template <std::size_t N>
bool Piano_View::stageDone(Dirt<N>& dirt) {
    if (dirt.bar->percentage() != 100) return false;
    dirt.bar->setPercentage(99);
    // The bar can fill while a spot is rubbed down but not yet gone: the lid
    // keeps one at 11, the keyboard up to three at 11 to 19. The rule left
    // them where they were, a smudge on the piano the child was just praised
    // for cleaning, with no pointer at it and no way to rub it off. Now every
    // spot of the stage is put away when the bar fills; no burst plays for
    // one that was not rubbed away. Its pointer goes with it: the stains'
    // last pointer stayed, bobbing over the cleaned lid.
    for (engine::Sprite* spot : dirt.spots) spot->setPosition(common::kParked);
    for (engine::Sprite* indicator : dirt.indicators) indicator->setVisible(false);
    return true;
}

template <std::size_t N>
void Piano_View::barLeaves(Dirt<N>& dirt, bool frameReturns) {
    const common::DesignFrame f = common::DesignFrame::current();
    const Vec2 out = f.scaled(kSlideOut);
    if (frameReturns) {
        room_.barFrame->run(engine::sequence(engine::delay(1), engine::moveBy(1, out),
                                             engine::moveBy(1, f.scaled(kSlideIn))));
    } else {
        room_.barFrame->run(engine::sequence(engine::delay(1), engine::moveBy(1, out)));
    }
    dirt.bar->run(engine::sequence(engine::delay(1), engine::moveBy(1, out)));
}

template void Piano_View::rub(Dirt<5>&, const engine::Node&, double, common::WorkLoop&);
template void Piano_View::rub(Dirt<2>&, const engine::Node&, double, common::WorkLoop&);
template void Piano_View::rub(Dirt<3>&, const engine::Node&, double, common::WorkLoop&);
template void Piano_View::rub(Dirt<4>&, const engine::Node&, double, common::WorkLoop&);
template void Piano_View::cleanUp(Dirt<5>&);
template void Piano_View::cleanUp(Dirt<2>&);
template void Piano_View::cleanUp(Dirt<3>&);
template void Piano_View::cleanUp(Dirt<4>&);
template bool Piano_View::stageDone(Dirt<5>&);
template bool Piano_View::stageDone(Dirt<2>&);
template bool Piano_View::stageDone(Dirt<3>&);
template bool Piano_View::stageDone(Dirt<4>&);
template void Piano_View::barLeaves(Dirt<5>&, bool);
template void Piano_View::barLeaves(Dirt<2>&, bool);
template void Piano_View::barLeaves(Dirt<3>&, bool);
template void Piano_View::barLeaves(Dirt<4>&, bool);
