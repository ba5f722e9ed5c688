// The science lab's storyboard: pictures at the start, in the middle and at
// the end of every chore, drawn by the real renderer while the test player
// plays the level through.

#include <functional>
#include <memory>
#include <vector>

#include "level_play.h"
#include "levels/science_lab/science_lab.h"
#include "storyboard.h"
#include "support/science_lab_script.h"

namespace {

using Step = ScienceLab_View::Step;

constexpr double kTimeLimit = 900;

// The level at `step`, once `also` holds.
std::function<bool(const ScienceLab_View&)> at(Step step,
                                               std::function<bool(const ScienceLab_View&)> also = {}) {
    // The step is compared first, so also runs only while the lab is in that step. An empty also
    // leaves the step alone to decide.
    return [step, also](const ScienceLab_View& lab) { return lab.step() == step && (!also || also(lab)); };
}

int joinedWires(const ScienceLab_View& lab) {
    int joined = 0;
    // Any opacity other than kWireCut counts as joined, so a wire part way through a fade would
    // count too.
    for (const engine::Sprite* wire : lab.wires().full)
        joined += wire->opacity() != ScienceLab_View::kWireCut;
    return joined;
}

int binned(const ScienceLab_View& lab) {
    int count = 0;
    // Relies on the order of ItemFlag: Binned and whatever is declared after it count, so a new
    // flag must go on the right side of it.
    for (ScienceLab_View::ItemFlag flag : lab.burntItems().flags)
        count += flag >= ScienceLab_View::ItemFlag::Binned;
    return count;
}

// Each row counts down by itself from the first time its condition holds, even if the step has
// moved on since. Both SprayPick rows start together and are taken about 70 and 200 frames later.
// An act that passes 30 frames takes a settle of 75 to 45, 15 and 0, so that picture comes at 90.
// A settle of 0 is raised to 1. The play must last long enough for the final countdown, here 300
// frames after Finished.
const std::vector<storyboard::Moment<ScienceLab_View>> kMoments{
    {"fires", at(Step::ExtinguisherPick), false, 75},
    {"fires",
     at(Step::Extinguishing,
        [](const ScienceLab_View& lab) { return lab.frame().fireBar->percentage() > 45; }),
     false, 0},
    {"fires", at(Step::FiresOut), false, 25},
    {"burnt-items", at(Step::BurntItems), false, 40},
    {"burnt-items", at(Step::BurntItems, [](const ScienceLab_View& lab) { return binned(lab) >= 3; }), false,
     0},
    {"burnt-items", at(Step::SprayPick), false, 70},
    {"spills", at(Step::SprayPick), false, 200},
    {"spills",
     at(Step::Spraying, [](const ScienceLab_View& lab) { return lab.frame().sprayBar->percentage() > 45; }),
     false, 0},
    {"spills", at(Step::WiperPick), false, 160},
    {"spills",
     at(Step::Wiping, [](const ScienceLab_View& lab) { return lab.frame().wipeBar->percentage() > 45; }),
     false, 0},
    {"spills", at(Step::SpillsDone), false, 70},
    {"electric-box", at(Step::WallBoxTap), false, 20},
    {"electric-box", at(Step::CoverTap), false, 30},
    {"electric-box", at(Step::SwitchTap), false, 40},
    {"electric-box", at(Step::Wires), false, 90},
    {"electric-box", at(Step::Wires, [](const ScienceLab_View& lab) { return joinedWires(lab) >= 2; }), false,
     0},
    {"electric-box", at(Step::FirstTapePick), false, 50},
    {"taping", at(Step::FirstTapePick), false, 140},
    {"taping",
     at(Step::SecondTapeCarry,
        [](const ScienceLab_View& lab) {
            // Straight-line distance, so the roll is pictured well away from the panel: an offset
            // of 120 by 160 is exactly 200 and not yet enough.
            return (lab.taping().roll->position() - lab.frame().toolPanel->position()).length() > 200;
        }),
     false, 0},
    {"taping", at(Step::ThirdTapeDone), false, 100},
    {"fuse", at(Step::FirstFuseTap), false, 40},
    {"fuse", at(Step::NewFusePick), false, 170},
    {"fuse",
     at(Step::NewFuseCarry,
        [](const ScienceLab_View& lab) { return lab.fuse().newFuse->position().x > 400; }),
     false, 0},
    {"fuse", at(Step::Finished), false, 150},
    {"fuse", at(Step::Finished), false, 300},
};

// While this gives null, shootMoments starts no countdown, and a picture that falls due is passed
// over.
ScienceLab_View* lab() { return testplay::ScienceLabScript::level(); }

bool takesTouch(const ScienceLab_View&) { return true; }

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    // A non-zero stop is the exit code itself: 2 without an output folder argument, 1 when opening
    // or launching failed.
    if (const int stop = board.start(argc, argv)) return stop;
    return storyboard::shootMoments<ScienceLab_View>(
        board, 3, kTimeLimit,
        [] { return std::make_unique<testplay::ScienceLabScript>(testplay::ScriptOptions{}); }, lab,
        takesTouch, kMoments);
}
