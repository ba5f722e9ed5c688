// The bus level's storyboard: the test player plays it through on the real
// renderer, and a picture is taken as each chore starts (its first hint
// showing), in the middle of its work and as it ends.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "levels/bus/bus.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/bus_script.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

// When to take a picture: the first time the level stands at `step` (and,
// for a start, is ready for the child), then `settle` frames later.
struct Moment {
    const char* name;
    int step;
    bool ready;
    int settle;
};

constexpr Moment kMoments[] = {
    {"refuel-start", busView::PickNozzle, true, 200},
    {"refuel-hint", busView::PickNozzle, true, 450},
    {"refuel-middle", busView::Refuelling, false, 80},
    {"refuel-end", busView::PickOil, false, 40},
    {"wheel-start", busView::PickOil, true, 50},
    {"wheel-middle", busView::PickNewWheel, true, 40},
    {"wheel-end", busView::TapBusDoor, true, 40},
    {"steering-start", busView::PickPicker, true, 50},
    {"steering-middle", busView::PickScrewdriverAgain, true, 40},
    {"steering-end", busView::PickGlassPiece, false, 20},
    {"glass-start", busView::PickGlassPiece, true, 40},
    {"glass-middle", busView::BinGlassPiece, false, 12},
    {"glass-end", busView::TapLightBoard, true, 40},
    {"light-board-start", busView::PickTowel, true, 50},
    {"light-board-middle", busView::TapRedWire1, true, 20},
    {"light-board-end", busView::PickNewGlass, false, 70},
    {"gps-start", busView::PickNewGlass, true, 40},
    {"gps-middle", busView::TapBlackWire, true, 30},
    {"gps-end", busView::TapBrokenGear, true, 30},
    {"gear-box-start", busView::PickScrewdriverForLid, true, 40},
    {"gear-box-middle", busView::PickOldWire, true, 40},
    {"gear-box-wires", busView::TapOpenLid, true, 30},
    {"gear-box-end", busView::TapMusicUnit, true, 30},
    {"music-unit-start", busView::TapCoverPart, true, 30},
    {"music-unit-middle", busView::PickShale, true, 40},
    {"music-unit-knob", busView::TapKnob, true, 30},
    {"wire-puzzle-start", busView::PickFirstWireEnd, false, 100},
    {"wire-puzzle-middle", busView::PickFirstWireEnd + 3, true, 20},
    {"wire-puzzle-end", busView::FitKnob, false, 6},
    {"music-unit-end", busView::TapSmallAirConditioner, false, 70},
    {"air-conditioner-start", busView::PickTissue, true, 40},
    {"air-conditioner-middle", busView::TapAcFront, true, 30},
    {"air-conditioner-end", busView::TapAcCover, true, 30},
    {"net-start", busView::PickBlower, true, 40},
    {"net-middle", busView::PickDryer, true, 40},
    {"net-end", busView::PickNet, true, 40},
    {"finale-start", busView::PickScrewdriverForAcAgain, true, 40},
    {"finale-middle", busView::Finished, false, 330},
    {"finale-end", busView::Finished, true, 480},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    storyboard::Storyboard board;
    if (!board.open(argv[1]) || !board.launch()) return 1;
    LEVELNO = 8;
    if (!testplay::openLevel(8) || !testplay::BusScript::level()) return 1;

    testplay::BusScript script({});
    testplay::TouchPlayer player(*testplay::BusScript::level(), {.bannerPixels = 0, .checkPaint = true});
    // Frames until each picture: -1 not yet due, 0 taken. While a picture of
    // a ready moment is due, the child waits, so the hint shows.
    std::vector<int> countdown(std::size(kMoments), -1);
    const double start = board.scenes().time();
    while (!script.finished() && board.scenes().time() - start < 900) {
        busView* bus = testplay::BusScript::level();
        bool holding = false;
        for (size_t i = 0; bus && i < std::size(kMoments); ++i) {
            const Moment& m = kMoments[i];
            const bool due = bus->step() == m.step &&
                             (!m.ready || !bus->busy() || m.step == busView::Finished) &&
                             (m.step != busView::Finished || bus->screwIndex() == 4);
            if (countdown[i] == -1 && due) countdown[i] = m.settle;
            holding = holding || (countdown[i] > 0 && m.ready);
        }
        const std::uint64_t before = board.scenes().frame();
        if (holding) {
            board.scenes().stepFrame();
        } else {
            script.act(player);
        }
        const int passed = int(board.scenes().frame() - before);
        for (size_t i = 0; i < std::size(kMoments); ++i) {
            if (countdown[i] <= 0) continue;
            countdown[i] = std::max(0, countdown[i] - passed);
            if (countdown[i] == 0 && testplay::BusScript::level()) board.shoot(kMoments[i].name);
        }
    }
    if (!script.finished()) {
        std::fprintf(stderr, "storyboard: the bus was not played to its end (%s)\n", script.where().c_str());
        return 1;
    }
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
