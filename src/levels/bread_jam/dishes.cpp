// Five dirty dishes, carried one by one into the basket once it has come.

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

constexpr int kDishZ = 5;
constexpr float kDishBurstScale = 0.5f;

}  // namespace

void Bread_Jam_View::dishesTouchBegan(Point point) {
    // Dishes wait until the basket has come (its opacity marks it ready).
    if (step_ != Step::DishPick || clearing_.basket->opacity() != kDone) return;
    pickItem(clearing_.dishes, point, Step::DishInHand);
}

void Bread_Jam_View::dishesTouchMoved(Point point) {
    if (step_ != Step::DishInHand) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& dish = *clearing_.dishes[std::size_t(clearing_.pickedItem - 1)];
    dish.setPosition(point);
    dish.setLocalZOrder(kDishZ);
    if (!common::overlaps(dish, *frame_.dropZone)) return;
    if (clearing_.dishesInBasket >= int(clearing_.basketDishes.size())) return;

    cancelPendingReturn();
    cue(3, 0.5f);
    step_ = Step::DishFlying;
    const int n = ++clearing_.dishesInBasket;
    common::dismissHint(*frame_.dropHint);
    dish.setOpacity(kDone);
    dish.setPosition(f.at(kDishDropStart));
    // The basket's children count from its bottom-left corner, which stands
    // at the frame's left edge: the same numbers name the point in the layer.
    const Vec2 into = f.at(kBasketDishes[std::size_t(n - 1)]);
    dish.run(engine::sequence(engine::parallel(engine::rotateBy(0.5f, 360), engine::moveTo(0.5f, into)),
                              engine::hide(), engine::moveTo(0.1f, common::kParked)));
    clearing_.basketDishes[std::size_t(n - 1)]->run(
        engine::sequence(engine::delay(0.5f), engine::show(), engine::call([this] { tool_completed(0); })));
    dropBurst_ = &common::addEffect(*this, "clean.plist", into, 0, common::Scaling::mean(kDishBurstScale));
    dropBurst_->setDuration(0.5f);
}

void Bread_Jam_View::dishesTouchEnded() {
    if (step_ != Step::DishInHand) return;
    releaseItem(clearing_.dishes, engine::rotateTo(0.5f, 360), Step::DishPick);
}

void Bread_Jam_View::dishesCompleted() {
    if (step_ != Step::DishFlying) return;
    if (!itemLanded(Step::DishPick)) return;

    const DesignFrame f = DesignFrame::current();
    step_ = Step::BasketLeaving;
    doneCount_ = 0;
    unschedule(&Bread_Jam_View::effect_random);
    cue(1, 0.6f);
    clearing_.basket->run(
        common::slideTo(f.at(kBasketExit), 1, common::Easing::BackIn, [this] { tool_completed(0); }));
    starBurst();
}
