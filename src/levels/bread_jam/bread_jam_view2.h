#pragma once

// Level 5, second scene: the sandwich. A loaf comes and the bread knife cuts
// a slice from it; the slice comes on its plate and the crust knife trims its
// four crusts; butter is spread; a popup offers three jams, and the chosen
// one is spread; the top slice is laid on; a face is drawn in sauce; then the
// finale and the Next button. A pig looks on.
//
// The script lives in the step counter. The stage driver come_object, run at
// the ends of animations, does the action of the step it finds; the touch
// handlers act only at the steps listed for them. Each chore has its own
// source file.

#include <array>
#include <cstdint>
#include <memory>

#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "levels/bread_jam/kitchen.h"

class bread_jam_view2 : public kitchen::KitchenLayer<bread_jam_view2> {
public:
    using Point = engine::Vec2;

    enum class Step : int {
        Start = 0,
        LoafArriving = 1,
        BreadKnifePick = 2,
        BreadKnifeInHand = 3,
        SliceCut = 4,
        SliceReward = 5,
        LoafFading = 6,
        PlateArriving = 7,
        CrustKnifePick = 8,
        CrustKnifeInHand = 9,
        CrustSliding = 10,
        CrustKnifeLeaving = 11,
        PlateMoving = 12,
        ButterArriving = 13,
        ButterKnifePick = 14,
        Buttering = 15,
        ButterDone = 16,
        ButterKnifeLeaving = 17,
        ButterLeaving = 18,
        PopupGrowing = 19,
        ChoicesGrowing = 20,
        JamPick = 21,
        JamChosen = 22,
        ChoicesShrinking = 23,
        PopupShrinking = 24,
        CapOpening = 25,
        JamKnifePick = 26,
        Jamming = 27,
        JamDone = 28,
        JamKnifeLeaving = 29,
        JarLeaving = 30,
        TopSliceTap = 31,
        TopSliceLaying = 32,
        TopSliceReward = 33,
        SaucePick = 34,
        Drawing = 35,
        FaceDone = 36,
        SauceLeaving = 37,
        Finished = 38,
    };

    // A spread is done at this opacity or more, and then shown in full.
    static constexpr std::uint8_t kSpreadDoneAt = 245;
    static constexpr int kCuts = 4;

    struct Frame {
        engine::Sprite* background = nullptr;
        engine::SkeletonAnimation* pig = nullptr;
        engine::Sprite* table = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* hintHand = nullptr;
        // A hit area: the bread and crust knives' target, and the spreading
        // tools' working tip.
        engine::Sprite* hitMarker = nullptr;
        engine::Sprite* barFrame = nullptr;
        engine::ProgressBar* bar = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
    };

    struct Loaf {
        engine::Sprite* loaf = nullptr;
        engine::Sprite* sliced = nullptr;
        engine::Sprite* knife = nullptr;
    };

    // The slice on its plate, and what is laid on it (children of the plate).
    struct Plate {
        engine::Sprite* plate = nullptr;
        engine::Sprite* butter = nullptr;
        engine::Sprite* jam = nullptr;
        engine::Sprite* topSlice = nullptr;
        engine::Sprite* face = nullptr;
    };

    struct Crusts {
        std::array<engine::Sprite*, 4> strips{};
        engine::Sprite* knife = nullptr;
        int cutCounter = 0;
        Point cutPoint{};
    };

    struct Butter {
        engine::Sprite* block = nullptr;
        engine::Sprite* knife = nullptr;
    };

    struct Jam {
        engine::Sprite* jar = nullptr;
        std::array<engine::Sprite*, 3> fillings{};
        engine::Sprite* cap = nullptr;
        engine::Sprite* popup = nullptr;
        std::array<engine::Sprite*, 3> choices{};
        engine::Sprite* knife = nullptr;
        int choice = 0;  // 1 to 3 once picked
    };

    struct Sauce {
        engine::Sprite* bottle = nullptr;
        engine::ParticleSystem* spreadSparkle = nullptr;
        engine::ParticleSystem* sauceSparkle = nullptr;
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<bread_jam_view2> create();
    bool init();

    // The small methods of the script; the argument is ignored.
    void hand_hint(float);
    void effect_random(float);
    void sound_manage(float);
    void appreciate_sound(float);
    void animation_change(float);
    // The stage driver.
    void come_object(float);

    // What the level shows, for those who watch it play (the test player).
    Step step() const { return step_; }
    const Frame& frame() const { return frame_; }
    const Loaf& loaf() const { return loaf_; }
    const Plate& plate() const { return plate_; }
    const Crusts& crusts() const { return crusts_; }
    const Butter& butter() const { return butter_; }
    const Jam& jam() const { return jam_; }
    const Sauce& sauce() const { return sauce_; }

private:
    static const kitchen::Chore<bread_jam_view2>& choreOf(Step step);

    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);

    void hideHint();
    // A tool let go early goes back to `rest`, with `between` done at the end
    // of the move, and then the hint and the wiggle start again.
    void returnTool(engine::Sprite& tool, Point rest, float seconds, const char* restImage = nullptr);
    // One move of a spreading tool: the butter knife, the jam knife or the
    // sauce lays its amount on the slice plate.
    struct Spreading {
        engine::Sprite* tool;
        engine::Sprite* amount;  // whose opacity is the amount spread
        Point markerOffset;      // of the working tip from the finger
        engine::ParticleSystem* sparkle;
        Point sparkleOffset;
        Step next;
        bool sauce;
    };
    void spread(Point finger, const Spreading& how);
    // A knife taken up to spread with, and a spreading tool let go of early.
    void takeKnife(engine::Sprite& knife, Step working);
    void letGo(engine::Sprite& tool, engine::ParticleSystem& sparkle, Point rest, const char* restImage,
               Step waiting);

    void buildFrame();
    void buildCornerButtons();

    void loafCome();
    void loafTouchBegan(Point point);
    void loafTouchMoved(Point point);
    void loafTouchEnded();

    void crustsCome();
    void crustsTouchBegan(Point point);
    void crustsTouchMoved(Point point);
    void crustsTouchEnded();
    void finishCut();

    void butterCome();
    void butterTouchBegan(Point point);
    void butterTouchMoved(Point point);
    void butterTouchEnded();

    void jamCome();
    void jamTouchBegan(Point point);
    void jamTouchMoved(Point point);
    void jamTouchEnded();

    void sandwichCome();
    void sandwichTouchBegan(Point point);
    void sandwichTouchMoved(Point point);
    void sandwichTouchEnded();

    Step step_ = Step::Start;
    common::WorkLoop workLoop_;
    engine::ParticleSystem* cleanBurst_ = nullptr;
    engine::ParticleSystem* finaleBurst_ = nullptr;

    Frame frame_;
    Loaf loaf_;
    Plate plate_;
    Crusts crusts_;
    Butter butter_;
    Jam jam_;
    Sauce sauce_;
};
