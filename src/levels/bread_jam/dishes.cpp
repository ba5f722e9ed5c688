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
constexpr int kLastItem = 4;  // the done count before the fifth dish

}  // namespace

void Bread_Jam_View::dishesTouchBegan(Point point) {
    // Dishes wait until the basket has come (its opacity marks it ready).
    if (step_ != Step::DishPick || clearing_.basket->opacity() != kDone) return;
    int picked = 0;
    for (std::size_t k = 0; k < clearing_.dishes.size(); ++k) {
        const engine::Sprite& dish = *clearing_.dishes[k];
        if (dish.opacity() == kWaiting && dish.boundingBox().containsPoint(point)) picked = int(k) + 1;
    }
    if (picked == 0) return;
    cancelPendingReturn();
    engine::Sprite& hand = *frame_.hintHand;
    common::dismissHint(hand);
    hand.setPosition(kHintParked);
    common::playOnce("button_sound.mp3");
    frame_.dropHint->setVisible(true);
    unschedule(&Bread_Jam_View::effect_random);
    step_ = Step::DishInHand;
    clearing_.pickedItem = picked;
    restPoint_ = clearing_.dishes[std::size_t(picked - 1)]->position();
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
    frame_.dropHint->setVisible(false);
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
    common::playOnce("tool_back_to_place.mp3");
    frame_.dropHint->setVisible(false);
    restartEffectTimer();
    returnItem(*clearing_.dishes[std::size_t(clearing_.pickedItem - 1)], engine::rotateTo(0.5f, 360),
               Step::DishPick);
}

void Bread_Jam_View::dishesCompleted() {
    if (step_ != Step::DishFlying) return;
    restartEffectTimer();
    praiseNow();
    const bool fifth = doneCount_ >= kLastItem;
    ++doneCount_;
    step_ = Step::DishPick;
    if (!fifth) return;

    const DesignFrame f = DesignFrame::current();
    step_ = Step::BasketLeaving;
    doneCount_ = 0;
    unschedule(&Bread_Jam_View::effect_random);
    cue(1, 0.6f);
    clearing_.basket->run(
        common::slideTo(f.at(kBasketExit), 1, common::Easing::BackIn, [this] { tool_completed(0); }));
    starBurst();
}
