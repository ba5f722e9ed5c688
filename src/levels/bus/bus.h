#pragma once
// Level 8, the bus: refuel it, change a wheel, then mend the cabin piece by
// piece (horn, steering wheel, broken glass, light board, navigation box,
// gear box, music unit with its six-wire puzzle and the air conditioner).
// One step counter runs the fixed script; tools come one at a time on a tray.
//
// The story is told one chore a file: bus.cpp builds the level and dispatches
// the touches, tray.cpp and hints.cpp are the tool cycle and the hint hands,
// release.cpp sends a tool back, then outside.cpp, steering.cpp,
// light_board.cpp, gear_box.cpp, gear_wiring.cpp, music_unit.cpp and
// air_conditioner.cpp play the chores in order.
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/touches.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

class busView : public engine::Layer {
public:
    // Where each tool works, from the finger that holds it (design units, y up).
    static constexpr engine::Vec2 kNozzleTip{108, 37};
    static constexpr engine::Vec2 kOilSpout{-42, -45};
    static constexpr engine::Vec2 kGlueTip{110, -101};
    static constexpr engine::Vec2 kWelderTip{-150, 108};
    static constexpr engine::Vec2 kBlowerMouth{-109, 173};
    static constexpr engine::Vec2 kWaterToolNozzle{-174, 126};
    static constexpr engine::Vec2 kDryerNozzle{-236, 79};
    // How far both hint hands are turned: half round, so that the upright
    // hand picture points down.
    static constexpr float kHandTurn = 180;
    // The hint hands' fingertip, from the hand's centre at the mean scale:
    // the hand picture's, turned half round with the hand.
    static constexpr engine::Vec2 kFingertip{-common::kHandFingertip.x, -common::kHandFingertip.y};

    // The script's states. Some numbers have two names: in the wire puzzle a
    // wire's drag step is also the next wire's pick step.
    enum Step : int {
        PickNozzle = 0,
        DragNozzle = 1,
        Refuelling = 2,
        PickOil = 3,
        DripOil = 4,
        PickWrench = 5,
        LoosenNut = 6,
        TapOldWheel = 7,
        PickNewWheel = 8,
        FitNewWheel = 9,
        PickNut = 10,
        FitNut = 11,
        PickWrenchAgain = 12,
        TightenNut = 13,
        TapBusDoor = 14,
        PickPicker = 16,
        PullHorn = 17,
        TapHorn = 18,
        PickScrewdriver = 19,
        UnscrewSteering = 20,
        TapSteeringWheel = 21,
        PickSteeringWheel = 22,
        FitSteeringWheel = 23,
        PickScrewdriverAgain = 26,
        ScrewSteering = 27,
        PickHorn = 28,
        FitHorn = 29,
        PickGlue = 30,
        RubGlue = 31,
        PickCover = 32,
        FitCover = 33,
        PickGlassPiece = 34,
        BinGlassPiece = 35,
        TapLightBoard = 36,
        PickTowel = 37,
        WipeChip = 38,
        TapYellowWire1 = 39,
        TapYellowWire2 = 40,
        TapPinkWire1 = 41,
        TapPinkWire2 = 42,
        TapRedWire1 = 43,
        TapRedWire2 = 44,
        PickWelder = 45,
        Weld = 46,
        PickNewGlass = 47,
        FitNewGlass = 48,
        TapBlackWire = 49,
        TapBrokenGear = 50,
        PickScrewdriverForLid = 51,
        UnscrewLid = 52,
        TapLid = 53,
        PickOldWire = 54,
        BinOldWire = 55,
        OldWireFalling = 56,
        PickYellowWire = 57,
        FitYellowWire = 58,
        PickGreenWire = 59,
        FitGreenWire = 60,
        PickRedWire = 61,
        FitRedWire = 62,
        TapOpenLid = 63,
        PickScrewdriverForLidAgain = 64,
        ScrewLid = 65,
        TapMusicUnit = 66,
        TapCoverPart = 67,
        PickOldShale = 68,
        BinOldShale = 69,
        PickShale = 70,
        FitShale = 71,
        TapCoverPartBack = 72,
        TapKnob = 73,
        PickFirstWireEnd = 74,  // wire end n is picked at 73 + n and dragged at 74 + n
        DragLastWireEnd = 80,
        PickKnob = 80,
        FitKnob = 81,
        TapSmallAirConditioner = 82,
        PickTissue = 83,
        WipeAirConditioner = 84,
        PickScrewdriverForAc = 85,
        UnscrewAc = 86,
        TapAcFront = 87,
        TapAcCover = 88,
        PickBlower = 89,
        Blow = 90,
        PickWaterTool = 91,
        WashNet = 92,
        PickDryer = 93,
        Dry = 94,
        PickNet = 95,
        FitNet = 96,
        PickScrewdriverForAcAgain = 97,
        ScrewAc = 98,
        Finished = 99,
        WireJoined = 100,
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<busView> create();
    bool init();

    // The tool tray cycle.
    void PlateCome(float);
    void PlateOut(float);
    void toolComplete(float);
    // The hint hands.
    // The drag paths by number. Paths 0 to 13 are the script's. The oil can
    // and the nut shared path 1, and the green and red wires path 7, with
    // other tools; copied with them, the oil's spout stopped some 75 below the
    // first drop, the nut's started beside its narrow thumbnail, and the two
    // wires stopped short of their places, so each did nothing. They have
    // their own paths from 14 on, on their arrival and after a let-go. The
    // glue tube shared path 2 as well, to the horn; its own rubs on the rim.
    enum HintPath : int {
        WelderPath = 13,
        OilPath = 14,
        NutPath = 15,
        GreenWirePath = 16,
        RedWirePath = 17,
        GluePath = 18,
        kDragPathCount = 19,
    };
    void HandOneWay(int path);
    void HandOneWayRun(engine::Vec2 from, engine::Vec2 to);
    // The drag hand along a way of hand places, from the first to the last.
    void HandWayRun(const std::vector<engine::Vec2>& way);
    // The thumbnail the tray brings for the step the level is at, if any.
    const engine::Sprite* trayThumb() const;
    // The screw whose turn it is, for the screwdriver's drag paths.
    const engine::Sprite* screwToTurn(int path) const;
    // Where a node stands in the level's own space.
    engine::Vec2 inView(const engine::Node& node) const;
    // The wire puzzle's hint: the drag of wire end `wire` (0 to 5) from where
    // it lies to its socket.
    void HandWireWay(int wire);
    void HandHide();
    void HandIndication(int point);
    void HandIndicationHide();
    // The level is ready for the next touch after `seconds`: the busy flag
    // clears and the tap hint at `point` (or the drag hint along `path`)
    // starts, run by `runner`'s actions. On the tap hand, whose hiding stops
    // them, a tap before then puts it off.
    void tapHintAfter(engine::Node& runner, float seconds, int point);
    void dragHintAfter(engine::Node& runner, float seconds, int path);
    // The refuel.
    void petrolFillMove(float);
    void petrolFill(float);
    // The gear box's last old wire piece is in the bin.
    void wireMove();
    // The level's end burst and cheer.
    void viewComplete(float);

    int step() const { return step_; }
    bool busy() const { return busy_ != 0; }

    // A tool: its thumbnail on the tray and the sprite that follows the finger.
    struct Tool {
        engine::Sprite* thumb = nullptr;
        engine::Sprite* inHand = nullptr;
    };
    struct Outside {
        engine::Layer* layer = nullptr;
        engine::Sprite* newWheel = nullptr;
        engine::Sprite* oldWheel = nullptr;
        engine::Sprite* wheelNut = nullptr;
        engine::Sprite* fuelFlap = nullptr;
        std::array<engine::Sprite*, 2> oilDrops{};
        std::array<engine::Sprite*, 2> dropMarkers{};
    };
    struct Inside {
        engine::Layer* layer = nullptr;
        engine::Sprite* steeringBase = nullptr;
        engine::Sprite* steeringWheel = nullptr;
        engine::Sprite* steeringGlue = nullptr;
        engine::Sprite* steeringCover = nullptr;
        engine::Sprite* steeringScrew = nullptr;
        engine::Sprite* looseSteeringScrew = nullptr;
        engine::Sprite* horn = nullptr;
        engine::Sprite* steeringDirt = nullptr;
        engine::Sprite* brokenGear = nullptr;
        engine::Sprite* gear = nullptr;
        // The light board on the dash, and its lamps lit once it is mended.
        engine::Sprite* lightBoard = nullptr;
        engine::Sprite* litLightBoard = nullptr;
        engine::Sprite* gpsMap = nullptr;
        engine::Sprite* gpsBox = nullptr;
        engine::Sprite* newGpsGlass = nullptr;
        std::array<engine::Sprite*, 2> crackedGlass{};
        engine::Sprite* blackWire = nullptr;
        engine::Sprite* pluggedBlackWire = nullptr;
        engine::Sprite* smallAc = nullptr;
        engine::Sprite* smallAcDust = nullptr;
        engine::Sprite* smallMusicUnit = nullptr;
    };
    struct LightBoard {
        engine::Layer* layer = nullptr;
        std::array<engine::Sprite*, 3> pinkWire{}, yellowWire{}, redWire{};
        std::array<engine::Sprite*, 3> weldSpots{};
        std::array<engine::Sprite*, 3> litLamps{}, unlitLamps{};
        engine::Sprite* chipDust = nullptr;
    };
    // The four screws that hold a close-up's cover: each as it is done up,
    // its loose twin shown while it is out, and its spinning marker.
    struct FourScrews {
        std::array<engine::Sprite*, 4> screws{}, looseScrews{}, indicators{};
    };
    struct GearBox : FourScrews {
        engine::Layer* layer = nullptr;
        engine::Sprite* bigGear = nullptr;
        std::array<engine::Sprite*, 3> fixedWires{};  // green, red, yellow
        std::array<engine::Sprite*, 6> oldPieces{};
        engine::Sprite* lid = nullptr;
        engine::Sprite* openLid = nullptr;
    };
    struct MusicUnit {
        engine::Layer* layer = nullptr;
        engine::Sprite* notes = nullptr;
        engine::Sprite* brokenWire = nullptr;
        engine::Sprite* knob = nullptr;
        engine::Sprite* newShale = nullptr;
        engine::Sprite* oldShale = nullptr;
        engine::Sprite* coverPart = nullptr;
    };
    struct WireBox {
        engine::Layer* layer = nullptr;
        std::array<engine::Sprite*, 6> looseWires{}, endMarkers{}, sockets{}, fixedWires{};
    };
    struct AirConditioner : FourScrews {
        engine::Layer* layer = nullptr;
        engine::Sprite* inside = nullptr;
        engine::Sprite* cover = nullptr;
        engine::Sprite* front = nullptr;
        engine::Sprite* dirt = nullptr;
    };
    struct Net {
        engine::Layer* layer = nullptr;
        engine::Sprite* bigNet = nullptr;
        engine::Sprite* waterDrops = nullptr;
        engine::Sprite* waterDirt = nullptr;
        engine::Sprite* dust = nullptr;
    };
    struct Tools {
        engine::Sprite* tray = nullptr;
        Tool nozzle, oil, wrench, nut, picker, screwdriver, steeringWheel, horn, glue, cover, towel, welder,
            glass;
        engine::Sprite* greenWire = nullptr;
        engine::Sprite* redWire = nullptr;
        engine::Sprite* yellowWire = nullptr;
        Tool shale, knob, tissue, blower, waterTool, dryer;
        engine::Sprite* dryerAir = nullptr;
        // Oil running from the can's spout onto a drop: it hangs from the
        // spout, and stays with the drop as the can leaves.
        engine::Sprite* oilPour = nullptr;
        engine::Sprite* net = nullptr;
    };
    struct Corner {
        engine::Sprite* more = nullptr;
        engine::Sprite* home = nullptr;
        engine::Sprite* next = nullptr;
    };
    struct Bars {
        engine::Sprite* workFrame = nullptr;
        engine::ProgressBar* work = nullptr;
        engine::ProgressBar* fuel = nullptr;
        engine::Sprite* fuelFrame = nullptr;
    };
    struct Effects {
        engine::ParticleSystem* doneSparkle = nullptr;
        engine::ParticleSystem* blowerDust = nullptr;
        engine::ParticleSystem* wireSpark = nullptr;
        engine::ParticleSystem* latestBurst = nullptr;
        engine::ParticleSystem* endBurst = nullptr;
    };

    // What the level built, for the tests and the test player to look at.
    const Outside& outside() const { return outside_; }
    const Inside& inside() const { return inside_; }
    const LightBoard& lightBoard() const { return lightBoard_; }
    const GearBox& gearBox() const { return gearBox_; }
    const MusicUnit& musicUnit() const { return musicUnit_; }
    const WireBox& wireBox() const { return wireBox_; }
    const AirConditioner& airConditioner() const { return airConditioner_; }
    const Net& net() const { return net_; }
    const Tools& tools() const { return tools_; }
    const Corner& corner() const { return corner_; }
    const Bars& bars() const { return bars_; }
    const Effects& effects() const { return effects_; }
    engine::Sprite& targetMarker() const { return *targetMarker_; }
    engine::Sprite& dustbinFront() const { return *dustbinFront_; }
    engine::Sprite& hitMarker() const { return *hitMarker_; }
    engine::Sprite& dragHand() const { return *dragHand_; }
    engine::Sprite& tapHand() const { return *tapHand_; }
    int wireSelection() const { return wireSelection_; }
    int screwIndex() const { return screwIndex_; }
    int glassIndex() const { return glassIndex_; }

private:
    // Building the level.
    engine::Sprite& addSprite(engine::Node& parent, const char* image, engine::Vec2 at, float factor = 1);
    engine::Sprite& addHidden(engine::Node& parent, const char* image);
    engine::Sprite& addMarker(engine::Node& parent, engine::Vec2 at, bool spins, float factor = 1);
    engine::Layer& addSubLayer();
    void closedPopup(engine::Layer& popup);
    void openPopup(engine::Layer& popup, float after = 0);
    void closePopup(engine::Layer& popup, float after, const char* cue);
    void buildOutside();
    void buildInside();
    void buildPopup(engine::Layer& popup);
    void buildLightBoard();
    void buildGearBox();
    void buildMusicUnit();
    void buildWireBox();
    void buildAirConditioner();
    void buildNet();
    void buildTools();
    void buildCorner();
    void buildBarsHintsAndEffects();

    // Touches.
    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    bool cornerButtons();
    bool tapped(const engine::Node& node) const { return node.boundingBox().containsPoint(touch_); }
    // Whether a tap is on a part of a close-up where the part is drawn now.
    // A close-up that is still growing draws its parts nearer the middle of
    // the frame than their boxes, and one still closed draws none.
    bool tappedAsDrawn(const engine::Node& node) const;
    static bool overlaps(const engine::Node& a, const engine::Node& b) { return common::overlaps(a, b); }
    bool ready(int step) const { return busy_ == 0 && step_ == step; }
    // The common part of every pick: busy with the work step, the hint hidden, the cue.
    void pickTool(Tool& tool, int nextStep);
    void pickObject(engine::Node& object, int nextStep);
    void tapPart(int nextStep);
    void placeHitMarker(engine::Vec2 at, float factor);
    void sendHome(engine::Sprite& held, engine::Sprite& thumb);
    void bringWorkBar();
    void parkWorkBar();
    // A tool's work sound: started when the tool is not sounding already, and
    // held for `seconds` by an action on the tool.
    void workSound(engine::Sprite& tool, const char* sound, float seconds);
    // A rub: while the work bar is not yet full it gains `increment`, and the
    // caller moves its dirt. Returns whether it counted.
    bool rubOnWorkBar(double increment);
    bool workBarFull() const;
    // A rubbing tool done: its sound stops, the bar reads 100 and leaves, the
    // tool goes home with the burst and praise, and the tray leaves.
    void putRubbingToolAway(Tool& tool);
    // The dustbin (dustbin.cpp): it comes and goes after `after` seconds; a
    // thing dropped into it runs `falling` as it starts down, with the cue.
    void bringDustbin(float after);
    void sendDustbinAway(float after);
    void moveDustbin(float after, engine::Vec2 to, const char* cue);
    void dropIntoBin(engine::Sprite& thing, std::function<void()> falling = {});

    // One file a chore.
    void beganOutside();
    void movedOutside();
    void beganSteering();
    void movedSteering();
    void beganLightBoard();
    void movedLightBoard();
    void beganGearBox();
    void movedGearBox();
    void beganGearWiring();
    void movedGearWiring();
    void beganMusicUnit();
    void movedMusicUnit();
    void beganAirConditioner();
    void movedAirConditioner();
    void release();
    void wrenchTurn(int step);
    // Whether a finger carrying the new wheel or its nut is in the empty arch.
    bool atWheelPlace(engine::Vec2 finger) const;
    // Whether a tap is on the bus's door.
    bool onBusDoor(engine::Vec2 finger) const;
    void screwdriverWobble(engine::Vec2 at);
    void takeOff(engine::Sprite& part, engine::Vec2 waitAt);
    void setInPlace(engine::Sprite& part, engine::Vec2 place, float bounceSeconds);
    // The screwdriver at a close-up's four screws (screws.cpp): it takes them
    // out one a pick, in their order, and later puts them back the same way.
    struct ScrewWork {
        int pickOut, pickIn;  // the screwdriver's picks; each turn is the step after
        int opened, shut;     // where the fourth screw out and the fourth back in lead
        int hintPath;         // the screwdriver's drag hint, to the next screw
        int openedHint;       // the tap hint once the fourth is out
        std::array<engine::Vec2, 4> driverOut, driverIn;  // the screwdriver's place at each screw
        void (busView::*whenShut)();                      // what the fourth screw back in does besides
    };
    static const ScrewWork kLidScrews;
    static const ScrewWork kAcFrontScrews;
    void pickScrewdriver(FourScrews& cover, const ScrewWork& work);
    void driveScrews(FourScrews& cover, const ScrewWork& work);
    void screwTurned(FourScrews& cover, const ScrewWork& work, int k, bool out);
    void turnScrew(int k, engine::Sprite& screw, engine::Sprite& loose, engine::Vec2 driverAt, bool out);
    void gearBoxShut();
    void rubbingToolDone(Tool& tool);
    void levelEnd();

    common::DesignFrame frame_;
    engine::Vec2 touch_;
    engine::Vec2 home_;
    int loopIndex_ = 0;
    int clipId_ = 0;
    int glassIndex_ = 0;
    int lightOffIndex_ = 0;
    int oldWireIndex_ = 0;
    int oldWireCount_ = 0;
    int screwIndex_ = 0;
    int busy_ = 0;
    int step_ = PickNozzle;
    int wireSelection_ = 0;
    int oilDropCount_ = 0;

    engine::Sprite* background_ = nullptr;
    engine::Sprite* dustbinBack_ = nullptr;
    engine::Sprite* dustbinFront_ = nullptr;
    // Each close-up's dimmer, behind its parts.
    std::vector<std::pair<engine::Layer*, engine::Sprite*>> dimmers_;
    engine::SkeletonAnimation* pig_ = nullptr;
    engine::Sprite* iconAdFrame_ = nullptr;
    engine::Sprite* dragHand_ = nullptr;
    engine::Sprite* tapHand_ = nullptr;
    engine::Sprite* hitMarker_ = nullptr;
    engine::Sprite* targetMarker_ = nullptr;
    engine::Sprite* delayRunner_ = nullptr;
    Outside outside_;
    Inside inside_;
    LightBoard lightBoard_;
    GearBox gearBox_;
    MusicUnit musicUnit_;
    WireBox wireBox_;
    AirConditioner airConditioner_;
    Net net_;
    Tools tools_;
    Corner corner_;
    Bars bars_;
    Effects effects_;
};
