/*
 * Plays the science lab one turn at a time. act reads the lab's step and the state of its sprites
 * and flags, then makes one move: pick puts the finger down once the hint hand has been watched
 * long enough, work drags what is held towards a goal, and tap touches and lifts in one turn. pick
 * and work share tool_ for the touches, while patience_ and nearestHint_ gather what
 * checkHintPointsAt judges. frameFacts and chore read the same lab without moving the finger.
 */
#include "support/science_lab_script.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "support/hand_fingertip.h"
#include "support/script_helpers.h"

namespace testplay {

namespace {

// How near the hint hand's fingertip must come to the thing to pick.
constexpr float kHintReach = 48;
constexpr float kWobble = 4;

Vec2 fingertip(const engine::Sprite& hand) { return fingertipOf(hand); }

}  // namespace

std::string ScienceLabScript::chore() const {
    const auto* lab = level();
    if (!lab) return "done";
    // The first entry whose step is at or past the current one wins, so the list must stay in the
    // order of the steps: just after BurntItems the answer is "spills", and past ThirdTapeDone it
    // is "fuse".
    return choreAt(lab->step(),
                   {
                       {Step::FiresOut, "fires"},
                       {Step::BurntItems, "burnt-items"},
                       {Step::SpillsDone, "spills"},
                       {Step::Wires, "electric-box"},
                       {Step::ThirdTapeDone, "taping"},
                   },
                   "fuse");
}

void ScienceLabScript::checkHintPointsAt() {
    const int step = int(level()->step());
    // The step is marked before anything is judged, so just its first pick counts; taking a
    // dropped tool up again at the same step is not judged. If the hand was not seen at work,
    // there is nothing to measure and no complaint.
    if (!hintChecked_.insert(step).second || patience_.seen() == 0) return;
    if (nearestHint_ > kHintReach) {
        hintsAstray_.push_back("step " + std::to_string(step) + ": the hand came no nearer than " +
                               std::to_string(int(nearestHint_)) + " to the thing to pick");
    }
}

void ScienceLabScript::pick(TouchPlayer& player, const engine::Sprite& target,
                            const engine::Sprite* paintedBy) {
    awaiting(paintedBy ? *paintedBy : target);
    if (player.isDown()) {
        player.up();
        return;
    }
    // A child waits for the hand to show what to do; one that never comes is
    // not waited for long.
    const ScienceLab_View* lab = level();
    const int step = int(lab->step());
    if (step != nearestStep_) {
        nearestStep_ = step;
        nearestHint_ = 1e9f;
    }
    const engine::Sprite& hand = *lab->frame().hintHand;
    // Uses the same condition by which HintPatience counts a frame as seen, and comes before it is
    // asked, so that the frame that ends the wait is measured too.
    if (hand.isVisible() && hand.numberOfRunningActions() > 0)
        nearestHint_ = std::min(nearestHint_, distanceToBox(fingertip(hand), target.boundingBox()));
    // The wait ends after 132 frames of the hand at work or 330 of waiting. The counts stand until
    // the step changes, so the second burnt thing is picked without another wait.
    if (!patience_.waited(step, hand)) {
        player.wait();
        return;
    }
    tool_.take(player, target, paintedBy, [&] { checkHintPointsAt(); });
}

FrameFacts ScienceLabScript::frameFacts(std::optional<Vec2> finger) const {
    const ScienceLab_View* lab = level();
    FrameFacts facts;
    if (!lab) return facts;
    const auto& spills = lab->spills();
    facts.hintHand = lab->frame().hintHand;
    facts.buttons = {lab->frame().homeButton, lab->frame().moreButton, lab->frame().nextButton};
    facts.tools = {{"extinguisher", {lab->fires().extinguisher}},
                   {"spray", {spills.spray}},
                   {"wiper", {spills.wiper}},
                   {"tape", {lab->taping().roll}},
                   {"new fuse", {lab->fuse().newFuse}}};
    // At the steps of many things, every burnt thing still in its place, and
    // both cut pieces of every wire still cut (its ends, boxes that paint
    // nothing, lie on them).
    if (lab->step() == Step::BurntItems) {
        const auto& burnt = lab->burntItems();
        facts.awaitEach(burnt.items, [&burnt](const engine::Sprite&, std::size_t k) {
            return burnt.flags[k] == ScienceLab_View::ItemFlag::InPlace;
        });
    } else if (lab->step() == Step::Wires) {
        const auto& wires = lab->wires();
        const auto cut = [&wires](const engine::Sprite&, std::size_t k) {
            return wires.full[k]->opacity() == ScienceLab_View::kWireCut;
        };
        facts.awaitEach(wires.upperPieces, cut);
        facts.awaitEach(wires.lowerPieces, cut);
    } else if (const engine::Node* awaited = awaitedNow()) {
        facts.awaited.push_back(awaited);
    }
    if (!finger) return facts;
    const auto held = [&](const char* tool, const engine::Node* picture) {
        facts.held = HeldFacts{tool, picture, *finger};
    };
    switch (lab->step()) {
        case Step::Extinguishing:
            held("extinguisher", lab->fires().extinguisher);
            break;
        case Step::BurntItems: {
            const auto& burnt = lab->burntItems();
            for (std::size_t k = 0; k < burnt.items.size(); ++k) {
                if (burnt.flags[k] == ScienceLab_View::ItemFlag::InHand) held("burnt thing", burnt.items[k]);
            }
            break;
        }
        case Step::Spraying:
            held("spray", spills.spray);
            break;
        case Step::Wiping:
            held("wiper", spills.wiper);
            break;
        case Step::FirstTapeCarry:
        case Step::SecondTapeCarry:
        case Step::ThirdTapeCarry:
            held("tape", lab->taping().roll);
            break;
        case Step::NewFuseCarry:
            held("new fuse", lab->fuse().newFuse);
            break;
        case Step::Wires:
            // A wire's end is carried by a box that paints nothing.
            for (std::size_t end = 0; end < 6; ++end) {
                if (lab->wires().endFlags[end] == ScienceLab_View::EndFlag::InHand)
                    facts.held = HeldFacts{"wire end", lab->wires().endBoxes[end], *finger, 0.5f, false};
            }
            break;
        default:
            break;
    }
    return facts;
}

// pick leaves the finger down only when it has just touched the target, so the tap ends here in
// the same turn. While pick waits or lifts the finger, there is nothing more to do.
void ScienceLabScript::tap(TouchPlayer& player, const engine::Sprite& target,
                           const engine::Sprite* paintedBy) {
    pick(player, target, paintedBy);
    if (player.isDown()) player.up();
}

void ScienceLabScript::work(TouchPlayer& player, Vec2 goal, float stride) {
    // Within 8 units of the goal, the goal shifts 4 units to alternate sides: around x 300 the
    // finger heads for 296, then 304, then 296 again, instead of resting on the spot.
    if ((player.finger() - goal).length() < 2 * kWobble) goal.x += (wobble_++ % 2) ? kWobble : -kWobble;
    // The step goes along so that HeldTool lets go early at most once in it. With the finger up
    // this just lets a frame pass; putting it down again is left to pick.
    tool_.work(player, int(level()->step()), goal, stride);
}

// With no lab running or an exit popup up, levelToActOn has used the turn. Otherwise the branch
// for the step returns after one gesture or a wait, so the next turn reads the lab afresh.
void ScienceLabScript::act(TouchPlayer& player) {
    ScienceLab_View* lab = levelToActOn(player, level());
    if (!lab) return;
    const auto& fires = lab->fires();
    const auto& burnt = lab->burntItems();
    const auto& spills = lab->spills();
    const auto& wires = lab->wires();
    const auto& fuse = lab->fuse();

    switch (lab->step()) {
        case Step::ExtinguisherPick:
            pick(player, *fires.extinguisher);
            return;
        case Step::Extinguishing:
            // The jet's working box is 220 right of and 80 above the finger.
            for (const engine::Sprite* box : fires.boxes) {
                // The first box not yet faded to 0 gets the jet. For a box at (500, 300) the
                // finger goes to (280, 220).
                if (box->opacity() > 0) {
                    work(player, box->position() - Vec2{220, 80});
                    return;
                }
            }
            player.wait();
            return;

        case Step::BurntItems:
            // A finger that is down either carries a thing to the bin or has nothing in hand; in
            // the second case it comes up, so that a later turn can pick again.
            if (player.isDown()) {
                for (std::size_t k = 0; k < burnt.items.size(); ++k) {
                    if (burnt.flags[k] == ScienceLab_View::ItemFlag::InHand) {
                        work(player, burnt.binFront->boundingBox().center());
                        return;
                    }
                }
                player.up();
                return;
            }
            // The hint shows the fourth thing into the bin; the others follow in order.
            for (std::size_t k : {3, 0, 1, 2, 4, 5}) {
                // Things no longer in place are passed over. As the hint check judges the first
                // pick of a step, index 3, the one the hint shows, has to lead.
                if (burnt.flags[k] == ScienceLab_View::ItemFlag::InPlace) {
                    pick(player, *burnt.items[k]);
                    return;
                }
            }
            player.wait();
            return;

        case Step::SprayPick:
            pick(player, *spills.spray);
            return;
        case Step::Spraying:
            // The spray's working box is 110 right of and 65 above the finger.
            for (const engine::Sprite* spill : spills.spills) {
                // A spill wants spray up to opacity 244 and is done from 245. One at (300, 200)
                // sends the finger to (190, 135).
                if (spill->opacity() <= 244) {
                    work(player, spill->position() - Vec2{110, 65});
                    return;
                }
            }
            player.wait();
            return;
        case Step::WiperPick:
            pick(player, *spills.wiper);
            return;
        case Step::Wiping:
            // The wiper's sponge is 70 left of and 150 below the finger.
            for (const engine::Sprite* spill : spills.spills) {
                // Wiping goes on down to opacity 11; a spill at 10 or less, or at x 1024 or
                // beyond, is passed over. One at (400, 200) sends the finger to (470, 350).
                if (spill->opacity() >= 11 && spill->position().x < 1024) {
                    work(player, spill->position() + Vec2{70, 150});
                    return;
                }
            }
            player.wait();
            return;

        case Step::WallBoxTap:
            tap(player, *wires.wallBox);
            return;
        case Step::CoverTap:
            tap(player, *wires.cover);
            return;
        case Step::SwitchTap:
            tap(player, *wires.onSwitch);
            return;
        case Step::Wires:
            if (player.isDown()) {
                for (std::size_t end = 0; end < 6; ++end) {
                    if (wires.endFlags[end] == ScienceLab_View::EndFlag::InHand) {
                        // Ends 0 to 2 are the upper ones and 3 to 5 their lower partners, wire by
                        // wire: end 1 is carried to 4, end 5 to 2.
                        const std::size_t partner = end < 3 ? end + 3 : end - 3;
                        work(player, wires.endBoxes[partner]->position());
                        return;
                    }
                }
                player.up();
                return;
            }
            // An upper end of a wire still cut, by its cut piece.
            for (std::size_t wire = 0; wire < 3; ++wire) {
                if (wires.full[wire]->opacity() == ScienceLab_View::kWireCut &&
                    wires.endFlags[wire] == ScienceLab_View::EndFlag::Free) {
                    // The end box paints nothing, so the upper piece lends the picture to touch,
                    // while the hint's distance is measured to the box.
                    pick(player, *wires.endBoxes[wire], wires.upperPieces[wire]);
                    return;
                }
            }
            player.wait();
            return;

        case Step::FirstTapePick:
        case Step::SecondTapePick:
        case Step::ThirdTapePick:
            pick(player, *lab->taping().roll);
            return;
        case Step::FirstTapeCarry:
        case Step::SecondTapeCarry:
        case Step::ThirdTapeCarry: {
            // The tape's sticky end is 60 right of the finger; the joints take
            // their tape in the order wire 1, wire 3, wire 2.
            const std::size_t pass = lab->step() == Step::FirstTapeCarry    ? 0
                                     : lab->step() == Step::SecondTapeCarry ? 1
                                                                            : 2;
            // The pieces go by taping pass, not by wire. A piece at (500, 300) puts the finger at
            // (440, 300), which brings the sticky end onto it.
            work(player, lab->taping().pieces[pass]->position() - Vec2{60, 0});
            return;
        }

        case Step::FirstFuseTap:
        case Step::SecondFuseTap:
            tap(player, *fuse.oldFuse);
            return;
        case Step::NewFusePick:
            pick(player, *fuse.newFuse);
            return;
        case Step::NewFuseCarry:
            work(player, fuse.slotBox->position());
            return;

        case Step::Finished: {
            const engine::Sprite& next = *lab->frame().nextButton;
            if (next.position().x < 1024) {
                // Set on the first try, which may still be a turn of waiting in pick. finished
                // also asks for the level to be gone, so this does not end the play early.
                nextTapped_ = true;
                tap(player, next);
            } else {
                player.wait();
            }
            return;
        }

        default:
            // The lab is busy by itself; a finger still down comes up.
            if (player.isDown())
                player.up();
            else
                player.wait();
            return;
    }
}

}  // namespace testplay
