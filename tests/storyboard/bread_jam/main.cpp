// The bread and jam level's storyboard: a picture at the start, in the middle
// and at the end of every chore of both scenes, drawn by the real renderer
// while the test player plays the level through.

#include <memory>

#include "level_play.h"
#include "storyboard.h"
#include "support/bread_jam_script.h"

namespace {

// The jam picked, the same each time.
constexpr int kJam = 2;

}  // namespace

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;
    return storyboard::shootChores(
        board, 5, 600,
        [] { return std::make_unique<testplay::BreadJamScript>(testplay::ScriptOptions{}, kJam); },
        []() -> const engine::Sprite* {
            if (const Bread_Jam_View* table = testplay::BreadJamScript::table())
                return table->frame().hintHand;
            if (const bread_jam_view2* sandwich = testplay::BreadJamScript::sandwich())
                return sandwich->frame().hintHand;
            return nullptr;
        },
        {.withoutHint = 60, .afterEnd = 24});
}
