#pragma once
// The bus level in the test player's game environment (the engine's test
// clock, the real pictures and sounds, a recording sound device and a Java
// side that answers like the advertising SDK); and a player that plays each
// step as the bus script would. The player reads the level's state but acts
// only through touches, one move a frame.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/scene_manager.h"
#include "levels/bus/bus.h"
#include "support/game_environment.h"

namespace bus_test {

class BusTest : public ::testing::Test {
protected:
    // Sets the game up on a device of this size with a banner of this many
    // pixels (and an icon ad over one of 21 or more), then opens the bus
    // level as the level select does.
    void openLevel(int bannerPixels = 0, float widthPixels = 1920, float heightPixels = 1080);

    static engine::SceneManager& scenes() { return engine::SceneManager::instance(); }
    busView* level() const;
    void step(double seconds) { scenes().stepSeconds(seconds); }

    // Waits until the level is ready for a touch (not busy) or `seconds` pass.
    bool waitReady(double seconds = 12);

    // Gestures, in the level layer's design points.
    engine::Vec2 toView(engine::Vec2 levelPoint) const;
    void down(engine::Vec2 levelPoint);
    void moveTo(engine::Vec2 levelPoint);  // one move, one frame
    void up();
    void tap(engine::Vec2 levelPoint);
    // A point of the sprite where it paints, in the level layer's space.
    engine::Vec2 pickPoint(const engine::Sprite& sprite) const;
    engine::Vec2 place(const engine::Node& node) const;

    // Plays the step the level is at. With `letGo`, drags are first let go
    // of half-way (once per step). False when the level did not move on.
    bool playStep(bool letGo);
    // Plays from wherever the level is to the between-levels screen.
    bool playToEnd(bool letGo, double limitSeconds = 900);
    bool atBetweenLevels() const;

    std::unique_ptr<testplay::GameEnvironment> env_;
    std::vector<int> letGoDone_;
    bool touching_ = false;
};

}  // namespace bus_test
