// What every area shares: the touch lock, the hint hand, the praise voice, the
// tray and the bar, the hit marker, and a tool sent back when it is let go.
#include "common/hint_hand.h"
#include "common/reward.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "engine/random.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {

// One draw in eleven says nothing.
constexpr unsigned kSilentPraise = 1;

constexpr std::array kGermSounds{"germs_out_1.mp3", "germs_out_2.mp3", "germs_out_3.mp3", "germs_out_4.mp3"};

}  // namespace

void bath_room_cleaning::touch_manage(float) { touchLock_ = 0; }

void bath_room_cleaning::lockFor(float seconds) {
    touchLock_ = 1;
    scheduleOnce(&bath_room_cleaning::touch_manage, seconds);
}

void bath_room_cleaning::callhandpointer(float) {
    Sprite& hand = *hand_;
    hand.stopAllActions();
    hand.setPosition(frame_.at(hintStart_));
    hand.setVisible(true);
    const std::vector<Vec2> stops = hintStops();
    if (hintScrub_ <= 0) {
        hand.run(common::hintRestingDrag(frame_.at(hintStart_), frame_.at(stops.front()), 1, 0.5f, 0.1f));
        return;
    }
    // The rules' drag hint rests where the tool's work is and goes: for a tool
    // that rubs it showed where to take the tool but not what to do there, and
    // a child copying it stopped on the spot and waited. The hand now scrubs to
    // and fro over the work before it goes, at every place still to do in
    // turn: shown only the first, a child cleaned it and then, copying the
    // hand again, scrubbed the clean place while the others stayed dirty.
    std::vector<ActionPtr> way;
    const auto add = [&way](const Action& action) { way.push_back(action.clone()); };
    add(delay(0.5f));
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const Vec2 at = frame_.at(stops[k]);
        const Vec2 left = frame_.at(stops[k] - Vec2{hintScrub_, 0});
        const Vec2 right = frame_.at(stops[k] + Vec2{hintScrub_, 0});
        add(moveTo(k == 0 ? 1 : 0.6f, at));
        add(sequence(moveTo(0.2f, left), moveTo(0.4f, right), moveTo(0.4f, left), moveTo(0.4f, right),
                     moveTo(0.2f, at)));
    }
    add(sequence(delay(0.5f), hide(), moveTo(0.1f, frame_.at(hintStart_)), delay(0.5f), show()));
    hand.run(repeatForever(Sequence(std::move(way))));
}

// The rules' drag hints show one way, to the first of a tool's places, and
// did not come back once the tool had done anything: a child who poured the
// first spot, put away the first thing or cleaned the first patch and then
// copied the hand again went back to what was done. Each hint now goes
// where the work still is: a tool that works each place on its own trip (a
// bottle, the tube) to the nearest place still to do, a tool that rubs over
// every place still to do, nearest first.
std::vector<Vec2> bath_room_cleaning::hintStops() const {
    const HintWork& work = hintWork_;
    if (work.places.empty() || !work.toDo) return {hintEnd_};
    // The place the rules' own end rests on, by the tool's tip.
    const Vec2 fingertip = Vec2{} - common::handPlaceFor({}, common::kHandFingertip, hand_->rotation(), 1);
    const Vec2 tip = hintEnd_ + fingertip + work.tip;
    const auto nearest = [&work](Vec2 from, const std::vector<bool>& left) {
        std::size_t best = work.places.size();
        for (std::size_t i = 0; i < work.places.size(); ++i)
            if (left[i] && (best == work.places.size() ||
                            (work.places[i] - from).length() < (work.places[best] - from).length()))
                best = i;
        return best;
    };
    std::vector<bool> left(work.places.size(), true);
    const std::size_t home = nearest(tip, left);
    for (std::size_t i = 0; i < work.places.size(); ++i) left[i] = work.toDo(i);
    std::vector<Vec2> stops;
    Vec2 from = work.places[home];
    for (std::size_t i = nearest(from, left); i < work.places.size(); i = nearest(from, left)) {
        stops.push_back(hintEnd_ + work.places[i] - work.places[home]);
        left[i] = false;
        from = work.places[i];
        if (hintScrub_ <= 0) break;
    }
    if (stops.empty()) stops.push_back(hintEnd_);
    return stops;
}

HintWork bath_room_cleaning::workAt(std::span<const Vec2> places, Vec2 tip, std::span<Sprite* const> marks,
                                    bool (*toDo)(const Sprite&)) const {
    return {places, tip, [marks, toDo](std::size_t i) { return i < marks.size() && toDo(*marks[i]); }};
}

void bath_room_cleaning::appreciate_sound(float) { common::praise(common::kTenPraiseVoices, kSilentPraise); }

void bath_room_cleaning::random_sound(float) { audio().play(kGermSounds[randomValue() & 3u]); }

// The hand goes, and so does a drag hint still to come: one that a let-go
// asked for would otherwise show after the next pick, over the tool's empty
// place on the tray, or after work the hint no longer comes back for.
void bath_room_cleaning::hideHint() {
    unschedule(&bath_room_cleaning::callhandpointer);
    common::dismissHint(*hand_);
}

// The hand goes; the drag hint it shows next is `hint`, over `work`.
void bath_room_cleaning::aimHint(const HintPoints& hint, HintWork work) {
    hideHint();
    hintStart_ = hint.from;
    hintEnd_ = hint.to;
    hintScrub_ = hint.scrub;
    hintWork_ = std::move(work);
}

void bath_room_cleaning::dragHint(const HintPoints& hint, float after, HintWork work) {
    aimHint(hint, std::move(work));
    scheduleOnce(&bath_room_cleaning::callhandpointer, after);
}

void bath_room_cleaning::tapHint(Vec2 first, Vec2 second, float after) {
    Sprite& hand = *hand_;
    hideHint();
    hand.setPosition(frame_.at(first));
    hand.run(repeatForever(sequence(moveTo(0.5f, frame_.at(first)), moveTo(0.5f, frame_.at(second)))));
    hand.run(sequence(delay(after), show()));
}

void bath_room_cleaning::slide(Node& node, Vec2 to, float seconds, float after) {
    node.run(sequence(delay(after), backInOut(moveTo(seconds, frame_.at(to)))));
}

void bath_room_cleaning::slideTray(Vec2 to, float seconds, float after, const char* cue) {
    tray_->run(sequence(delay(after), parallel(backInOut(moveTo(seconds, frame_.at(to))),
                                               call([cue] { audio().play(cue); }))));
}

void bath_room_cleaning::bringBar(float after) {
    barFrame_->run(sequence(delay(after), backInOut(moveTo(1, barPlace(kBarX)))));
}

void bath_room_cleaning::parkBar(float after) {
    barFrame_->run(sequence(delay(after), parallel(backInOut(moveTo(0.5f, barPlace(kBarParkedX))), call([] {
                                                       audio().play("tool_fly_back.mp3");
                                                   })),
                            call([this] { bar_->setPercentage(0); })));
}

void bath_room_cleaning::placeMarker(Vec2 offset, float factor) {
    hitMarker_->setScale(frame_.mean() * factor);
    placeMarker(offset);
}

void bath_room_cleaning::placeMarker(Vec2 offset) { hitMarker_->setPosition(touch_ + frame_.scaled(offset)); }

void bath_room_cleaning::pickTool(const Tool& tool) {
    // The touch lock keeps most picks until a tool is home, but not all (a
    // clearing scheduled for an earlier step can free the taps while the next
    // tool still slides in). Whatever still moves the tool in hand, or would
    // hide it, stops at the pick; its thumbnail rides on to its place.
    if (tool.inHand) common::takeInHand({tool.inHand});
    hideHint();
    audio().play("button_touch.mp3");
    tray_->setVisible(false);
    if (tool.thumb) tool.thumb->setVisible(false);
    if (tool.inHand) tool.inHand->setVisible(true);
    touchLock_ = 1;
}

// The drag hint comes back, after a release, when `when` holds.
void bath_room_cleaning::rearm(const HintPoints& hint, bool when, HintWork work) {
    aimHint(hint, std::move(work));
    if (when) scheduleOnce(&bath_room_cleaning::callhandpointer, 0.5f);
}

// A tool let go before its work is done goes back to `to` (a placed point);
// the work done so far stays.
void bath_room_cleaning::sendBack(Sprite& held, Vec2 to, Sprite* thumb) {
    audio().play("return_tool.mp3");
    tray_->setVisible(true);
    // The thumbnail shows again as the tool gets home, at the end of the
    // tool's own way back, so that a pick on the way stops both.
    common::sendHome(held, backInOut(moveTo(0.5f, to)), thumb);
    scheduleOnce(&bath_room_cleaning::touch_manage, 0.6f);
}

void bath_room_cleaning::sendLiquidBack(std::span<Sprite* const> rings) {
    for (Sprite* ring : rings) ring->setVisible(false);
    sendBack(*liquid_.inHand, frame_.at(kLiquidBottleRest), liquid_.thumb);
}

void bath_room_cleaning::sendBrushBack() {
    brushLoop_.stop();
    tub_.brushBubbles->setVisible(false);
    sendBack(*brush_.inHand, brush_.thumb->position(), brush_.thumb);
}

void bath_room_cleaning::stageAfter(float seconds, int& stage, int value) {
    run(sequence(delay(seconds), call([&stage, value] { stage = value; })));
}

// A bottle stood where it pours drips `drops` times: it is squeezed, and its
// drop (a child of the bottle, back at `dropHome` after each) falls 70 units
// from where it waits and fades out.
void bath_room_cleaning::drip(Sprite& bottle, Sprite& drop, Vec2 dropHome, unsigned drops) {
    const float mean = frame_.mean();
    bottle.run(sequence(
        delay(0.3f), call([&bottle, mean, drops] {
            bottle.run(repeat(sequence(scaleTo(0.5f, 0.9f * mean), scaleTo(0.5f, mean), delay(0.8f)), drops));
        })));
    drop.run(sequence(delay(0.3f), call([this, &drop, dropHome, drops] {
                          const Vec2 from = drop.position();
                          const Vec2 home = frame_.at(dropHome);
                          drop.run(repeat(sequence(show(), fadeTo(0.5f, 255),
                                                   parallel(moveTo(1, from - Vec2{0, 70}), fadeTo(1, 0),
                                                            call([] { audio().play("Brellin_drop.mp3"); })),
                                                   hide(), place(home), delay(0.3f)),
                                          drops));
                      })));
}

// A spot takes liquid: the bottle pours over it, the spot fills in, and the
// bottle goes back to wait for the next spot.
void bath_room_cleaning::pourSpot(Sprite& spot, Sprite& ring, Vec2 pourPoint, Vec2 returnPoint, int& count,
                                  int& stage, int waitValue, int pickValue) {
    Sprite& bottle = *liquid_.inHand;
    ++count;
    bottle.setPosition(frame_.at(pourPoint));
    ring.setVisible(false);
    stage = waitValue;
    bottle.stopAllActions();
    const Animation pouring({"liquid_animation_1.png", "liquid_animation_2.png", "liquid_animation_3.png",
                             "liquid_animation_4.png", "liquid_animation_5.png", "liquid_animation_4.png",
                             "liquid_animation_5.png", "liquid_animation_4.png", "liquid_animation_5.png",
                             "liquid_animation_0.png"},
                            0.25f);
    bottle.run(
        sequence(animate(pouring), delay(0.3f),
                 parallel(moveTo(0.5f, frame_.at(returnPoint)), call([this] { tray_->setVisible(true); })),
                 hide(), call([this] { liquid_.thumb->setVisible(true); })));
    run(sequence(delay(0.3f), call([] { audio().play("rubbing_cream.mp3", true); }), delay(2),
                 call([] { audio().stopAll(); })));
    spot.run(sequence(delay(0.75f), fadeTo(1.5f, 255)));
    scheduleOnce(&bath_room_cleaning::appreciate_sound, 2.5f);
    stageAfter(3, stage, pickValue);
    scheduleOnce(&bath_room_cleaning::touch_manage, 3.4f);
}

// One stroke of the brush over a spot of liquid: the spot and the dirt under
// it fade together. A spot that comes clean is counted, praised and kept at
// the faintest mark; true for the stroke that cleaned it.
bool bath_room_cleaning::scrubSpot(Sprite& spot, Sprite& dirt, Vec2 burstAt, std::uint8_t cleanBelow,
                                   double barStep, int& count) {
    if (!common::overlaps(*hitMarker_, spot) || spot.opacity() < cleanBelow) return false;
    tub_.brushBubbles->setVisible(true);
    spot.setOpacity(common::rubbedOpacity(spot.opacity(), -1));
    dirt.setOpacity(common::rubbedOpacity(dirt.opacity(), -1));
    common::addToBar(*bar_, barStep);
    brushLoop_.resume();
    if (spot.opacity() >= cleanBelow) return false;
    tub_.brushBubbles->setVisible(false);
    ++count;
    brushLoop_.pause();
    addBurst("okicon.plist", burstAt, 0.5f);
    audio().play("coloring_selected.mp3");
    scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
    spot.setOpacity(1);
    return true;
}

// Every spot has its liquid: the bottle and its tray go, the brush comes on
// the tray, and the bar with it.
void bath_room_cleaning::bringBrush(float liquidExitY) {
    liquid_.inHand->run(sequence(delay(4), backInOut(moveTo(0.5f, frame_.at(kOff, liquidExitY))), hide()));
    slide(*liquid_.thumb, {kOff, 157.200256f}, 0.5f, 4);
    slideTray(kTrayParked, 0.5f, 4, "tool_fly_back.mp3");
    slideTray(kTrayInBrush, 1, 5, "panel_come.mp3");
    slide(*brush_.thumb, kBrushRest, 1, 5);
    slide(*brush_.inHand, kBrushRest, 1, 5);
    bringBar(5);
    scheduleOnce(&bath_room_cleaning::touch_manage, 6.1f);
}
