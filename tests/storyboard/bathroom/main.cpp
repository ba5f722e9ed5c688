// The bathroom's storyboard: the test player plays it through on the real
// renderer, and a picture is taken as each chore starts (its first hint
// showing), in the middle of its work and as it ends.

#include <memory>
#include <vector>

#include "level_play.h"
#include "levels/bathroom/bathroom.h"
#include "storyboard.h"
#include "support/bathroom_script.h"

namespace {

using L = bath_room_cleaning;

const std::vector<storyboard::Moment<L>> kMoments = {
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
    // The child waits for the last picture before it taps Next.
    {"finale-end", [](const L& l) { return l.floorStage() == 7; }, true, 420},
};

L* runningBathroom() { return testplay::BathroomScript::level(); }

// The bathroom takes a touch when it is not locked, and once it is over.
bool takesTouch(const L& l) { return !l.locked() || l.floorStage() == int(L::FloorStage::Over); }

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;
    return storyboard::shootMoments<L>(
        board, 7, 900, [] { return std::make_unique<testplay::BathroomScript>(testplay::ScriptOptions{}); },
        runningBathroom, takesTouch, kMoments);
}
