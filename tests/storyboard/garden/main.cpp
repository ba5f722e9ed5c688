// The garden's storyboard: a picture at the start, in the middle and at the
// end of every chore, drawn by the real renderer while the test player plays
// the level through.

#include <memory>

#include "level_play.h"
#include "storyboard.h"
#include "support/garden_script.h"

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;
    return storyboard::shootChores(
        board, 1, 600, [] { return std::make_unique<testplay::GardenScript>(testplay::ScriptOptions{}); },
        []() -> const engine::Sprite* {
            const Garden_Cleaning* garden = testplay::GardenScript::level();
            return garden ? garden->frame().hintHand : nullptr;
        },
        // The night, which the child takes no part in, is seen a while after it falls.
        {.withoutHint = 90, .afterEnd = 24});
}
