// The dining table: creation, the set-up in drawing order, the dispatch of
// the touch handlers and the stage driver to the chores, the corner buttons,
// the exit request, the attention effects, the cues and the praise voice.

#include "levels/bread_jam/bread_jam_view.h"

#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/bread_jam/kitchen.h"
#include "levels/bread_jam/table_places.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;
using namespace table_places;

namespace {

using kitchen::wiggle;

constexpr int kFirstTag = 300;
constexpr int kLastTag = 3400;
constexpr int kIconAdZ = 10;
constexpr int kExitPopupZ = 100;
constexpr float kEffectInterval = 4;
constexpr int kLastItem = 4;  // the done count before the fifth item

// The sounds preloaded before the praise voices, and after them.
constexpr std::array kPreloadedFirst{
    "tool_back_to_place.mp3",
    "tool_fly_in.mp3",
    "dishes.mp3",
    "coloring_selected.mp3",
};
constexpr std::array kPreloadedAfter{
    "cheer.mp3",     "button_sound.mp3",  "rubbing_soap.mp3", "towel.mp3", "rating_close_sound.mp3",
    "item_dust.mp3", "cleaningSpray.mp3",
};

// The cues that the sound selector names, 1 to 4.
constexpr std::array kCues{"tool_back_to_place.mp3", "tool_fly_in.mp3", "dishes.mp3",
                           "coloring_selected.mp3"};

}  // namespace

std::unique_ptr<engine::Scene> Bread_Jam_View::createScene() {
    return shell::createSceneWith<Bread_Jam_View>();
}

std::unique_ptr<Bread_Jam_View> Bread_Jam_View::create() { return shell::createLayer<Bread_Jam_View>(); }

bool Bread_Jam_View::init() {
    openScene(kFirstTag, kPreloadedFirst, kPreloadedAfter);

    buildTable();
    buildStains();
    buildClearing();
    buildHints();
    buildBar();
    buildSpraying();

    frame_.iconAdFrame = shell::runIconAdBlock(*this, "Icon_frame.png", kIconAd.x, kIconAd.y, kIconAdZ);
    if (frame_.iconAdFrame) frame_.iconAdFrame->run(kitchen::pulse(DesignFrame::current().mean(), 0.9f, 1));

    common::listenForTouches(*this);
    shell::exitOnKeyRelease(*this, kExitPopupZ);

    restartEffectTimer();
    // The arrival cue sounds while the dustbin slides in.
    cue(2, 0.5f);

    // The banner fit a second time: from now on it runs twice a second, and
    // still squashes the level only once.
    shell::keepFitUnderBanner(*this);
    setTag(kLastTag);
    return true;
}

// Everything the table scene shows, in drawing order.
void Bread_Jam_View::buildTable() {
    const DesignFrame f = DesignFrame::current();
    frame_.background = &common::addSprite(*this, "bread_jan_bg_1.png", kCentre);

    auto cornerButton = [&](const char* file, Vec2 rest) {
        engine::Sprite& button = common::addSprite(*this, file, {-200, rest.y});
        button.run(
            engine::sequence(engine::delay(1), common::slideTo(f.at(rest), 0.8f, common::Easing::BackOut)));
        button.run(kitchen::pulse(f.mean(), 1, 0.9f));
        return &button;
    };
    frame_.moreButton = cornerButton("more.png", kMoreRest);
    frame_.homeButton = cornerButton("level.png", kHomeRest);

    table_.chairs[0] = &common::addSprite(*this, "chair_1.png", kChairs[0]);
    table_.chairs[1] = &common::addSprite(*this, "chair_2.png", kChairs[1]);
    table_.table = &common::addSprite(*this, "newtable.png", kTable);
    table_.oldCloth = &common::addSprite(*this, "table_sheel_1.png", kClothRest);
    table_.clothShadow = &common::addSprite(*this, "table_sheel_2.png", kClothRest);
    table_.clothShadow->setOpacity(0);
    table_.clothShadow->setColor(kClothShadowTint);
    table_.newCloth = &common::addSprite(*this, "table_sheel_2.png", {-500, kClothRest.y}, 0,
                                         Scaling::mean(kNewClothStartScale));
}

void Bread_Jam_View::buildStains() {
    stains_.towelled = &common::addSprite(*this, "main_dust_3.png", kTowelledStain);
    stains_.towelled->setOpacity(kWaiting);
    for (std::size_t k = 0; k < spraying_.spots.size(); ++k) {
        spraying_.spots[k] =
            &common::addSprite(*this, "spray-inj-" + std::to_string(k + 1) + ".png", kSpots[k].place);
        spraying_.spots[k]->setOpacity(kWaiting);
    }
    stains_.sponged = &common::addSprite(*this, "main_dust_2.png", kSpongedStain);
    stains_.sponged->setOpacity(kWaiting);
}

void Bread_Jam_View::buildClearing() {
    const DesignFrame f = DesignFrame::current();
    for (std::size_t k = 0; k < clearing_.dishes.size(); ++k) {
        clearing_.dishes[k] = &common::addSprite(*this, "dish.png", kDishes[k]);
        clearing_.dishes[k]->setOpacity(kWaiting);
    }
    for (std::size_t k = 0; k < clearing_.dusts.size(); ++k) {
        clearing_.dusts[k] = &common::addSprite(*this, "dust_" + std::to_string(k + 1) + ".png", kDusts[k]);
        clearing_.dusts[k]->setOpacity(kWaiting);
    }

    frame_.hintHand = &common::addSprite(*this, "hand.png", kDustHint);
    frame_.hintHand->setRotation(kitchen::kHintTurn);
    frame_.hintHand->setPosition(f.at(kitchen::handOver(kDustHint)));
    frame_.hintHand->run(bob(f.at(kitchen::handOver(kDustHint))));

    clearing_.dustbin = &common::addSprite(*this, "dustbin_down.png", {-500, kDustbinRest.y});
    clearing_.dustbin->run(common::slideTo(f.at(kDustbinRest), 1, common::Easing::BackOut));
    clearing_.dustbinLid = &common::addSprite(*clearing_.dustbin, "dustbin_up.png", kDustbinLid);

    clearing_.basket = &common::addSprite(*this, "basket_down'.png", {-500, kBasketRest.y});
    clearing_.basket->setOpacity(kWaiting);
    for (std::size_t k = 0; k < clearing_.basketDishes.size(); ++k) {
        engine::Sprite& dish = common::addSprite(*clearing_.basket, "dish.png", kBasketDishes[k]);
        dish.setRotation(90);
        dish.setVisible(false);
        clearing_.basketDishes[k] = &dish;
    }
    clearing_.basketFront = &common::addSprite(*clearing_.basket, "basket_up.png", kBasketFront);
}

void Bread_Jam_View::buildHints() {
    for (std::size_t k = 0; k < spraying_.spotHints.size(); ++k) {
        engine::Sprite& hint =
            common::addSprite(*this, "hand.png", common::kParked, 0, Scaling::mean(kSpotHintScale));
        hint.setRotation(kSpotHintRotation);
        hint.setVisible(false);
        spraying_.spotHints[k] = &hint;
        hint.setPosition(spotHintPlace(k));
    }
}

void Bread_Jam_View::buildBar() {
    frame_.barFrame = &common::addSprite(*this, "down.png", {-400, kBarIn.y}, kBarZ);
    // Midpoint (-1, -1) is clamped to (0, 0): the bar fills from the bottom.
    frame_.bar = &common::addBar(*frame_.barFrame, "up.png", kBarInFrame, {-1, -1}, {0, 1});
}

void Bread_Jam_View::buildSpraying() {
    const DesignFrame f = DesignFrame::current();
    spraying_.spray = &common::addSprite(*this, "tool_1_spary_1.png", kToolExit);

    stains_.foam = &common::addEffect(*this, "foam-ld.plist", kFoamStart);
    stains_.foam->setVisible(false);
    stains_.sponge = &common::addSprite(*this, "tool_2spong.png", kToolExit);
    stains_.towel = &common::addSprite(*this, "tool_3_towel.png", kToolExit, 0, Scaling::mean(kTowelScale));

    frame_.dropHint = &common::addSprite(*this, "hand.png", kitchen::handOver(kDropHint));
    frame_.dropHint->setVisible(false);
    frame_.dropHint->setRotation(kitchen::kHintTurn);
    frame_.dropHint->run(bob(f.at(kitchen::handOver(kDropHint))));

    frame_.dropZone = &kitchen::addHitArea(*this, kDropZone);
}

// --- dispatch ----------------------------------------------------------------

const kitchen::Chore<Bread_Jam_View>& Bread_Jam_View::choreOf(Step step) {
    using V = Bread_Jam_View;
    // A chore's steps run from the driver call that brings its tool on to the
    // one that sends it away.
    static constexpr std::array<kitchen::Chore<V>, 5> kChores{{
        {Step::DustFalling, &V::dustsTouchBegan, &V::dustsTouchMoved, &V::dustsTouchEnded,
         &V::dustsCompleted},
        {Step::DishFlying, &V::dishesTouchBegan, &V::dishesTouchMoved, &V::dishesTouchEnded,
         &V::dishesCompleted},
        {Step::SprayLeaving, &V::sprayTouchBegan, &V::sprayTouchMoved, &V::sprayTouchEnded,
         &V::sprayCompleted},
        {Step::TowelLeaving, &V::stainsTouchBegan, &V::stainsTouchMoved, &V::stainsTouchEnded,
         &V::stainsCompleted},
        {Step::HandedOver, &V::clothsTouchBegan, nullptr, nullptr, &V::clothsCompleted},
    }};
    return kitchen::choreAt(kChores, step);
}

bool Bread_Jam_View::touchBegan(const engine::Touch& touch) {
    const Point point = toLocal(touch.location);
    if (kitchen::cornerButtons(*this, *frame_.homeButton, *frame_.moreButton, point, kExitPopupZ))
        return true;
    // A thing on its way home after a release is the finger's from the
    // moment a finger comes down (the step is still the one in hand): its
    // way home stops there, and the finger's first move brings it under it.
    cancelPendingReturn();
    (this->*choreOf(step_).touchBegan)(point);
    return true;
}

void Bread_Jam_View::touchMoved(const engine::Touch& touch) {
    const Point point = toLocal(touch.location);
    // (A finger that came down on a corner button takes it at its first move.)
    cancelPendingReturn();
    if (auto moved = choreOf(step_).touchMoved) (this->*moved)(point);
}

void Bread_Jam_View::touchEnded(const engine::Touch&) {
    if (auto ended = choreOf(step_).touchEnded) (this->*ended)();
}

void Bread_Jam_View::tool_completed(float) { (this->*choreOf(step_).driver)(); }

// --- the small methods -------------------------------------------------------

void Bread_Jam_View::effect_random(float) {
    auto hopFirstWaiting = [this](const std::array<engine::Sprite*, 5>& items) {
        for (engine::Sprite* item : items) {
            if (item->opacity() != kWaiting) continue;
            hopping_ = item;
            hopHome_ = item->position();
            hopTurn_ = item->rotation();
            item->run(engine::tagged(kHopTag, engine::parallel(engine::jumpTo(1, item->position(), 20, 2),
                                                               engine::rotateBy(1, 360))));
            return;
        }
    };
    switch (step_) {
        case Step::DustPick:
            hopFirstWaiting(clearing_.dusts);
            break;
        case Step::DishPick:
            hopFirstWaiting(clearing_.dishes);
            break;
        case Step::SprayArriving:
        case Step::SprayPick:
            wiggle(*spraying_.spray);
            break;
        case Step::SpongeArriving:
        case Step::SpongePick:
            wiggle(*stains_.sponge);
            break;
        case Step::TowelArriving:
        case Step::TowelPick:
            wiggle(*stains_.towel);
            break;
        case Step::NewClothTap:
            wiggle(*table_.newCloth);
            newClothAsksToBeTaken();
            break;
        default:
            break;
    }
}

void Bread_Jam_View::tool_hand(float) {
    if (step_ != Step::DishPick) return;
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& hand = *frame_.hintHand;
    hand.stopAllActions();
    hand.setPosition(f.at(kitchen::handOver(kDishHint)));
    hand.setVisible(true);
    hand.run(bob(f.at(kitchen::handOver(kDishHint))));
}

void Bread_Jam_View::sound_manage(float) { playCue(kCues); }

void Bread_Jam_View::appreciate_sound(float) { praise(); }

// --- helpers the chores share ------------------------------------------------

engine::Repeat Bread_Jam_View::bob(Point at) {
    const DesignFrame f = DesignFrame::current();
    return engine::repeatForever(engine::sequence(engine::moveTo(0.5f, {at.x, at.y - 10 * f.sy}),
                                                  engine::moveTo(0.5f, {at.x, at.y + 10 * f.sy})));
}

void Bread_Jam_View::restartEffectTimer() { schedule(&Bread_Jam_View::effect_random, kEffectInterval); }

void Bread_Jam_View::cancelPendingReturn() {
    if (returning_) returning_->stopActionsByTag(kReturnTag);
    returning_ = nullptr;
}

void Bread_Jam_View::returnItem(engine::Sprite& item, const engine::Action& turn, Step backTo) {
    // A newer release replaces the one still under way: only its end puts the step back.
    cancelPendingReturn();
    returning_ = &item;
    item.run(
        engine::tagged(kReturnTag, engine::sequence(engine::parallel(turn, engine::moveTo(0.5f, restPoint_)),
                                                    engine::call([this, backTo] {
                                                        returning_ = nullptr;
                                                        step_ = backTo;
                                                    }))));
}

void Bread_Jam_View::pickItem(const std::array<engine::Sprite*, 5>& items, Point point, Step inHand) {
    // Where items overlap, the one later in the order is taken.
    int picked = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const engine::Sprite& item = *items[k];
        if (item.opacity() == kWaiting && item.boundingBox().containsPoint(point)) picked = int(k) + 1;
    }
    if (picked == 0) return;
    cancelPendingReturn();
    engine::Sprite& hand = *frame_.hintHand;
    common::dismissHint(hand);
    hand.setPosition(kHintParked);
    common::playOnce("button_sound.mp3");
    showDropHint(point);
    unschedule(&Bread_Jam_View::effect_random);
    step_ = inHand;
    clearing_.pickedItem = picked;
    engine::Sprite& item = *items[std::size_t(picked - 1)];
    restPoint_ = item.position();
    // Taken while it hops: the hop stops, so that only the finger moves it,
    // upright as it waited, and it goes home to where it hopped from, not to
    // where it was taken.
    if (&item == hopping_ && item.numberOfRunningActions() > 0) {
        item.stopActionsByTag(kHopTag);
        item.setRotation(hopTurn_);
        restPoint_ = hopHome_;
    }
    hopping_ = nullptr;
}

void Bread_Jam_View::releaseItem(const std::array<engine::Sprite*, 5>& items, const engine::Action& turn,
                                 Step backTo) {
    common::playOnce("tool_back_to_place.mp3");
    common::dismissHint(*frame_.dropHint);
    restartEffectTimer();
    returnItem(*items[std::size_t(clearing_.pickedItem - 1)], turn, backTo);
}

bool Bread_Jam_View::itemLanded(Step backTo) {
    restartEffectTimer();
    praiseNow();
    const bool fifth = doneCount_ >= kLastItem;
    ++doneCount_;
    step_ = backTo;
    return fifth;
}

void Bread_Jam_View::showDropHint(Point from) {
    // The rule's drop hint bobbed over the bin while a dust or a dish was in
    // hand: it showed where the thing goes, not that it is carried there, and
    // a child who did as it showed pressed beside the bin with the thing left
    // on the table. It now starts with its fingertip where the finger took
    // the thing and drags it to where the bob pointed, then starts over.
    const DesignFrame f = DesignFrame::current();
    const Point start = f.at(kitchen::handPointingAt({from.x / f.sx, from.y / f.sy}));
    engine::Sprite& hint = *frame_.dropHint;
    common::restartHint(hint);
    hint.setPosition(start);
    hint.run(common::hintSweep(start, {{f.at(kitchen::handOver(kDropHint)), kDropHintSeconds}}, 0.1f));
}

void Bread_Jam_View::placeTip(Point finger, float scale, Point offset) {
    const DesignFrame f = DesignFrame::current();
    common::applyScaling(*frame_.dropZone, Scaling::mean(scale));
    frame_.dropZone->setPosition({finger.x - f.sx + offset.x, finger.y - f.sy + offset.y});
}
