#pragma once

// What both scenes of the bread and jam level say and do alike: the praise
// voices, the cues by selector, the corner buttons and the wiggle of the
// thing that waits for the child.

#include <array>
#include <cstddef>

#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/node.h"
#include "shell/bridges/quorvane.h"
#include "shell/level_services.h"

namespace kitchen {

// The praise voices by the random value modulo 11; "perfect" holds two places.
inline constexpr std::array kPraise{
    "amazing.mp3",
    "awesome.mp3",
    "perfect.mp3",
    "fantastic.mp3",
    "great.mp3",
    "perfect.mp3",
    "well done.mp3",
    "wonderful.mp3",
    "you_are_very_telented.mp3",
    "you_have_got_skills.mp3",
    "excellent.mp3",
};

// The cue a scene's sound selector names, counted from 1; any other number is silent.
template <std::size_t N>
void playCue(const std::array<const char*, N>& cues, int selector) {
    if (selector < 1 || selector > int(N)) return;
    common::playOnce(cues[std::size_t(selector - 1)]);
}

// A touch on the home button asks to leave, and is spent (true); one on the
// more button shows the other games, and goes on to the scene.
inline bool cornerButtons(engine::Node& scene, const engine::Node& home, const engine::Node& more,
                          engine::Vec2 point, int exitPopupZ) {
    if (home.boundingBox().containsPoint(point)) {
        shell::requestExit(scene, exitPopupZ);
        return true;
    }
    if (more.boundingBox().containsPoint(point)) {
        common::playOnce("particals sound 2_FINAL.mp3");
        Quorvane::showMoreApps();
    }
    return false;
}

// The hint places in the tables are where the level's first hand picture
// stood: turned a quarter, with its fingertip 10 right of and 96 below that
// place (times the hand's own scale). The hand now points down, turned half
// round, with its fingertip on that same point.
inline constexpr float kHintTurn = 180;
inline engine::Vec2 handOver(engine::Vec2 place, float scale = 1) {
    return common::handPlaceFor(place + engine::Vec2{10, -96} * scale, common::kHandFingertip, kHintTurn,
                                scale);
}

// The drop zone and the hit marker are hidden sprites of "hand.png" whose box
// is all that counts: 200 x 100, the size of the level's first hand picture,
// times their scale. The hand picture is smaller and upright now, so each is
// stretched back to that box after it is placed or scaled.
inline constexpr engine::Vec2 kFirstHandSize{200, 100};
inline void keepFirstHandBox(engine::Node& box) {
    box.setScale(box.scaleX() * kFirstHandSize.x / common::kHandSize.x,
                 box.scaleY() * kFirstHandSize.y / common::kHandSize.y);
}

// The tip of the pointing finger in "hand.png", from its centre, before the
// hand is turned: the picture points up.
inline constexpr engine::Vec2 kHandFingertip = common::kHandFingertip;

constexpr int kWiggleTag = 53;

// The waiting thing's wiggle: a tilt to and fro, for ever. The rule starts a
// new one at every call, and the table's attention timer calls every 4 s
// while a tool waits: endless wiggles piled up for as long as the child
// waited. A new one takes the place of the one running, so that asking again
// and again costs nothing.
inline void wiggle(engine::Node& node) {
    node.stopActionsByTag(kWiggleTag);
    node.run(engine::tagged(kWiggleTag,
                            engine::repeatForever(engine::sequence(engine::rotate3DTo(0.2f, 5, 0, 0),
                                                                   engine::rotate3DTo(0.2f, -5, 0, 0)))));
}

}  // namespace kitchen
