// The piano room's storyboard: a picture at the start, in the middle and at
// the end of every chore, drawn by the real renderer while the test player
// plays the level through.

#include <memory>

#include "level_play.h"
#include "storyboard.h"
#include "support/piano_script.h"

int main(int argc, char** argv) {
    storyboard::Storyboard board;
    if (const int stop = board.start(argc, argv)) return stop;
    return storyboard::shootChores(
        board, 6, 600, [] { return std::make_unique<testplay::PianoScript>(testplay::ScriptOptions{}); },
        []() -> const engine::Sprite* {
            const Piano_View* piano = testplay::PianoScript::level();
            return piano ? piano->room().hintHand : nullptr;
        },
        {.afterHint = 3, .withoutHint = 60, .afterEnd = 40});
}
