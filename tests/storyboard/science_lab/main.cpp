// The science lab's storyboard: pictures at the start, in the middle and at
// the end of every chore, drawn by the real renderer while the test player
// plays the level through.

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/random.h"
#include "levels/science_lab/science_lab.h"
#include "shell/game_state.h"
#include "storyboard.h"
#include "support/level_script.h"
#include "support/science_lab_script.h"
#include "support/touch_player.h"

namespace {

using Step = ScienceLab_View::Step;

constexpr double kTimeLimit = 900;

// A picture, taken the first time its moment comes: `frames` frames after the
// level has reached `step`, once `also` holds.
struct Shot {
    const char* name;
    Step step;
    int frames;
    std::function<bool(const ScienceLab_View&)> also = {};
};

int joinedWires(const ScienceLab_View& lab) {
    int joined = 0;
    for (const engine::Sprite* wire : lab.wires().full)
        joined += wire->opacity() != ScienceLab_View::kWireCut;
    return joined;
}

int binned(const ScienceLab_View& lab) {
    int count = 0;
    for (int flag : lab.burntItems().flags) count += flag >= ScienceLab_View::kItemBinned;
    return count;
}

const std::vector<Shot>& shots() {
    static const std::vector<Shot> list{
        {"fires", Step::ExtinguisherPick, 75},
        {"fires", Step::Extinguishing, 0,
         [](const auto& lab) { return lab.frame().fireBar->percentage() > 45; }},
        {"fires", Step::FiresOut, 25},
        {"burnt-items", Step::BurntItems, 40},
        {"burnt-items", Step::BurntItems, 0, [](const auto& lab) { return binned(lab) >= 3; }},
        {"burnt-items", Step::SprayPick, 70},
        {"spills", Step::SprayPick, 200},
        {"spills", Step::Spraying, 0,
         [](const auto& lab) { return lab.frame().sprayBar->percentage() > 45; }},
        {"spills", Step::WiperPick, 160},
        {"spills", Step::Wiping, 0, [](const auto& lab) { return lab.frame().wipeBar->percentage() > 45; }},
        {"spills", Step::SpillsDone, 70},
        {"electric-box", Step::WallBoxTap, 20},
        {"electric-box", Step::CoverTap, 30},
        {"electric-box", Step::SwitchTap, 40},
        {"electric-box", Step::Wires, 90},
        {"electric-box", Step::Wires, 0, [](const auto& lab) { return joinedWires(lab) >= 2; }},
        {"electric-box", Step::FirstTapePick, 50},
        {"taping", Step::FirstTapePick, 140},
        {"taping", Step::SecondTapeCarry, 0,
         [](const auto& lab) {
             return (lab.taping().roll->position() - lab.frame().toolPanel->position()).length() > 200;
         }},
        {"taping", Step::ThirdTapeDone, 100},
        {"fuse", Step::FirstFuseTap, 40},
        {"fuse", Step::NewFusePick, 170},
        {"fuse", Step::NewFuseCarry, 0,
         [](const auto& lab) { return lab.fuse().newFuse->position().x > 400; }},
        {"fuse", Step::Finished, 150},
        {"fuse", Step::Finished, 300},
    };
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    storyboard::Storyboard board;
    if (!board.open(argv[1]) || !board.launch()) return 1;

    engine::seedRandom(1);
    LEVELNO = 3;
    if (!testplay::openLevel(3)) return 1;
    testplay::ScienceLabScript script({});
    ScienceLab_View* lab = testplay::ScienceLabScript::level();
    if (!lab) return 1;
    testplay::TouchPlayer player(*lab, {.bannerPixels = 0, .checkPaint = true});

    engine::SceneManager& scenes = engine::SceneManager::instance();
    const double start = scenes.time();
    std::size_t next = 0;
    int lastStep = -1;
    std::uint64_t stepSince = scenes.frame();
    while (!script.finished() && scenes.time() - start < kTimeLimit) {
        script.act(player);
        const ScienceLab_View* running = testplay::ScienceLabScript::level();
        if (!running) continue;
        if (int(running->step()) != lastStep) {
            lastStep = int(running->step());
            stepSince = scenes.frame();
        }
        while (next < shots().size()) {
            const Shot& shot = shots()[next];
            if (int(running->step()) < int(shot.step)) break;
            const bool due = int(running->step()) > int(shot.step) ||
                             (scenes.frame() - stepSince >= std::uint64_t(shot.frames) &&
                              (!shot.also || shot.also(*running)));
            if (!due) break;
            // A moment the level has passed already is skipped rather than taken late.
            if (int(running->step()) == int(shot.step)) board.shoot(shot.name);
            ++next;
        }
    }
    const bool finished = script.finished();
    board.close();
    if (!finished) {
        std::fprintf(stderr, "storyboard: the science lab was not played to its end (%s)\n",
                     script.where().c_str());
        return 1;
    }
    return board.failures() == 0 ? 0 : 1;
}
