#pragma once

// Level 2, the classroom: a messy, broken classroom that the child tidies and
// mends. Bin eight pieces of trash; vacuum the floor and the wall; dust the
// blackboard, spray its stains and scrub them off; screw and hammer the
// teacher's desk together; put a battery in the wall clock; swap the old
// notices on the board for a new picture; then the finale and Next.
//
// The level is a fixed script of 33 steps. The touch handlers test the step
// blocks in a fixed order, each acting only at its own step values; timers
// (the hint, the reward step, the step setters and the one-shot sounds) do
// the rest. Each chore has its own source file and its own members, grouped
// below.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/dustbin.h"
#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class Classroom_Cleaning : public engine::Layer {
public:
    using Point = engine::Vec2;

    // The script, by the numbers the steps have always had.
    enum class Step : int {
        Trash = 0,
        NozzlePick = 1,
        FloorVacuuming = 2,
        MachinePick = 3,
        WallVacuuming = 4,
        DustDone = 5,
        DusterPick = 6,
        Dusting = 7,
        SprayPick = 8,
        Spraying = 9,
        SpongePick = 10,
        Scrubbing = 11,
        BoardDone = 12,
        FurnitureTap = 13,
        ZoomOpening = 14,
        LoosePartTap = 15,
        ScrewPick = 16,
        ScrewCarry = 17,
        HammerPick = 18,
        Hammering = 19,
        FurnitureDone = 20,
        ClockTap = 21,
        BatteryPick = 22,
        BatteryCarry = 23,
        ClockDone = 24,
        NoticeBoardTap = 25,
        NoticeOpening = 26,
        Sheets = 27,
        PaperPick = 28,
        PaperCarry = 29,
        PinPick = 30,
        PinCarry = 31,
        Finished = 32,
    };

    // Where a trash piece or an old sheet is.
    using Carried = common::Carried;

    // A carried thing stays under the finger where the child took it: its
    // grip is the offset from the finger to its position (its anchor) at the
    // pick, kept until it is let go. Each used to hang from the finger by its
    // anchor, so a thing took a jump at the first move: the screw, taken by
    // its head, some 110 units up to its bottom-right corner, the pin to its
    // top-left corner, the paper to its middle. Tools whose working end is
    // placed from the finger (nozzle, machine, duster, spray, sponge, hammer)
    // keep that rule.
    static Point gripOf(const engine::Node& thing, Point finger) { return thing.position() - finger; }

    // The chores' members. Pointers are to children of the level layer (or of
    // its close-up layers), which own them; nothing is removed while the
    // level runs.
    struct Frame {
        engine::Sprite* damagedRoom = nullptr;
        engine::Sprite* repairedRoom = nullptr;
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
        engine::Sprite* progressFrame = nullptr;
        // One bar a rubbing step: floor, wall, duster, spray, sponge.
        std::array<engine::ProgressBar*, 5> bars{};
        engine::Sprite* hintHand = nullptr;
    };

    struct Trash {
        engine::Sprite* binBack = nullptr;
        engine::Sprite* binFront = nullptr;
        std::array<engine::Sprite*, 8> pieces{};
        std::array<Carried, 8> flags{};
        std::array<Point, 8> grips{};
    };

    struct Dust {
        std::array<engine::Sprite*, 7> wallSpots{};
        std::array<engine::Sprite*, 7> wallPointers{};
        std::array<engine::Sprite*, 3> machineFrames{};
        std::array<engine::Sprite*, 4> floorSpots{};
        std::array<engine::Sprite*, 4> floorPointers{};
        engine::Sprite* suction = nullptr;  // the air whirling into the nozzle
        engine::Sprite* nozzle = nullptr;
        engine::Sprite* nozzleMarker = nullptr;
        engine::Sprite* machineMarker = nullptr;
        common::WorkLoop vacuumLoop;
        common::WorkLoop machineLoop;
    };

    struct Board {
        std::array<engine::Sprite*, 3> stains{};
        std::array<engine::Sprite*, 6> drops{};
        std::array<engine::Sprite*, 3> sprayPointers{};
        std::array<engine::Sprite*, 3> spongePointers{};
        engine::Sprite* spray = nullptr;
        engine::ParticleSystem* mist = nullptr;
        engine::ParticleSystem* bubbles = nullptr;
        engine::Sprite* sponge = nullptr;
        engine::Sprite* chalk = nullptr;
        engine::Sprite* duster = nullptr;
        engine::Sprite* dusterInHand = nullptr;
        engine::Sprite* sprayMarker = nullptr;
        common::WorkLoop dusterLoop;
        common::WorkLoop sprayLoop;
        common::WorkLoop spongeLoop;
    };

    struct Furniture {
        engine::Sprite* tapBox = nullptr;
        engine::Layer* zoomLayer = nullptr;
        engine::Sprite* zoomBackground = nullptr;
        engine::Sprite* loosePart = nullptr;
        engine::Sprite* screwRing = nullptr;
        engine::Sprite* screw = nullptr;
        engine::Sprite* drivenScrew = nullptr;
        engine::Sprite* hammer = nullptr;
        engine::Sprite* hammerMarker = nullptr;
        Point screwGrip;
    };

    struct Clock {
        engine::Sprite* tapArea = nullptr;
        engine::Sprite* dimmer = nullptr;
        engine::Sprite* closeUp = nullptr;
        engine::Sprite* battery = nullptr;
        engine::Sprite* batteryInHand = nullptr;
        engine::Sprite* slotBox = nullptr;
        Point batteryGrip;
    };

    struct Notices {
        engine::Sprite* oldBoard = nullptr;
        engine::Sprite* newBoard = nullptr;
        engine::Layer* noticeLayer = nullptr;
        engine::Sprite* closeUp = nullptr;
        engine::Sprite* binBack = nullptr;
        std::array<engine::Sprite*, 4> sheets{};
        engine::Sprite* binFront = nullptr;
        engine::Sprite* paper = nullptr;
        engine::Sprite* paperRing = nullptr;
        engine::Sprite* pin = nullptr;
        engine::Sprite* pinnedPin = nullptr;
        std::array<Carried, 4> flags{};
        std::array<Point, 4> sheetGrips{};
        Point paperGrip;
        Point pinGrip;
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Classroom_Cleaning> create();
    bool init();

    // The scheduled methods; the argument is ignored.
    void GenRightPointer_Method(float);
    void Etc_Method(float);
    void rendomsound(float);
    void GenVar_6(float);
    void GenVar_13(float);
    void GenVar_15(float);
    void GenVar_21(float);
    void GenVar_25(float);
    void GenVar_27(float);
    void ToolCome_Sound(float);
    void Dustbin_Sound(float);
    void Hammer_Sound(float);
    void Touchwood_Sound(float);
    void ToolBack_Sound(float);
    void PaperRecycle_Sound(float);
    void ThrowTrash_Sound(float);
    void Trash_Particle1(float);
    void Trash_Particle2(float);
    void Trash_Particle3(float);
    void Trash_Particle4(float);
    void Trash_Particle5(float);
    void Trash_Particle6(float);
    void Trash_Particle7(float);
    void Trash_Particle8(float);
    void TrashScale_1(float);
    void TrashScale_2(float);
    void TrashScale_3(float);
    void TrashScale_4(float);
    void TrashScale_5(float);
    void TrashScale_6(float);
    void TrashScale_7(float);
    void TrashScale_8(float);
    void TrashZorder_Decrease(float);
    // Shows the hint again for the next thing to bin, once none is in hand.
    void hintNextThing(float);
    void Dustbin_Particle(float);
    void CheatZorder_Decrease(float);

    // What the level shows, for those who watch it play (the test player).
    Step step() const { return step_; }
    const Frame& frame() const { return frame_; }
    const Trash& trash() const { return trash_; }
    const Dust& dust() const { return dust_; }
    const Board& board() const { return board_; }
    const Furniture& furniture() const { return furniture_; }
    const Clock& clock() const { return clock_; }
    const Notices& notices() const { return notices_; }

private:
    // Hints, bursts and the finale draw over everything but the exit popup
    // opened by the home button.
    static constexpr int kEffectZ = 5000;

    using TimerMethod = void (Classroom_Cleaning::*)(float);
    static const std::array<TimerMethod, 8> kTrashParticleTimers;
    static const std::array<TimerMethod, 8> kTrashScaleTimers;

    // Touch handlers.
    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    Point touchPoint(const engine::Touch& touch) const;
    void cornerButtons(Point point);
    // A pick or a tap: the hint hand stops and hides.
    void hintOff();
    // The praise voice, a quarter second from now.
    void praiseSoon(float seconds = 0.25f);
    // A reward burst of `effect` at the design point, with the spot-done cue.
    void rewardBurst(const char* effect, Point at, float scale);
    // The same, scaled by the frame's two factors apart.
    void rewardBurstOverFrame(const char* effect, Point at);
    // The progress frame pops out to the right and back, while `bar` leaves.
    void swapBars(engine::ProgressBar& bar, bool frameComesBack);

    // Set-up, in drawing order.
    void buildRooms();
    void buildCornerButtons();
    void buildWallBoards();
    void buildBlackboard();
    void buildDust();
    void buildTrash();
    void buildFurnitureCloseUp();
    void buildClockCloseUp();
    void buildNoticeCloseUp();
    void buildBars();
    void buildMarkers();
    void buildHintHand();
    void startTimers();

    // The chores' cases (one source file a chore).
    // The drag a hint shows, by the hint places of its ends.
    struct HintDrag {
        Point from;
        Point to;
    };
    // The hint's drag for the next thing to bin, none once all are in: from
    // the middle of the next piece of trash still on the floor (in order),
    // or of the next old sheet still on the board (the fourth first), to
    // the bin.
    std::optional<HintDrag> nextTrashDrag() const;
    std::optional<HintDrag> nextSheetDrag() const;
    common::BinChore trashChore();
    void trashTouchBegan(Point point);
    void trashTouchMoved(Point point);
    void trashTouchEnded();
    void trashReward();
    void trashHintParticle(int piece);
    void trashPulse(int piece);
    void binPiece(int piece);
    void finishTrash();

    void dustTouchBegan(Point point);
    void dustTouchMoved(Point point);
    void dustTouchEnded();
    void dustReward();
    void vacuumFloor(Point point);
    void vacuumWall(Point point);
    template <class Spot, std::size_t N>
    void vacuumSpots(const engine::Sprite& marker, const std::array<Spot, N>& places,
                     const std::array<engine::Sprite*, N>& spots,
                     const std::array<engine::Sprite*, N>& pointers, double step, double barIncrement,
                     engine::ProgressBar& bar);

    void boardTouchBegan(Point point);
    void boardTouchMoved(Point point);
    void boardTouchEnded();
    void boardReward();
    void dustBoard(Point point);
    void sprayStains(Point point);
    void scrubStains(Point point);

    void furnitureTouchBegan(Point point);
    void furnitureTouchMoved(Point point);
    void furnitureTouchEnded();
    void furnitureReward();

    void clockTouchBegan(Point point);
    void clockTouchMoved(Point point);
    void clockTouchEnded();
    void clockReward();

    common::BinChore sheetsChore();
    void noticesTouchBegan(Point point);
    void noticesTouchMoved(Point point);
    void noticesTouchEnded();
    void noticesReward();
    void binSheet(int sheet);
    void finishSheets();

    Step step_ = Step::Trash;
    Frame frame_;
    Trash trash_;
    Dust dust_;
    Board board_;
    Furniture furniture_;
    Clock clock_;
    Notices notices_;
};
