/*
 * Changes nodes over time: an action is started on a target and then stepped by dt, and step
 * returns -1 while it still runs, or else the time it did not use. Interval actions read the
 * node's state in onStart and set it from a fraction in update, so they work from wherever the
 * node is when their turn comes. Sequence and Repeat pass unused time on to what follows, which
 * keeps long chains on time. Composites and eased actions own clones of what they are given, so
 * copies never share running state.
 */
#include "action.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "node.h"
#include "scene_manager.h"

namespace engine {

// A microsecond of slack, so that a sum of frame steps that should land on a
// duration exactly is not a frame late for a rounding error.
constexpr double kSlack = 1e-6;

namespace detail {

// Gives the moves access to the node's moveOwner_, the serial of the MoveTo or JumpTo that started
// on it last.
struct NodeAccess {
    static std::uint64_t& moveOwner(Node& node) { return node.moveOwner_; }
};

}  // namespace detail

// --- base classes --------------------------------------------------------------

void IntervalAction::start(Node& target) {
    target_ = &target;
    // Repeat starts the same object again for every round, so the clock must go back to zero here.
    elapsed_ = 0;
    onStart();
}

// With a duration of 0.5, 0.49 elapsed and a dt of 0.02, this applies the end state and returns
// about 0.01. A zero duration ends on its first step, before the division below is reached.
double IntervalAction::step(double dt) {
    elapsed_ += dt;
    if (elapsed_ + kSlack >= duration_) {
        update(1.0);
        // The slack can end an action just short of its duration; without the max, that tiny
        // negative remainder would read as still running.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return -1;
}

double InstantAction::step(double dt) {
    execute();
    // An instant action uses no time, so the next member of a sequence gets the whole dt within
    // the same frame.
    return dt;
}

// --- easing --------------------------------------------------------------------

namespace {

constexpr double kBackOvershoot = 1.70158;

double bounceOutCurve(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

}  // namespace

// Maps a time fraction to a progress fraction. The back and elastic curves leave 0..1 on the way,
// so whatever takes the result must cope with values outside that range.
double ease(EaseKind kind, double t, double period) {
    constexpr double pi = std::numbers::pi;
    switch (kind) {
        case EaseKind::BackIn:
            return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
        // At t = 0.58 the curve is at about 1.1: a move passes its end by a tenth of the way and
        // comes back. BackIn mirrors this, dipping to about -0.1 at t = 0.42.
        case EaseKind::BackOut: {
            const double u = t - 1;
            return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
        }
        case EaseKind::BackInOut: {
            const double s = kBackOvershoot * 1.525;
            double u = t * 2;
            if (u < 1) return (u * u * ((s + 1) * u - s)) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s)) / 2 + 1;
        }
        case EaseKind::ElasticInOut: {
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            // A period of zero or less is replaced by 0.45, which also keeps the divisions below
            // from dividing by zero.
            if (period <= 0) period = 0.3 * 1.5;
            const double s = period / 4;
            const double u = t * 2 - 1;
            if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * pi * 2 / period);
            return std::pow(2, -10 * u) * std::sin((u - s) * pi * 2 / period) * 0.5 + 1;
        }
        case EaseKind::BounceOut:
            if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
            return bounceOutCurve(t);
    }
    return t;
}

// Clones the inner action, so the caller may pass a temporary. The cast relies on the clone of an
// interval action being an interval action too.
EasedAction::EasedAction(const IntervalAction& inner, EaseKind kind, double period)
    : IntervalAction(inner.duration()),
      inner_(static_cast<IntervalAction*>(inner.clone().release())),
      kind_(kind),
      period_(period) {}

EasedAction::EasedAction(const EasedAction& other)
    : IntervalAction(other),
      inner_(static_cast<IntervalAction*>(other.inner_->clone().release())),
      kind_(other.kind_),
      period_(other.period_) {}

// Only start and update are called on the inner action, never its step: this wrapper keeps the
// time and passes on the eased fraction.
void EasedAction::onStart() { inner_->start(target()); }

// The end is passed as exactly 1.0, because a curve may miss it by a rounding error and some
// updates, such as FadeTo's, test for t >= 1.
void EasedAction::update(double t) { inner_->update(t >= 1 ? 1.0 : ease(kind_, t, period_)); }

EasedAction backIn(const IntervalAction& a) { return EasedAction(a, EaseKind::BackIn); }
EasedAction backOut(const IntervalAction& a) { return EasedAction(a, EaseKind::BackOut); }
EasedAction backInOut(const IntervalAction& a) { return EasedAction(a, EaseKind::BackInOut); }
EasedAction elasticInOut(const IntervalAction& a, float period) {
    return EasedAction(a, EaseKind::ElasticInOut, period);
}
EasedAction bounceOut(const IntervalAction& a) { return EasedAction(a, EaseKind::BounceOut); }

// --- moves ---------------------------------------------------------------------

namespace {

// A fraction outside 0..1 is not clamped but extrapolated; this is what lets an eased move
// overshoot its end.
float lerp(float a, float b, double t) { return float(a + (double(b) - a) * t); }
Vec2 lerp(Vec2 a, Vec2 b, double t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }

// The height above the straight line of a jump, jumps parabolas in all.
double jumpHeight(double t, float height, int jumps) {
    if (jumps <= 0) return 0;
    const double f = std::fmod(t * jumps, 1.0);
    // At t = 1 every jump has landed.
    if (t >= 1) return 0;
    // With height 50 and 2 jumps, t = 0.25 gives f = 0.5 and the full 50; at t = 0.5 f is 0 and
    // the node touches the line between the jumps.
    return height * 4 * f * (1 - f);
}

}  // namespace

void MoveTo::onStart() {
    start_ = target().position();
    // The fresh serial marks this move as the node's owner. JumpTo uses the same mark, so the one
    // started last wins, and an older one runs out its time without placing the node.
    owner_ = SceneManager::instance().scheduler().nextSerial();
    detail::NodeAccess::moveOwner(target()) = owner_;
}

void MoveTo::update(double t) {
    // A move-to started later has taken the node over.
    if (detail::NodeAccess::moveOwner(target()) != owner_) return;
    target().setPosition(lerp(start_, end_, t));
}

void MoveBy::onStart() { start_ = previous_ = target().position(); }

void MoveBy::update(double t) {
    // Whatever else moved the node since the last step carries this move along.
    const Vec2 now = target().position();
    // Shifts the start by what others did since the last step. If this move put the node at 50 of
    // 100 and something else pushed it to 60, the start goes from 0 to 10 and t = 0.6 gives 70.
    // Two relative moves on one node therefore add up.
    start_ += now - previous_;
    const Vec2 p{float(start_.x + delta_.x * t), float(start_.y + delta_.y * t)};
    target().setPosition(p);
    previous_ = p;
}

void JumpBy::onStart() { start_ = previous_ = target().position(); }

void JumpBy::update(double t) {
    const Vec2 now = target().position();
    // previous_ includes the jump height of the last step, so the difference holds only what
    // others moved and the height never builds up in start_.
    start_ += now - previous_;
    const Vec2 p{float(start_.x + delta_.x * t),
                 float(start_.y + delta_.y * t + jumpHeight(t, height_, jumps_))};
    target().setPosition(p);
    previous_ = p;
}

void JumpTo::onStart() {
    start_ = target().position();
    owner_ = SceneManager::instance().scheduler().nextSerial();
    detail::NodeAccess::moveOwner(target()) = owner_;
}

void JumpTo::update(double t) {
    if (detail::NodeAccess::moveOwner(target()) != owner_) return;
    Vec2 p = lerp(start_, end_, t);
    // The height is added to the straight line and is 0 at t = 1, so the jump lands on end_.
    p.y = float(p.y + jumpHeight(t, height_, jumps_));
    target().setPosition(p);
}

// --- scale, rotation -------------------------------------------------------------

void ScaleTo::onStart() {
    startX_ = target().scaleX();
    startY_ = target().scaleY();
}

void ScaleTo::update(double t) { target().setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

void ScaleBy::onStart() {
    startX_ = target().scaleX();
    startY_ = target().scaleY();
}

void ScaleBy::update(double t) {
    // The factors multiply the scale found at the start: 0.5 scaled by 2 ends at 1, and a scale of
    // 0 stays 0.
    target().setScale(lerp(startX_, startX_ * byX_, t), lerp(startY_, startY_ * byY_, t));
}

// Drops whole turns but keeps the sign: 450 becomes 90, and -450 becomes -90. The turn then runs
// straight to end_ rather than the shorter way round, so from 350 to 10 it goes back through 340
// degrees.
void RotateTo::onStart() { start_ = std::fmod(target().rotation(), 360.0f); }

void RotateTo::update(double t) { target().setRotation(lerp(start_, end_, t)); }

void RotateBy::onStart() {
    startX_ = target().axisRotationX();
    startY_ = target().axisRotationY();
}

void RotateBy::update(double t) {
    target().setAxisRotation(float(startX_ + by_ * t), float(startY_ + by_ * t));
}

void AxisRotateTo::onStart() {
    startX_ = target().axisRotationX();
    startY_ = target().axisRotationY();
}

void AxisRotateTo::update(double t) {
    target().setAxisRotation(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

void AxisRotateBy::onStart() {
    startX_ = target().axisRotationX();
    startY_ = target().axisRotationY();
}

void AxisRotateBy::update(double t) {
    target().setAxisRotation(float(startX_ + byX_ * t), float(startY_ + byY_ * t));
}

// Unlike RotateTo, this keeps whole turns in the start angles, so a node at 450 degrees unwinds
// all the way to its end.
void Rotate3DTo::onStart() {
    start_[0] = target().rotationX();
    start_[1] = target().rotationY();
    start_[2] = target().rotation();
}

void Rotate3DTo::update(double t) {
    target().setRotation3D(lerp(start_[0], end_[0], t), lerp(start_[1], end_[1], t));
    target().setRotation(lerp(start_[2], end_[2], t));
}

// --- look ------------------------------------------------------------------------

void FadeTo::onStart() { start_ = target().opacity(); }

void FadeTo::update(double t) {
    if (t >= 1) {
        target().setOpacity(end_);
        return;
    }
    // An eased fraction can be negative: fading from 0 to 255 at -0.1 would give -25.5, which must
    // be clamped before the cast to 8 bits.
    const double value = std::clamp(start_ + (double(end_) - start_) * t, 0.0, 255.0);
    target().setOpacity(std::uint8_t(value));
}

void Blink::onStart() { wasVisible_ = target().isVisible(); }

void Blink::update(double t) {
    if (t >= 1) {
        target().setVisible(wasVisible_);
        return;
    }
    // Each slice is hidden in its first half and shown in its second. With 2 blinks a slice is
    // 0.5, so t = 0.2 is hidden, 0.3 is shown and 0.5 is hidden again.
    const double slice = 1.0 / times_;
    const double into = std::fmod(t, slice);
    target().setVisible(into > slice / 2);
}

// A blink cut off in a hidden half would leave the node hidden, so stopping puts back the
// visibility found at the start.
void Blink::stop() {
    if (target_) target_->setVisible(wasVisible_);
}

MoveTo moveTo(float duration, Vec2 end) { return MoveTo(duration, end); }
MoveBy moveBy(float duration, Vec2 delta) { return MoveBy(duration, delta); }
JumpTo jumpTo(float duration, Vec2 end, float height, int jumps) {
    return JumpTo(duration, end, height, jumps);
}
JumpBy jumpBy(float duration, Vec2 delta, float height, int jumps) {
    return JumpBy(duration, delta, height, jumps);
}
ScaleTo scaleTo(float duration, float scale) { return ScaleTo(duration, scale, scale); }
ScaleTo scaleTo(float duration, float sx, float sy) { return ScaleTo(duration, sx, sy); }
ScaleBy scaleBy(float duration, float scale) { return ScaleBy(duration, scale, scale); }
ScaleBy scaleBy(float duration, float sx, float sy) { return ScaleBy(duration, sx, sy); }
RotateTo rotateTo(float duration, float degrees) { return RotateTo(duration, degrees); }
RotateBy rotateBy(float duration, float degrees) { return RotateBy(duration, degrees); }
AxisRotateTo axisRotateTo(float duration, float x, float y) { return AxisRotateTo(duration, x, y); }
AxisRotateBy axisRotateBy(float duration, float x, float y) { return AxisRotateBy(duration, x, y); }
Rotate3DTo rotate3DTo(float duration, float x, float y, float z) { return Rotate3DTo(duration, x, y, z); }
FadeTo fadeTo(float duration, std::uint8_t opacity) { return FadeTo(duration, opacity); }
// Starts from the node's present opacity, not from 0, so a node that is already opaque shows no
// change.
FadeTo fadeIn(float duration) { return FadeTo(duration, 255); }
FadeTo fadeOut(float duration) { return FadeTo(duration, 0); }
Blink blink(float duration, int times) { return Blink(duration, times); }
Delay delay(float duration) { return Delay(duration); }

// --- instant -----------------------------------------------------------------------

void Show::execute() { target_->setVisible(true); }
void Hide::execute() { target_->setVisible(false); }
void Place::execute() { target_->setPosition(point_); }
void CallBack::execute() {
    if (fn_) fn_();
}

Show show() { return Show(); }
Hide hide() { return Hide(); }
Place place(Vec2 point) { return Place(point); }
CallBack call(std::function<void()> fn) { return CallBack(std::move(fn)); }

// --- composite ---------------------------------------------------------------------

namespace {

std::vector<ActionPtr> cloneAll(const std::vector<ActionPtr>& members) {
    std::vector<ActionPtr> out;
    out.reserve(members.size());
    for (const auto& m : members) out.push_back(m->clone());
    return out;
}

}  // namespace

Sequence::Sequence(std::vector<ActionPtr> members) : members_(std::move(members)) {}

Sequence::Sequence(const Sequence& other) : Action(other), members_(cloneAll(other.members_)) {}

double Sequence::duration() const {
    double sum = 0;
    for (const auto& m : members_) sum += m->duration();
    return sum;
}

// Starts the first member only. The others start when their turn comes, so that they read the node
// as the members before them left it.
void Sequence::start(Node& target) {
    target_ = &target;
    current_ = 0;
    if (!members_.empty()) members_[0]->start(target);
}

// With members of 0.1 and 0.2 s and a dt of 0.15, the first leaves 0.05 and the second starts and
// uses it in the same call. An empty sequence gives back the whole dt.
double Sequence::step(double dt) {
    while (current_ < members_.size()) {
        const double left = members_[current_]->step(dt);
        if (left < 0) return -1;
        // A member, such as a callback, may have stopped the running action; the members after it
        // must then not start.
        if (Action::currentStopped()) return -1;
        dt = left;
        if (++current_ < members_.size()) members_[current_]->start(*target_);
    }
    return dt;
}

void Sequence::stop() {
    // Only the current member can be under way; with the sequence finished, there is none to stop.
    if (current_ < members_.size()) members_[current_]->stop();
}

Parallel::Parallel(std::vector<ActionPtr> members) : members_(std::move(members)) {}

Parallel::Parallel(const Parallel& other) : Action(other), members_(cloneAll(other.members_)) {}

double Parallel::duration() const {
    double longest = 0;
    for (const auto& m : members_) longest = std::max(longest, m->duration());
    return longest;
}

void Parallel::start(Node& target) {
    target_ = &target;
    // Sets every flag afresh, so that a group started again by a Repeat runs all its members.
    running_.assign(members_.size(), 1);
    for (const auto& m : members_) m->start(target);
}

double Parallel::step(double dt) {
    // The group ends with its longest member; what is left over is what that
    // one left over.
    double leastLeft = -1;
    bool anyRunning = false;
    bool anyFinished = false;
    for (std::size_t i = 0; i < members_.size(); ++i) {
        if (!running_[i]) continue;
        const double left = members_[i]->step(dt);
        if (Action::currentStopped()) return -1;
        if (left < 0) {
            anyRunning = true;
            continue;
        }
        running_[i] = 0;
        // If two members end in this step with 0.3 and 0.1 left, the group returns 0.1. Members
        // that ended in earlier steps are skipped above and do not count.
        leastLeft = anyFinished ? std::min(leastLeft, left) : left;
        anyFinished = true;
    }
    if (anyRunning) return -1;
    return anyFinished ? leastLeft : dt;
}

void Parallel::stop() {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        // The size check covers a group stopped before it was started, when running_ is still
        // empty.
        if (i < running_.size() && running_[i]) members_[i]->stop();
    }
}

Repeat::Repeat(const Action& inner, unsigned times) : inner_(inner.clone()), times_(times) {}

Repeat::Repeat(const Repeat& other) : Action(other), inner_(other.inner_->clone()), times_(other.times_) {}

// An endless repeat reports the length of one round, which keeps the sums and maxima of enclosing
// composites finite.
double Repeat::duration() const { return inner_->duration() * (times_ == 0 ? 1 : times_); }

void Repeat::start(Node& target) {
    target_ = &target;
    done_ = 0;
    inner_->start(target);
}

double Repeat::step(double dt) {
    // A round that takes no time runs once a frame rather than for ever
    // within one.
    const bool timeless = inner_->duration() <= kSlack;
    while (true) {
        const double left = inner_->step(dt);
        if (left < 0) return -1;
        if (Action::currentStopped()) return -1;
        ++done_;
        if (times_ != 0 && done_ >= times_) return left;
        // The next round starts before the timeless return, so the next frame finds the inner
        // action ready to step. Three rounds of a timeless action thus take three frames.
        inner_->start(*target_);
        if (timeless) return -1;
        // Time left over goes into the next round, so the rounds do not drift from the clock.
        dt = left;
    }
}

// Inside Repeat a count of 0 means for ever, so a request for 0 rounds is turned into one round
// here.
Repeat repeat(const Action& action, unsigned times) { return Repeat(action, times == 0 ? 1 : times); }
Repeat repeatForever(const Action& action) { return Repeat(action, 0); }

}  // namespace engine
