#pragma once

// What every storyboard program shares: the game on the real renderer in an
// offscreen window, with a silent audio device and a Java side that shows no
// adverts, and a camera that writes the running scene to
// <folder>/NN-<name>.png, numbered in the order taken.

#include <memory>
#include <string>

#include "engine/java_caller.h"
#include "engine/scene_manager.h"
#include "engine/window.h"

namespace storyboard {

class Storyboard {
public:
    // A storyboard program's start: opens the window on the output folder
    // named on the command line and launches the game. 0 to go on; otherwise
    // the program's exit code, 2 when no folder is named and 1 when the
    // window or the game did not start.
    int start(int argc, char** argv);
    // A storyboard program's end: closes the window and gives the program's
    // exit code, 0 when every picture was written.
    int finish();

    // Opens the window (1024 x 768 pixels) and makes the output folder.
    // False, with the reason printed, when no offscreen window can be opened.
    bool open(const std::string& outputFolder);

    // Makes the application object and launches the game, as a host would.
    bool launch();

    engine::SceneManager& scenes() { return engine::SceneManager::instance(); }
    engine::StandInJavaCaller& java() { return *java_; }
    void step(double seconds) { scenes().stepSeconds(seconds); }
    void tap(engine::Vec2 design);

    // Draws the running scene and writes the next numbered picture.
    bool shoot(const std::string& name);
    int failures() const { return failures_; }

    // Ends the scene and closes the window.
    void close();

private:
    std::unique_ptr<engine::Window> window_;
    engine::StandInJavaCaller* java_ = nullptr;
    std::string folder_;
    int taken_ = 0;
    int failures_ = 0;
};

}  // namespace storyboard
