// The bus's script, number by number: how many effective moves, drops, taps
// or ticks each step takes from its start to its end and what it leaves, how
// long each wait lasts, that the steps come in their order, and the cues at
// each step's key moments. Every expected figure is worked out by hand from
// the level's rules and written down; none is read from the level.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bus_player.h"
#include "engine/audio_device.h"
#include "shell/game_state.h"
#include "support/bus_script.h"
#include "support/cue_log.h"
#include "support/touch_player.h"

using engine::Sprite;
using engine::Vec2;

namespace bus_test {
namespace {

using B = busView;
using SpriteOf = const Sprite* (*)(const B&, int);
constexpr double kFrame = 1.0 / 60;

class BusScriptTest : public BusTest {
protected:
    // Plays on until the level is at `target` (busy or not).
    void playUntil(int target) {
        const double end = scenes().time() + 600;
        while (scenes().time() < end && level() && level()->step() != target) {
            if (level()->busy() || !playStep(false)) scenes().stepFrame();
        }
        ASSERT_TRUE(level() && level()->step() == target) << "stuck at " << (level() ? level()->step() : -1);
    }
    // Waits until the level takes touches and `thing` has come to rest.
    void settle(const Sprite& thing) {
        for (int f = 0; f < 60 * 20 && (level()->busy() || thing.numberOfRunningActions() > 0); ++f)
            scenes().stepFrame();
        ASSERT_FALSE(level()->busy());
    }
    static double now() { return scenes().time(); }
};

// A table row: one step of the script that counts, rubs, fills or waits.
enum class Kind {
    Rubs,    // a tool is taken once and rubbed over its target until the step ends
    Drops,   // for each target a thing is taken and dropped on it; the script waits after each
    Taps,    // each target is tapped in turn
    Visits,  // a tool is taken once and carried onto each target in turn
};
struct Fade {
    SpriteOf sprite = nullptr;
    int start = 0;   // its opacity when the step starts
    int step = 0;    // its change a move
    int finish = 0;  // its opacity once the step is done
};
struct Row {
    const char* what = "";
    Kind kind = Kind::Rubs;
    int pick = 0;    // the step at which the first thing is taken or tapped
    int stride = 0;  // how far the pick moves on from one target to the next
    int next = 0;    // the step once the last target is done
    SpriteOf taken = nullptr;
    SpriteOf target = nullptr;
    int targets = 1;
    Vec2 finger{};  // from the target's centre to the finger that puts the working tip on it
    // Drops and taps: the step waited at after each, the seconds until the
    // level takes touches again at the next pick, and after the last (-1:
    // never again).
    int wait = 0;
    double back = 0, lastBack = 0;
    // Rubs: the effective moves the step takes, the percent each adds to the
    // work bar, and what fades.
    int moves = 0;
    double barStep = 0;
    std::array<Fade, 2> fades{};
    // Rubs: the tool's clip, started again only once its hold is over, and
    // how many times it starts over the step's moves, one move a frame.
    const char* clip = "";
    int clips = 0;
    // Visits: what shows once `done` targets are visited.
    bool (*shows)(const B&, int done) = nullptr;
};

const Sprite* netDust(const B& l, int) { return l.net().dust; }
const Sprite* netWaterDirt(const B& l, int) { return l.net().waterDirt; }
const Sprite* netWaterDrops(const B& l, int) { return l.net().waterDrops; }
const Sprite* screwdriver(const B& l, int) { return l.tools().screwdriver.thumb; }

const std::array kRows{
    // working: two drops, the oil taken for each; the spout is 42 left of
    // and 45 below the finger. After the first the oil goes home in 0.5 s
    // and the pick is open again at 3; after the second the step is 5 and
    // the wrench comes on the tray at 2.5 s, there after its 1 s slide.
    Row{.what = "oil drops",
        .kind = Kind::Drops,
        .pick = B::PickOil,
        .next = B::PickWrench,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().oil.thumb; },
        .target = [](const B& l, int i) -> const Sprite* { return l.outside().oilDrops[i]; },
        .targets = 2,
        .finger = {42, 45},
        .wait = B::PickWrench,
        .back = 0.5,
        .lastBack = 3.5},
    // working: the wrench on the nut moves to 7 at once; the tap on the old wheel opens at 4 s.
    Row{.what = "wrench loosens the nut",
        .kind = Kind::Drops,
        .pick = B::PickWrench,
        .next = B::TapOldWheel,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().wrench.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.outside().wheelNut; },
        .wait = B::TapOldWheel,
        .lastBack = 4},
    // working: the new wheel can be taken 2.5 s after the tap.
    Row{.what = "old wheel off",
        .kind = Kind::Taps,
        .pick = B::TapOldWheel,
        .stride = 1,
        .next = B::PickNewWheel,
        .target = [](const B& l, int) -> const Sprite* { return l.outside().oldWheel; },
        .lastBack = 2.5},
    // working: the wheel on its place moves to 10; the nut comes at 2 s, there after its 1 s slide.
    Row{.what = "new wheel on",
        .kind = Kind::Drops,
        .pick = B::PickNewWheel,
        .next = B::PickNut,
        .taken = [](const B& l, int) -> const Sprite* { return l.outside().newWheel; },
        .target = [](const B& l, int) -> const Sprite* { return &l.targetMarker(); },
        .wait = B::PickNut,
        .lastBack = 3},
    // working: the nut on moves to 12; the wrench comes at 2.5 s (3.5 s with its slide).
    Row{.what = "nut on",
        .kind = Kind::Drops,
        .pick = B::PickNut,
        .next = B::PickWrenchAgain,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().nut.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return &l.targetMarker(); },
        .wait = B::PickWrenchAgain,
        .lastBack = 3.5},
    // working: moves to 14 at once; the tap on the bus opens at 4 s.
    Row{.what = "wrench tightens the nut",
        .kind = Kind::Drops,
        .pick = B::PickWrenchAgain,
        .next = B::TapBusDoor,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().wrench.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.tools().nut.inHand; },
        .wait = B::TapBusDoor,
        .lastBack = 4},
    // working: 15 is skipped; the picker comes at 1.5 s (2.5 s with its slide).
    Row{.what = "into the bus",
        .kind = Kind::Taps,
        .pick = B::TapBusDoor,
        .stride = 1,
        .next = B::PickPicker,
        .target = [](const B& l, int) -> const Sprite* { return &l.targetMarker(); },
        .lastBack = 2.5},
    // working: moves to 18 at once; the horn's tap opens at 2.5 s.
    Row{.what = "picker on the horn",
        .kind = Kind::Drops,
        .pick = B::PickPicker,
        .next = B::TapHorn,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().picker.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().horn; },
        .wait = B::TapHorn,
        .lastBack = 2.5},
    // working: the screwdriver comes at 1 s (2 s with its slide).
    Row{.what = "horn off",
        .kind = Kind::Taps,
        .pick = B::TapHorn,
        .stride = 1,
        .next = B::PickScrewdriver,
        .target = [](const B& l, int) -> const Sprite* { return l.inside().horn; },
        .lastBack = 2},
    // working: moves to 21 at once; the steering wheel's tap opens at 3.5 s.
    Row{.what = "steering screw out",
        .kind = Kind::Drops,
        .pick = B::PickScrewdriver,
        .next = B::TapSteeringWheel,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().screwdriver.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().steeringScrew; },
        .wait = B::TapSteeringWheel,
        .lastBack = 3.5},
    // working: the new wheel comes at 2 s (3 s with its slide).
    Row{.what = "old steering wheel off",
        .kind = Kind::Taps,
        .pick = B::TapSteeringWheel,
        .stride = 1,
        .next = B::PickSteeringWheel,
        .target = [](const B& l, int) -> const Sprite* { return l.inside().steeringBase; },
        .lastBack = 3},
    // working: moves straight to 26 (24 and 25 are skipped); the screwdriver comes at 2.5 s (3.5 s).
    Row{.what = "new steering wheel on",
        .kind = Kind::Drops,
        .pick = B::PickSteeringWheel,
        .next = B::PickScrewdriverAgain,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().steeringWheel.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().steeringBase; },
        .wait = B::PickScrewdriverAgain,
        .lastBack = 3.5},
    // working: moves to 28 at once; the horn comes at 4.5 s (5.5 s).
    Row{.what = "steering screw in",
        .kind = Kind::Drops,
        .pick = B::PickScrewdriverAgain,
        .next = B::PickHorn,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().screwdriver.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().looseSteeringScrew; },
        .wait = B::PickHorn,
        .lastBack = 5.5},
    // working: moves to 30 at once; the glue comes at 2 s (3 s).
    Row{.what = "horn back on",
        .kind = Kind::Drops,
        .pick = B::PickHorn,
        .next = B::PickGlue,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().horn.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().horn; },
        .wait = B::PickGlue,
        .lastBack = 3},
    // working: the glue's tip is 110 right of and 101 below the finger; the
    // bar gains 1 a move while at 95 or less, so the 96th move takes it past
    // 95 and ends the step; the glue rises 2 a move from 0, 190 after 95
    // moves, and is set to 255.
    Row{.what = "glue",
        .pick = B::PickGlue,
        .next = B::PickCover,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().glue.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().steeringGlue; },
        .finger = {-110, 101},
        .moves = 96,
        .barStep = 1,
        .fades = {Fade{[](const B& l, int) -> const Sprite* { return l.inside().steeringGlue; }, 0, 2, 255}},
        // working: 96 moves last 1.6 s, within the clip's 3.24 s hold: once.
        .clip = "rubbing_cream.mp3",
        .clips = 1},
    // working: moves to 34 at once; the first glass piece can be taken at 2.5 s, once the dustbin is in.
    Row{.what = "steering cover on",
        .kind = Kind::Drops,
        .pick = B::PickCover,
        .next = B::PickGlassPiece,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().cover.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().steeringCover; },
        .wait = B::PickGlassPiece,
        .lastBack = 2.5},
    // working: two glass pieces, each carried to the bin; the first hands the
    // turn back 0.5 s after it touched the bin; after the second the step is
    // 36 and the light board's tap opens at 2 s.
    Row{.what = "broken glass",
        .kind = Kind::Drops,
        .pick = B::PickGlassPiece,
        .next = B::TapLightBoard,
        .taken = [](const B& l, int i) -> const Sprite* { return l.inside().crackedGlass[i]; },
        .targets = 2,
        .wait = B::TapLightBoard,
        .back = 0.5,
        .lastBack = 2},
    // working: the towel comes at 1 s (2 s with its slide).
    Row{.what = "into the light board",
        .kind = Kind::Taps,
        .pick = B::TapLightBoard,
        .stride = 1,
        .next = B::PickTowel,
        .target = [](const B& l, int) -> const Sprite* { return &l.targetMarker(); },
        .lastBack = 2},
    // working: the towel rubs with its own box, 0.5 percent a move while the
    // bar is at 95 or less: 190 moves reach 95 and the 191st ends the step;
    // the dust loses 1 a move, 255 - 190 = 65 before it is cleared to 0.
    Row{.what = "towel",
        .pick = B::PickTowel,
        .next = B::TapYellowWire1,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().towel.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.lightBoard().chipDust; },
        .moves = 191,
        .barStep = 0.5,
        .fades = {Fade{[](const B& l, int) -> const Sprite* { return l.lightBoard().chipDust; }, 255, -1, 0}},
        // working: 191 moves last 3.18 s; a 0.65 s hold (39 moves) starts the
        // clip about every 40th move: 5 times.
        .clip = "towel.mp3",
        .clips = 5},
    // working: six taps, two on each wire's frame, yellow, pink, red; after
    // each of the first five the next tap is open 0.5 s later; the sixth
    // moves to 45 and the welder's arrival (1.5 s, then a 1 s slide) opens
    // it at 2.5 s.
    Row{.what = "wires on the light board",
        .kind = Kind::Taps,
        .pick = B::TapYellowWire1,
        .stride = 1,
        .next = B::PickWelder,
        .target = [](const B& l, int i) -> const Sprite* {
            const auto& b = l.lightBoard();
            const std::array<const Sprite*, 6> frames{b.yellowWire[0], b.yellowWire[1], b.pinkWire[0],
                                                      b.pinkWire[1],   b.redWire[0],    b.redWire[1]};
            return frames[size_t(i)];
        },
        .targets = 6,
        .back = 0.5,
        .lastBack = 2.5},
    // working: the welder's tip is 150 left of and 108 above the finger;
    // each weld lights the next lamp from the top, whichever spot it is, so
    // welding spot 3 first lights lamp 1; the third weld ends the step and
    // the glass's arrival (2.5 s, then a 1 s slide) opens 47 at 3.5 s.
    Row{.what = "welds",
        .kind = Kind::Visits,
        .pick = B::PickWelder,
        .next = B::PickNewGlass,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().welder.thumb; },
        .target = [](const B& l, int i) -> const Sprite* { return l.lightBoard().weldSpots[size_t(2 - i)]; },
        .targets = 3,
        .finger = {150, -108},
        .lastBack = 3.5,
        .shows =
            [](const B& l, int done) {
                for (int lamp = 0; lamp < 3; ++lamp)
                    if (l.lightBoard().unlitLamps[size_t(lamp)]->isVisible() != (lamp >= done)) return false;
                return true;
            }},
    // working: moves to 49 at once; the black wire's tap opens at 1 s.
    Row{.what = "new glass on the navigation box",
        .kind = Kind::Drops,
        .pick = B::PickNewGlass,
        .next = B::TapBlackWire,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().glass.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.inside().gpsBox; },
        .wait = B::TapBlackWire,
        .lastBack = 1},
    // working: the broken gear's tap opens at 0.5 s.
    Row{.what = "black wire plugged in",
        .kind = Kind::Taps,
        .pick = B::TapBlackWire,
        .stride = 1,
        .next = B::TapBrokenGear,
        .target = [](const B& l, int) -> const Sprite* { return l.inside().blackWire; },
        .lastBack = 0.5},
    // working: the screwdriver comes at 1 s (2 s with its slide).
    Row{.what = "into the gear box",
        .kind = Kind::Taps,
        .pick = B::TapBrokenGear,
        .stride = 1,
        .next = B::PickScrewdriverForLid,
        .target = [](const B& l, int) -> const Sprite* { return l.inside().brokenGear; },
        .lastBack = 2},
    // working: four screws out, top left, bottom left, bottom right, top
    // right, the screwdriver taken for each; after each of the first three
    // the pick is open again 2.5 s later; after the fourth the lid's tap
    // opens at 3 s.
    Row{.what = "gear box screws out",
        .kind = Kind::Drops,
        .pick = B::PickScrewdriverForLid,
        .next = B::TapLid,
        .taken = screwdriver,
        .target = [](const B& l, int i) -> const Sprite* { return l.gearBox().screws[i]; },
        .targets = 4,
        .wait = B::TapLid,
        .back = 2.5,
        .lastBack = 3},
    // working: the first piece can be taken at 1.5 s, once the dustbin is in.
    Row{.what = "gear box lid open",
        .kind = Kind::Taps,
        .pick = B::TapLid,
        .stride = 1,
        .next = B::PickOldWire,
        .target = [](const B& l, int) -> const Sprite* { return l.gearBox().lid; },
        .lastBack = 1.5},
    // working: six old pieces into the bin; after each of the first five the
    // next pick is open 0.5 s later; the sixth moves to 57 at 0.5 s and the
    // yellow wire's arrival (2 s after that, then a 1 s slide) opens it at 3.5 s.
    Row{.what = "old wire pieces",
        .kind = Kind::Drops,
        .pick = B::PickOldWire,
        .next = B::PickYellowWire,
        .taken = [](const B& l, int i) -> const Sprite* { return l.gearBox().oldPieces[i]; },
        .targets = 6,
        .wait = B::OldWireFalling,
        .back = 0.5,
        .lastBack = 3.5},
    // working: each new wire dragged onto its place moves the script on at
    // once; the next wire comes on the tray 2 s later (a 1 s slide), and
    // after the red one the open lid's tap opens at 1.5 s.
    Row{.what = "yellow wire",
        .kind = Kind::Drops,
        .pick = B::PickYellowWire,
        .next = B::PickGreenWire,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().yellowWire; },
        .target = [](const B& l, int) -> const Sprite* { return l.gearBox().fixedWires[2]; },
        .wait = B::PickGreenWire,
        .lastBack = 3},
    Row{.what = "green wire",
        .kind = Kind::Drops,
        .pick = B::PickGreenWire,
        .next = B::PickRedWire,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().greenWire; },
        .target = [](const B& l, int) -> const Sprite* { return l.gearBox().fixedWires[0]; },
        .wait = B::PickRedWire,
        .lastBack = 3},
    Row{.what = "red wire",
        .kind = Kind::Drops,
        .pick = B::PickRedWire,
        .next = B::TapOpenLid,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().redWire; },
        .target = [](const B& l, int) -> const Sprite* { return l.gearBox().fixedWires[1]; },
        .wait = B::TapOpenLid,
        .lastBack = 1.5},
    // working: the screws fly back by 2.5 s and the screwdriver comes at 3 s (4 s).
    Row{.what = "gear box lid shut",
        .kind = Kind::Taps,
        .pick = B::TapOpenLid,
        .stride = 1,
        .next = B::PickScrewdriverForLidAgain,
        .target = [](const B& l, int) -> const Sprite* { return l.gearBox().openLid; },
        .lastBack = 4},
    // working: the four screws back in, in the same order; after each of
    // the first three the pick is open 2.5 s later; the fourth ends the gear
    // box, and the music unit's tap opens at 4 s.
    Row{.what = "gear box screws in",
        .kind = Kind::Drops,
        .pick = B::PickScrewdriverForLidAgain,
        .next = B::TapMusicUnit,
        .taken = screwdriver,
        .target = [](const B& l, int i) -> const Sprite* { return l.gearBox().looseScrews[i]; },
        .targets = 4,
        .wait = B::TapMusicUnit,
        .back = 2.5,
        .lastBack = 4},
    // working: the cover part's tap opens at 0.5 s.
    Row{.what = "into the music unit",
        .kind = Kind::Taps,
        .pick = B::TapMusicUnit,
        .stride = 1,
        .next = B::TapCoverPart,
        .target = [](const B& l, int) -> const Sprite* { return l.inside().smallMusicUnit; },
        .lastBack = 0.5},
    // working: the old shale can be taken at 1.5 s, once the dustbin is in.
    Row{.what = "cover part aside",
        .kind = Kind::Taps,
        .pick = B::TapCoverPart,
        .stride = 1,
        .next = B::PickOldShale,
        .target = [](const B& l, int) -> const Sprite* { return l.musicUnit().coverPart; },
        .lastBack = 1.5},
    // working: moves to 70 at once; the new shale comes at 2.5 s (3.5 s).
    Row{.what = "old shale binned",
        .kind = Kind::Drops,
        .pick = B::PickOldShale,
        .next = B::PickShale,
        .taken = [](const B& l, int) -> const Sprite* { return l.musicUnit().oldShale; },
        .wait = B::PickShale,
        .lastBack = 3.5},
    // working: moves to 72 at once; the cover part's tap opens at 1.5 s.
    Row{.what = "new shale in",
        .kind = Kind::Drops,
        .pick = B::PickShale,
        .next = B::TapCoverPartBack,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().shale.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.musicUnit().newShale; },
        .wait = B::TapCoverPartBack,
        .lastBack = 1.5},
    // working: the knob's tap opens at 1 s.
    Row{.what = "cover part back",
        .kind = Kind::Taps,
        .pick = B::TapCoverPartBack,
        .stride = 1,
        .next = B::TapKnob,
        .target = [](const B& l, int) -> const Sprite* { return l.musicUnit().coverPart; },
        .lastBack = 1},
    // working: the knob's tap leaves the busy flag clear: the first wire can be taken at once.
    Row{.what = "knob off",
        .kind = Kind::Taps,
        .pick = B::TapKnob,
        .stride = 1,
        .next = B::PickFirstWireEnd,
        .target = [](const B& l, int) -> const Sprite* { return l.musicUnit().knob; },
        .lastBack = 0},
    // working: six wire ends, end n taken at 73 + n and joined on its own
    // socket; the script waits at 100, and 0.5 s later the next end's pick
    // is open; the sixth moves to 80 at 1 s and the knob's arrival (2.5 s,
    // then a 1 s slide) opens it at 3.5 s.
    Row{.what = "wire puzzle",
        .kind = Kind::Drops,
        .pick = B::PickFirstWireEnd,
        .stride = 1,
        .next = B::PickKnob,
        .taken = [](const B& l, int i) -> const Sprite* { return l.wireBox().looseWires[i]; },
        .target = [](const B& l, int i) -> const Sprite* { return l.wireBox().sockets[i]; },
        .targets = 6,
        .wait = B::WireJoined,
        .back = 0.5,
        .lastBack = 3.5},
    // working: moves to 82 at once; the air conditioner's tap opens at 2.5 s.
    Row{.what = "new knob on",
        .kind = Kind::Drops,
        .pick = B::PickKnob,
        .next = B::TapSmallAirConditioner,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().knob.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.musicUnit().knob; },
        .wait = B::TapSmallAirConditioner,
        .lastBack = 2.5},
    // working: the tissue comes at 1.5 s (2.5 s with its slide).
    Row{.what = "into the air conditioner",
        .kind = Kind::Taps,
        .pick = B::TapSmallAirConditioner,
        .stride = 1,
        .next = B::PickTissue,
        .target = [](const B& l, int) -> const Sprite* { return l.inside().smallAc; },
        .lastBack = 2.5},
    // working: the tissue as the towel: 191 moves of 0.5 percent, the dirt
    // 255 - 190 = 65 before it is cleared to 0.
    Row{.what = "tissue",
        .pick = B::PickTissue,
        .next = B::PickScrewdriverForAc,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().tissue.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.airConditioner().dirt; },
        .moves = 191,
        .barStep = 0.5,
        .fades = {Fade{[](const B& l, int) -> const Sprite* { return l.airConditioner().dirt; }, 255, -1, 0}},
        // working: as the towel's, 5 clips.
        .clip = "towel.mp3",
        .clips = 5},
    // working: four screws out of the air conditioner as in the gear box:
    // the pick open again 2.5 s after each of the first three; after the
    // fourth the front's tap opens at 3 s.
    Row{.what = "air conditioner screws out",
        .kind = Kind::Drops,
        .pick = B::PickScrewdriverForAc,
        .next = B::TapAcFront,
        .taken = screwdriver,
        .target = [](const B& l, int i) -> const Sprite* { return l.airConditioner().screws[i]; },
        .targets = 4,
        .wait = B::TapAcFront,
        .back = 2.5,
        .lastBack = 3},
    // working: the cover's tap opens at 1 s.
    Row{.what = "air conditioner front off",
        .kind = Kind::Taps,
        .pick = B::TapAcFront,
        .stride = 1,
        .next = B::TapAcCover,
        .target = [](const B& l, int) -> const Sprite* { return l.airConditioner().front; },
        .lastBack = 1},
    // working: the net shows and the blower comes at 0.5 s (1.5 s).
    Row{.what = "air conditioner cover off",
        .kind = Kind::Taps,
        .pick = B::TapAcCover,
        .stride = 1,
        .next = B::PickBlower,
        .target = [](const B& l, int) -> const Sprite* { return l.airConditioner().cover; },
        .lastBack = 1.5},
    // working: the blower's tip is 109 left of and 173 above the finger; 191
    // moves of 0.5 percent; the dust loses 1 a move (65 left) and the water
    // dirt gains 1 (190), then 0 and 255.
    Row{.what = "blower",
        .pick = B::PickBlower,
        .next = B::PickWaterTool,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().blower.thumb; },
        .target = netDust,
        .finger = {109, -173},
        .moves = 191,
        .barStep = 0.5,
        .fades = {Fade{netDust, 255, -1, 0}, Fade{netWaterDirt, 0, 1, 255}},
        // working: 3.18 s within a 4.91 s hold: once.
        .clip = "airBlowerWorks 2.mp3",
        .clips = 1},
    // working: the water tool's tip is 174 left of and 126 above the finger;
    // 191 moves; the water dirt, full again, loses 1 a move and the drops
    // gain 1, then 0 and 255.
    Row{.what = "water tool",
        .pick = B::PickWaterTool,
        .next = B::PickDryer,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().waterTool.thumb; },
        .target = netWaterDirt,
        .finger = {174, -126},
        .moves = 191,
        .barStep = 0.5,
        .fades = {Fade{netWaterDirt, 255, -1, 0}, Fade{netWaterDrops, 0, 1, 255}},
        // working: a 0.84 s hold is 50.4 moves, so the clip starts at about
        // moves 1, 52, 103 and 154: 4 times.
        .clip = "cleaningSpray.mp3",
        .clips = 4},
    // working: the dryer's tip is 236 left of and 79 above the finger; 191
    // moves; the drops lose 1 a move, then 0.
    Row{.what = "dryer",
        .pick = B::PickDryer,
        .next = B::PickNet,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().dryer.thumb; },
        .target = [](const B& l, int) -> const Sprite* { return l.net().bigNet; },
        .finger = {236, -79},
        .moves = 191,
        .barStep = 0.5,
        .fades = {Fade{netWaterDrops, 255, -1, 0}},
        // working: 3.18 s within a 5.46 s hold: once.
        .clip = "dryer 2.mp3",
        .clips = 1},
    // working: moves to 97 at once; the screws come back from 2.5 s to 4 s and the screwdriver at 4.5 s (5.5
    // s).
    Row{.what = "net back in",
        .kind = Kind::Drops,
        .pick = B::PickNet,
        .next = B::PickScrewdriverForAcAgain,
        .taken = [](const B& l, int) -> const Sprite* { return l.tools().net; },
        .target = [](const B& l, int) -> const Sprite* { return l.airConditioner().inside; },
        .wait = B::PickScrewdriverForAcAgain,
        .lastBack = 5.5},
    // working: the four screws back in; after each of the first three the
    // pick is open 2.5 s later; the fourth is the level's last step, and the
    // level takes no touch for a step again.
    Row{.what = "air conditioner screws in",
        .kind = Kind::Drops,
        .pick = B::PickScrewdriverForAcAgain,
        .next = B::Finished,
        .taken = screwdriver,
        .target = [](const B& l, int i) -> const Sprite* { return l.airConditioner().looseScrews[i]; },
        .targets = 4,
        .wait = B::Finished,
        .back = 2.5,
        .lastBack = -1},
};

TEST_F(BusScriptTest, EachStepTakesItsCountAndLeavesWhatItShould) {
    openLevel();
    // working: the refuel adds 4 a tick of 0.1 s while the bar is at 95 or
    // less: 4, 8, ..., 92 over 23 ticks, and the 24th reads 96 and ends it,
    // the bar set to 100 in that tick; the pour starts 0.5 s after the nozzle
    // reaches the flap, so step 3 comes at 0.5 + 2.4 = 2.9 s.
    const Sprite& nozzle = *level()->tools().nozzle.thumb;
    settle(nozzle);
    down(pickPoint(nozzle));
    moveTo({768, 233});
    ASSERT_EQ(level()->step(), B::Refuelling);
    const double reached = now();
    std::vector<float> fuel;
    while (level()->step() == B::Refuelling && now() < reached + 10) {
        const float percent = level()->bars().fuel->percentage();
        if (fuel.empty() || fuel.back() != percent) fuel.push_back(percent);
        step(kFrame);
    }
    EXPECT_NEAR(now() - reached, 2.9, 2 * kFrame);
    std::vector<float> ticks{0};
    for (int n = 1; n <= 23; ++n) ticks.push_back(float(4 * n));
    EXPECT_EQ(fuel, ticks);
    EXPECT_EQ(level()->bars().fuel->percentage(), 100);
    up();

    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        playUntil(row.pick);
        if (row.kind == Kind::Rubs) {
            const Sprite& thumb = *row.taken(*level(), 0);
            settle(thumb);
            down(pickPoint(thumb));
            ASSERT_EQ(level()->step(), row.pick + 1);
            const int clipsBefore = env_->audio().started(row.clip);
            const Vec2 at = place(*row.target(*level(), 0)) + row.finger;
            for (int m = 1; m < row.moves; ++m) moveTo(at + Vec2{float(m % 2) * 4, 0});
            // One move short: not done, the bar and what fades one move short.
            EXPECT_EQ(level()->step(), row.pick + 1);
            EXPECT_FLOAT_EQ(level()->bars().work->percentage(), float((row.moves - 1) * row.barStep));
            for (const Fade& f : row.fades) {
                if (!f.sprite) continue;
                EXPECT_EQ(f.sprite(*level(), 0)->opacity(), f.start + f.step * (row.moves - 1));
            }
            moveTo(at);
            EXPECT_EQ(level()->step(), row.next);
            EXPECT_EQ(env_->audio().started(row.clip) - clipsBefore, row.clips);
            EXPECT_EQ(level()->bars().work->percentage(), 100);
            for (const Fade& f : row.fades) {
                if (!f.sprite) continue;
                EXPECT_EQ(f.sprite(*level(), 0)->opacity(), f.finish);
            }
            up();
            continue;
        }
        if (row.kind == Kind::Visits) {
            const Sprite& thumb = *row.taken(*level(), 0);
            settle(thumb);
            down(pickPoint(thumb));
            ASSERT_EQ(level()->step(), row.pick + 1);
            for (int i = 0; i < row.targets; ++i) {
                SCOPED_TRACE(i);
                moveTo(place(*row.target(*level(), i)) + row.finger);
                EXPECT_EQ(row.target(*level(), i)->opacity(), 254);
                EXPECT_TRUE(row.shows(*level(), i + 1));
                EXPECT_EQ(level()->step(), i + 1 < row.targets ? row.pick + 1 : row.next);
            }
            const double done = now() - kFrame;
            up();
            while (level()->busy() && now() < done + 10) step(kFrame);
            EXPECT_NEAR(now() - done, row.lastBack, 2 * kFrame);
            continue;
        }
        for (int i = 0; i < row.targets; ++i) {
            SCOPED_TRACE(i);
            const bool last = i + 1 == row.targets;
            const int pick = row.pick + i * row.stride;
            ASSERT_EQ(level()->step(), pick);
            if (row.kind == Kind::Taps) {
                settle(*row.target(*level(), i));
                tap(pickPoint(*row.target(*level(), i)));
            } else {
                const Sprite& taken = *row.taken(*level(), i);
                settle(taken);
                down(pickPoint(taken));
                ASSERT_EQ(level()->step(), pick + 1);
                // A piece to bin goes to the dustbin at (130, 100).
                const Vec2 to = row.target ? place(*row.target(*level(), i)) + row.finger : Vec2{130, 110};
                moveTo(to);
                EXPECT_EQ(level()->step(), row.wait);
                up();
            }
            const double done = now() - kFrame;
            const double back = last ? row.lastBack : row.back;
            const int then = last ? row.next : pick + row.stride;
            double readyAt = level()->busy() ? -1 : now() - done;
            while (now() < done + std::max(back, 2.0) + 0.5) {
                step(kFrame);
                if (readyAt < 0 && !level()->busy()) readyAt = now() - done;
            }
            EXPECT_NEAR(readyAt, back, 2 * kFrame);
            EXPECT_EQ(level()->step(), then);
        }
    }
}

// The clips a rubbing tool or the welder starts again while it works, at
// most once a hold (counted in the table above); in the cues they count once.
const std::array<std::string, 6> kHeldClips{"rubbing_cream.mp3",    "towel.mp3",         "welding 4.mp3",
                                            "airBlowerWorks 2.mp3", "cleaningSpray.mp3", "dryer 2.mp3"};

// The cues that are the same in every play: the praise voices are drawn at
// random and the background music comes and goes with the banner fit, so
// those are left out; the end of a loop is written "stop " and its name, and
// a clip started again while a tool is held counts once.
std::vector<std::string> cues(engine::RecordingAudioDevice& audio) {
    static const std::vector<std::string> random{"you_have_got_skills.mp3",
                                                 "excellent.mp3",
                                                 "beautiful.mp3",
                                                 "wonderful.mp3",
                                                 "great.mp3",
                                                 "fantastic.mp3",
                                                 "welldone.mp3",
                                                 "amazing.mp3",
                                                 "you_are_very_telented.mp3",
                                                 "awesome.mp3",
                                                 "perfect.mp3",
                                                 "bg_new_one.mp3"};
    return testplay::steadyCues(audio, random, {kHeldClips.begin(), kHeldClips.end()});
}

// The script's steps in their order, each once in its turn, and the cues
// heard at each, by the step the script is at when they sound.
TEST_F(BusScriptTest, TheStepsComeInTheirOrderWithTheirCues) {
    openLevel(0, 1024, 768);
    env_->audio().clear();
    testplay::BusScript script({});
    testplay::TouchPlayer player(*level(), {.bannerPixels = 0, .checkPaint = false});
    std::vector<int> steps{level()->step()};
    std::vector<std::vector<std::string>> heard;
    int heardAt = -2;
    size_t seen = 0;
    for (int frames = 0; frames < 60 * 900 && !script.finished(); ++frames) {
        script.act(player);
        const int now = level() ? level()->step() : -1;
        if (now >= 0 && now != steps.back()) steps.push_back(now);
        const std::vector<std::string> all = cues(env_->audio());
        for (; seen < all.size(); ++seen) {
            if (now != heardAt) heard.emplace_back();
            heardAt = now;
            heard.back().push_back(all[seen]);
        }
    }
    ASSERT_TRUE(script.finished());

    // working: outside, 0 to 14 in turn, the oil picked twice (3 to 5, back
    // to 3 by the oil's return after the first drop); 15 is skipped; inside,
    // 16 to 23, then 26 (24 and 25 are skipped) to 36, and the second glass
    // piece from 34 again; the light board and gear box 37 to 53, with the
    // screwdriver taken four times (51 to 53); six old pieces (54 to 56
    // each); 57 to 66, with four screws in (64 to 66); the music unit 67 to
    // 75; each wire end joined waits at 100 and opens the next end's pick,
    // the sixth the knob's at 80; the air conditioner 81 to 87 with four
    // screws out (85 to 87), 88 to 99 with four in (97 to 99).
    std::vector<int> expected;
    const auto run = [&expected](int from, int to) {
        for (int s = from; s <= to; ++s) expected.push_back(s);
    };
    const auto again = [&run](int times, int from, int to) {
        for (int n = 0; n < times; ++n) run(from, to);
    };
    run(0, 5);
    run(3, 14);
    run(16, 23);
    run(26, 36);
    run(34, 53);
    again(3, 51, 53);
    again(6, 54, 56);
    run(57, 66);
    again(3, 64, 66);
    run(67, 75);
    for (int n = 1; n <= 5; ++n) {
        expected.push_back(B::WireJoined);
        run(74 + n, 75 + n);
    }
    expected.push_back(B::WireJoined);
    run(80, 87);
    again(3, 85, 87);
    run(88, 99);
    again(3, 97, 99);
    EXPECT_EQ(steps, expected);

    // At each step, what is heard there, as the tool tray cycle gives it:
    // "tool_come" a tool arriving on the tray (or the dustbin, or a screw put
    // back), "pick_up_tool" a pick or a tap, "tool_back_to_place" a tool
    // going home, "ParticleSound" a finished step's burst, "tool_back" the
    // tray (or the dustbin, or the front) leaving, and each tool's own clips.
    const std::vector<std::vector<std::string>> cuesAt{
        {"tool_come.mp3"},            // at step 0
        {"pick_up_tool.mp3"},         // at step 1
        {"water pouring sound.mp3"},  // at step 2
        {"stop water pouring sound.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3",
         "tool_come.mp3"},     // at step 3
        {"pick_up_tool.mp3"},  // at step 4
        {"drop_oil 2.mp3"},    // at step 5
        {"pick_up_tool.mp3"},  // at step 4
        {"drop_oil 2.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3",
         "tool_come.mp3"},     // at step 5
        {"pick_up_tool.mp3"},  // at step 6
        {"Screw Fitting.mp3", "Screw Fitting.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3",
         "tool_back.mp3"},                                        // at step 7
        {"pick_up_tool.mp3"},                                     // at step 8
        {"pick_up_tool.mp3"},                                     // at step 9
        {"ParticleSound.mp3", "tool_come.mp3"},                   // at step 10
        {"pick_up_tool.mp3"},                                     // at step 11
        {"ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3"},  // at step 12
        {"pick_up_tool.mp3"},                                     // at step 13
        {"Screw Fitting.mp3", "Screw Fitting.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3",
         "tool_back.mp3"},                                         // at step 14
        {"pick_up_tool.mp3", "pop_up_open.mp3", "tool_come.mp3"},  // at step 16
        {"pick_up_tool.mp3"},                                      // at step 17
        {"put_price.mp3", "stop put_price.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3",
         "tool_back.mp3"},                      // at step 18
        {"pick_up_tool.mp3", "tool_come.mp3"},  // at step 19
        {"pick_up_tool.mp3"},                   // at step 20
        {"Screw Fitting.mp3", "Screw Fitting.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3",
         "tool_back.mp3"},                                           // at step 21
        {"pick_up_tool.mp3", "ParticleSound.mp3", "tool_come.mp3"},  // at step 22
        {"pick_up_tool.mp3"},                                        // at step 23
        {"tool_back.mp3", "ParticleSound.mp3", "tool_come.mp3"},     // at step 26
        {"pick_up_tool.mp3"},                                        // at step 27
        {"Screw Fitting.mp3", "Screw Fitting.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3",
         "tool_back.mp3", "tool_come.mp3"},                                                 // at step 28
        {"pick_up_tool.mp3"},                                                               // at step 29
        {"tool_back.mp3", "ParticleSound.mp3", "tool_come.mp3"},                            // at step 30
        {"pick_up_tool.mp3", "rubbing_cream.mp3"},                                          // at step 31
        {"tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3"},  // at step 32
        {"pick_up_tool.mp3"},                                                               // at step 33
        {"tool_back.mp3", "ParticleSound.mp3", "tool_come.mp3"},                            // at step 34
        {"pick_up_tool.mp3"},                                                               // at step 35
        {"item_dust 11.mp3"},                                                               // at step 34
        {"pick_up_tool.mp3"},                                                               // at step 35
        {"item_dust 11.mp3", "tool_back.mp3", "ParticleSound.mp3"},                         // at step 36
        {"pick_up_tool.mp3", "pop_up_open.mp3", "tool_come.mp3"},                           // at step 37
        {"pick_up_tool.mp3", "towel.mp3"},                                                  // at step 38
        {"tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3"},                   // at step 39
        {"pick_up_tool.mp3"},                                                               // at step 40
        {"pick_up_tool.mp3"},                                                               // at step 41
        {"pick_up_tool.mp3"},                                                               // at step 42
        {"pick_up_tool.mp3"},                                                               // at step 43
        {"pick_up_tool.mp3"},                                                               // at step 44
        {"pick_up_tool.mp3", "ParticleSound.mp3", "tool_come.mp3"},                         // at step 45
        {"pick_up_tool.mp3", "welding 4.mp3", "light_on.mp3", "light_on.mp3"},              // at step 46
        {"light_on.mp3", "tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3", "pop_up_close.mp3",
         "tool_come.mp3"},                                                            // at step 47
        {"pick_up_tool.mp3"},                                                         // at step 48
        {"tool_back.mp3", "ParticleSound.mp3"},                                       // at step 49
        {"pick_up_tool.mp3"},                                                         // at step 50
        {"pick_up_tool.mp3", "pop_up_open.mp3", "tool_come.mp3"},                     // at step 51
        {"pick_up_tool.mp3"},                                                         // at step 52
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                   // at step 53
        {"pick_up_tool.mp3"},                                                         // at step 52
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                   // at step 53
        {"pick_up_tool.mp3"},                                                         // at step 52
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                   // at step 53
        {"pick_up_tool.mp3"},                                                         // at step 52
        {"Screw Fitting.mp3", "ParticleSound.mp3", "tool_back.mp3"},                  // at step 53
        {"pick_up_tool.mp3", "tool_come.mp3"},                                        // at step 54
        {"pick_up_tool.mp3"},                                                         // at step 55
        {"item_dust 11.mp3"},                                                         // at step 54
        {"pick_up_tool.mp3"},                                                         // at step 55
        {"item_dust 11.mp3"},                                                         // at step 54
        {"pick_up_tool.mp3"},                                                         // at step 55
        {"item_dust 11.mp3"},                                                         // at step 54
        {"pick_up_tool.mp3"},                                                         // at step 55
        {"item_dust 11.mp3"},                                                         // at step 54
        {"pick_up_tool.mp3"},                                                         // at step 55
        {"item_dust 11.mp3"},                                                         // at step 54
        {"pick_up_tool.mp3"},                                                         // at step 55
        {"item_dust 11.mp3", "tool_back.mp3", "ParticleSound.mp3", "tool_come.mp3"},  // at step 57
        {"pick_up_tool.mp3"},                                                         // at step 58
        {"tool_back.mp3", "ParticleSound.mp3", "tool_come.mp3"},                      // at step 59
        {"pick_up_tool.mp3"},                                                         // at step 60
        {"tool_back.mp3", "ParticleSound.mp3", "tool_come.mp3"},                      // at step 61
        {"pick_up_tool.mp3"},                                                         // at step 62
        {"tool_back.mp3", "ParticleSound.mp3"},                                       // at step 63
        {"pick_up_tool.mp3", "tool_come.mp3", "tool_come.mp3", "tool_come.mp3", "tool_come.mp3",
         "tool_come.mp3"},                                                                  // at step 64
        {"pick_up_tool.mp3"},                                                               // at step 65
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                         // at step 66
        {"pick_up_tool.mp3"},                                                               // at step 65
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                         // at step 66
        {"pick_up_tool.mp3"},                                                               // at step 65
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                         // at step 66
        {"pick_up_tool.mp3"},                                                               // at step 65
        {"Screw Fitting.mp3", "ParticleSound.mp3", "tool_back.mp3", "pop_up_open.mp3"},     // at step 66
        {"pick_up_tool.mp3", "pop_up_open.mp3"},                                            // at step 67
        {"pick_up_tool.mp3", "tool_come.mp3"},                                              // at step 68
        {"pick_up_tool.mp3"},                                                               // at step 69
        {"item_dust 11.mp3", "tool_back.mp3", "tool_come.mp3"},                             // at step 70
        {"pick_up_tool.mp3"},                                                               // at step 71
        {"tool_back.mp3", "ParticleSound.mp3"},                                             // at step 72
        {"pick_up_tool.mp3"},                                                               // at step 73
        {"pick_up_tool.mp3", "pop_up_open.mp3"},                                            // at step 74
        {"pick_up_tool.mp3", "cable_repair.mp3"},                                           // at step 75
        {"stop cable_repair.mp3"},                                                          // at step 100
        {"pick_up_tool.mp3", "cable_repair.mp3"},                                           // at step 76
        {"stop cable_repair.mp3"},                                                          // at step 100
        {"pick_up_tool.mp3", "cable_repair.mp3"},                                           // at step 77
        {"stop cable_repair.mp3"},                                                          // at step 100
        {"pick_up_tool.mp3", "cable_repair.mp3"},                                           // at step 78
        {"stop cable_repair.mp3"},                                                          // at step 100
        {"pick_up_tool.mp3", "cable_repair.mp3"},                                           // at step 79
        {"stop cable_repair.mp3"},                                                          // at step 100
        {"pick_up_tool.mp3", "cable_repair.mp3"},                                           // at step 80
        {"stop cable_repair.mp3"},                                                          // at step 100
        {"pop_up_open.mp3", "tool_come.mp3"},                                               // at step 80
        {"pick_up_tool.mp3"},                                                               // at step 81
        {"tool_back.mp3", "ParticleSound.mp3", "pop_up_open.mp3"},                          // at step 82
        {"pick_up_tool.mp3", "pop_up_open.mp3", "tool_come.mp3"},                           // at step 83
        {"pick_up_tool.mp3", "towel.mp3"},                                                  // at step 84
        {"tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3"},  // at step 85
        {"pick_up_tool.mp3"},                                                               // at step 86
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                         // at step 87
        {"pick_up_tool.mp3"},                                                               // at step 86
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                         // at step 87
        {"pick_up_tool.mp3"},                                                               // at step 86
        {"Screw Fitting.mp3", "ParticleSound.mp3"},                                         // at step 87
        {"pick_up_tool.mp3"},                                                               // at step 86
        {"Screw Fitting.mp3", "ParticleSound.mp3", "tool_back.mp3"},                        // at step 87
        {"pick_up_tool.mp3", "tool_back.mp3"},                                              // at step 88
        {"pick_up_tool.mp3", "tool_come.mp3"},                                              // at step 89
        {"pick_up_tool.mp3", "airBlowerWorks 2.mp3"},                                       // at step 90
        {"tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3"},  // at step 91
        {"pick_up_tool.mp3", "cleaningSpray.mp3"},                                          // at step 92
        {"tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3"},  // at step 93
        {"pick_up_tool.mp3", "dryer 2.mp3"},                                                // at step 94
        {"tool_back_to_place.mp3", "ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3"},  // at step 95
        {"pick_up_tool.mp3"},                                                               // at step 96
        {"ParticleSound.mp3", "tool_back.mp3", "tool_come.mp3", "tool_come.mp3", "tool_come.mp3",
         "tool_come.mp3", "tool_come.mp3", "tool_come.mp3"},  // at step 97
        {"pick_up_tool.mp3"},                                 // at step 98
        {"Screw Fitting.mp3", "ParticleSound.mp3"},           // at step 99
        {"pick_up_tool.mp3"},                                 // at step 98
        {"Screw Fitting.mp3", "ParticleSound.mp3"},           // at step 99
        {"pick_up_tool.mp3"},                                 // at step 98
        {"Screw Fitting.mp3", "ParticleSound.mp3"},           // at step 99
        {"pick_up_tool.mp3"},                                 // at step 98
        {"Screw Fitting.mp3", "ParticleSound.mp3", "tool_back.mp3", "pop_up_open.mp3", "pop_up_open.mp3",
         "cheer.mp3"},         // at step 99
        {"genral_click.mp3"},  // at the end
    };
    // (At step 74 the wire box opens, heard, before its first wire is taken:
    // a child waits to see it.)
    EXPECT_EQ(heard, cuesAt);
}

}  // namespace
}  // namespace bus_test
