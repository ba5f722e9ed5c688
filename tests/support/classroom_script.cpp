/*
 * Plays the classroom level a little at a time: each call of `act` looks at the level's current
 * step and gives the player one piece of a gesture or a wait. Picks go through `readyToPick`,
 * which holds the finger back until the target is ready and the hint hand has been given its
 * chance; drags and rubs go through `work` with a goal for the finger, not for the tool. The spot
 * where the hand first pointed in a step is shared state: it chooses among loose pieces and is
 * checked against the thing picked. `frameFacts` describes the same steps from the other side,
 * with the offsets at which held things should sit, so the two must agree.
 */
#include "support/classroom_script.h"
#include "support/hand_fingertip.h"

#include <algorithm>
#include <cmath>

namespace testplay {

namespace {

// How near the hint hand's fingertip must come to the thing to pick. The
// hand is turned to point down; its fingertip is this far below its centre.
constexpr float kHintReach = 48;

// A picture that pulses for ever is never at rest by this test, so such targets have to be picked
// without it.
bool atRest(const engine::Node& node) { return node.numberOfRunningActions() == 0; }

// Where the finger goes so that a tool's working point, `offset` from the
// finger, lands on `spot`.
Vec2 fingerFor(const engine::Node& spot, Vec2 offset) { return spot.boundingBox().center() - offset; }

}  // namespace

// Without a level the answer is "done", so a caller can ask after the level has gone; past that
// check the step can be read.
std::string ClassroomScript::chore() const {
    const auto* classroom = level();
    if (!classroom) return "done";
    return choreAt(classroom->step(),
                   {
                       {Step::Trash, "trash"},
                       {Step::DustDone, "dust"},
                       {Step::BoardDone, "blackboard"},
                       {Step::FurnitureDone, "furniture"},
                       {Step::ClockDone, "clock"},
                   },
                   "notices");
}

// Judges the hand once a step, at the first pick for which a fingertip is known. It reads the
// level without a null check, so it may only run while one is in play.
void ClassroomScript::checkHintPointsAt(const engine::Rect& box) {
    const Classroom_Cleaning* classroom = level();
    const int step = int(classroom->step());
    // The order matters: with no fingertip yet, the step is not marked as checked, and a later
    // pick in it can still be judged. Once marked, further pieces of the same step are not judged.
    if (!hintTip_ || !hintChecked_.insert(step).second) return;
    const Vec2 tip = *hintTip_;
    // A distance of exactly 48 still passes. The casts only shorten the message, where (512.7,
    // 300.2) reads (512, 300).
    if (distanceToBox(tip, box) > kHintReach) {
        hintsAstray_.push_back("step " + std::to_string(step) + ": the hand points at (" +
                               std::to_string(int(tip.x)) + ", " + std::to_string(int(tip.y)) + ")");
    }
}

// Has to be called on each turn while waiting, since it is also what notices the hand. The answer
// is true once the target is at rest, if that is asked for, and the patience for this step has run
// its course.
bool ClassroomScript::readyToPick(const engine::Node& target, bool mustRest) {
    const Classroom_Cleaning* classroom = level();
    const int step = int(classroom->step());
    // A new step forgets the old fingertip, or the next thing would be measured against where the
    // last hint pointed.
    if (step != hintTipStep_) {
        hintTipStep_ = step;
        hintTip_.reset();
    }
    // Where the hand first points, at the start of its gesture.
    const engine::Sprite& shown = *classroom->frame().hintHand;
    // Taken once a step and then kept, because the hand moves on along its gesture and would soon
    // point somewhere else.
    if (!hintTip_ && shown.isVisible() && shown.numberOfRunningActions() > 0) {
        hintTip_ = fingertipOf(shown);
    }
    // The fingertip is noted above this return, so a hand that shows while the target still moves
    // is not missed.
    if (mustRest && !atRest(target)) return false;
    // A child waits for the hand to show what to do; one that never comes is
    // not waited for long.
    return patience_.waited(step, shown);
}

// `paintedBy` names the picture that shows the target when the target itself is only an area to
// press, as with the tap boxes over the room.
void ClassroomScript::pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy,
                           bool mustRest) {
    // Set before any return, so `frameFacts` can already name the awaited thing while the pick is
    // still waiting.
    awaiting(paintedBy ? *paintedBy : target);
    // A finger left down from the step before is lifted first, and the pick starts on a later
    // call.
    if (player.isDown()) {
        player.up();
        return;
    }
    if (!readyToPick(target, mustRest)) {
        player.wait();
        return;
    }
    tool_.take(player, target, paintedBy, [&] { checkHintPointsAt(target.boundingBox()); });
}

// Fills in what should be seen at this step, and, only when a finger position is given, what that
// finger should be holding. Without a level the facts come back as they were made.
FrameFacts ClassroomScript::frameFacts(std::optional<Vec2> finger) const {
    const Classroom_Cleaning* classroom = level();
    FrameFacts facts;
    if (!classroom) return facts;
    const auto& dust = classroom->dust();
    const auto& board = classroom->board();
    const auto& furniture = classroom->furniture();
    const auto& clock = classroom->clock();
    const auto& notices = classroom->notices();
    facts.hintHand = classroom->frame().hintHand;
    facts.buttons = {classroom->frame().homeButton, classroom->frame().moreButton,
                     classroom->frame().nextButton};
    // The duster and the battery each have a second picture for when they are in hand, so both
    // pictures go under one name.
    facts.tools = {{"nozzle", {dust.nozzle}},
                   {"machine", {dust.machineFrames[0]}},
                   {"duster", {board.duster, board.dusterInHand}},
                   {"spray", {board.spray}},
                   {"sponge", {board.sponge}},
                   {"screw", {furniture.screw}},
                   {"hammer", {furniture.hammer}},
                   {"battery", {clock.battery, clock.batteryInHand}},
                   {"paper", {notices.paper}},
                   {"pin", {notices.pin}}};
    // At the steps of many pieces, every one still in its place.
    const auto inPlace = [](const auto& flags) {
        // The inner function keeps a reference to the flags, not a copy, so it may only be used
        // while they are alive.
        return [&flags](const engine::Sprite&, std::size_t i) {
            return flags[i] == Classroom_Cleaning::Carried::InPlace;
        };
    };
    // Any piece still in place may be the next one taken, so all of them are awaited; elsewhere it
    // is the one thing last named by `pick`.
    if (classroom->step() == Step::Trash) {
        facts.awaitEach(classroom->trash().pieces, inPlace(classroom->trash().flags));
    } else if (classroom->step() == Step::Sheets) {
        facts.awaitEach(notices.sheets, inPlace(notices.flags));
    } else if (const engine::Node* awaited = awaitedNow()) {
        facts.awaited.push_back(awaited);
    }
    if (!finger) return facts;
    // Reads the finger without asking whether there is one, so it may only be called below the
    // return above. The point is where the picture should be: finger (400, 300) with grip (12, -8)
    // gives (412, 292).
    const auto held = [&](const char* tool, const engine::Node* picture, Vec2 offset = {}) {
        facts.held = HeldFacts{tool, picture, *finger + offset};
    };
    using Carried = Classroom_Cleaning::Carried;
    // A carried thing keeps the grip at which it was taken; a tool is placed
    // from the finger by its own rule.
    const auto inHand = [&](const auto& things, const auto& flags, const auto& grips, const char* tool) {
        for (std::size_t i = 0; i < things.size(); ++i) {
            if (flags[i] == Carried::InHand) held(tool, things[i], grips[i]);
        }
    };
    switch (classroom->step()) {
        case Step::Trash:
            inHand(classroom->trash().pieces, classroom->trash().flags, classroom->trash().grips,
                   "piece of trash");
            break;
        case Step::FloorVacuuming:
            held("nozzle", dust.nozzle);
            break;
        case Step::WallVacuuming: {
            // Its three pictures show in turn, all at the finger.
            const engine::Sprite* showing = dust.machineFrames[0];
            for (const engine::Sprite* frame : dust.machineFrames) {
                if (frame->isVisible()) showing = frame;
            }
            held("machine", showing);
            break;
        }
        case Step::Dusting:
            // The duster in hand sits 20 right of the finger.
            held("duster", board.dusterInHand, {20, 0});
            break;
        case Step::Spraying:
            held("spray", board.spray);
            break;
        case Step::Scrubbing:
            held("sponge", board.sponge);
            break;
        case Step::ScrewCarry:
            held("screw", furniture.screw, furniture.screwGrip);
            break;
        case Step::Hammering:
            held("hammer", furniture.hammer);
            break;
        case Step::BatteryCarry:
            held("battery", clock.batteryInHand, clock.batteryGrip);
            break;
        case Step::Sheets:
            inHand(notices.sheets, notices.flags, notices.sheetGrips, "old sheet");
            break;
        case Step::PaperCarry:
            held("paper", notices.paper, notices.paperGrip);
            break;
        case Step::PinCarry:
            held("pin", notices.pin, notices.pinGrip);
            break;
        // Steps not listed hold nothing, even with the finger down.
        default:
            break;
    }
    return facts;
}

void ClassroomScript::tap(TouchPlayer& player, const engine::Sprite& target,
                          const engine::Sprite* paintedBy) {
    // Press and release fall in one call. If `pick` only waited or lifted an old finger, there is
    // nothing to lift here and the tap is tried again on the next turn.
    pick(player, target, paintedBy);
    if (player.isDown()) player.up();
}

// The step goes along as a number with the goal. The level is read without a null check, which
// holds because `act` returns early when there is none.
void ClassroomScript::work(TouchPlayer& player, Vec2 goal, float stride) {
    tool_.work(player, int(level()->step()), goal, stride);
}

void ClassroomScript::rub(TouchPlayer& player, Vec2 centre, Vec2 swing) {
    // The side changes on every call, whether or not the finger got there: round (300, 200) with a
    // swing of (10, 0), an even turn aims at 290 and an odd one at 310. The count runs on across
    // steps, so a step may begin on either side.
    const Vec2 side = (rubTurn_++ % 2) ? swing : swing * -1.0f;
    work(player, centre + side, 60);
}

// Gives null when no piece is in its place any more, and the callers must be ready for that.
template <std::size_t N>
const engine::Sprite* ClassroomScript::nearestToHint(
    const std::array<engine::Sprite*, N>& things,
    const std::array<Classroom_Cleaning::Carried, N>& flags) const {
    const engine::Sprite* best = nullptr;
    float bestDistance = 1e9f;
    for (std::size_t i = 0; i < N; ++i) {
        if (flags[i] != Classroom_Cleaning::Carried::InPlace) continue;
        // With no fingertip known, the index stands in for the distance, so the first piece still
        // in place wins: with 0 and 1 gone, piece 2 is taken. Equal distances also go to the
        // earlier piece.
        const float d = hintTip_ ? distanceToBox(*hintTip_, things[i]->boundingBox()) : float(i);
        if (d < bestDistance) {
            bestDistance = d;
            best = things[i];
        }
    }
    return best;
}

// Each call does one thing and returns, because the level may have moved to another step by the
// next one.
void ClassroomScript::act(TouchPlayer& player) {
    Classroom_Cleaning* classroom = levelToActOn(player, level());
    if (!classroom) return;
    const auto& frame = classroom->frame();
    const auto& trash = classroom->trash();
    const auto& dust = classroom->dust();
    const auto& board = classroom->board();
    const auto& furniture = classroom->furniture();
    const auto& clock = classroom->clock();
    const auto& notices = classroom->notices();
    using Carried = Classroom_Cleaning::Carried;

    switch (classroom->step()) {
        case Step::Trash: {
            // A piece already in hand comes before the readiness check below, which would lift the
            // finger and let the piece go halfway.
            for (std::size_t i = 0; i < trash.pieces.size(); ++i) {
                if (trash.flags[i] == Carried::InHand && player.isDown()) {
                    // The piece's anchor to the bin's middle, held where it was taken.
                    work(player, trash.binFront->boundingBox().center() - trash.grips[i], 30);
                    return;
                }
            }
            // The bin must have arrived; then the piece the hand points at first.
            if (!readyToPick(*trash.binFront)) {
                if (player.isDown()) player.up();
                player.wait();
                return;
            }
            // `readyToPick` has run by now, so any fingertip used to choose the piece belongs to
            // this step and not to the one before.
            if (const engine::Sprite* piece = nearestToHint(trash.pieces, trash.flags)) {
                // Pieces pulse for ever: picked as they are.
                pick(player, *piece, nullptr, false);
                return;
            }
            if (player.isDown()) player.up();
            player.wait();
            return;
        }

        case Step::NozzlePick:
            pick(player, *dust.nozzle);
            return;
        case Step::FloorVacuuming:
            for (const engine::Sprite* spot : dust.floorSpots) {
                // Spots are cleared one by one in array order. A spot at opacity 5 counts as gone
                // while one at 6 is still rubbed, and one at x 1500 or beyond is passed over.
                if (spot->opacity() > 5 && spot->position().x < 1500) {
                    // The nozzle works at (125, -5) from the finger, so for a spot centred at
                    // (500, 100) the finger goes to (375, 105).
                    rub(player, fingerFor(*spot, {125, -5}));
                    return;
                }
            }
            // With no spot left the finger stays as it is, and the script waits for the level to
            // change step.
            player.wait();
            return;
        case Step::MachinePick:
            pick(player, *dust.machineFrames[0]);
            return;
        case Step::WallVacuuming:
            for (const engine::Sprite* spot : dust.wallSpots) {
                if (spot->opacity() > 5 && spot->position().x < 1500) {
                    // The x offset is negative here, so the finger goes to a larger x than the
                    // spot's, the other way round from the nozzle.
                    rub(player, fingerFor(*spot, {-90, 55}));
                    return;
                }
            }
            player.wait();
            return;

        case Step::DusterPick:
            pick(player, *board.duster);
            return;
        case Step::Dusting:
            // The swing of 60 to either side makes a sweep of 120 across the chalk.
            rub(player, board.chalk->boundingBox().center() - Vec2{20, 0}, {60, 0});
            return;
        case Step::SprayPick:
            pick(player, *board.spray);
            return;
        case Step::Spraying: {
            // Each stain is judged by one drop, at the index given here: stain 1 by drop 3. The
            // table has three entries, so there may be no more than three stains.
            constexpr std::array firstDrops{0, 3, 4};
            for (std::size_t s = 0; s < board.stains.size(); ++s) {
                // Drops grow stronger as they are sprayed, so this test runs the other way from
                // the dust: 250 still needs spraying, 251 is enough.
                if (board.drops[firstDrops[s]]->opacity() < 251) {
                    rub(player, fingerFor(*board.stains[s], {40, 100}), {10, 0});
                    return;
                }
            }
            player.wait();
            return;
        }
        case Step::SpongePick:
            pick(player, *board.sponge);
            return;
        case Step::Scrubbing:
            for (const engine::Sprite* stain : board.stains) {
                // A stain at opacity 20 counts as scrubbed, one at 21 does not.
                if (stain->opacity() >= 21 && stain->position().x < 1500) {
                    rub(player, fingerFor(*stain, {62, 33}), {12, 0});
                    return;
                }
            }
            player.wait();
            return;

        case Step::FurnitureTap:
            tap(player, *furniture.tapBox, frame.damagedRoom);
            return;
        case Step::LoosePartTap:
            // Once the close-up is open; at full size its space is the level's.
            if (furniture.zoomLayer->scaleX() == 1 && atRest(*furniture.zoomLayer)) {
                tap(player, *furniture.loosePart);
            } else {
                player.wait();
            }
            return;
        case Step::ScrewPick:
            pick(player, *furniture.screw);
            return;
        case Step::ScrewCarry:
            // Taking off the grip turns the screw's goal into the finger's. With the ring at (600,
            // 300) and a grip of (5, 10), the finger goes to (610, 276).
            work(player, furniture.screwRing->position() + Vec2{15, -14} - furniture.screwGrip);
            return;
        case Step::HammerPick:
            pick(player, *furniture.hammer);
            return;
        case Step::Hammering:
            // The goal stays the same from call to call, with no swing to either side, unlike the
            // rubbing steps.
            work(player, fingerFor(*furniture.screw, {0, 90}));
            return;

        case Step::ClockTap:
            tap(player, *clock.tapArea, frame.repairedRoom);
            return;
        case Step::BatteryPick:
            pick(player, *clock.battery);
            return;
        case Step::BatteryCarry:
            work(player, clock.slotBox->position() + Vec2{13, 0} - clock.batteryGrip);
            return;

        case Step::NoticeBoardTap:
            tap(player, *notices.oldBoard);
            return;
        case Step::Sheets: {
            for (std::size_t i = 0; i < notices.sheets.size(); ++i) {
                if (notices.flags[i] == Carried::InHand && player.isDown()) {
                    // Only x follows the bin; the height is fixed at 230. A bin at x 700 and a
                    // grip of (10, -20) send the finger to (750, 250).
                    work(player, Vec2{notices.binFront->position().x + 60, 230} - notices.sheetGrips[i], 30);
                    return;
                }
            }
            if (const engine::Sprite* sheet = nearestToHint(notices.sheets, notices.flags)) {
                pick(player, *sheet);
                return;
            }
            if (player.isDown()) player.up();
            player.wait();
            return;
        }
        case Step::PaperPick:
            pick(player, *notices.paper);
            return;
        case Step::PaperCarry:
            work(player, notices.paperRing->position() + Vec2{8, -80} - notices.paperGrip);
            return;
        case Step::PinPick:
            pick(player, *notices.pin);
            return;
        case Step::PinCarry:
            // Paper and pin are both placed from the paper's ring, so moving the ring moves both.
            // The pin's goal is 20 less in x and 108 more in y than the paper's.
            work(player, notices.paperRing->position() + Vec2{-12, 28} - notices.pinGrip);
            return;

        case Step::Finished:
            // Next, once it has slid in (its pulse runs for ever).
            if (frame.nextButton->numberOfRunningActions() <= 1 && frame.nextButton->position().x < 1000) {
                if (player.isDown()) {
                    player.up();
                    return;
                }
                // No point to press means the button cannot be tapped yet; the script falls
                // through to a wait and tries again on the next call.
                if (const auto point = player.pickPoint(*frame.nextButton)) {
                    // Marked before the press, so the mark already stands whatever the press sets
                    // off.
                    nextTapped_ = true;
                    player.down(*point);
                    player.up();
                    return;
                }
            }
            player.wait();
            return;

        default:
            // The level is busy by itself; a finger still down comes up.
            if (player.isDown())
                player.up();
            else
                player.wait();
            return;
    }
}

}  // namespace testplay
