#pragma once

// Level 5, first scene: the dining table. Bin five bits of rubbish and put
// five dirty dishes in the basket; spray four sticky spots; scrub one stain
// with the sponge and wipe another with the towel; tap the old tablecloth
// away and tap the new one so that it spreads over the table. Then the level
// goes on to the sandwich scene by itself.
//
// The script lives in the step counter. The touch handlers act only at the
// steps listed for them; the stage driver tool_completed, run at the ends of
// animations, moves the rest on. Each chore has its own source file.

#include <array>
#include <cstdint>
#include <memory>

#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/action.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "levels/bread_jam/kitchen.h"

class Bread_Jam_View : public kitchen::KitchenLayer<Bread_Jam_View> {
public:
    using Point = engine::Vec2;

    enum class Step : int {
        DustPick = 0,
        DustInHand = 1,
        DustFalling = 2,
        DishPick = 3,
        DishInHand = 4,
        DishFlying = 5,
        BasketLeaving = 6,
        SprayArriving = 7,
        SprayPick = 8,
        SprayInHand = 9,
        SpotSprayed = 10,
        SprayLeaving = 11,
        SprayBarLeaving = 12,
        SpongeArriving = 13,
        SpongePick = 14,
        SpongeInHand = 15,
        SpongeStainClean = 16,
        SpongeLeaving = 17,
        SpongeBarLeaving = 18,
        TowelArriving = 19,
        TowelPick = 20,
        TowelInHand = 21,
        TowelStainClean = 22,
        TowelLeaving = 23,
        TowelBarLeaving = 24,
        OldClothTap = 25,
        OldClothSliding = 26,
        NewClothTap = 27,
        NewClothSpreading = 28,
        Finale = 29,
        HandedOver = 30,
    };

    // Item marks, read as exact opacities: on the table, or done with.
    static constexpr std::uint8_t kWaiting = 255;
    static constexpr std::uint8_t kDone = 254;
    // A stain is clean at the first opacity below this.
    static constexpr std::uint8_t kStainCleanBelow = 16;

    struct Frame {
        engine::Sprite* background = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* hintHand = nullptr;
        engine::Sprite* dropHint = nullptr;
        // A hit area: the drop target of rubbish and dishes, and the working
        // tip of the spray, the sponge and the towel.
        engine::Sprite* dropZone = nullptr;
        engine::Sprite* barFrame = nullptr;
        engine::ProgressBar* bar = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
    };

    struct Table {
        std::array<engine::Sprite*, 2> chairs{};
        engine::Sprite* table = nullptr;
        engine::Sprite* oldCloth = nullptr;
        // A faint new cloth on the table, where the new one will spread: it
        // shows while the small one waits to be tapped.
        engine::Sprite* clothShadow = nullptr;
        engine::Sprite* newCloth = nullptr;
        bool newClothWaits = false;  // come to its waiting place, not yet tapped
    };

    struct Clearing {
        std::array<engine::Sprite*, 5> dusts{};
        std::array<engine::Sprite*, 5> dishes{};
        engine::Sprite* dustbin = nullptr;
        engine::Sprite* dustbinLid = nullptr;
        engine::Sprite* basket = nullptr;
        std::array<engine::Sprite*, 5> basketDishes{};
        engine::Sprite* basketFront = nullptr;
        int pickedItem = 0;      // 1-based number of the dust or dish in hand
        int dishesInBasket = 0;  // never reset
    };

    struct Spraying {
        std::array<engine::Sprite*, 4> spots{};
        std::array<engine::Sprite*, 4> spotHints{};
        engine::Sprite* spray = nullptr;
        bool pressing = false;  // the press animation runs
        Point sprayedSpot{};
    };

    struct Stains {
        engine::Sprite* sponged = nullptr;   // stain 2, the sponge's
        engine::Sprite* towelled = nullptr;  // stain 3, the towel's
        engine::Sprite* sponge = nullptr;
        engine::Sprite* towel = nullptr;
        engine::ParticleSystem* foam = nullptr;
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Bread_Jam_View> create();
    bool init();

    // The small methods of the script; the argument is ignored.
    void effect_random(float);
    void tool_hand(float);
    void sound_manage(float);
    void appreciate_sound(float);
    // The stage driver.
    void tool_completed(float);

    // What the level shows, for those who watch it play (the test player).
    Step step() const { return step_; }
    const Frame& frame() const { return frame_; }
    const Table& table() const { return table_; }
    const Clearing& clearing() const { return clearing_; }
    const Spraying& spraying() const { return spraying_; }
    const Stains& stains() const { return stains_; }
    int doneCount() const { return doneCount_; }

private:
    static const kitchen::Chore<Bread_Jam_View>& choreOf(Step step);

    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);

    // A hint's bob: down and up by ten units about `at`, for ever. It moves
    // the hand only; whether the hand is seen is the script's to say.
    static engine::Repeat bob(Point at);
    void restartEffectTimer();
    // A released item goes back with an action of this tag, whose end puts
    // the step back; a drop, a completion, a pick or a newer release stops it.
    void cancelPendingReturn();
    void returnItem(engine::Sprite& item, const engine::Action& turn, Step backTo);
    // What the rubbish and the dishes share: a touch takes the waiting item
    // under it, a release sends the item in hand back, and a landing counts
    // it (true once it was the fifth).
    void pickItem(const std::array<engine::Sprite*, 5>& items, Point point, Step inHand);
    void releaseItem(const std::array<engine::Sprite*, 5>& items, const engine::Action& turn, Step backTo);
    bool itemLanded(Step backTo);
    // The drop hint's drag, from where the finger took the item to the bin
    // or the basket, for as long as the item is in hand.
    void showDropHint(Point from);
    // Puts the working tip at the tool's offset from the finger.
    void placeTip(Point finger, float scale, Point offset);

    void buildTable();
    void buildClearing();
    void buildSpraying();
    void buildStains();
    void buildHints();
    void buildBar();

    void dustsTouchBegan(Point point);
    void dustsTouchMoved(Point point);
    void dustsTouchEnded();
    void dustsCompleted();

    void dishesTouchBegan(Point point);
    void dishesTouchMoved(Point point);
    void dishesTouchEnded();
    void dishesCompleted();

    void stopSpray();
    // Where spot hint k stands so that its fingertip is where the finger sprays spot k.
    Point spotHintPlace(std::size_t k) const;
    void sprayTouchBegan(Point point);
    void sprayTouchMoved(Point point);
    void sprayTouchEnded();
    void sprayCompleted();

    void stainsTouchBegan(Point point);
    void stainsTouchMoved(Point point);
    void stainsTouchEnded();
    void stainsCompleted();

    void clothsTouchBegan(Point point);
    void clothsCompleted();
    void newClothAsksToBeTaken();

    Step step_ = Step::DustPick;
    int doneCount_ = 0;
    Point restPoint_{};
    engine::Sprite* returning_ = nullptr;  // the item on its way back, if any
    engine::Sprite* hopping_ = nullptr;    // the waiting item that hops now, if any
    Point hopHome_{};                      // where it hops from and lands
    float hopTurn_ = 0;                    // and how it is turned there
    common::WorkLoop workLoop_;

    engine::ParticleSystem* dropBurst_ = nullptr;
    engine::ParticleSystem* sprayBurst_ = nullptr;

    Frame frame_;
    Table table_;
    Clearing clearing_;
    Spraying spraying_;
    Stains stains_;
};
