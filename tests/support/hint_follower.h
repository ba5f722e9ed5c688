#pragma once

// A child who copies the hint hand. Where the level shows a hint, it watches
// the hand go once from where it shows to where it stops, then does the same
// with a finger: a hand that shows and hides in one place is a tap there; one
// that moves is a drag, the finger going down where the fingertip showed and
// following its way (and, for a tool that works by rubbing, rubbing on as the
// hand would). A hint shown while a tool is already in hand is rubbed along.
// Each hint is followed once in each state of the level it shows in;
// everything else, and whatever a hint leaves to do, is the level's script's.
//
// Whatever a follower finds wrong (a hint that starts off the thing to take,
// or one that does nothing when copied) is told as a hint astray.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/geometry.h"
#include "engine/sprite.h"
#include "support/level_script.h"

namespace testplay {

// How the tool taken at a hint works once the finger has followed the way.
enum class HintRub {
    None,   // a drag: it is done at the way's end
    There,  // it rubs round the way's end until its step is done
    Along,  // it goes back and along the way again, as the hand does
};

// What a follower reads of the level it plays.
struct HintReading {
    // The running level's hint hand; null once the level has handed over.
    std::function<const engine::Sprite*()> hand;
    // Where the hand's fingertip is, in the level layer's space.
    std::function<engine::Vec2(const engine::Sprite&)> fingertip;
    // What the child has got done so far besides the script's step: a
    // gesture that leaves both as they were did nothing.
    std::function<std::vector<float>()> progress;
    // Whether, with the finger up, the level's state is one whose hint is to
    // be followed (a thing to take or tap is waiting and the level is ready).
    std::function<bool()> followsHere;
    // At such a state: how the tool to take works.
    std::function<HintRub()> rub = [] { return HintRub::None; };
    // Whether, with a tool in hand, the hint showing now is one to rub along.
    std::function<bool()> rubsWhileHeld = [] { return false; };
    // Whether a hint that starts at this point starts on the picture of the
    // thing to take (not beside it in its box); unset where any point of the
    // box does.
    std::function<bool(engine::Vec2)> startsOnPicture = nullptr;

    // Frames a child waits at such a state for a hint that has not shown yet.
    int patience = 0;
    // A drag that is not a rubbing tool's must end its step, not merely
    // change something.
    bool dragEndsStep = false;
    // How far from the way's end the finger rubs round it.
    engine::Vec2 rubReach{40, 30};
    // How often the finger goes along the way of a hint that rubs along.
    int rubPasses = 4;
    // The finger's longest move in a frame while it follows.
    float stride = 25;
};

class HintFollower : public LevelScript {
public:
    enum class Gesture { Tap, Drag, Rub, RubWhileHeld };
    struct Followed {
        int step;
        Gesture gesture;
    };

    // `script` does everything the hints do not; it must outlive the follower.
    HintFollower(LevelScript& script, HintReading reading);

    void act(TouchPlayer& player) override;
    bool finished() const override { return script_.finished(); }
    std::string where() const override { return script_.where(); }
    std::string chore() const override { return script_.chore(); }
    int stepNumber() const override { return script_.stepNumber(); }
    engine::Node* layer() const override { return script_.layer(); }
    const std::vector<std::string>& hintsAstray() const override { return astray_; }

    // Every hint copied, in order.
    const std::vector<Followed>& followed() const { return followed_; }
    // How many copied gestures were of this kind.
    int count(Gesture gesture) const;
    // The steps at which a hint was copied.
    std::set<int> stepsFollowed() const;
    // The states of the level in which a hint was watched.
    int statesWatched() const { return int(watched_.size()); }

private:
    // The step with what is done so far: a gesture that leaves it as it was
    // did nothing.
    using State = std::pair<int, std::vector<float>>;
    State state() const;

    struct Way {
        std::vector<engine::Vec2> hidden;  // the hand going back to its start unseen
        std::vector<engine::Vec2> shown;   // and going its way shown
    };
    void observe(const engine::Sprite& hand);
    Way watch(const engine::Sprite& hand, TouchPlayer& player);
    void follow(TouchPlayer& player);
    void followWhileHeld(TouchPlayer& player);
    // Moves the finger to `to` while `still()` holds, a stride a frame.
    void glide(TouchPlayer& player, engine::Vec2 to, const std::function<bool()>& still);
    void astray(const std::string& what, const std::vector<engine::Vec2>& way);

    LevelScript& script_;
    HintReading reading_;
    // The hand's way while it shows, seen frame by frame since it showed.
    std::vector<engine::Vec2> shownSoFar_;
    bool seenSinceShown_ = false;
    std::uint64_t lastObserved_ = 0;
    std::set<State> watched_, watchedWhileHeld_;
    std::map<State, int> waited_;
    std::vector<Followed> followed_;
    std::vector<std::string> astray_;
};

}  // namespace testplay
