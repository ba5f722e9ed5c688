#pragma once

// Level 6, the piano: a music room with a dusty, broken grand piano. Sweep the
// floor with the broom; blow the dust off the lid; wipe the stains with the
// towel; open the keyboard, blow it clean, join its three cables and fit five
// sets of keys; open the lid and fit four pieces of it; open the string box,
// loosen three bolts with the spanner and fit three new strings. Then a
// finale and the Next button.
//
// The tools wait outside the frame at the lower right and slide in one at a
// time. The three close-ups are layers that grow from nothing. The script is
// one step counter; delayed step setters (GenVar_N) open the next step once
// the animation of the last one is over, so that no touch lands in between.

#include <array>
#include <cstdint>
#include <memory>

#include "common/design_frame.h"
#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"

class Piano_View : public engine::Layer {
public:
    using Point = engine::Vec2;

    // The script, by the numbers the steps have always had.
    enum class Step : int {
        BroomPick = 0,
        Sweeping = 1,
        BlowerPick = 2,
        BlowingLid = 3,
        TowelPick = 4,
        Wiping = 5,
        StainsWiped = 6,
        KeyboardTap = 7,
        KeyboardBlowerPick = 8,
        BlowingKeys = 9,
        KeysBlown = 10,
        SocketTaps = 11,
        CablesJoined = 12,
        KeySet1Pick = 13,
        KeySet1Drag = 14,
        KeySet2Pick = 15,
        KeySet2Drag = 16,
        KeySet3Pick = 17,
        KeySet3Drag = 18,
        KeySet4Pick = 19,
        KeySet4Drag = 20,
        KeySet5Pick = 21,
        KeySet5Drag = 22,
        KeyboardMended = 23,
        CoverTap = 24,
        CoverPiece1Pick = 25,
        CoverPiece1Drag = 26,
        CoverPiece2Pick = 27,
        CoverPiece2Drag = 28,
        CoverPiece3Pick = 29,
        CoverPiece3Drag = 30,
        CoverPiece4Pick = 31,
        CoverPiece4Drag = 32,
        CoverMended = 33,
        StringBoxTap = 34,
        Bolt1WrenchPick = 35,
        Bolt1Turning = 36,
        Bolt1Undone = 37,
        Bolt2WrenchPick = 38,
        Bolt2Turning = 39,
        Bolt2Undone = 40,
        Bolt3WrenchPick = 41,
        Bolt3Turning = 42,
        Bolt3Undone = 43,
        String1Pick = 44,
        String1Drag = 45,
        String1Fitted = 46,
        String2Pick = 47,
        String2Drag = 48,
        String2Fitted = 49,
        String3Pick = 50,
        String3Drag = 51,
        Finished = 52,
    };

    // The room, the piano, the shared tools and the frame. Pointers are to
    // nodes the level layer owns; nothing is removed while the level runs.
    struct Room {
        engine::Sprite* background = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
        engine::Sprite* levelButton = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* dimmer = nullptr;
        engine::Sprite* barFrame = nullptr;
        engine::Sprite* hintHand = nullptr;
    };

    // The piano's pieces, standing on one another at its place; a repair
    // hides the broken one and shows the mended one.
    struct Piano {
        engine::Sprite* stand = nullptr;
        engine::Sprite* stringBox = nullptr;
        engine::Sprite* brokenCover = nullptr;
        engine::Sprite* repairedCover = nullptr;
        engine::Sprite* brokenStrings = nullptr;
        engine::Sprite* repairedStrings = nullptr;
        engine::Sprite* brokenKeyboard = nullptr;
        engine::Sprite* repairedKeyboard = nullptr;
        engine::Sprite* keyboardTop = nullptr;
        engine::Sprite* stringBoxTop = nullptr;
        engine::Sprite* stick = nullptr;
    };

    // One rubbing stage: its dirt (whose opacity is its amount), the hands
    // that point at it, and its bar.
    template <std::size_t N>
    struct Dirt {
        std::array<engine::Sprite*, N> spots{};
        std::array<engine::Sprite*, N> indicators{};
        engine::ProgressBar* bar = nullptr;
    };

    struct Floor : Dirt<5> {
        engine::Sprite* broom = nullptr;
        engine::Sprite* broomMarker = nullptr;
        common::WorkLoop loop;
        engine::ParticleSystem* broomDust = nullptr;
    };

    struct Blower {
        engine::ParticleSystem* air = nullptr;
        engine::Sprite* thumbnail = nullptr;
        engine::Sprite* inHand = nullptr;
    };

    struct Lid : Dirt<2> {
        engine::Sprite* blowerMarker = nullptr;
        common::WorkLoop loop;
    };

    struct Stains : Dirt<3> {
        engine::Sprite* towel = nullptr;
        common::WorkLoop loop;
    };

    struct Keyboard : Dirt<4> {
        engine::Layer* popup = nullptr;
        engine::Sprite* tapArea = nullptr;
        engine::Sprite* blowerMarker = nullptr;
        common::WorkLoop loop;
        // Blue, purple, red.
        std::array<std::array<engine::Sprite*, 2>, 3> cableEnds{};
        std::array<engine::Sprite*, 3> joinedCables{};
        std::array<engine::Sprite*, 3> socketMarkers{};
        std::array<int, 3> cableFlags{};
        std::array<engine::Sprite*, 5> keySetButtons{};
        std::array<engine::Sprite*, 5> fittedKeySets{};
        std::array<engine::Sprite*, 5> keySetMarkers{};
    };

    struct Cover {
        engine::Layer* popup = nullptr;
        engine::Sprite* tapArea = nullptr;
        std::array<engine::Sprite*, 6> outlines{};
        std::array<engine::Sprite*, 6> pieces{};
        std::array<engine::Sprite*, 4> buttons{};
        std::array<engine::Sprite*, 4> hitMarkers{};
    };

    struct Strings {
        engine::Layer* popup = nullptr;
        engine::Sprite* tapArea = nullptr;
        engine::Sprite* wrenchThumbnail = nullptr;
        engine::Sprite* wrenchInHand = nullptr;
        engine::Sprite* wrenchMarker = nullptr;
        std::array<engine::Sprite*, 3> brokenStrings{};
        std::array<engine::Sprite*, 3> fittedStrings{};
        // Each new string's fitted picture, faint, where it goes: shown with
        // its ring while the string is awaited. In the order of the new strings.
        std::array<engine::Sprite*, 3> stringPlaces{};
        std::array<engine::Sprite*, 3> boltMarkers{};
        std::array<engine::Sprite*, 3> stringMarkers{};
        std::array<engine::Sprite*, 3> newStrings{};
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<Piano_View> create();
    bool init();

    // Timers of the layer; the argument is ignored.
    void GenRightPointer_Method(float);
    void Etc_Method(float);
    void rendomsound(float);
    void BroomParticle_Method(float);
    void KeyBoard_Particle(float);
    void Cover_Particle(float);
    void ToolCome_Sound(float);
    void ToolBack_Sound(float);
    void Wrench_Sound(float);
    void String_Sound(float);
    void View_End_Method(float);
    void GenVar_7(float);
    void GenVar_11(float);
    void GenVar_13(float);
    void GenVar_24(float);
    void GenVar_34(float);
    void GenVar_38(float);
    void GenVar_41(float);
    void GenVar_44(float);
    void GenVar_47(float);
    void GenVar_50(float);

    // Which of `count` like things a step is at, when each takes `stride`
    // steps from `first` (the bolts and the new strings take three: pick,
    // work and the wait after; the key sets and the lid pieces two): k for
    // the step `first + stride * k`, or -1.
    static int nthOf(Step step, Step first, int stride, int count);

    // What the level shows, for those who watch it play (the test player).
    Step step() const { return step_; }
    const Room& room() const { return room_; }
    const Piano& piano() const { return piano_; }
    const Floor& floor() const { return floor_; }
    const Blower& blower() const { return blower_; }
    const Lid& lid() const { return lid_; }
    const Stains& stains() const { return stains_; }
    const Keyboard& keyboard() const { return keyboard_; }
    const Cover& cover() const { return cover_; }
    const Strings& strings() const { return strings_; }
    const engine::ParticleSystem* lastBurst() const { return lastBurst_; }

private:
    // Touch handlers; every one takes the touch point in the layer's space.
    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void cornerButtons(Point point);

    bool at(Step step) const { return step_ == step; }
    void setStep(Step step) { step_ = step; }
    void stepUp() { step_ = Step(int(step_) + 1); }
    void stepDown() { step_ = Step(int(step_) - 1); }
    void hideHint();
    // A tap that opens a close-up: on its tap area, or anywhere `picture`
    // paints. The tap areas cover only the middle of what they open (the
    // string box's a sixth of it, the lid's a little over half), so a tap on
    // the end of the lid or the keyboard, or on the strings beside the middle,
    // did nothing.
    bool tapsOpen(const engine::Sprite& tapArea, const engine::Sprite& picture, Point point) const;
    // The rubbing rule for one stage: each spot under `tip` still at 11 or
    // more loses `opacityStep` and adds its share to the stage's bar.
    template <std::size_t N>
    void rub(Dirt<N>& dirt, const engine::Node& tip, double opacityStep, common::WorkLoop& loop);
    // Spots at 10 or less are cleared: a burst, the cue, praise, and they are
    // parked at 11.
    template <std::size_t N>
    void cleanUp(Dirt<N>& dirt);
    // True once, when the stage's bar reads exactly 100 (it is set back to 99).
    template <std::size_t N>
    bool stageDone(Dirt<N>& dirt);
    // A burst of `effect` at the design point `at`, or at the placed point as
    // it is, scaled by the mean scale times `scale`, as the last burst.
    engine::ParticleSystem& addBurst(const char* effect, Point at, float scale, int z);
    engine::ParticleSystem& addBurst(const char* effect, common::Placed at, float scale, int z);
    // A step done: its reward burst after `rewardAfter` seconds, the hint put
    // away, and the next step's hint after `hintAfter`.
    void rewardThenHint(float rewardAfter, float hintAfter);
    // A reward: the burst, its cue, and a praise voice a quarter second on.
    void reward(const char* effect, Point at, float scale, int z);
    void reward(const char* effect, common::Placed at, float scale, int z);
    // The tool or card the next stage works with slides in from the right.
    void slideIn(engine::Node& node, float after);
    // A cleaning stage's bar leaves, its frame with it; the frame comes back
    // for the next bar when `frameReturns`.
    template <std::size_t N>
    void barLeaves(Dirt<N>& dirt, bool frameReturns);

    // Set-up, in drawing order.
    void buildRoom();
    void buildCornerButtons();
    void buildPiano();
    void buildKeyboardPopup();
    void buildKeySetButtons();
    void buildCoverPopup();
    void buildCoverButtons();
    void buildStringPopup();
    void buildIndicatorsAndMarkers();
    void buildTools();
    void buildHitMarkersAndTapAreas();
    void buildBars();

    // The chores (one source file each).
    void floorTouchBegan(Point point);
    void floorTouchMoved(Point point);
    void floorTouchEnded();

    void lidTouchBegan(Point point);
    void lidTouchMoved(Point point);
    void lidTouchEnded();
    void pickBlower(common::WorkLoop& loop);
    void moveBlower(Point point, engine::Sprite& marker);
    void returnBlower(common::WorkLoop& loop);
    void blowerGoesBack(float seconds);
    void blowerLeaves(common::WorkLoop& loop, engine::Sprite& marker);

    void stainsTouchBegan(Point point);
    void stainsTouchMoved(Point point);
    void stainsTouchEnded();

    void keyboardTouchBegan(Point point);
    void keyboardSocketTouchBegan(Point point);
    void keySetTouchBegan(Point point);
    void keyboardTouchMoved(Point point);
    void keyboardTouchEnded();
    void openKeyboard();
    void closeKeyboard();
    // What the three close-ups share: opening one at its first step, on a
    // tap; closing one over the mended piece.
    void openCloseUp(Step first, engine::Sprite& tapArea, engine::Layer& popup);
    void closeCloseUp(engine::Layer& popup, engine::Sprite& broken, engine::Sprite& mended);
    // A piece let go on its place: it fits with its cue, jumps onto its
    // fitted picture and hides as that picture shows.
    void fitInPlace(engine::Sprite& carried, engine::Sprite& fitted);

    void coverTouchBegan(Point point);
    void coverTouchMoved(Point point);
    void coverTouchEnded();
    void openCover();
    void closeCover();

    void stringsTouchBegan(Point point);
    void stringsTouchMoved(Point point);
    void stringsTouchEnded();
    void openStringBox();
    void closeStringBox();

    Step step_ = Step::BroomPick;
    Room room_;
    Piano piano_;
    Floor floor_;
    Blower blower_;
    Lid lid_;
    Stains stains_;
    Keyboard keyboard_;
    Cover cover_;
    Strings strings_;
    engine::ParticleSystem* lastBurst_ = nullptr;
};
