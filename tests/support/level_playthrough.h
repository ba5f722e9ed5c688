#pragma once

// What every level's playthrough test shares: the cases it is played in, the
// game set up for a case with the level open, and the checks around the play
// itself (the level fits under the banner, hands over to the between-levels
// screen with the next level's number, and was played cleanly), all with
// the built assets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/playthrough.h"
#include "support/touch_player.h"

namespace testplay {

struct PlaythroughCase {
    const char* name;
    engine::Size frame;
    int banner;
    bool letGoEarly;
    int variant = 0;  // the level's own variation of the play, where it has one
};

// With no banner, under a 90-pixel banner on a 1920 x 1080 screen, and letting
// go of every tool early once.
std::vector<PlaythroughCase> usualPlaythroughs();
std::string playthroughName(const ::testing::TestParamInfo<PlaythroughCase>& info);

class LevelPlaythrough : public ::testing::TestWithParam<PlaythroughCase> {
protected:
    // Sets the game up as the case says (with an icon ad loaded, if asked),
    // opens level `number` as the level select does and checks that it fits
    // under the banner. Null when it did not open.
    template <class Level>
    Level* open(int number, bool iconAdLoaded = false) {
        return dynamic_cast<Level*>(openLayer(number, iconAdLoaded));
    }
    // Plays the open level to its end with `script` within `limitSeconds` of
    // game time and checks that it handed over cleanly.
    PlaythroughResult playThrough(LevelScript& script, double limitSeconds);
    // The checks after a play: the between-levels screen runs with the next
    // level's number, and the play was clean.
    void expectHandedOverCleanly(const LevelScript& script);

    const PlaythroughCase& playCase() const { return GetParam(); }
    GameEnvironment& env() { return *env_; }
    TouchPlayer& player() { return *player_; }

private:
    engine::Node* openLayer(int number, bool iconAdLoaded);

    int number_ = 0;
    std::unique_ptr<GameEnvironment> env_;
    std::unique_ptr<TouchPlayer> player_;
};

}  // namespace testplay
