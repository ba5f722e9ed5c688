// The bathroom's storyboard: the test player plays it through on the real
// renderer, and a picture is taken as each chore starts (its first hint
// showing), in the middle of its work and as it ends.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "levels/bathroom/bathroom.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/bathroom_script.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

using L = bath_room_cleaning;

// When to take a picture: the first time `at` holds (and, for a ready moment,
// the touch lock is clear, so the child would act), then `settle` frames later.
struct Moment {
    const char* name;
    std::function<bool(const L&)> at;
    bool ready;
    int settle;
};

const std::vector<Moment> kMoments = {
    {"shelf-start", [](const L& l) { return l.shelfStage() == 0; }, true, 90},
    {"shelf-middle", [](const L& l) { return l.shelf().placedCount == 3; }, false, 70},
    {"shelf-end", [](const L& l) { return l.tubStage() == 0; }, true, 120},
    {"tub-start", [](const L& l) { return l.tubStage() == 1; }, true, 80},
    {"tub-germs", [](const L& l) { return l.tubStage() == 2; }, false, 150},
    {"tub-liquid", [](const L& l) { return l.tubStage() == 5; }, false, 90},
    {"tub-brush", [](const L& l) { return l.tubStage() == 7 && l.tub().brushCount == 1; }, false, 60},
    {"tub-tube", [](const L& l) { return l.tubStage() == 10; }, false, 50},
    {"tub-plug", [](const L& l) { return l.tubStage() == 11; }, true, 80},
    {"tub-shower", [](const L& l) { return l.tubStage() == 14; }, false, 60},
    {"tub-end", [](const L& l) { return l.basinStage() == 0; }, true, 90},
    {"basin-start", [](const L& l) { return l.basinStage() == 1; }, true, 40},
    {"basin-filter", [](const L& l) { return l.basinStage() == 2; }, true, 200},
    {"basin-sponge", [](const L& l) { return l.basinStage() == 3; }, false, 120},
    {"basin-cotton", [](const L& l) { return l.basinStage() == 5; }, false, 60},
    {"basin-end", [](const L& l) { return l.basinStage() == 6; }, false, 60},
    {"faucet-start", [](const L& l) { return l.faucetStage() == 0; }, true, 90},
    {"faucet-oil", [](const L& l) { return l.faucetStage() == 3; }, false, 150},
    {"faucet-liquid", [](const L& l) { return l.faucetStage() == 6; }, false, 60},
    {"faucet-brush", [](const L& l) { return l.faucetStage() == 8 && l.basin().brushCount == 2; }, false, 30},
    {"faucet-end", [](const L& l) { return l.floorStage() == 0; }, true, 120},
    {"floor-sweep", [](const L& l) { return l.floorStage() == 1; }, false, 60},
    {"floor-liquid", [](const L& l) { return l.floorStage() == 4; }, false, 100},
    {"floor-mop", [](const L& l) { return l.floorStage() == 6; }, false, 120},
    {"finale-start", [](const L& l) { return l.floorStage() == 7; }, false, 200},
    {"finale-end", [](const L& l) { return l.floorStage() == 7; }, false, 420},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    storyboard::Storyboard board;
    if (!board.open(argv[1]) || !board.launch()) return 1;
    LEVELNO = 7;
    if (!testplay::openLevel(7) || !testplay::BathroomScript::level()) return 1;

    testplay::BathroomScript script({});
    testplay::TouchPlayer player(*testplay::BathroomScript::level(), {.bannerPixels = 0, .checkPaint = true});
    // Frames until each picture: -1 not yet due, 0 taken. While a picture of
    // a ready moment is due, the child waits, so the hint shows.
    std::vector<int> countdown(kMoments.size(), -1);
    const double start = board.scenes().time();
    while (!script.finished() && board.scenes().time() - start < 900) {
        L* bathroom = testplay::BathroomScript::level();
        bool holding = false;
        for (size_t i = 0; bathroom && i < kMoments.size(); ++i) {
            const Moment& m = kMoments[i];
            const bool due = m.at(*bathroom) && (!m.ready || !bathroom->locked());
            if (countdown[i] == -1 && due) countdown[i] = m.settle;
            holding = holding || (countdown[i] > 0 && m.ready);
        }
        const bool over = bathroom && bathroom->floorStage() == int(L::FloorStage::Over);
        const std::uint64_t before = board.scenes().frame();
        if (holding || (over && countdown.back() != 0)) {
            board.scenes().stepFrame();
        } else {
            script.act(player);
        }
        const int passed = int(board.scenes().frame() - before);
        for (size_t i = 0; i < kMoments.size(); ++i) {
            if (countdown[i] <= 0) continue;
            countdown[i] = std::max(0, countdown[i] - passed);
            if (countdown[i] == 0 && testplay::BathroomScript::level()) board.shoot(kMoments[i].name);
        }
    }
    if (!script.finished()) {
        std::fprintf(stderr, "storyboard: the bathroom was not played to its end (%s)\n",
                     script.where().c_str());
        return 1;
    }
    board.close();
    return board.failures() == 0 ? 0 : 1;
}
