// Five bits of rubbish on the table, carried one by one into the dustbin.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/particle_system.h"
#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bread_jam/table_places.h"

using common::DesignFrame;
using engine::Vec2;
using namespace table_places;

namespace {

// Takes a piece of rubbish from DustPick through DustInHand to DustFalling. The finger moves the
// piece while it is in hand; touching the drop zone hands it over to a timed fall, whose end calls
// tool_completed. dustsCompleted then stops at itemLanded until that lets it go on, and after that
// it swaps the dustbin for the basket and opens the dishes' step.
constexpr float kDustDropScale = 0.6f;

}  // namespace

void Bread_Jam_View::dustsTouchBegan(Point point) {
    if (step_ != Step::DustPick) return;
    pickItem(clearing_.dusts, point, Step::DustInHand);
}

void Bread_Jam_View::dustsTouchMoved(Point point) {
    if (step_ != Step::DustInHand) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& dust = *clearing_.dusts[std::size_t(clearing_.pickedItem - 1)];
    dust.setPosition(point);
    // One above the bin, so that the held piece is drawn in front of it.
    dust.setLocalZOrder(clearing_.dustbin->localZOrder() + 1);
    if (!common::overlaps(dust, *frame_.dropZone)) return;

    // Dropped: a return still under way must not bring it back out.
    cancelPendingReturn();
    common::playOnce("item_dust.mp3");
    dropBurst_ = &common::addEffect(*this, "dust_bin_pa_black1111111.plist", kDustDropBurst, 0,
                                    common::Scaling::mean(kDustDropScale));
    dropBurst_->setDuration(0.5f);
    common::dismissHint(*frame_.dropHint);
    step_ = Step::DustFalling;
    dust.setOpacity(kDone);
    dust.setPosition(f.at(kDustDropStart));
    dust.run(engine::sequence(
        engine::parallel(engine::rotateBy(0.5f, 360), engine::jumpTo(0.5f, f.at(kDustDropBounce), 20, 1)),
        engine::moveTo(0.2f, f.at(kDustDropEnd)), engine::hide(),
        engine::call([this] { tool_completed(0); })));

    // Four squashes of 0.2 s take 0.8 s, the last restoring plain scale and no tilt. The piece is
    // down after 0.5 + 0.2 = 0.7 s, so a leaving bin may still be settling; the slide changes its
    // position, not its scale or tilt.
    auto squash = [&](float y, float degrees) {
        return engine::parallel(engine::scaleTo(0.2f, f.sx, y * f.sy), engine::rotateTo(0.2f, degrees));
    };
    clearing_.dustbin->run(
        engine::sequence(squash(1.1f, -2), squash(1.2f, 0), squash(1.1f, 2), squash(1, 0)));
}

void Bread_Jam_View::dustsTouchEnded() {
    if (step_ != Step::DustInHand) return;
    releaseItem(clearing_.dusts, engine::rotateBy(0.5f, 360), Step::DustPick);
}

void Bread_Jam_View::dustsCompleted() {
    if (step_ != Step::DustFalling) return;
    if (!itemLanded(Step::DustPick)) return;

    // The bin leaves, the basket comes for the dishes.
    const DesignFrame f = DesignFrame::current();
    // Set while the basket is still away: dishesTouchBegan also waits for its opacity to be kDone,
    // which the fade below brings last.
    step_ = Step::DishPick;
    doneCount_ = 0;
    unschedule(&Bread_Jam_View::effect_random);
    soundSelector_ = 1;
    // Two calls of cue would not do, as the second would overwrite the selector before the first
    // had played. Here 1 plays at 0.6 s and 2 at 2.1 s, when the basket's 1 + 1 + 0.1 s are over.
    run(engine::sequence(engine::delay(0.6f), engine::call([this] { sound_manage(0); }), engine::delay(1.5f),
                         engine::call([this] { soundSelector_ = 2; }),
                         engine::call([this] { sound_manage(0); })));
    clearing_.dustbin->run(
        common::slideTo(f.at(kDustbinExit), 1, common::Easing::BackIn, [this] { tool_hand(0); }));
    restartEffectTimer();
    clearing_.basket->run(engine::sequence(engine::delay(1),
                                           common::slideTo(f.at(kBasketRest), 1, common::Easing::BackIn),
                                           engine::fadeTo(0.1f, kDone)));
    starBurst();
}
