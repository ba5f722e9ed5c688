/*
 * Plays the toy repair level one gesture at a time: act() finds the running level, notes where the
 * hint hand is, and hands over to the ball, phone or teddy routine, in that order. The routine
 * looks at the toy's stage and makes one small gesture through the player. No plan is kept between
 * calls, so the level's stage is what moves the script on. Picks wait for the toys to be still and
 * for the hint, then judge the hand's recorded fingertip places and collect complaints.
 * frameFacts() describes the same stages for an outside observer, so its cases and those of the
 * three routines have to agree.
 */
#include "support/toy_repair_script.h"

#include <optional>

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "support/hand_fingertip.h"
#include "support/script_helpers.h"

namespace testplay {

namespace {

constexpr int kFinaleLook = 60;  // frames the finale is watched before Next
// How far the hint hand's fingertip may be from the thing to pick: it must be on it.
constexpr float kHintReach = 0;
// The hand, turned a quarter, points right: its fingertip is this far right of its centre.
constexpr float kFingertip = common::kHandFingertip.y;
// A showing of the hand whose fingertip stays this near where it began is a
// bob; one that goes further shows a drag.
constexpr float kBobReach = 40;
// Caps the samples kept for one showing. A hand that stays longer is judged by its first 240
// places, so a long wait cannot grow the list without end.
constexpr std::size_t kSamplesAShowing = 240;
// The shower works at its hit marker, this far from the finger.
constexpr Vec2 kShowerReach{80, -10};
// The phone's tube works at its hit marker, this far from the finger.
constexpr Vec2 kTubeReach{90, 35};

Vec2 centreOf(const engine::Node& node) { return node.boundingBox().center(); }

// Of the items that `ready` accepts, the one the hand points at (the first
// when the hand is away), as a child would take it.
template <class Items, class Ready>
const engine::Sprite* pointedAt(const engine::Sprite& hand, const Items& items, Ready ready) {
    // Fingertip in the layer's space, from the hand's centre: a hand at x 300 points at 300 +
    // kFingertip, at the same height.
    const Vec2 tip = hand.position() + Vec2{kFingertip, 0};
    const engine::Sprite* best = nullptr;
    for (const engine::Sprite* item : items) {
        // The first item that is ready is taken whatever its distance. Later ones replace it only
        // while the hand shows and only when strictly nearer, so a tie keeps the earlier item.
        if (!ready(*item)) continue;
        if (!best || (hand.isVisible() &&
                      distanceToBox(tip, item->boundingBox()) < distanceToBox(tip, best->boundingBox())))
            best = item;
    }
    // Null when nothing was ready; the callers then idle instead of picking.
    return best;
}

}  // namespace

toy_repearing* ToyRepairScript::level() { return runningLevel<toy_repearing>(); }

// Both halves are needed: after the tap the level may still be running for a while, and a level
// that is gone without the tap has not been played to its end.
bool ToyRepairScript::finished() const { return nextTapped_ && level() == nullptr; }

// Gives each stage of the three toys its own number, so that hints, patience and early letting go
// can be kept per step. Phone stage 7 is 107 and teddy stage 4 is 204, which holds as long as no
// toy has 100 stages or more. Without a level it is -1, the value hintStep_ also starts from.
int ToyRepairScript::stepNumber() const {
    const toy_repearing* toys = level();
    if (!toys) return -1;
    if (toys->ball().stage != Ball::Repaired) return int(toys->ball().stage);
    if (toys->phone().stage != Phone::Repaired) return 100 + int(toys->phone().stage);
    return 200 + int(toys->teddy().stage);
}

std::string ToyRepairScript::chore() const {
    const toy_repearing* toys = level();
    if (!toys) return "done";
    if (toys->ball().stage != Ball::Repaired) return "ball";
    if (toys->phone().stage != Phone::Repaired) return "phone";
    return "teddy";
}

// Turns the step number back into words for reports. At step 107 with one cracked key out it reads
// "phone stage 7, 1 done".
std::string ToyRepairScript::where() const {
    const toy_repearing* toys = level();
    if (!toys) return nextTapped_ ? "handed over" : "no toy repair running";
    const int step = stepNumber();
    std::string at = chore() + " stage " + std::to_string(step % 100);
    // A chore done to two or three things, one by one, is a step for each.
    const auto& phone = toys->phone();
    const auto& teddy = toys->teddy();
    std::optional<int> done;
    // These ranges are stage values written as plain numbers, three stages to a repeated chore.
    // Adding or moving a stage in the level's enums shifts them, and they must be changed along
    // with it.
    if (step >= 107 && step <= 109) done = phone.crackedKeysOut;
    if (step >= 110 && step <= 112) done = phone.newKeysIn;
    if (step >= 113 && step <= 115) done = phone.crackedLabelsOut;
    if (step >= 116 && step <= 118) done = phone.stickersOn;
    if (step >= 119 && step <= 121) done = phone.creamedCracks;
    if (step >= 204 && step <= 206) done = teddy.cottonInTray;
    if (step >= 215 && step <= 217) done = teddy.cottonBack;
    // The count is added only at 1 or 2: at 0 the plain stage already says it, and at 3 the chore
    // is over.
    if (done && *done > 0 && *done < 3) at += ", " + std::to_string(*done) + " done";
    return at;
}

// Judges where the hand is at the moment of the pick, while checkHintRestsOn judges the way it
// went before.
void ToyRepairScript::checkHintPointsAt(const engine::Node& target) {
    const toy_repearing* toys = level();
    const engine::Sprite& hand = *toys->frame().hintHand;
    const int step = stepNumber();
    // The order of the two tests matters: a hidden hand returns before the insert, so the step
    // stays unchecked until a pick finds the hand in view. After that the step is not checked
    // again.
    if (!hand.isVisible() || !hintChecked_.insert(step).second) return;
    const Vec2 tip = fingertipOf(hand);
    if (distanceToBox(tip, target.boundingBox()) > kHintReach) {
        hintsAstray_.push_back(where() + ": the hand points at (" + std::to_string(int(tip.x)) + ", " +
                               std::to_string(int(tip.y)) + ")");
    }
}

// Has to run on each act before the gesture, since a pick in the same act reads and clears the
// showings gathered here.
void ToyRepairScript::watchHint(const toy_repearing& toys) {
    const engine::Sprite& hand = *toys.frame().hintHand;
    const int step = stepNumber();
    const bool shown = hand.isVisible();
    // A new step drops the showings of the old one, which were about another thing to pick.
    if (step != hintStep_) {
        // A showing that began while the level was busy before the step
        // goes on into it, and counts from where it began.
        hintStep_ = step;
        // With the hand in view across the change, only the last showing is kept, with its earlier
        // samples. Otherwise the list is emptied and the hand counted as unseen, so a visible hand
        // opens a new showing below.
        if (shown && handWasShown_ && !showings_.empty()) {
            showings_.erase(showings_.begin(), showings_.end() - 1);
        } else {
            showings_.clear();
            handWasShown_ = false;
        }
    }
    // A take ends the showings it judged, though the hand may stay in view
    // (a press that took nothing): what it shows from then on is a new one.
    if (shown && (!handWasShown_ || showings_.empty())) showings_.emplace_back();
    handWasShown_ = shown;
    // A visible hand has a list to go into here, because the line that opens showings has just
    // run.
    if (shown && showings_.back().size() < kSamplesAShowing) showings_.back().push_back(fingertipOf(hand));
}

// Adds at most one complaint a showing to hintsAstray_, and nothing when the hand was never seen
// at this step.
void ToyRepairScript::checkHintRestsOn(const engine::Node& target, const engine::Sprite* paintedBy) {
    const toy_repearing* toys = level();
    // A target that is no sprite and comes without paintedBy leaves the painter null, and then
    // only the box is tested.
    const engine::Sprite* painter = paintedBy ? paintedBy : dynamic_cast<const engine::Sprite*>(&target);
    // Uses the level's own tap box, so the hint is held to the same area as a real touch.
    const engine::Rect accepted = toy_repearing::tapBox(target);
    auto onIt = [&](Vec2 tip) {
        if (!accepted.containsPoint(tip)) return false;
        // The tip is in the layer's space while paintsAt is asked in the painter's own, so the
        // point goes through world space in between.
        return !painter || painter->paintsAt(painter->toLocal(toys->toWorld(tip)));
    };
    for (const std::vector<Vec2>& showing : showings_) {
        if (showing.empty()) continue;
        float reach = 0;
        // Reach is the greatest distance from the first sample, not the length of the path. Tips
        // at x 300, 335 and 310 on one height give 35, a bob; one that gets to 500 gives 200, a
        // drag.
        for (const Vec2 tip : showing) reach = std::max(reach, (tip - showing.front()).length());
        // A bob stays on the thing all along; a drag starts on it.
        const bool bob = reach <= kBobReach;
        // For a bob the loop runs on until a sample is off the thing. For a drag it ends at the
        // first sample either way: a good one breaks at once, a bad one is reported and then
        // breaks.
        for (const Vec2 tip : showing) {
            if (onIt(tip)) {
                if (!bob) break;
                continue;
            }
            hintsAstray_.push_back(where() + ": the fingertip of a " + (bob ? "bob" : "drag") +
                                   " rests at (" + std::to_string(int(tip.x)) + ", " +
                                   std::to_string(int(tip.y)) + "), off the picture of what is taken");
            break;
        }
    }
    // Cleared so that a second pick at the same step does not report the same showings again.
    showings_.clear();
}

// Only reads the level and moves nothing. With no level running the facts come back empty.
FrameFacts ToyRepairScript::frameFacts(std::optional<Vec2> finger) const {
    const toy_repearing* toys = level();
    FrameFacts facts;
    if (!toys) return facts;
    const auto& tools = toys->sharedTools();
    const auto& ball = toys->ball();
    const auto& phone = toys->phone();
    const auto& teddy = toys->teddy();
    facts.hintHand = toys->frame().hintHand;
    facts.noHintWhileHeld = true;
    facts.buttons = {toys->frame().homeButton, toys->frame().moreButton, toys->frame().nextButton};
    // Each tool's thumbnail on the tray and the tool itself.
    facts.tools = {{"towel", {tools.towelThumb, tools.towel}},
                   {"needle", {tools.needleThumb, tools.needle}},
                   {"pump", {ball.pumpThumb, ball.pump}},
                   {"marker", {ball.markerThumb, ball.marker}},
                   {"knife", {ball.knifeThumb, ball.knife}},
                   {"patch", {ball.patchThumb, ball.patch}},
                   {"ball's tube", {ball.tubeThumb, ball.tube}},
                   {"phone's tube", {phone.tubeThumb, phone.tube}},
                   {"shower", {teddy.showerThumb, teddy.shower}},
                   {"soap", {teddy.soapThumb, teddy.soap}},
                   {"brush", {teddy.brushThumb, teddy.brush}},
                   {"glue", {teddy.glueThumb, teddy.glue}},
                   {"ribbon", {teddy.ribbonThumb, teddy.ribbon}},
                   {"new screen", {phone.newScreenThumb}},
                   {"tub", {ball.tubThumb}}};
    // At the steps of many things to pick in any order, every one left.
    const auto atOpacity = [](std::uint8_t mark) {
        // The level marks the state of a piece by its exact opacity, so the test is for equality
        // and not for a range. The pick routines look for the same marks: 255 for a piece not yet
        // taken, 253 for cotton waiting to go back.
        return [mark](const engine::Sprite& thing, std::size_t) { return thing.opacity() == mark; };
    };
    // The test on the toy before keeps a later toy's stage from counting ahead of its turn. When
    // no step of many things matches, the single thing named by the last pick is used.
    if (ball.stage == Ball::Repaired && phone.stage == Phone::CrackedKeyPick)
        facts.awaitEach(phone.crackedKeys, atOpacity(255));
    else if (ball.stage == Ball::Repaired && phone.stage == Phone::CrackedLabelPick)
        facts.awaitEach(phone.crackedLabels, atOpacity(255));
    else if (ball.stage == Ball::Repaired && phone.stage == Phone::NewKeyPick)
        facts.awaitEach(phone.newKeys, atOpacity(255));
    else if (ball.stage == Ball::Repaired && phone.stage == Phone::StickerPick)
        facts.awaitEach(phone.stickers, atOpacity(255));
    else if (phone.stage == Phone::Repaired && teddy.stage == Teddy::CottonOutPick)
        facts.awaitEach(teddy.cotton, atOpacity(255));
    else if (phone.stage == Phone::Repaired && teddy.stage == Teddy::CottonBackPick)
        facts.awaitEach(teddy.cotton, atOpacity(253));
    else if (const engine::Node* awaited = awaitedNow())
        facts.awaited.push_back(awaited);
    // While the toys move by themselves the level holds the tool, not the finger.
    if (!finger || toys->touchLock() != 0) return facts;
    // Every tool follows the finger's point in the level's space.
    const auto held = [&](const char* tool, const engine::Node* picture) {
        // Overwrites what was held before, so the last call that runs decides.
        facts.held = HeldFacts{tool, picture, *finger};
    };
    // Picked numbers count from 1: number 2 is things[1]. Zero, or a number past the end, gives a
    // null picture.
    const auto picked = [](const auto& things, int number) {
        return number >= 1 && number <= int(things.size()) ? things[std::size_t(number - 1)] : nullptr;
    };
    // All three switches run, and a later one would replace what an earlier one set. The result is
    // right as long as only the toy being repaired is at a stage listed here.
    switch (ball.stage) {
        case Ball::TowelRub:
            held("towel", tools.towel);
            break;
        case Ball::Sewing:
            held("needle", tools.needle);
            break;
        case Ball::PumpToValve:
            held("pump", ball.pump);
            break;
        case Ball::TubUnderBall:
            held("tub", ball.tubThumb);
            break;
        case Ball::MarkerRing:
            held("marker", ball.marker);
            break;
        case Ball::KnifeCut:
            held("knife", ball.knife);
            break;
        case Ball::PatchOn:
            held("patch", ball.patch);
            break;
        case Ball::TubeCream:
            held("ball's tube", ball.tube);
            break;
        default:
            break;
    }
    switch (phone.stage) {
        case Phone::TowelRub:
            held("towel", tools.towel);
            break;
        case Phone::CrackedScreenOut:
            held("cracked screen", phone.crackedScreen);
            break;
        case Phone::NewScreenIn:
            held("new screen", phone.newScreenThumb);
            break;
        case Phone::CrackedKeyOut:
            held("cracked key", picked(phone.crackedKeys, phone.pickedCrackedKey));
            break;
        case Phone::NewKeyIn:
            held("new key", picked(phone.newKeys, phone.pickedNewKey));
            break;
        case Phone::CrackedLabelOut:
            held("cracked label", picked(phone.crackedLabels, phone.pickedCrackedLabel));
            break;
        case Phone::StickerOn:
            held("sticker", picked(phone.stickers, phone.pickedSticker));
            break;
        case Phone::TubeCream:
            held("phone's tube", phone.tube);
            break;
        default:
            break;
    }
    switch (teddy.stage) {
        case Teddy::CottonToTray:
            held("cotton", picked(teddy.cotton, teddy.pickedCotton));
            break;
        case Teddy::CottonBack:
            held("cotton", picked(teddy.cotton, teddy.pickedBackCotton));
            break;
        case Teddy::Showering:
        case Teddy::Rinsing:
            held("shower", teddy.shower);
            break;
        case Teddy::Soaping:
            held("soap", teddy.soap);
            break;
        case Teddy::Brushing:
            held("brush", teddy.brush);
            break;
        case Teddy::Sewing:
            held("needle", tools.needle);
            break;
        case Teddy::Gluing:
            held("glue", teddy.glue);
            break;
        case Teddy::NoseOn:
            held("nose", teddy.nose);
            break;
        case Teddy::RibbonOn:
            held("ribbon", teddy.ribbon);
            break;
        default:
            break;
    }
    return facts;
}

// Presses and leaves the finger down, so that the drag or rub of the next stage goes on with the
// thing in hand. It may take many acts: those spent lifting or waiting return early, and the stage
// brings the script back here.
void ToyRepairScript::pick(TouchPlayer& player, const engine::Node& target, const engine::Sprite* paintedBy) {
    // Said before the early returns, so the thing is known as awaited during the waiting frames
    // too. The painted picture is named in place of an invisible box.
    awaiting(paintedBy ? *paintedBy : target);
    // A finger left down by the step before must come up first; the new press is left to a later
    // act.
    if (player.isDown()) {
        player.up();
        return;
    }
    const toy_repearing* toys = level();
    // A child waits while the toys move, and for the hand to show what to do.
    if (toys->touchLock() != 0) {
        player.wait();
        return;
    }
    // Patience is counted by step number, so a new step has its own wait for the hand.
    if (!patience_.waited(stepNumber(), *toys->frame().hintHand)) {
        player.wait();
        return;
    }
    // The hint checks are handed over as a callback, leaving it to the tool to say when the take
    // happens.
    tool_.take(player, target, paintedBy, [&] {
        checkHintPointsAt(target);
        checkHintRestsOn(target, paintedBy);
    });
}

// Press and release come in one act. When pick only waited or lifted, the finger is up afterwards
// and nothing more is done.
void ToyRepairScript::tap(TouchPlayer& player, const engine::Node& target, const engine::Sprite* paintedBy) {
    pick(player, target, paintedBy);
    if (player.isDown()) player.up();
}

void ToyRepairScript::work(TouchPlayer& player, Vec2 goal, float stride) {
    tool_.work(player, stepNumber(), goal, stride);
}

// When hints are followed the given goal is ignored. The hint's end is a place for the hand's
// centre, so the fingertip's offset is added to get the finger's place. Steps without a hint to
// copy call work() directly and keep their goal.
void ToyRepairScript::drag(TouchPlayer& player, const toy_repearing& level, Vec2 goal) {
    work(player, followDragHints_ ? level.hintEnd() + Vec2{kFingertip, 0} : goal);
}

void ToyRepairScript::rub(TouchPlayer& player, Vec2 centre) {
    // Far from the spot the tool travels there first; over it, it scrubs.
    const float wiggle = (rubTurn_++ % 2) ? 12.0f : -12.0f;
    // The limit of 40 is well beyond the scrub's own offset of (12, 6), about 13 long, so
    // scrubbing does not fall back into travelling.
    if ((player.finger() - centre).length() > 40) {
        work(player, centre, 60);
        return;
    }
    // The large stride lets one move cross from one side to the other, from (-12, -6) to (12, 6)
    // about the centre, instead of creeping there.
    work(player, centre + Vec2{wiggle, wiggle / 2}, 1000);
}

void ToyRepairScript::rubDustLeft(TouchPlayer& player, std::span<engine::Sprite* const> spots) {
    // A spot faded to 10 or less counts as clean, so the finger does not stay on one that can
    // hardly be seen. The search starts over on each act and goes to the first spot left in list
    // order.
    const auto dusty = std::find_if(spots.begin(), spots.end(),
                                    [](const engine::Sprite* spot) { return spot->opacity() > 10; });
    if (dusty != spots.end())
        rub(player, (*dusty)->position());
    else
        idle(player);
}

void ToyRepairScript::idle(TouchPlayer& player) {
    // The level is busy by itself; a finger still down comes up.
    if (player.isDown())
        player.up();
    else
        player.wait();
}

// One call makes one gesture at most. The toys are tried in the same order as in stepNumber(), and
// the two must stay in step.
void ToyRepairScript::act(TouchPlayer& player) {
    toy_repearing* toys = levelToActOn(player, level());
    if (!toys) return;
    watchHint(*toys);
    if (toys->ball().stage != Ball::Repaired) {
        actBall(player, *toys);
    } else if (toys->phone().stage != Phone::Repaired) {
        actPhone(player, *toys);
    } else {
        actTeddy(player, *toys);
    }
}

// Stages that take a tool use pick and keep the finger down, the stages after them drag or rub
// with it, and single touches use tap.
void ToyRepairScript::actBall(TouchPlayer& player, toy_repearing& toys) {
    const auto& ball = toys.ball();
    const auto& tools = toys.sharedTools();
    switch (ball.stage) {
        case Ball::OnShelf:
            tap(player, *toys.frame().smallBall);
            return;
        case Ball::TowelPick:
            pick(player, *tools.towelThumb);
            return;
        case Ball::TowelRub:
            rubDustLeft(player, ball.dust);
            return;
        case Ball::NeedlePick:
            pick(player, *tools.needleThumb);
            return;
        case Ball::Sewing:
            drag(player, toys, ball.damage->position());
            return;
        case Ball::PumpPick:
            pick(player, *ball.pumpThumb);
            return;
        case Ball::PumpToValve:
            drag(player, toys, {643.606f, 422.4f});
            return;
        case Ball::PumpTap:
            tap(player, *ball.pump);
            return;
        case Ball::TubPick:
            pick(player, *ball.tubThumb);
            return;
        case Ball::TubUnderBall:
            drag(player, toys, ball.inflated->position());
            return;
        // Both splashes are the same tap; the level's stage, not a count here, tells when they are
        // over.
        case Ball::FirstSplash:
        case Ball::SecondSplash:
            tap(player, *ball.inflated);
            return;
        case Ball::MarkerPick:
            pick(player, *ball.markerThumb);
            return;
        case Ball::MarkerRing:
            drag(player, toys, ball.markerRing->position());
            return;
        case Ball::KnifePick:
            pick(player, *ball.knifeThumb);
            return;
        case Ball::KnifeCut:
            drag(player, toys, ball.cutLine->position());
            return;
        case Ball::PatchPick:
            pick(player, *ball.patchThumb);
            return;
        case Ball::PatchOn:
            drag(player, toys, {438.986f, 392.4f});
            return;
        case Ball::TubePick:
            pick(player, *ball.tubeThumb);
            return;
        // An opacity of 255 marks a target still without cream. It is looked up anew on each act,
        // so the finger goes straight from a finished target to the next without lifting.
        case Ball::TubeCream: {
            const auto open = std::find_if(ball.creamTargets.begin(), ball.creamTargets.end(),
                                           [](const engine::Sprite* t) { return t->opacity() == 255; });
            if (open != ball.creamTargets.end())
                drag(player, toys, centreOf(**open));
            else
                idle(player);
            return;
        }
        case Ball::FinalTap:
            tap(player, *ball.cutOpening);
            return;
        case Ball::DoneTap:
            if (toys.frame().doneButton->isVisible())
                tap(player, *toys.frame().doneButton);
            else
                idle(player);
            return;
        // At the other stages the level is moving by itself, so the finger comes up and frames
        // pass until the stage changes.
        default:
            idle(player);
            return;
    }
}

void ToyRepairScript::actPhone(TouchPlayer& player, toy_repearing& toys) {
    const auto& phone = toys.phone();
    const auto& tools = toys.sharedTools();
    auto untouched = [&toys](const std::array<engine::Sprite*, 2>& items) {
        return pointedAt(*toys.frame().hintHand, items,
                         [](const engine::Sprite& item) { return item.opacity() == 255; });
    };
    // Takes the item the hand points at, and the first in the list only while the hand is hidden.
    auto pickFirst = [&](const std::array<engine::Sprite*, 2>& items) {
        if (const engine::Sprite* item = untouched(items))
            pick(player, *item);
        else
            idle(player);
    };
    switch (phone.stage) {
        case Phone::OnShelf:
            tap(player, *toys.frame().smallPhone);
            return;
        case Phone::TowelPick:
            pick(player, *tools.towelThumb);
            return;
        case Phone::TowelRub:
            rubDustLeft(player, phone.dust);
            return;
        case Phone::CrackedScreenPick:
            pick(player, *phone.crackedScreen);
            return;
        case Phone::CrackedScreenOut:
            drag(player, toys, phone.crackedScreenThumb->position());
            return;
        case Phone::NewScreenPick:
            pick(player, *phone.newScreenThumb);
            return;
        case Phone::NewScreenIn:
            drag(player, toys, phone.newScreen->position());
            return;
        case Phone::CrackedKeyPick:
            pickFirst(phone.crackedKeys);
            return;
        case Phone::CrackedLabelPick:
            pickFirst(phone.crackedLabels);
            return;
        case Phone::CrackedKeyOut:
        case Phone::CrackedLabelOut:
            drag(player, toys, toys.frame().tray->position());
            return;
        case Phone::NewKeyPick:
            pickFirst(phone.newKeys);
            return;
        case Phone::NewKeyIn:
            // The picked number counts from 1 and must be set by this stage: key 2 goes to
            // rings[1]. This is work and not drag, so the ring is the goal even when hints are
            // followed.
            work(player, phone.rings[phone.pickedNewKey - 1]->position());
            return;
        case Phone::StickerPick:
            pickFirst(phone.stickers);
            return;
        case Phone::StickerOn:
            work(player, phone.rings[phone.pickedSticker - 1]->position());
            return;
        case Phone::TubePick:
            pick(player, *phone.tubeThumb);
            return;
        case Phone::TubeCream: {
            for (int i = 0; i < 2; ++i) {
                // A strip with no width has not been started. Once it begins to grow the finger
                // leaves for the next crack, and with both begun it idles. For a crack at (300,
                // 400) the finger goes to (390, 435).
                if (phone.creamStrips[i]->scaleX() == 0) {
                    // No hint shows the second crack: the child finds it.
                    const Vec2 goal = phone.cracks[i]->position() + kTubeReach;
                    if (phone.creamedCracks == 0)
                        drag(player, toys, goal);
                    else
                        work(player, goal);
                    return;
                }
            }
            idle(player);
            return;
        }
        case Phone::CallTap:
            tap(player, *phone.topKeys[2]);
            return;
        case Phone::DoneTap:
            if (toys.frame().doneButton->isVisible())
                tap(player, *toys.frame().doneButton);
            else
                idle(player);
            return;
        default:
            idle(player);
            return;
    }
}

// Cotton comes out and goes back in through the same calls, told apart by stage and opacity mark.
void ToyRepairScript::actTeddy(TouchPlayer& player, toy_repearing& toys) {
    const auto& teddy = toys.teddy();
    const auto& tools = toys.sharedTools();
    auto cottonAt = [&](std::uint8_t mark) {
        return pointedAt(*toys.frame().hintHand, teddy.cotton,
                         [mark](const engine::Sprite& piece) { return piece.opacity() == mark; });
    };
    switch (teddy.stage) {
        case Teddy::OnShelf:
            tap(player, *toys.frame().smallTeddy);
            return;
        case Teddy::ZipTap:
        case Teddy::ZipCloseTap:
            // The zip gives the area to tap, but the body is the picture that must paint there.
            tap(player, *teddy.closedZip, teddy.body);
            return;
        case Teddy::CottonTap: {
            // Searched from the back, so the last grown piece in the list is tapped first. One at
            // 0.9 of its width or less is still too small to count.
            const auto grown =
                std::find_if(teddy.cotton.rbegin(), teddy.cotton.rend(),
                             [](const engine::Sprite* piece) { return piece->scaleX() > 0.9f; });
            if (grown != teddy.cotton.rend())
                tap(player, **grown);
            else
                idle(player);
            return;
        }
        case Teddy::CottonOutPick:
        case Teddy::CottonBackPick: {
            // Cotton still to come out is marked 255, cotton to be put back 253; the wrong mark
            // would find no piece and leave the finger idle.
            const bool out = teddy.stage == Teddy::CottonOutPick;
            if (const engine::Sprite* piece = cottonAt(out ? 255 : 253))
                pick(player, *piece);
            else
                idle(player);
            return;
        }
        case Teddy::CottonToTray:
            drag(player, toys, toys.frame().tray->position());
            return;
        case Teddy::CottonBack:
            drag(player, toys, centreOf(*teddy.openZip));
            return;
        case Teddy::ShowerPick:
        case Teddy::RinsePick:
            pick(player, *teddy.showerThumb);
            return;
        case Teddy::SoapPick:
            pick(player, *teddy.soapThumb);
            return;
        case Teddy::BrushPick:
            pick(player, *teddy.brushThumb);
            return;
        case Teddy::Showering:
            // The finger is held off the dust by the shower's reach, so that the marker and not
            // the finger is over the spot.
            rub(player, teddy.dust->position() + kShowerReach);
            return;
        case Teddy::Soaping:
            rub(player, teddy.soapFoam->position());
            return;
        case Teddy::Brushing:
            rub(player, teddy.brushFoam->position());
            return;
        case Teddy::Rinsing:
            rub(player, teddy.brushFoam->position() + kShowerReach);
            return;
        case Teddy::NeedlePick:
            pick(player, *tools.needleThumb);
            return;
        case Teddy::Sewing:
            drag(player, toys, {466.930f, 229.2f});
            return;
        case Teddy::TurnTap:
            tap(player, *teddy.body);
            return;
        case Teddy::GluePick:
            pick(player, *teddy.glueThumb);
            return;
        case Teddy::Gluing:
            drag(player, toys, {525.521f, 451.2f});
            return;
        case Teddy::NosePick:
            pick(player, *teddy.nose);
            return;
        case Teddy::NoseOn:
            drag(player, toys, centreOf(*teddy.glueStroke));
            return;
        case Teddy::RibbonPick:
            pick(player, *teddy.ribbonThumb);
            return;
        case Teddy::RibbonOn:
            drag(player, toys, {527.324f, 343.2f});
            return;
        case Teddy::DoneTap:
            tap(player, *toys.frame().doneButton);
            return;
        case Teddy::Finished: {
            // Next, once the child has had a moment to see the finale.
            const engine::Sprite& next = *toys.frame().nextButton;
            // Counts only acts with the button in view and the finger up. The first 60 idle and
            // the 61st presses; the count stays above the limit, so a later act presses again if
            // the level is still there.
            if (next.isVisible() && !player.isDown() && ++nextSeenFrames_ > kFinaleLook) {
                nextTapped_ = true;
                const std::optional<Vec2> point = player.pickPoint(next);
                // Pressed straight through the player instead of tap(), so neither the wait for a
                // hint nor the hint checks apply to this button.
                if (point && player.down(*point)) player.up();
            } else {
                idle(player);
            }
            return;
        }
        default:
            idle(player);
            return;
    }
}

}  // namespace testplay
