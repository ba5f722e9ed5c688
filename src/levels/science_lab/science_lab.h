#pragma once

// Level 3, the science lab: a lab on fire that the child puts right. Put out
// seven fires with the extinguisher; drag six burnt things into the bin;
// spray the three spills and wipe them away; open the electric box on the
// wall, take its cover off, switch the power off and join three cut wires;
// tape the joints; pull the old fuse and put a new one in. Then the box
// closes, confetti flies and Next leads on.
//
// The level is a fixed script of 30 steps. The touch handlers test the steps
// in a fixed order; timers set the waiting steps and run the hint, the reward
// step and the praise. Each chore has its own source file and its own
// members, grouped below.

#include <array>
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

class ScienceLab_View : public engine::Layer {
public:
    using Point = engine::Vec2;

    // The script, by the numbers the steps have always had.
    enum class Step : int {
        ExtinguisherPick = 0,
        Extinguishing = 1,
        FiresOut = 2,
        BurntItems = 3,
        SprayPick = 4,
        Spraying = 5,
        WiperPick = 6,
        Wiping = 7,
        SpillsDone = 8,
        WallBoxTap = 9,
        BoxOpening = 10,
        CoverTap = 11,
        CoverSliding = 12,
        SwitchTap = 13,
        Wires = 14,
        FirstTapePick = 15,
        FirstTapeCarry = 16,
        FirstTapeDone = 17,
        SecondTapePick = 18,
        SecondTapeCarry = 19,
        SecondTapeDone = 20,
        ThirdTapePick = 21,
        ThirdTapeCarry = 22,
        ThirdTapeDone = 23,
        FirstFuseTap = 24,
        FuseWiggling = 25,
        SecondFuseTap = 26,
        NewFusePick = 27,
        NewFuseCarry = 28,
        Finished = 29,
    };

    // What the chores share: the way a tool leaves once its chore is done,
    // the way the bar frame goes aside, the z order of the reward bursts.
    static constexpr engine::Vec2 kOffLeft{-500, 0};
    static constexpr engine::Vec2 kBarFrameAside{500, 0};
    static constexpr int kBurstZ = 5000;

    // Where each burnt thing is; all of them are AllBinned once the last is in the bin.
    using ItemFlag = common::Carried;
    // Where each cut wire end is.
    enum class EndFlag : int { Free = 0, InHand = 1, Joined = 2 };
    // A full wire's opacity is its wire's state.
    static constexpr std::uint8_t kWireCut = 0;
    static constexpr std::uint8_t kWireJoined = 250;
    static constexpr std::uint8_t kAllWiresJoined = 255;

    // The chores' members. Pointers are to nodes owned by the level layer or
    // its zoom layer; nothing is removed while the level runs.
    struct Frame {
        engine::Sprite* background = nullptr;
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
        engine::Sprite* barFrame = nullptr;
        engine::ProgressBar* fireBar = nullptr;
        engine::ProgressBar* sprayBar = nullptr;
        engine::ProgressBar* wipeBar = nullptr;
        engine::Layer* zoomLayer = nullptr;
        engine::Sprite* toolPanel = nullptr;
        engine::Sprite* hintHand = nullptr;
    };

    struct Fires {
        std::array<engine::Sprite*, 7> boxes{};  // opacity: the fire's strength
        std::array<engine::ParticleSystem*, 7> flames{};
        std::array<engine::ParticleSystem*, 7> smoke{};  // null for the fires that leave none
        engine::Sprite* extinguisher = nullptr;
        engine::ParticleSystem* jet = nullptr;
        engine::Sprite* jetBox = nullptr;
        common::WorkLoop extinguisherLoop;
    };

    struct BurntItems {
        engine::Sprite* binBack = nullptr;
        engine::Sprite* binFront = nullptr;
        std::array<engine::Sprite*, 6> items{};
        std::array<ItemFlag, 6> flags{};
    };

    struct Spills {
        std::array<engine::Sprite*, 3> spills{};  // opacity: how much of it there is
        // Each spill's dirt, drawn over it: it fades as the spray soaks the
        // spill, so that a soaked spill shows clean foam, which wipes away.
        std::array<engine::Sprite*, 3> dirt{};
        std::array<engine::Sprite*, 3> rings{};
        engine::Sprite* spray = nullptr;
        engine::Sprite* wiper = nullptr;
        engine::ParticleSystem* mist = nullptr;
        engine::Sprite* sprayBox = nullptr;
        engine::Sprite* wiperBox = nullptr;
        common::WorkLoop sprayLoop;
        common::WorkLoop wiperLoop;
    };

    struct Wires {
        engine::Sprite* wallBox = nullptr;
        engine::Sprite* backdrop = nullptr;
        engine::Sprite* openBox = nullptr;
        engine::Sprite* onSwitch = nullptr;
        engine::Sprite* offSwitch = nullptr;
        engine::Sprite* cover = nullptr;
        std::array<engine::Sprite*, 3> full{};  // opacity: the wire's state
        std::array<engine::Sprite*, 3> upperPieces{};
        std::array<engine::Sprite*, 3> lowerPieces{};
        // Ends 0-2 are the upper ends of wires 1-3, ends 3-5 their lower ends.
        std::array<engine::Sprite*, 6> endBoxes{};
        std::array<EndFlag, 6> endFlags{};
        std::array<common::WorkLoop, 3> loops{};  // one a wire, shared by its two ends
    };

    struct Taping {
        engine::Sprite* roll = nullptr;
        engine::Sprite* tapeBox = nullptr;
        std::array<engine::Sprite*, 3> pieces{};
    };

    struct Fuse {
        engine::Sprite* oldFuse = nullptr;
        engine::Sprite* smoke = nullptr;  // rising from the burnt fuse, gone with it
        engine::Sprite* newFuse = nullptr;
        engine::Sprite* slotBox = nullptr;
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<ScienceLab_View> create();
    bool init();

    // Timers; the argument is ignored.
    void GenRightPointer_Method(float);
    void Etc_Method(float);
    void rendomsound(float);
    void GenVar_3(float);
    void GenVar_9(float);
    void GenVar_11(float);
    void GenVar_13(float);
    void GenVar_18(float);
    void GenVar_21(float);
    void GenVar_24(float);
    void GenVar_26(float);
    void ToolCome_Sound(float);
    void ToolBack_Sound(float);
    void ThrowTrash_Sound(float);
    void Dustbin_Sound(float);
    void TrashScale_1(float);
    void TrashScale_2(float);
    void TrashScale_3(float);
    void TrashScale_4(float);
    void TrashScale_5(float);
    void TrashScale_6(float);
    void Trash_Particle1(float);
    void Trash_Particle2(float);
    void Trash_Particle3(float);
    void Trash_Particle4(float);
    void Trash_Particle5(float);
    void Trash_Particle6(float);
    void TrashZorder_Decrease(float);
    // Shows the hint again for the next thing of a step of many, once none
    // is in hand.
    void hintNextThing(float);
    void Dustbin_Particle(float);
    void ViewEnd_Particle(float);

    // What the level shows, for those who watch it play (the test player).
    Step step() const { return step_; }
    const Frame& frame() const { return frame_; }
    const Fires& fires() const { return fires_; }
    const BurntItems& burntItems() const { return burnt_; }
    const Spills& spills() const { return spills_; }
    const Wires& wires() const { return wires_; }
    const Taping& taping() const { return taping_; }
    const Fuse& fuse() const { return fuse_; }

private:
    using TimerMember = void (ScienceLab_View::*)(float);

    // Touch handlers and their common part.
    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    Point touchPoint(const engine::Touch& touch) const;
    bool cornerButtons(Point point);
    void hintOff();
    // The drag a hint shows, by the hint places of its ends.
    struct HintDrag {
        Point from;
        Point to;
    };
    // The next thing of a step of many, none once all are done: the burnt
    // thing still in place nearest the bin, from its middle to the bin's
    // mouth; the first wire still cut, from the one cut tip to the other.
    std::optional<HintDrag> nextBurntThingDrag() const;
    std::optional<HintDrag> nextWireDrag() const;
    // A chore is done: the hand-over's sounds are timed from `soundsAfter`,
    // the hint hand goes and shows the next chore after `hintAfter`.
    void choreDone(float soundsAfter, float hintAfter);
    // The bar frame and a full `bar` slide aside, after 1 s.
    void barAside(engine::ProgressBar& bar);
    void rewardBurst(Point at);

    // Set-up, in drawing order.
    void buildFrame();
    void buildSpills();
    void buildBurntItems();
    void buildFires();
    void buildWallBox();
    void buildZoomLayer();
    void buildToolPanel();
    void buildWires();
    void buildTaping();
    void buildNewFuse();
    void buildCover();
    void buildBars();
    void buildHitBoxes();

    // The chores' cases of the touch handlers (one source file a chore).
    void pickExtinguisher(Point point);
    void extinguish(Point point);
    void fireBarCompletion();
    void releaseExtinguisher();

    common::BinChore burntChore();
    void pickItems(Point point);
    void carryItems(Point point);
    void allBinned();
    void releaseItems();
    void startPulse(int item);
    void hintParticle(int item);

    void pickSpray(Point point);
    void spray(Point point);
    void spillRings();
    void sprayBarCompletion();
    void releaseSpray();
    void pickWiper(Point point);
    void wipe(Point point);
    void finishedSpills();
    void wipeBarCompletion();
    void releaseWiper();

    void tapWallBox(Point point);
    void tapCover(Point point);
    void tapSwitch(Point point);
    void pickEnds(Point point);
    void carryEnds(Point point);
    void allJoined();
    void releaseEnds();

    void pickTape(Point point);
    void carryTape(Point point);
    void releaseTape();

    void tapOldFuse(Point point);
    void pickNewFuse(Point point);
    void carryNewFuse(Point point);
    void releaseNewFuse();

    Step step_ = Step::ExtinguisherPick;
    Frame frame_;
    Fires fires_;
    BurntItems burnt_;
    Spills spills_;
    Wires wires_;
    Taping taping_;
    Fuse fuse_;
    engine::AudioId fireLoop_ = 0;
};
