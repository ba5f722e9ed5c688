// The classroom's storyboard: a picture at the start, in the middle and at the
// end of every chore, drawn by the real renderer while the test player plays
// the level through.

#include <memory>

#include "level_play.h"
#include "storyboard.h"
#include "support/classroom_script.h"

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;
    return storyboard::shootChores(
        board, 2, 600, [] { return std::make_unique<testplay::ClassroomScript>(testplay::ScriptOptions{}); },
        []() -> const engine::Sprite* {
            const Classroom_Cleaning* classroom = testplay::ClassroomScript::level();
            return classroom ? classroom->frame().hintHand : nullptr;
        },
        {.afterHint = 20, .withoutHint = 20, .afterEnd = 30});
}
