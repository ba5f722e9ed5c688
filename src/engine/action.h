#pragma once

// Actions: what a node does over time, written as values and read as a
// sentence:
//
//     tool.run(sequence(backOut(moveTo(0.8f, rest)), call([this] { step_ = Step::Pick; })));
//
// node.run() starts its own copy, so one value may be run on many nodes.
//
// Timing rules:
// - Time is counted from the frame in which run() is called: the first frame
//   after it brings a whole frame's time.
// - A sequence or repeat hands the time left over by one member to the next,
//   so a chain of legs ends when the sum of its durations says, never a frame
//   late per leg.
// - An action reads its start values (position, scale, angle, opacity) when
//   it starts, and again each time round a repeat.
// - Instant actions in a parallel group fire when the group starts.
// - Move-by and jump-by add to whatever else moves the node. Of two move-to
//   (or jump-to) actions on one node, the one started later places it.
// - Rotate-to first reduces the node's angle modulo 360.
// - Actions started earlier run earlier in a frame, so callbacks that fall
//   in one frame come in the order their actions were started.
// - A callback may stop its own action, start others, cancel timers or
//   replace the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry.h"

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;

    virtual std::unique_ptr<Action> clone() const = 0;
    // Seconds; 0 for an instant action. A repeat forever reports one round.
    virtual double duration() const = 0;
    // Binds the action to its node and reads the start values.
    virtual void start(Node& target) = 0;
    // Advances by dt seconds. Returns the time left over when the action has
    // finished with this step (0 or more), or a negative value while it runs.
    virtual double step(double dt) = 0;
    // Called when the action is stopped before its end (blink restores the
    // node's visibility, say).
    virtual void stop() {}
    // Whether the action never ends by itself.
    virtual bool isForever() const { return false; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // True while the action being stepped has been stopped by one of its own
    // callbacks; composite actions test it after each member.
    static bool currentStopped();

protected:
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

using ActionPtr = std::unique_ptr<Action>;

// An action that runs over a duration and is told its progress t in 0..1.
// Derive from this to add actions of your own: implement clone(),
// onStart() (read the start values from the target) and update(t).
class IntervalAction : public Action {
public:
    explicit IntervalAction(double duration) : duration_(duration > 0 ? duration : 0) {}

    double duration() const override { return duration_; }
    void start(Node& target) override;
    double step(double dt) override;
    // Progress 0..1 (an easing may take t a little outside that range).
    virtual void update(double t) = 0;

    Node& target() const { return *target_; }
    double elapsed() const { return elapsed_; }

protected:
    virtual void onStart() {}

private:
    double duration_;
    double elapsed_ = 0;
};

// An action that does its work at once.
class InstantAction : public Action {
public:
    double duration() const override { return 0; }
    void start(Node& target) override { target_ = &target; }
    double step(double dt) override;

protected:
    virtual void execute() = 0;
};

// Gives an action a tag for Node::stopActionsByTag.
template <class A>
A tagged(int tag, A action) {
    action.setTag(tag);
    return action;
}

// --- easing ------------------------------------------------------------------

enum class EaseKind { BackIn, BackOut, BackInOut, ElasticInOut, BounceOut };

// Maps progress 0..1 to eased progress (which may overshoot on the way).
double ease(EaseKind kind, double t, double period = 0.3);

class EasedAction : public IntervalAction {
public:
    EasedAction(const IntervalAction& inner, EaseKind kind, double period = 0.3);
    EasedAction(const EasedAction& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<EasedAction>(*this); }
    void update(double t) override;
    void stop() override { inner_->stop(); }

protected:
    void onStart() override;

private:
    std::unique_ptr<IntervalAction> inner_;
    EaseKind kind_;
    double period_;
};

EasedAction backIn(const IntervalAction& action);
EasedAction backOut(const IntervalAction& action);
EasedAction backInOut(const IntervalAction& action);
EasedAction elasticInOut(const IntervalAction& action, float period = 0.3f);
EasedAction bounceOut(const IntervalAction& action);

// --- timed -------------------------------------------------------------------

class MoveTo : public IntervalAction {
public:
    MoveTo(float duration, Vec2 end) : IntervalAction(duration), end_(end) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<MoveTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    Vec2 end_, start_;
    std::uint64_t owner_ = 0;
};

class MoveBy : public IntervalAction {
public:
    MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<MoveBy>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    Vec2 delta_, start_, previous_;
};

// Jumps along parabolas: the height of each jump over the straight line from
// the start to the end. No jumps is a straight move; no displacement bounces
// in place.
class JumpBy : public IntervalAction {
public:
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : IntervalAction(duration), delta_(delta), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<JumpBy>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    Vec2 delta_, start_, previous_;
    float height_;
    int jumps_;
};

class JumpTo : public IntervalAction {
public:
    JumpTo(float duration, Vec2 end, float height, int jumps)
        : IntervalAction(duration), end_(end), height_(height), jumps_(jumps < 0 ? 0 : jumps) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<JumpTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    Vec2 end_, start_;
    float height_;
    int jumps_;
    std::uint64_t owner_ = 0;
};

class ScaleTo : public IntervalAction {
public:
    ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), endX_(sx), endY_(sy) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<ScaleTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float endX_, endY_, startX_ = 1, startY_ = 1;
};

class ScaleBy : public IntervalAction {
public:
    ScaleBy(float duration, float sx, float sy) : IntervalAction(duration), byX_(sx), byY_(sy) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<ScaleBy>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float byX_, byY_, startX_ = 1, startY_ = 1;
};

class RotateTo : public IntervalAction {
public:
    RotateTo(float duration, float degrees) : IntervalAction(duration), end_(degrees) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<RotateTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float end_, start_ = 0;
};

class RotateBy : public IntervalAction {
public:
    RotateBy(float duration, float degrees) : IntervalAction(duration), by_(degrees) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<RotateBy>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float by_, startX_ = 0, startY_ = 0;
};

// Turns the node's x axis and y axis to (or by) separate angles.
class AxisRotateTo : public IntervalAction {
public:
    AxisRotateTo(float duration, float xAxis, float yAxis)
        : IntervalAction(duration), endX_(xAxis), endY_(yAxis) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<AxisRotateTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float endX_, endY_, startX_ = 0, startY_ = 0;
};

class AxisRotateBy : public IntervalAction {
public:
    AxisRotateBy(float duration, float xAxis, float yAxis)
        : IntervalAction(duration), byX_(xAxis), byY_(yAxis) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<AxisRotateBy>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float byX_, byY_, startX_ = 0, startY_ = 0;
};

// Turns to angles about the x, y and z axes: the tilt (Node::setRotation3D)
// and the rotation.
class Rotate3DTo : public IntervalAction {
public:
    Rotate3DTo(float duration, float x, float y, float z) : IntervalAction(duration), end_{x, y, z} {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Rotate3DTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    float end_[3];
    float start_[3] = {0, 0, 0};
};

// Opacity is computed in double and truncated; the end value is exact.
class FadeTo : public IntervalAction {
public:
    FadeTo(float duration, std::uint8_t opacity) : IntervalAction(duration), end_(opacity) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<FadeTo>(*this); }
    void update(double t) override;

protected:
    void onStart() override;

private:
    std::uint8_t end_, start_ = 255;
};

// Turns the node on and off `times` times; it ends as visible as it began.
class Blink : public IntervalAction {
public:
    Blink(float duration, int times) : IntervalAction(duration), times_(times < 1 ? 1 : times) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Blink>(*this); }
    void update(double t) override;
    void stop() override;

protected:
    void onStart() override;

private:
    int times_;
    bool wasVisible_ = true;
};

class Delay : public IntervalAction {
public:
    explicit Delay(float duration) : IntervalAction(duration) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Delay>(*this); }
    void update(double) override {}
};

MoveTo moveTo(float duration, Vec2 end);
MoveBy moveBy(float duration, Vec2 delta);
JumpTo jumpTo(float duration, Vec2 end, float height, int jumps);
JumpBy jumpBy(float duration, Vec2 delta, float height, int jumps);
ScaleTo scaleTo(float duration, float scale);
ScaleTo scaleTo(float duration, float scaleX, float scaleY);
ScaleBy scaleBy(float duration, float scale);
ScaleBy scaleBy(float duration, float scaleX, float scaleY);
RotateTo rotateTo(float duration, float degrees);
RotateBy rotateBy(float duration, float degrees);
AxisRotateTo axisRotateTo(float duration, float xAxisDegrees, float yAxisDegrees);
AxisRotateBy axisRotateBy(float duration, float xAxisDegrees, float yAxisDegrees);
Rotate3DTo rotate3DTo(float duration, float xDegrees, float yDegrees, float zDegrees);
FadeTo fadeTo(float duration, std::uint8_t opacity);
FadeTo fadeIn(float duration);
FadeTo fadeOut(float duration);
Blink blink(float duration, int times);
Delay delay(float duration);

// --- instant -----------------------------------------------------------------

class Show : public InstantAction {
public:
    std::unique_ptr<Action> clone() const override { return std::make_unique<Show>(*this); }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    std::unique_ptr<Action> clone() const override { return std::make_unique<Hide>(*this); }

protected:
    void execute() override;
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 p) : point_(p) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<Place>(*this); }

protected:
    void execute() override;

private:
    Vec2 point_;
};

class CallBack : public InstantAction {
public:
    explicit CallBack(std::function<void()> fn) : fn_(std::move(fn)) {}
    std::unique_ptr<Action> clone() const override { return std::make_unique<CallBack>(*this); }

protected:
    void execute() override;

private:
    std::function<void()> fn_;
};

Show show();
Hide hide();
Place place(Vec2 point);
CallBack call(std::function<void()> fn);

// --- composite ---------------------------------------------------------------

class Sequence : public Action {
public:
    Sequence() = default;
    explicit Sequence(std::vector<ActionPtr> members);
    Sequence(const Sequence& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<Sequence>(*this); }
    double duration() const override;
    void start(Node& target) override;
    double step(double dt) override;
    void stop() override;

    void add(const Action& action) { members_.push_back(action.clone()); }
    std::size_t size() const { return members_.size(); }

private:
    std::vector<ActionPtr> members_;
    std::size_t current_ = 0;
};

// Runs its members side by side; it ends with the longest.
class Parallel : public Action {
public:
    Parallel() = default;
    explicit Parallel(std::vector<ActionPtr> members);
    Parallel(const Parallel& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<Parallel>(*this); }
    double duration() const override;
    void start(Node& target) override;
    double step(double dt) override;
    void stop() override;

    void add(const Action& action) { members_.push_back(action.clone()); }

private:
    std::vector<ActionPtr> members_;
    std::vector<char> running_;
};

class Repeat : public Action {
public:
    // times == 0 repeats for ever.
    Repeat(const Action& inner, unsigned times);
    Repeat(const Repeat& other);
    std::unique_ptr<Action> clone() const override { return std::make_unique<Repeat>(*this); }
    double duration() const override;
    void start(Node& target) override;
    double step(double dt) override;
    void stop() override { inner_->stop(); }
    bool isForever() const override { return times_ == 0; }

private:
    ActionPtr inner_;
    unsigned times_;
    unsigned done_ = 0;
};

template <class... A>
Sequence sequence(const A&... actions) {
    std::vector<ActionPtr> members;
    members.reserve(sizeof...(A));
    (members.push_back(actions.clone()), ...);
    return Sequence(std::move(members));
}

template <class... A>
Parallel parallel(const A&... actions) {
    std::vector<ActionPtr> members;
    members.reserve(sizeof...(A));
    (members.push_back(actions.clone()), ...);
    return Parallel(std::move(members));
}

Repeat repeat(const Action& action, unsigned times);
Repeat repeatForever(const Action& action);

}  // namespace engine
