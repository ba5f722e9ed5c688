/*
 * Plays a level through with a chosen aim and sets the gestures each step took beside those of a
 * run with seed 0. One play fills one AimRun, and since the level and its environment go when the
 * play returns, the table and the checks work from those records alone. Step names join the parts:
 * tries, copies and the list left to the script are looked up by the same string. The two
 * expecting functions play the exact run first, then one run a seed, and write the table before
 * they check the aimed runs, so a failing level still leaves its table.
 */
#include "support/child_aim_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/random.h"
#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/level_script.h"

namespace testplay {

namespace {

// A step with no row counts as 0 tries, so a step that came up in only one of two runs can still
// be compared.
int triesAt(const AimRun& run, const std::string& step) {
    for (const TryCount::Row& row : run.tries.rows())
        if (row.step == step) return row.tries;
    return 0;
}

// What copying the hint did at a step, after its tries.
std::string copyText(const AimRun& run, const std::string& step) {
    const auto at = run.copies.find(step);
    // A run that copied nothing, or never noted this step, adds no word to its cell, which then
    // holds the bare number.
    if (!run.copiedHints || at == run.copies.end()) return "";
    const HintCopy::StepCopy& copy = at->second;
    // The first match wins, so a step with several marks gets one word, and being short hides
    // whatever copying did there before.
    if (copy.isShort) return copy.handGone ? " hand gone" : " short";
    if (copy.copied) return " copied";
    if (copy.pressed) return " pressed";
    if (copy.skipped) return " left";
    if (copy.unhinted) return " unhinted";
    return "";
}

// The table is printed before the disk is touched. Making the folder reports into an error code
// that is not looked at, and a stream that cannot open drops what is written to it, so a failed
// write costs the file but not the test.
void writeTable(const std::string& name, const std::string& table) {
    std::printf("%s", table.c_str());
    const std::filesystem::path folder = TAVRELO_AIM_REPORT_DIR;
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    std::ofstream(folder / (name + ".txt")) << table;
}

// The checks do not stop the test, so one pass names every stuck run and every step over the
// limit. With a limit of 3 and 2 tries in the exact run, 5 tries pass and 6 fail.
void expectFinishedWithin(const AimRun& exact, const std::vector<AimRun>& aimed, int mostExtraTries) {
    for (const AimRun& run : aimed) {
        EXPECT_TRUE(run.result.finished) << "aim seed " << run.seed << ": " << run.result.stuckAt;
        for (const std::string& failure : run.result.frameFailures) ADD_FAILURE() << failure;
        for (const TryCount::Row& row : run.tries.rows()) {
            // The message gets the exact run's count back by subtraction: 6 tries with 4 extra
            // were 2 in the exact run. That holds when there are extra tries, as there are
            // whenever a limit of 0 or more is passed.
            EXPECT_LE(extraTries(exact, run, row.step), mostExtraTries)
                << "aim seed " << run.seed << ", " << row.step << ": " << row.tries
                << " tries, the exact script " << (row.tries - extraTries(exact, run, row.step));
        }
    }
}

// Whether copying did the step in `run` without the script's aim: the
// step came and its hint was not short there.
bool copiedThrough(const AimRun& run, const std::string& step) {
    // A run with no entry for the step gives false: a play that never came there shows nothing in
    // the hint's favour.
    const auto at = run.copies.find(step);
    return at != run.copies.end() && !at->second.isShort;
}

// The steps left to the script's aim must still need it: a step whose hint
// has been mended since, copied on every seed, does it, and then the list
// is stale and says so by name; so is a step that no run comes to (a step
// renamed or gone). Every listed step is first copied in one play a seed
// with none left to the script; a step that none of those finds short is
// copied again with only it taken off the list, as the list would be
// without it, so that what copying the other listed steps left behind
// decides nothing.
void expectListStillShort(int number, const std::set<std::string>& leftToTheScript,
                          const std::vector<std::uint32_t>& seeds, const std::vector<AimRun>& copied,
                          double limitSeconds) {
    // An empty list needs none of the plays below. Without seeds there are no runs to look in, and
    // every listed step would be reported as never reached.
    if (leftToTheScript.empty() || seeds.empty()) return;
    std::vector<AimRun> unlisted;
    // These plays are made once and serve all the listed steps; the second plays are made per
    // step. With 3 seeds and 4 listed steps that is 3 plays here and at most 12 below.
    for (const std::uint32_t seed : seeds)
        unlisted.push_back(
            playWithAim(number, seed, limitSeconds, {.copyHints = true, .leftToTheScript = {}}));
    for (const std::string& step : leftToTheScript) {
        // An entry alone is not enough: the step must have been skipped at least once, which shows
        // that the list took effect there.
        const bool comes = std::any_of(copied.begin(), copied.end(), [&](const AimRun& run) {
            const auto at = run.copies.find(step);
            return at != run.copies.end() && at->second.skipped > 0;
        });
        if (!comes) {
            ADD_FAILURE() << step << " is left to the script's aim, but no play comes to that step";
            continue;
        }
        // One seed whose hint was short, or that did not reach the step, is enough to keep it on
        // the list, and the second plays are saved.
        if (!std::all_of(unlisted.begin(), unlisted.end(),
                         [&](const AimRun& run) { return copiedThrough(run, step); }))
            continue;
        std::set<std::string> without = leftToTheScript;
        without.erase(step);
        bool everySeed = true;
        for (const std::uint32_t seed : seeds) {
            const AimRun run =
                playWithAim(number, seed, limitSeconds, {.copyHints = true, .leftToTheScript = without});
            // A single failing seed settles it, so the remaining seeds are not played.
            if (!copiedThrough(run, step)) {
                everySeed = false;
                break;
            }
        }
        EXPECT_FALSE(everySeed) << step
                                << " is left to the script's aim, but its hint, copied, does it on every "
                                   "seed: take it off the list";
    }
}

}  // namespace

// Everything is local to one play. The environment is made first and so destroyed last, after the
// player, the aim and the script that work inside it. The script must outlive the player, which is
// built on the script's layer.
AimRun playWithAim(int number, std::uint32_t seed, double limitSeconds, const AimOptions& options) {
    AimRun run;
    run.seed = seed;
    GameEnvironment env(EnvironmentOptions{.assetFolder = TAVRELO_ASSET_DIR});
    // The game's random numbers start from the same seed in every run, and before the level opens,
    // so `seed` varies the child's aim and not the level's starting chances.
    engine::seedRandom(1);
    LEVELNO = number;
    // Both early returns leave the tries empty and put the reason in `stuckAt`, which the
    // expecting functions print when the run did not finish.
    if (!openLevel(number)) {
        run.result.stuckAt = "the level did not open";
        return run;
    }
    const std::unique_ptr<LevelScript> script = scriptForLevel(number);
    if (!script || !script->layer()) {
        run.result.stuckAt = "the level has no script";
        return run;
    }
    TouchPlayer player(*script->layer(), {.bannerPixels = 0, .checkPaint = true});
    ChildAim aim(*script, seed);
    // Seed 0 ignores `copyHints` and leaves the aim made below unattached to the player, so the
    // exact run cannot be changed by options.
    if (seed != 0 && options.copyHints) aim.copyHints(options.leftToTheScript);
    if (seed != 0) player.setAim(&aim);
    // The player gets a pointer into `run`, so `run` has to stay where it is until the play is
    // over.
    player.countTries(&run.tries, script.get());
    engine::SceneManager::instance().stepFrame();
    run.result =
        playToEnd(*script, player, limitSeconds, seed ? "aim seed " + std::to_string(seed) : "exact aim");
    // The count is closed with the script's place at the end of the play, so this must follow
    // `playToEnd` and come before the table is read.
    run.tries.end(script->where());
    run.toolMoves = aim.toolMoves();
    run.dropsMoved = aim.dropsMoved();
    if (const HintCopy* copy = aim.hintCopy()) {
        run.copiedHints = true;
        run.copies = copy->steps();
    }
    // The environment's problems join the frame failures, so for an aimed run they fail the test
    // through the same loop.
    for (const std::string& problem : env.problems()) run.result.frameFailures.push_back(problem);
    return run;
}

int extraTries(const AimRun& exact, const AimRun& aimed, const std::string& step) {
    // Fewer tries than the exact run count as none extra: 3 against 1 gives 2, but 1 against 4
    // gives 0 and not -3.
    return std::max(0, triesAt(aimed, step) - triesAt(exact, step));
}

std::string triesTable(int number, const AimRun& exact, const std::vector<AimRun>& aimed) {
    std::vector<std::string> steps;
    // Steps are kept in a vector in the order first met, without repeats, so rows follow the play.
    // Steps known only from `copies` come after a run's tries, in the map's sorted order.
    const auto note = [&](const AimRun& run) {
        for (const TryCount::Row& row : run.tries.rows())
            if (std::find(steps.begin(), steps.end(), row.step) == steps.end()) steps.push_back(row.step);
        // And the steps copying did something at, with no gesture begun there.
        for (const auto& [step, copy] : run.copies)
            if (std::find(steps.begin(), steps.end(), step) == steps.end() && !copyText(run, step).empty())
                steps.push_back(step);
    };
    // The exact run is noted first, so its order of steps leads, and a step met only by an aimed
    // run lands at the end.
    note(exact);
    for (const AimRun& run : aimed) note(run);
    std::string table = "tries a step, level " + std::to_string(number) + " (" + levelName(number) +
                        "): gestures that left the step as it was\n| step | exact |";
    for (const AimRun& run : aimed)
        table += std::string(run.copiedHints ? " copy " : " aim ") + std::to_string(run.seed) + " |";
    // There must be as many dashes as columns, two fixed ones and one a run: "| step | exact |
    // copy 1 | copy 2 |" needs four.
    table += "\n|---|---|";
    for (std::size_t k = 0; k < aimed.size(); ++k) table += "---|";
    table += "\n";
    for (const std::string& step : steps) {
        // With 2 exact tries and one copied run of 4, a row reads "| trash | 2 | 4 copied |".
        table += "| " + step + " | " + std::to_string(triesAt(exact, step)) + " |";
        for (const AimRun& run : aimed)
            table += " " + std::to_string(triesAt(run, step)) + copyText(run, step) + " |";
        table += "\n";
    }
    // Only the first run is asked, since the callers here make all their aimed runs with the same
    // options.
    if (!aimed.empty() && aimed.front().copiedHints)
        table +=
            "copied: a copied drag or rub did the step; pressed: a press where the hint pressed; left: "
            "to the script's aim, as the test asks; unhinted: no hint showed; short: the hint, copied, "
            "could not do it; hand gone: short, for the hand hid once copying had done part of the step and "
            "did not show again\n";
    const auto ending = [](const AimRun& run) {
        const std::string name =
            run.seed ? (run.copiedHints ? "copy " : "aim ") + std::to_string(run.seed) : "exact";
        // The cast drops the fraction, so 812.9 seconds of game time reads 812.
        return name + ": " + (run.result.finished ? "finished" : "stuck, " + run.result.stuckAt) + " after " +
               std::to_string(int(run.result.gameSeconds)) + " s\n";
    };
    table += ending(exact);
    for (const AimRun& run : aimed) table += ending(run);
    // How far the aim reached: the moves it made with each tool, and those
    // it moved for the tool's drawn tip.
    if (!aimed.empty()) {
        // The counts that follow are the first aimed run's alone; those of the other seeds stay in
        // their records.
        const std::string first =
            (aimed.front().copiedHints ? "copy " : "aim ") + std::to_string(aimed.front().seed);
        table += first + ", moves with a tool in hand, but for copied ones (moved for its drawn tip):";
        for (const auto& [tool, moves] : aimed.front().toolMoves)
            table += " " + tool + " " + std::to_string(moves.moves) + " (" +
                     std::to_string(moves.movedForTip) + ");";
        table += "\n" + first + ", drops let go on the place's picture, not the script's point:";
        for (const auto& [step, count] : aimed.front().dropsMoved)
            table += " " + step + " " + std::to_string(count) + ";";
        table += "\n";
    }
    // The hints that, copied, could not do their step.
    for (const AimRun& run : aimed) {
        for (const auto& [step, copy] : run.copies) {
            if (!copy.isShort) continue;
            // An empty `needed` is put into words as the step having outlasted the play.
            table +=
                "copy " + std::to_string(run.seed) + ", " + step + " is short: the hint shows " + copy.shows +
                (copy.handGone ? "; copied, it did part of the step, then the hand hid and did not show again"
                               : "") +
                "; the step took " + (copy.needed.empty() ? "more than the play had" : copy.needed) + "\n";
        }
    }
    return table;
}

void expectChildAimFinishes(int number, const std::vector<std::uint32_t>& seeds, int mostExtraTries,
                            double limitSeconds) {
    const AimRun exact = playWithAim(number, 0, limitSeconds);
    EXPECT_TRUE(exact.result.finished) << "the exact script: " << exact.result.stuckAt;
    std::vector<AimRun> aimed;
    // A 0 among the seeds would simply play the exact aim once more, since 0 is what turns the
    // child's aim off.
    for (const std::uint32_t seed : seeds) aimed.push_back(playWithAim(number, seed, limitSeconds));
    writeTable(levelName(number), triesTable(number, exact, aimed));
    expectFinishedWithin(exact, aimed, mostExtraTries);
}

void expectHintsCopied(int number, const std::set<std::string>& leftToTheScript,
                       const std::vector<std::uint32_t>& seeds, int mostExtraTries, double limitSeconds) {
    const AimRun exact = playWithAim(number, 0, limitSeconds);
    EXPECT_TRUE(exact.result.finished) << "the exact script: " << exact.result.stuckAt;
    std::vector<AimRun> copied;
    for (const std::uint32_t seed : seeds)
        copied.push_back(
            playWithAim(number, seed, limitSeconds, {.copyHints = true, .leftToTheScript = leftToTheScript}));
    // The suffix keeps this table from overwriting the one the plain aim writes for the same
    // level.
    writeTable(levelName(number) + "-copied", triesTable(number, exact, copied));
    expectFinishedWithin(exact, copied, mostExtraTries);
    // No exception is made here for the listed steps. The loop relies on the list having been
    // passed to the aim, which then does not copy there.
    for (const AimRun& run : copied) {
        for (const auto& [step, copy] : run.copies)
            EXPECT_FALSE(copy.isShort)
                << "copy seed " << run.seed << ", " << step
                << (copy.handGone ? ": copied, the hint did part of the step, then "
                                    "the hand hid for good; it showed "
                                  : ": the hint, copied, cannot do the step; it shows ")
                << copy.shows;
    }
    // This comes last because it needs the runs made with the list, and it may add many whole
    // plays of its own.
    expectListStillShort(number, leftToTheScript, seeds, copied, limitSeconds);
}

}  // namespace testplay
