#pragma once

// What both scenes of the bread and jam level say and do alike: the opening,
// the dispatch to the chores, the praise voices, the cues by selector, the
// corner buttons, the hit areas and the wiggle of the thing that waits for the
// child.

#include <array>
#include <cstddef>
#include <span>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/reward.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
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

// A scene's chore: the last step it holds (it holds those after the last of
// the chore before it), and what it does with a touch and at a call of the
// stage driver. A handler left out does nothing in that chore.
template <class Scene>
struct Chore {
    using OnPoint = void (Scene::*)(engine::Vec2);
    using OnCall = void (Scene::*)();
    typename Scene::Step last;
    OnPoint touchBegan = nullptr;
    OnPoint touchMoved = nullptr;
    OnCall touchEnded = nullptr;
    OnCall driver = nullptr;
};

// The chore that holds `step`, from a scene's chores in the order they come;
// a step past the last chore's is the last chore's.
template <class Scene, std::size_t N>
const Chore<Scene>& choreAt(const std::array<Chore<Scene>, N>& chores, typename Scene::Step step) {
    for (const Chore<Scene>& chore : chores)
        if (int(step) <= int(chore.last)) return chore;
    return chores.back();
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
// Where the hand, pointing down, stands with its fingertip on `fingertip`.
inline engine::Vec2 handPointingAt(engine::Vec2 fingertip, float scale = 1) {
    return common::handPlaceFor(fingertip, common::kHandFingertip, kHintTurn, scale);
}
inline engine::Vec2 handOver(engine::Vec2 place, float scale = 1) {
    return handPointingAt(place + engine::Vec2{10, -96} * scale, scale);
}

// The drop zone and the hit marker are hit areas: boxes that are never drawn,
// of 200 x 100 units (the size of the level's first hand picture, whose box
// they were) times their scale, which the placement rule gives them.
inline constexpr engine::Vec2 kHitAreaSize{200, 100};
inline engine::Sprite& addHitArea(engine::Node& parent, engine::Vec2 place) {
    engine::Sprite& area = common::addEmptySprite(parent, place);
    area.setContentSize({kHitAreaSize.x, kHitAreaSize.y});
    area.setVisible(false);
    return area;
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

// The centre of the frame, where the star bursts shine.
inline constexpr engine::Vec2 kStarBurstPlace{512, 384};

// The corner buttons' pulse: to `from` times the mean scale in half a second,
// then to `to`, for ever.
inline engine::Repeat pulse(float mean, float from, float to) {
    return engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, from * mean), engine::scaleTo(0.5f, to * mean)));
}

// What the two scenes' layers share: the opening, the cues by selector, the
// praise voice and the star burst. `Scene` is the scene itself, which has the
// script's sound_manage and appreciate_sound.
template <class Scene>
class KitchenLayer : public engine::Layer {
public:
    int soundSelector() const { return soundSelector_; }

protected:
    // The banner fit, the scene's tag, no rectangle banner, and its sounds
    // preloaded in the order the level gives: those it names first, then the
    // praise voices, then the rest.
    void openScene(int tag, std::span<const char* const> soundsFirst,
                   std::span<const char* const> soundsAfter) {
        shell::keepFitUnderBanner(*this);
        setTag(tag);
        Quorvane::hideRectangleBanner();
        for (const char* sound : soundsFirst) engine::audio().preload(sound);
        for (const char* sound : kPraise) engine::audio().preload(sound);
        for (const char* sound : soundsAfter) engine::audio().preload(sound);
    }

    // A cue by selector: the selector is set now, and sound_manage plays
    // whatever it names `seconds` later.
    void cue(int selector, float seconds) {
        soundSelector_ = selector;
        run(engine::sequence(engine::delay(seconds),
                             engine::call([this] { static_cast<Scene&>(*this).sound_manage(0); })));
    }
    // The cue the selector names, counted from 1; any other number is silent.
    void playCue(std::span<const char* const> cues) const {
        if (soundSelector_ < 1 || soundSelector_ > int(cues.size())) return;
        common::playOnce(cues[std::size_t(soundSelector_ - 1)]);
    }

    // The praise voice on the next frame: asked for twice in a frame, it plays once.
    void praiseNow() { scheduleOnce(&Scene::appreciate_sound, 0); }
    static void praise() { common::praise(kPraise); }

    void starBurst(float seconds = 0.6f) {
        starBurst_ = &common::addEffect(*this, "star_blink_star.plist", kStarBurstPlace);
        starBurst_->setDuration(seconds);
    }

    int soundSelector_ = 0;
    engine::ParticleSystem* starBurst_ = nullptr;
};

}  // namespace kitchen
