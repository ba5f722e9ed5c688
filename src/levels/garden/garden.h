#pragma once

// Level 1, the garden: a dry garden that the child clears and replants, one
// tool at a time. Saw the tree top off and pull the stump; fill the hole with
// sand and smooth it; dig up five tired flowers and put them in the bin;
// refill their holes; rake up ten leaves; plough three furrows; sow 21 seeds;
// lay three hoses and turn them on; then a night passes and the garden is
// green.
//
// The level is a fixed script of steps. Four stage drivers move it on:
// Tool_Come brings the next tool (and runs the automatic steps), Hand_Hint
// shows the next gesture, Tool_End rewards a finished step, Expression_Sound
// praises. The touch handlers act only at the steps listed for them. Each
// chore has its own source file and its own members, grouped below.

#include <array>
#include <cstdint>
#include <memory>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"

// The probe: the hidden hit area the level tests against (a tool's working
// end, a flower in hand, the finger on a hose). It draws nothing; its box is
// kProbeBox units times its scale, and only its box counts.
inline constexpr engine::Size kProbeBox{92, 112};

class Garden_Cleaning : public engine::Layer {
public:
    using Point = engine::Vec2;

    // The script, by the numbers the steps have always had.
    enum class Step : int {
        SawArrives = 0,
        SawPick = 1,
        Sawing = 2,
        TreeFalling = 3,
        TreeDown = 4,
        SawLeaving = 5,
        PullerPick = 6,
        PullerCarry = 7,
        StumpOut = 8,

        CartArrives = 9,
        FirstLoadPick = 10,
        FirstLoadCarry = 11,
        FirstLoadPour = 12,
        SecondLoadPick = 13,
        SecondLoadCarry = 14,
        SecondLoadPour = 15,
        ThirdLoadPick = 16,
        ThirdLoadCarry = 17,
        ThirdLoadPour = 18,
        SmoothingPick = 19,
        Smoothing = 20,
        SmoothingDone = 21,

        DigShovelArrives = 22,
        DigPick = 23,
        Digging = 24,
        DiggingDone = 25,
        BinArrives = 26,
        LidTap = 27,
        BinHint = 28,
        FlowerPick = 29,
        FlowerCarry = 30,
        BinningDone = 31,

        RefillShovelArrives = 32,
        RefillHint = 33,
        RefillPick = 34,
        Refilling = 35,
        RefillingDone = 36,

        RakeArrives = 37,
        RakeHint = 38,
        RakePick = 39,
        Raking = 40,
        RakingDone = 41,

        PloughArrives = 42,
        FirstFurrowHint = 43,
        FirstFurrowPick = 44,
        FirstFurrowPlough = 45,
        SecondFurrowHint = 46,
        SecondFurrowPick = 47,
        SecondFurrowPlough = 48,
        ThirdFurrowHint = 49,
        ThirdFurrowPick = 50,
        ThirdFurrowPlough = 51,
        PloughingDone = 52,

        SeedBoxArrives = 53,
        SeedBoxHint = 54,
        SeedBoxPick = 55,
        Sowing = 56,
        SowingDone = 57,

        FirstPipeArrives = 58,
        FirstPipeHint = 59,
        FirstPipePick = 60,
        FirstPipeCarry = 61,
        FirstPipeLaid = 62,
        SecondPipeArrives = 63,
        SecondPipeHint = 64,
        SecondPipePick = 65,
        SecondPipeCarry = 66,
        SecondPipeLaid = 67,
        ThirdPipeArrives = 68,
        ThirdPipeHint = 69,
        ThirdPipePick = 70,
        ThirdPipeCarry = 71,
        ThirdPipeLaid = 72,
        FirstRowHint = 73,
        FirstRowTap = 74,
        SecondRowHint = 75,
        SecondRowTap = 76,
        ThirdRowHint = 77,
        ThirdRowTap = 78,
        WateringDone = 79,

        ClockArrives = 80,
        ClockComing = 81,
        NightFalling = 82,
        Night = 83,
        ClockLeaving = 84,
        PipesCalled = 85,
        PipesLeaving = 86,
        Finished = 87,
    };

    // Where a step stands in a run of the script that repeats one round of
    // steps: which round (a load, a pass, a pipe), and which step of it.
    struct Round {
        int index = -1;  // -1: the step is outside the run
        int phase = 0;
    };
    struct Rounds {
        Step first;
        int count;
        int phases;  // steps a round

        constexpr Round of(Step step) const {
            const int s = int(step) - int(first);
            if (s < 0 || s >= count * phases) return {};
            return {s / phases, s % phases};
        }
        constexpr Step step(int index, int phase) const { return Step(int(first) + index * phases + phase); }
        // Whether a table of the rounds, one entry a round, names each
        // round's first step where the script has it.
        template <typename Table, typename Entry>
        constexpr bool startsAt(const Table& table, Step Entry::*firstStep) const {
            if (int(table.size()) != count) return false;
            for (int n = 0; n < count; ++n) {
                if (table[std::size_t(n)].*firstStep != step(n, 0)) return false;
            }
            return true;
        }
    };

    // The chores' members. Pointers are to children of the level layer,
    // which owns them; they are never removed while the level runs.
    struct Frame {
        engine::Sprite* dryGround = nullptr;
        engine::Sprite* gardenWall = nullptr;
        engine::Sprite* frontGround = nullptr;
        engine::Sprite* barPanel = nullptr;
        engine::ProgressBar* mainBar = nullptr;
        engine::Sprite* hintHand = nullptr;
        engine::Sprite* probe = nullptr;  // the hit area, see kProbeBox
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
    };

    struct Tree {
        engine::Sprite* stump = nullptr;
        engine::Sprite* bigHole = nullptr;
        engine::Sprite* puller = nullptr;
        engine::Sprite* top = nullptr;
        engine::Sprite* dottedLine = nullptr;
        engine::Sprite* saw = nullptr;
        engine::ParticleSystem* sawdust = nullptr;
        engine::Sprite* sawInHand = nullptr;
        engine::Sprite* holeFront = nullptr;
    };

    struct Sand {
        engine::Sprite* cartWheel = nullptr;
        engine::Sprite* cart = nullptr;
        engine::Sprite* cartSand = nullptr;
        engine::Sprite* sandLayer = nullptr;
    };

    // One of the five flower spots: the flower's opacity is the spot's state
    // (kFresh, kDug, kInHand, kInBin, kRefilled).
    struct FlowerSpot {
        engine::Sprite* hole = nullptr;
        engine::Sprite* flower = nullptr;
        engine::Sprite* sandPile = nullptr;
        engine::Sprite* refillPile = nullptr;
        engine::ParticleSystem* indication = nullptr;
    };

    struct Bin {
        engine::Sprite* body = nullptr;
        engine::Sprite* front = nullptr;
        engine::Sprite* lid = nullptr;
    };

    struct Leaves {
        std::array<engine::Sprite*, 10> onGround{};
        engine::Sprite* basket = nullptr;  // invisible twin of the tool, holding the gathered leaves
        std::array<engine::Sprite*, 10> inBasket{};
        engine::Sprite* tool = nullptr;
        std::array<int, 10> gathered{};
    };

    struct Furrows {
        std::array<engine::ProgressBar*, 3> bars{};
        engine::Sprite* guide = nullptr;
        engine::ParticleSystem* dust = nullptr;
        engine::Sprite* plough = nullptr;
        Point target{};  // where the share must be to plough on, a design point
    };

    struct Seeds {
        std::array<engine::Sprite*, 21> seeds{};
        engine::Sprite* fertiliser = nullptr;
        engine::Sprite* box = nullptr;
        engine::ParticleSystem* stream = nullptr;
        std::array<int, 21> sown{};
    };

    struct Pipes {
        std::array<engine::Sprite*, 3> pipes{};
        // [row][left, centre, right]
        std::array<std::array<engine::ParticleSystem*, 3>, 3> showers{};
    };

    struct Night {
        engine::Sprite* greenGround = nullptr;
        engine::Sprite* shade = nullptr;
        engine::Sprite* clockBody = nullptr;
        engine::Sprite* hourHand = nullptr;
        engine::Sprite* minuteHand = nullptr;
        engine::Sprite* clockCentre = nullptr;
        std::array<engine::Sprite*, 4> decorations{};
    };

    // A tool waits this far right of its rest place (added to the placed x)
    // before it comes and once it has gone.
    static constexpr float kParkedRight = 800;

    // Flower spot marks, read as exact opacities.
    static constexpr std::uint8_t kFresh = 255;
    static constexpr std::uint8_t kDug = 254;
    static constexpr std::uint8_t kInHand = 253;
    static constexpr std::uint8_t kInBin = 252;
    static constexpr std::uint8_t kRefilled = 251;
    // Hint-hand marks while ploughing: whether the current furrow was started.
    static constexpr std::uint8_t kFurrowNotStarted = 255;
    static constexpr std::uint8_t kFurrowStarted = 254;

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Garden_Cleaning> create();
    bool init();

    // The stage drivers; the argument is ignored.
    void Tool_Come(float);
    void Hand_Hint(float);
    void Tool_End(float);
    void Expression_Sound(float);

    // What the level shows, for those who watch it play (the test player).
    Step step() const { return step_; }
    const Frame& frame() const { return frame_; }
    const Tree& tree() const { return tree_; }
    const Sand& sand() const { return sand_; }
    const engine::Sprite& shovel() const { return *shovel_; }
    const std::array<FlowerSpot, 5>& flowerSpots() const { return spots_; }
    const Bin& bin() const { return bin_; }
    const Leaves& leaves() const { return leaves_; }
    const Furrows& furrows() const { return furrows_; }
    const Seeds& seeds() const { return seeds_; }
    const Pipes& pipes() const { return pipes_; }
    const Night& night() const { return night_; }
    // Where a carried load of sand pours: the hole's mouth.
    engine::Rect pourArea() const;
    // Where the hose `hose` (0 to 2) is laid: over its row.
    engine::Rect hoseDropArea(int hose) const;

private:
    // A chore's cases of the stage drivers and touch handlers; null where the
    // chore has none.
    struct Chore {
        Step last;  // the chore's last step in the script
        void (Garden_Cleaning::*toolCome)();
        void (Garden_Cleaning::*handHint)();
        void (Garden_Cleaning::*toolEnd)();
        void (Garden_Cleaning::*touchBegan)(Point);
        void (Garden_Cleaning::*touchMoved)(Point);
        void (Garden_Cleaning::*touchEnded)();
    };
    static const Chore kChores[];
    static const Chore& choreOf(Step step);

    // Touch handlers.
    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    Point touchPoint(const engine::Touch& touch) const;
    void cornerButtons(Point point);

    // What every early release does: back to `to`, all sound stopped (the
    // music comes back with the next banner fit) and the return cue after
    // `cueDelay`.
    void releaseTool(Step to, float cueDelay = 0.2f);
    // The reward that ends most steps: the burst at the design point `at`
    // with the spot-done cue.
    void rewardBurst(const char* effect, Point at);
    void rewardBurst(const char* effect, common::Placed at) = delete;
    void rewardBurst(const char* effect, engine::NodePosition at) = delete;
    void parkProbe();
    // The flower spots at `state` twinkle.
    void twinkleSpots(std::uint8_t state);
    // The flower spot at `state` whose `part` stands nearest the spade (the
    // first of those as near), or null when no spot is at `state`.
    const FlowerSpot* spotNearestSpade(std::uint8_t state, engine::Sprite* FlowerSpot::*part) const;
    // Where the hint hand stands, as it is turned now, to put its fingertip
    // at `fingertip`: the hints that show where the finger goes.
    Point handPointingAt(Point fingertip) const;
    // The box the hint hand, upright or upside down, covers as it bobs `bob`
    // design units up from `hand` (a placed point).
    static engine::Rect bobbedOver(Point hand, float bob);

    // Set-up, in drawing order.
    void buildGrounds();
    void buildFlowerBeds();
    void buildLeaves();
    void buildStump();
    void buildFrontGround();
    void buildTreeTop();
    void buildBarPanel();
    void buildSaw();
    void buildHintHandAndProbe();
    void buildSandCart();
    void buildIndications();
    void buildBin();
    void buildLeafTool();
    void buildFurrows();
    void buildSeeds();
    void buildGreenGroundAndPipes();
    void buildClock();
    void buildCornerButtons();

    // The chores' cases of the stage drivers and touch handlers (one source
    // file a chore).
    void treeToolCome();
    void treeHandHint();
    void treeToolEnd();
    void treeTouchBegan(Point point);
    void treeTouchMoved(Point point);
    void treeTouchEnded();
    void finishCut();
    void pullStump();

    void sandToolCome();
    void sandHandHint();
    void sandToolEnd();
    void sandTouchBegan(Point point);
    void sandTouchMoved(Point point);
    void sandTouchEnded();
    void pourLoad(int load);
    void finishSmoothing();

    void flowersToolCome();
    void flowersHandHint();
    void flowersToolEnd();
    void flowersTouchBegan(Point point);
    void flowersTouchMoved(Point point);
    void flowersTouchEnded();
    void digFlower(int k);
    void finishDigging();
    void binFlower(int k);
    void finishBinning();

    void holesToolCome();
    void holesHandHint();
    void holesToolEnd();
    void holesTouchBegan(Point point);
    void holesTouchMoved(Point point);
    void holesTouchEnded();
    void refillSpot(int k);
    void finishRefilling();

    void leavesToolCome();
    void leavesHandHint();
    void leavesToolEnd();
    void leavesTouchBegan(Point point);
    void leavesTouchMoved(Point point);
    void leavesTouchEnded();
    void finishRaking();

    void furrowsToolCome();
    void furrowsHandHint();
    void furrowsToolEnd();
    void furrowsTouchBegan(Point point);
    void furrowsTouchMoved(Point point);
    void furrowsTouchEnded();
    void finishFurrow(int furrow);
    Point furrowTargetPlace() const;
    Point ploughHintPlace() const;
    engine::Rect furrowTargetBox() const;

    void seedsToolCome();
    void seedsHandHint();
    void seedsToolEnd();
    void seedsTouchBegan(Point point);
    void seedsTouchMoved(Point point);
    void seedsTouchEnded();
    void finishSowing();
    void holdOverBar(bool held);

    void pipesToolCome();
    void pipesHandHint();
    void pipesToolEnd();
    void pipesTouchBegan(Point point);
    void pipesTouchMoved(Point point);
    void pipesTouchEnded();

    void nightToolCome();
    void nightToolEnd();

    Step step_ = Step::SawArrives;
    Frame frame_;
    common::WorkLoop firstWorkLoop_;
    common::WorkLoop secondWorkLoop_;
    bool resumed_ = false;

    Tree tree_;
    Sand sand_;
    engine::Sprite* shovel_ = nullptr;  // the spade of the sand, flower and hole chores
    Point spadeTakenAt_{};              // where the finger took the spade to dig or refill
    std::array<FlowerSpot, 5> spots_{};
    Bin bin_;
    Leaves leaves_;
    Furrows furrows_;
    Seeds seeds_;
    Pipes pipes_;
    Night night_;
};
