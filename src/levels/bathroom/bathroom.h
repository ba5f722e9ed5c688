#pragma once
// Level 7, the bathroom: put the seven things on the floor back on their
// shelf, clean the tub in a close-up, clean the basin's drain filter, oil the
// faucet and scrub the basin, then sweep and mop the floor. Five areas, each
// with its own stage counter; an area is closed (stage 50) until the one
// before it hands over.
//
// One chore a file: bathroom.cpp builds the room and dispatches the touches,
// tools.cpp holds what every area shares (touch lock, hints, praise, tool
// return), then shelf.cpp, tub.cpp, tub_tools.cpp, basin.cpp, faucet.cpp and
// floor.cpp play the areas in order.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "common/design_frame.h"
#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace bathroom {
struct HintPoints;

// Where a drag hint shows the work still to do, read each time it starts:
// the places its tool works at (design units), the tool's working tip from
// the finger, and whether the place at an index is still to do. The hint's
// own end rests on one of them; it goes to the others as far from it as
// they are from that one.
struct HintWork {
    std::span<const engine::Vec2> places;
    engine::Vec2 tip;
    std::function<bool(std::size_t)> toDo;
};

}  // namespace bathroom

class bath_room_cleaning : public engine::Layer {
public:
    // Every area's counter: 50 until the area before hands over.
    static constexpr int kClosed = 50;

    enum class ShelfStage : int { Pick = 0, Dragging = 1, Placed = 2 };
    enum class TubStage : int {
        TapTub = 0,
        TapPlug = 1,
        TapGerms = 2,
        PickLiquid = 3,
        PourLiquid = 4,
        LiquidPouring = 5,
        PickBrush = 6,
        Scrub = 7,
        PickTube = 8,
        SealCrack = 9,
        TubeSqueezing = 10,
        PickPlug = 11,
        DragPlug = 12,
        PickShower = 13,
        Shower = 14,
        Full = 15,
    };
    enum class BasinStage : int {
        TapBasin = 0,
        TapFilter = 1,
        PickSponge = 2,
        Sponge = 3,
        PickCotton = 4,
        Cotton = 5,
        FilterDone = 6,
        PickCleaner = 7,
        CleanerOutside = 8,
        FirstClog = 9,
        SecondClog = 10,
        LastClog = 11,
        ClogsOut = 12,
        Done = 100,
    };
    enum class FaucetStage : int {
        TapHeadOff = 0,
        PickOil = 1,
        Oil = 2,
        TapHeadOn = 3,
        PickLiquid = 4,
        PourLiquid = 5,
        LiquidPouring = 6,
        PickBrush = 7,
        Scrub = 8,
        Done = 9,
    };
    enum class FloorStage : int {
        PickSweeper = 0,
        Sweep = 1,
        PickLiquid = 2,
        PourLiquid = 3,
        LiquidPouring = 4,
        PickMop = 5,
        Mop = 6,
        Over = 7,
    };

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<bath_room_cleaning> create();
    bool init();

    // Run only as one-shot timers; the elapsed time is ignored.
    void table_object_scalling(float);
    void callhandpointer(float);
    void touch_manage(float);
    void appreciate_sound(float);
    void random_sound(float);
    void bath_popup_open(float);
    void bath_popup_close(float);
    void basin_popup_open(float);
    void small_dirt_open_popup(float);
    void small_dirt_close_popup(float);
    void pipe_open_popup(float);
    void basin_popup_close(float);
    void end_particle(float);

    // A tool: its thumbnail on the tray and the sprite that follows the finger.
    struct Tool {
        engine::Sprite* thumb = nullptr;
        engine::Sprite* inHand = nullptr;
    };
    struct Shelf {
        engine::Sprite* rack = nullptr;  // the shelf's boards and posts
        std::array<engine::Sprite*, 7> shadows{}, placed{}, floorThings{};
        int picked = 0;       // 1..7, the thing in hand
        int placedCount = 0;  // 8 once the seventh is up, so the hand-over runs once
        engine::Vec2 home;
    };
    struct Tub {
        engine::Sprite* inRoom = nullptr;
        engine::Sprite* inRoomWater = nullptr;
        engine::Sprite* backdrop = nullptr;
        engine::Sprite* bigTub = nullptr;
        std::array<engine::Sprite*, 3> dirt{}, rings{}, liquid{};
        engine::Sprite* firstPlug = nullptr;
        std::array<engine::Sprite*, 4> germs{};
        std::array<engine::Sprite*, 2> cracks{}, strips{};
        engine::Sprite* dirtyWater = nullptr;
        engine::Sprite* secondPlug = nullptr;
        engine::Sprite* cleanWater = nullptr;
        engine::Sprite* showerWater = nullptr;
        engine::ParticleSystem* brushBubbles = nullptr;
        Tool tube, shower;
        int germCount = 0, liquidCount = 0, brushCount = 0, crackCount = 0;
        common::WorkLoop showerLoop;
    };
    struct Basin {
        engine::Sprite* inRoom = nullptr;
        engine::Sprite* backdrop = nullptr;
        engine::Sprite* bigBasin = nullptr;
        std::array<engine::Sprite*, 4> stains{}, rings{}, liquid{};
        engine::Sprite* tap = nullptr;
        engine::Sprite* faucetBody = nullptr;
        engine::Sprite* faucetHead = nullptr;
        engine::Sprite* drainFilter = nullptr;
        int liquidCount = 0, brushCount = 0;
    };
    struct Filter {
        engine::Sprite* dimmer = nullptr;
        engine::Sprite* panel = nullptr;
        engine::Sprite* bigFilter = nullptr;
        std::array<engine::Sprite*, 3> dirts{};
        std::array<engine::Sprite*, 4> holes{}, holeRings{};
        Tool sponge, cotton;
        engine::ParticleSystem* spongeBubbles = nullptr;
        engine::ParticleSystem* cottonSparkles = nullptr;
        int spongeCount = 0, cottonCount = 0;
        common::WorkLoop spongeLoop, cottonLoop;
    };
    struct Pipe {
        engine::Sprite* tapArea = nullptr;
        engine::Sprite* back = nullptr;
        engine::Sprite* front = nullptr;
        std::array<engine::Sprite*, 3> clogs{};
        Tool cleaner;
        int guard = 0;
    };
    struct Faucet {
        Tool oil;
        engine::Sprite* oilDrop = nullptr;
    };
    struct Floor {
        std::array<engine::Sprite*, 2> puddles{}, liquid{}, rings{};
        Tool sweeper, liquidBottle, mop;
        engine::Sprite* drop = nullptr;
        int sweptCount = 0, liquidCount = 0, moppedCount = 0;
    };
    struct Corner {
        engine::Sprite* home = nullptr;
        engine::Sprite* more = nullptr;
        engine::Sprite* next = nullptr;
    };

    // What the level is at and what it built, for the tests and the test player.
    int shelfStage() const { return shelfStage_; }
    int tubStage() const { return tubStage_; }
    int basinStage() const { return basinStage_; }
    int faucetStage() const { return faucetStage_; }
    int floorStage() const { return floorStage_; }
    bool locked() const { return touchLock_ != 0; }
    const Shelf& shelf() const { return shelf_; }
    const Tub& tub() const { return tub_; }
    const Basin& basin() const { return basin_; }
    const Filter& filter() const { return filter_; }
    const Pipe& pipe() const { return pipe_; }
    const Faucet& faucet() const { return faucet_; }
    const Floor& floor() const { return floor_; }
    const Corner& corner() const { return corner_; }
    const Tool& liquid() const { return liquid_; }
    const Tool& brush() const { return brush_; }
    engine::Sprite& tray() const { return *tray_; }
    engine::Sprite& hitMarker() const { return *hitMarker_; }
    engine::Sprite& hand() const { return *hand_; }
    engine::ProgressBar& bar() const { return *bar_; }
    engine::Sprite& barFrame() const { return *barFrame_; }

private:
    engine::Sprite& addSprite(const char* image, engine::Vec2 at, int z = 0, float factor = 1);
    engine::Sprite& addPopupPart(const char* image, engine::Vec2 growsFrom, int z = 0);
    engine::ParticleSystem& addBurst(const char* effect, engine::Vec2 at, float seconds, float factor = 1);
    void buildRoom();
    void buildTub();
    void buildBasin();
    void buildFloorTools();
    void buildCorner();
    // The bar frame's place at x: its height is placed and then lowered by 20.
    engine::Vec2 barPlace(float x) const;

    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void cornerButtons();
    bool tapped(const engine::Node& node) const { return node.boundingBox().containsPoint(touch_); }

    // What every area shares.
    void hideHint();
    void dragHint(const bathroom::HintPoints& hint, float after, bathroom::HintWork work = {});
    void tapHint(engine::Vec2 first, engine::Vec2 second, float after);
    void lockFor(float seconds);
    void slideTray(engine::Vec2 to, float seconds, float after, const char* cue);
    void slide(engine::Node& node, engine::Vec2 to, float seconds, float after);
    void placeMarker(engine::Vec2 offset, float factor);
    void placeMarker(engine::Vec2 offset);
    void bringBar(float after);
    void parkBar(float after);
    void pickTool(const Tool& tool);
    void sendBack(engine::Sprite& held, engine::Vec2 to, engine::Sprite* thumb);
    // The cleaning liquid and the brush, shared by the tub and the basin, let
    // go over one of them before their work there is done.
    void sendLiquidBack(std::span<engine::Sprite* const> rings);
    void sendBrushBack();
    void aimHint(const bathroom::HintPoints& hint, bathroom::HintWork work);
    void rearm(const bathroom::HintPoints& hint, bool when, bathroom::HintWork work = {});
    // Where the hand goes to show the work still to do (design units).
    std::vector<engine::Vec2> hintStops() const;
    // The work at `places`, one mark sprite a place, still to do where
    // `toDo` holds for its mark.
    bathroom::HintWork workAt(std::span<const engine::Vec2> places, engine::Vec2 tip,
                              std::span<engine::Sprite* const> marks,
                              bool (*toDo)(const engine::Sprite&)) const;
    // Each tool's work still to do, as its hint shows it.
    bathroom::HintWork tubLiquidWork() const;
    bathroom::HintWork tubBrushWork() const;
    bathroom::HintWork tubeWork() const;
    bathroom::HintWork spongeWork() const;
    bathroom::HintWork cottonWork() const;
    bathroom::HintWork basinLiquidWork() const;
    bathroom::HintWork basinBrushWork() const;
    bathroom::HintWork sweeperWork() const;
    bathroom::HintWork floorLiquidWork() const;
    bathroom::HintWork mopWork() const;
    // The shelf's hint, from a thing still on the floor to its place.
    bathroom::HintPoints shelfHint() const;
    void stageAfter(float seconds, int& stage, int value);
    void drip(engine::Sprite& bottle, engine::Sprite& drop, engine::Vec2 dropHome, unsigned drops);
    void pourSpot(engine::Sprite& spot, engine::Sprite& ring, engine::Vec2 pourPoint,
                  engine::Vec2 returnPoint, int& count, int& stage, int waitValue, int pickValue);
    bool scrubSpot(engine::Sprite& spot, engine::Sprite& dirt, engine::Vec2 burstAt, std::uint8_t cleanBelow,
                   double barStep, int& count);
    void bringBrush(float liquidExitY);

    void beganShelf();
    void movedShelf();
    void endedShelf();
    void beganTub();
    void beganTubTools();
    void movedTubTools();
    void endedTub();
    void beganBasin();
    void movedBasin();
    void endedBasin();
    void beganFaucet();
    void movedFaucet();
    void endedFaucet();
    void beganFloor();
    void movedFloor();
    void endedFloor();

    common::DesignFrame frame_;
    engine::Vec2 touch_;
    int touchLock_ = 0;
    int shelfStage_ = 0;
    int tubStage_ = kClosed;
    int basinStage_ = kClosed;
    int faucetStage_ = kClosed;
    int floorStage_ = kClosed;
    engine::Vec2 hintStart_;
    engine::Vec2 hintEnd_;
    float hintScrub_ = 0;
    bathroom::HintWork hintWork_;
    common::WorkLoop brushLoop_;

    engine::Sprite* tray_ = nullptr;
    engine::Sprite* hitMarker_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    engine::Sprite* barFrame_ = nullptr;
    engine::ProgressBar* bar_ = nullptr;
    engine::Sprite* iconAdFrame_ = nullptr;
    Tool liquid_, brush_;
    Shelf shelf_;
    Tub tub_;
    Basin basin_;
    Filter filter_;
    Pipe pipe_;
    Faucet faucet_;
    Floor floor_;
    Corner corner_;
};
