// The shell's screens, each drawn by the real renderer: the splash at its
// start, as the pig lands and near its end; the main screen; the level
// select; the between-levels screen as it starts, half way and nearly full;
// and the exit popup over a level.

#include <cstdio>

#include "engine/scene.h"
#include "shell/game_state.h"
#include "shell/level_services.h"
#include "shell/level_table.h"
#include "shell/loading_screen_complete.h"
#include "shell/main_screen.h"
#include "storyboard.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    storyboard::Storyboard board;
    if (!board.open(argv[1]) || !board.launch()) return 1;

    board.step(0.5);
    board.shoot("splash");
    board.step(4.2);  // the pig has jumped in and the title is getting dirty
    board.shoot("splash-pig-lands");
    board.step(1.1);
    board.shoot("splash-nearly-done");
    board.step(2.5);  // the main screen: title, Play and More in place
    board.shoot("main-screen");
    board.tap({549, 249});
    board.step(1.5);
    board.shoot("level-select");

    LEVELNO = 2;
    board.scenes().replaceScene(loading_screen_complete::createScene());
    board.step(1.6);
    board.shoot("between-levels");
    board.step(4.5);
    board.shoot("between-levels-half");
    board.step(4.5);
    board.shoot("between-levels-nearly-full");

    // The exit popup, over the first level that is in the game, or over the
    // main screen while none is.
    if (const shell::LevelSceneFactory level = shell::levelSceneFactory(shell::kFirstLevel)) {
        board.scenes().replaceScene(level());
    } else {
        board.tap({349, 306});  // wherever we are, Home leads back on the level select
        board.scenes().replaceScene(MainScreen::createScene());
    }
    board.step(2.5);
    engine::Scene* scene = board.scenes().runningScene();
    if (scene && !scene->children().empty()) shell::requestExit(*scene->children().front());
    board.step(0.1);
    board.shoot("exit-popup");

    board.close();
    return board.failures() == 0 ? 0 : 1;
}
