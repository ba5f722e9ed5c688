// The bus level's storyboard: the test player plays it through on the real
// renderer, and a picture is taken as each chore starts (its first hint
// showing), in the middle of its work and as it ends.

#include <functional>
#include <memory>
#include <vector>

#include "level_play.h"
#include "levels/bus/bus.h"
#include "storyboard.h"
#include "support/bus_script.h"

namespace {

// The first time the level stands at a step; at its end, once the last
// screw is in.
std::function<bool(const busView&)> at(int step) {
    // The step is captured by value, since the returned test is kept in the table long after this
    // call ends. It remembers nothing: it holds for as long as the level stands at the step.
    return [step](const busView& bus) {
        // Only Finished looks at the screw count. With the step at Finished and screwIndex() at 3
        // the test is still false, and at 4 it turns true; for any other step the count is
        // ignored.
        return bus.step() == step && (step != busView::Finished || bus.screwIndex() == 4);
    };
}

// Several pictures may wait on one step and differ only in their last two values, as refuel-start
// and refuel-hint do. Rows for one step need not be adjacent: PickOil serves refuel-end and, three
// rows later, wheel-start. The gear-box-screw-hint row has its own test because at() would not
// look at the screw count there. The wire-puzzle-middle row counts three on from PickFirstWireEnd,
// so it relies on the numbering of the steps after it; adding or moving one there changes which
// step is pictured.
const std::vector<storyboard::Moment<busView>> kMoments = {
    {"refuel-start", at(busView::PickNozzle), true, 200},
    {"refuel-hint", at(busView::PickNozzle), true, 450},
    {"refuel-middle", at(busView::Refuelling), false, 80},
    {"refuel-end", at(busView::PickOil), false, 40},
    {"oil-in-hand", at(busView::DripOil), false, 20},
    {"oil-pouring", at(busView::PickWrench), false, 6},
    {"wheel-start", at(busView::PickOil), true, 50},
    {"wheel-middle", at(busView::PickNewWheel), true, 40},
    {"wheel-end", at(busView::TapBusDoor), true, 40},
    {"steering-start", at(busView::PickPicker), true, 50},
    {"steering-middle", at(busView::PickScrewdriverAgain), true, 40},
    {"glue-in-hand", at(busView::RubGlue), false, 40},
    {"steering-end", at(busView::PickGlassPiece), false, 20},
    {"glass-start", at(busView::PickGlassPiece), true, 40},
    {"glass-middle", at(busView::BinGlassPiece), false, 12},
    {"glass-end", at(busView::TapLightBoard), true, 40},
    {"light-board-start", at(busView::PickTowel), true, 50},
    {"light-board-middle", at(busView::TapRedWire1), true, 20},
    {"welder-hint", at(busView::PickWelder), true, 200},
    {"welder-in-hand", at(busView::Weld), false, 20},
    {"light-board-end", at(busView::PickNewGlass), false, 70},
    {"gps-start", at(busView::PickNewGlass), true, 40},
    {"gps-middle", at(busView::TapBlackWire), true, 30},
    {"gps-end", at(busView::TapBrokenGear), true, 30},
    {"gear-box-start", at(busView::PickScrewdriverForLid), true, 40},
    {"gear-box-screw-hint",
     [](const busView& bus) { return bus.step() == busView::PickScrewdriverForLid && bus.screwIndex() == 2; },
     true, 75},
    {"gear-box-middle", at(busView::PickOldWire), true, 40},
    {"gear-box-wires", at(busView::TapOpenLid), true, 30},
    {"gear-box-end", at(busView::TapMusicUnit), true, 30},
    {"music-unit-start", at(busView::TapCoverPart), true, 30},
    {"music-unit-middle", at(busView::PickShale), true, 40},
    {"music-unit-knob", at(busView::TapKnob), true, 30},
    {"wire-puzzle-start", at(busView::PickFirstWireEnd), false, 100},
    {"wire-puzzle-middle", at(busView::PickFirstWireEnd + 3), true, 20},
    {"wire-puzzle-end", at(busView::FitKnob), false, 6},
    {"music-unit-end", at(busView::TapSmallAirConditioner), false, 70},
    {"air-conditioner-start", at(busView::PickTissue), true, 40},
    {"air-conditioner-middle", at(busView::TapAcFront), true, 30},
    {"air-conditioner-end", at(busView::TapAcCover), true, 30},
    {"net-start", at(busView::PickBlower), true, 40},
    {"blower-in-hand", at(busView::Blow), false, 60},
    {"washer-in-hand", at(busView::WashNet), false, 60},
    {"dryer-in-hand", at(busView::Dry), false, 60},
    {"net-middle", at(busView::PickDryer), true, 40},
    {"net-end", at(busView::PickNet), true, 40},
    {"finale-start", at(busView::PickScrewdriverForAcAgain), true, 40},
    {"finale-middle", at(busView::Finished), false, 330},
    {"finale-end", at(busView::Finished), true, 480},
};

// Asks the script for the level at each call instead of keeping a pointer, so a caller gets
// whatever level() gives at that moment.
busView* bus() { return testplay::BusScript::level(); }

// The bus takes a touch when it is not busy, and once it is finished.
bool takesTouch(const busView& bus) { return !bus.busy() || bus.step() == busView::Finished; }

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    // A nonzero result from start() ends the program at once and becomes its exit code; only zero
    // goes on to the pictures.
    if (const int stop = board.start(argc, argv)) return stop;
    // Level 8 is the bus, and must match the type busView. The script is passed as a factory, so
    // none is built until shootMoments calls it.
    return storyboard::shootMoments<busView>(
        board, 8, 900, [] { return std::make_unique<testplay::BusScript>(testplay::ScriptOptions{}); }, bus,
        takesTouch, kMoments);
}
