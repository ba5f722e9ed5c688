/*
 * Plays the garden by looking up the level's current step on each turn and making one gesture for
 * it: picking a thing up, tapping, working a held tool towards a goal, or waiting. Nothing is
 * planned ahead; goals are read afresh from the level's sprites, so a turn that only lifts the
 * finger or waits is simply tried again on the next. The same step and the flowers' opacities also
 * feed the reports, which name the place in the game and the facts checked at each frame. A
 * flower's opacity doubles as its spot's state, and the digging, binning and refilling code all
 * depend on that.
 */
#include "support/garden_script.h"
#include "support/hand_fingertip.h"

#include <algorithm>
#include <cmath>

namespace testplay {

namespace {

// How near the hint hand's fingertip must come to the thing to pick.
constexpr float kHintReach = 48;

}  // namespace

// The steps that come round once a flower spot (digging, binning,
// refilling) are told apart by how many spots are done: each time round the
// hint shows the way to another spot.
std::string GardenScript::where() const {
    std::string at = OneSceneScript::where();
    const auto* garden = level();
    if (!garden) return at;
    const auto done = [&](std::uint8_t state) {
        // Counts the spots whose flower has exactly this opacity. With two flowers dug during
        // Digging the text ends in "(2 of 5 done)"; a flower that has moved on to another state no
        // longer counts, which is why each range below asks for its own state.
        const auto& spots = garden->flowerSpots();
        const auto n = std::count_if(spots.begin(), spots.end(),
                                     [state](const auto& spot) { return spot.flower->opacity() == state; });
        return " (" + std::to_string(n) + " of 5 done)";
    };
    const Step step = garden->step();
    // These ranges compare steps by their order in Step, so a step added or moved there can fall
    // into or out of a range.
    if (step >= Step::DigPick && step <= Step::DiggingDone) return at + done(Garden_Cleaning::kDug);
    if (step >= Step::BinHint && step <= Step::FlowerCarry) return at + done(Garden_Cleaning::kInBin);
    if (step >= Step::RefillHint && step <= Step::Refilling) return at + done(Garden_Cleaning::kRefilled);
    return at;
}

std::string GardenScript::chore() const {
    const auto* garden = level();
    if (!garden) return "done";
    return choreAt(garden->step(),
                   {
                       {Step::StumpOut, "tree"},
                       {Step::SmoothingDone, "sand"},
                       {Step::BinningDone, "flowers"},
                       {Step::RefillingDone, "holes"},
                       {Step::RakingDone, "leaves"},
                       {Step::PloughingDone, "furrows"},
                       {Step::SowingDone, "seeds"},
                       {Step::WateringDone, "pipes"},
                   },
                   "night");
}

FrameFacts GardenScript::frameFacts(std::optional<Vec2> finger) const {
    const Garden_Cleaning* garden = level();
    FrameFacts facts;
    if (!garden) return facts;
    const auto& tree = garden->tree();
    const auto& pipes = garden->pipes().pipes;
    facts.hintHand = garden->frame().hintHand;
    facts.buttons = {garden->frame().homeButton, garden->frame().moreButton, garden->frame().nextButton};
    // Only the saw has separate pictures for rest and hand, so it alone lists two; the other tools
    // are carried as the same picture that lies at rest.
    facts.tools = {{"saw", {tree.saw, tree.sawInHand}},
                   {"puller", {tree.puller}},
                   {"shovel", {&garden->shovel()}},
                   {"rake", {garden->leaves().tool}},
                   {"plough", {garden->furrows().plough}},
                   {"seed box", {garden->seeds().box}},
                   {"first hose", {pipes[0]}},
                   {"second hose", {pipes[1]}},
                   {"third hose", {pipes[2]}}};
    // Several flowers can be open to the finger at once here, while awaitedNow() gives a single
    // thing. With two flowers in the bin and three dug, all three are awaited.
    if (garden->step() == Step::FlowerPick) {
        // Every dug flower, taken in any order.
        for (const auto& spot : garden->flowerSpots())
            if (spot.flower->opacity() == Garden_Cleaning::kDug) facts.awaited.push_back(spot.flower);
    } else if (const engine::Node* awaited = awaitedNow()) {
        facts.awaited.push_back(awaited);
    }
    // Without a finger nothing can be held, but the tools and awaited things filled in above still
    // get checked.
    if (!finger) return facts;
    // Every tool of the garden is held by the point under the finger.
    const auto held = [&](const char* tool, const engine::Node* picture) {
        // The remaining members keep their defaults: the picture has to paint, and to stand within
        // 0.5 design units of the finger.
        facts.held = HeldFacts{tool, picture, *finger};
    };
    switch (garden->step()) {
        case Step::Sawing:
            held("saw", tree.sawInHand);
            break;
        case Step::PullerCarry:
            held("puller", tree.puller);
            break;
        case Step::FirstLoadCarry:
        case Step::SecondLoadCarry:
        case Step::ThirdLoadCarry:
        case Step::Smoothing:
        case Step::Digging:
        case Step::Refilling:
            held("shovel", &garden->shovel());
            break;
        case Step::FlowerCarry:
            for (const auto& spot : garden->flowerSpots()) {
                // The carried flower is recognised by its opacity alone; if none is in that state,
                // nothing is reported as held.
                if (spot.flower->opacity() == Garden_Cleaning::kInHand) held("flower", spot.flower);
            }
            break;
        case Step::Raking:
            held("rake", garden->leaves().tool);
            break;
        case Step::FirstFurrowPlough:
        case Step::SecondFurrowPlough:
        case Step::ThirdFurrowPlough:
            held("plough", garden->furrows().plough);
            break;
        case Step::Sowing:
            held("seed box", garden->seeds().box);
            break;
        case Step::FirstPipeCarry:
            held("first hose", pipes[0]);
            break;
        case Step::SecondPipeCarry:
            held("second hose", pipes[1]);
            break;
        case Step::ThirdPipeCarry:
            held("third hose", pipes[2]);
            break;
        // At the other steps, the pick steps among them, a finger may be down without holding a
        // tool.
        default:
            break;
    }
    return facts;
}

void GardenScript::checkHintPointsAt(const engine::Sprite& target) {
    const Garden_Cleaning* garden = level();
    const engine::Sprite& hand = *garden->frame().hintHand;
    const int step = int(garden->step());
    // The order of the two tests matters: a hidden hand returns before the step is noted, so it
    // does not use up the step's one check. A step that comes round again, such as DigPick, is not
    // checked a second time.
    if (!hand.isVisible() || !hintChecked_.insert(step).second) return;
    const Vec2 tip = fingertipOf(hand);
    // The distance is taken to the box, not its centre: a fingertip 40 to the right of the box's
    // edge passes, one 60 away is noted as astray.
    if (distanceToBox(tip, target.boundingBox()) > kHintReach) {
        hintsAstray_.push_back("step " + std::to_string(step) + ": the hand points at (" +
                               std::to_string(int(tip.x)) + ", " + std::to_string(int(tip.y)) + ")");
    }
}

// Makes one move per call: lift a finger left from the step before, else wait for the hint, else
// take the thing. The awaited thing is noted before any of these, so the frame checks know it
// during the lifting and waiting too. It is the painted sprite when one is given, since the target
// itself may have no picture to look for.
void GardenScript::pick(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy) {
    awaiting(paintedBy ? *paintedBy : target);
    if (player.isDown()) {
        player.up();
        return;
    }
    // A child waits for the hand to show what to do; one that never comes is
    // not waited for long.
    const Garden_Cleaning* garden = level();
    if (!patience_.waited(int(garden->step()), *garden->frame().hintHand)) {
        player.wait();
        return;
    }
    // The hint is compared with the target that takes the touch, even when another sprite paints
    // it.
    tool_.take(player, target, paintedBy, [&] { checkHintPointsAt(target); });
}

// The finger is down after pick() only if the thing was touched on this call; when pick() merely
// lifted or waited, there is nothing to let go and the next turn tries again.
void GardenScript::tap(TouchPlayer& player, const engine::Sprite& target, const engine::Sprite* paintedBy) {
    pick(player, target, paintedBy);
    if (player.isDown()) player.up();
}

void GardenScript::work(TouchPlayer& player, Vec2 goal, float stride) {
    tool_.work(player, int(level()->step()), goal, stride);
}

// The ends alternate, an even turn going to b and an odd one to a. The stride of 1000 is far
// longer than the strokes used here, 50 for sawing and 120 for smoothing, so it does not cut them
// short. The turn count is shared with ploughing, so a rub may begin at either end.
void GardenScript::rub(TouchPlayer& player, Vec2 a, Vec2 b) { work(player, (rubTurn_++ % 2) ? a : b, 1000); }

void GardenScript::act(TouchPlayer& player) {
    Garden_Cleaning* garden = levelToActOn(player, level());
    if (!garden) return;
    const auto& frame = garden->frame();
    const engine::Sprite& hand = *frame.hintHand;
    const auto& spots = garden->flowerSpots();

    switch (garden->step()) {
        case Step::SawPick:
            pick(player, *garden->tree().saw);
            return;
        case Step::Sawing:
            rub(player, {470, 352}, {420, 352});
            return;
        case Step::PullerPick:
            pick(player, *garden->tree().puller);
            return;
        case Step::PullerCarry:
            // The goal is taken from where the hint hand stands on this turn: a hand at (400, 300)
            // sends the finger to (369, 239), and a moving hand is followed.
            work(player, hand.position() - Vec2{31, 61});
            return;

        case Step::FirstLoadPick:
        case Step::SecondLoadPick:
        case Step::ThirdLoadPick:
        case Step::SmoothingPick:
        case Step::DigPick:
        case Step::RefillPick:
            pick(player, garden->shovel());
            return;
        case Step::FirstLoadCarry:
        case Step::SecondLoadCarry:
        case Step::ThirdLoadCarry:
            work(player, garden->pourArea().center() - Vec2{1, 1});
            return;
        case Step::Smoothing:
            rub(player, {300, 140}, {420, 140});
            return;

        case Step::Digging: {
            // Takes the first undug flower in the level's own order. Once the last is dug and the
            // step has not yet changed, none is found and the finger waits in place.
            const auto fresh = std::find_if(spots.begin(), spots.end(), [](const auto& spot) {
                return spot.flower->opacity() == Garden_Cleaning::kFresh;
            });
            if (fresh != spots.end())
                work(player, fresh->flower->position() - Vec2{1, 1});
            else
                player.wait();
            return;
        }
        case Step::LidTap:
            tap(player, *garden->bin().lid);
            return;
        case Step::FlowerPick: {
            const auto dug = std::find_if(spots.begin(), spots.end(), [](const auto& spot) {
                return spot.flower->opacity() == Garden_Cleaning::kDug;
            });
            if (dug != spots.end())
                pick(player, *dug->flower);
            else
                player.wait();
            return;
        }
        case Step::FlowerCarry:
            work(player, garden->bin().body->boundingBox().center());
            return;
        case Step::Refilling: {
            // A spot still to refill is one whose flower is in the bin; the finger goes to its
            // sand pile, but the flower's opacity tells when the spot is done.
            const auto open = std::find_if(spots.begin(), spots.end(), [](const auto& spot) {
                return spot.flower->opacity() == Garden_Cleaning::kInBin;
            });
            if (open != spots.end())
                work(player, open->sandPile->boundingBox().center());
            else
                player.wait();
            return;
        }

        case Step::RakePick:
            // The basket takes the touch while the rake's picture is what the child sees, so the
            // rake is the awaited thing.
            pick(player, *garden->leaves().basket, garden->leaves().tool);
            return;
        case Step::Raking: {
            const auto& leaves = garden->leaves();
            for (std::size_t k = 0; k < leaves.onGround.size(); ++k) {
                if (leaves.gathered[k] == 0) {
                    // The rake stands at the finger itself, so the goal is set off from the leaf:
                    // one at (300, 200) calls the finger to (326, 340).
                    work(player, leaves.onGround[k]->position() + Vec2{26, 140});
                    return;
                }
            }
            player.wait();
            return;
        }

        case Step::FirstFurrowPick:
        case Step::SecondFurrowPick:
        case Step::ThirdFurrowPick:
            pick(player, *garden->furrows().plough);
            return;
        case Step::FirstFurrowPlough:
        case Step::SecondFurrowPlough:
        case Step::ThirdFurrowPlough: {
            // The share, 140 left of the finger, follows the target; the
            // finger stays at or past it and inside the frame.
            const Vec2 target = garden->furrows().target;
            // A target at (800, 200) gives (920, 306); one at x 950 would give 1070, outside the
            // 1024 wide frame, and is held at 1015.
            Vec2 goal{std::min(target.x + 120, 1015.0f), target.y + 96 + 10};
            // A finger already at its goal would stand still, so the goal shifts by 2 up or down
            // in turn and the finger keeps moving.
            if ((player.finger() - goal).length() < 1) goal.y += (rubTurn_++ % 2) ? 2 : -2;
            work(player, goal, 30);
            return;
        }

        case Step::SeedBoxPick:
            pick(player, *garden->seeds().box);
            return;
        case Step::Sowing: {
            const auto& seeds = garden->seeds();
            for (std::size_t k = 0; k < seeds.seeds.size(); ++k) {
                if (seeds.sown[k] == 0) {
                    work(player, seeds.seeds[k]->position() + Vec2{50, 115}, 30);
                    return;
                }
            }
            player.wait();
            return;
        }

        case Step::FirstPipePick:
            pick(player, *garden->pipes().pipes[0]);
            return;
        case Step::SecondPipePick:
            pick(player, *garden->pipes().pipes[1]);
            return;
        case Step::ThirdPipePick:
            pick(player, *garden->pipes().pipes[2]);
            return;
        case Step::FirstPipeCarry:
        case Step::SecondPipeCarry:
        case Step::ThirdPipeCarry:
            // The hose's index comes from the step's number, which relies on the three carry steps
            // lying five apart in Step: differences of 0, 5 and 10 give 0, 1 and 2. A step added
            // between them would break this.
            work(player,
                 garden->hoseDropArea((int(garden->step()) - int(Step::FirstPipeCarry)) / 5).center());
            return;
        case Step::FirstRowTap:
            // The probe takes the tap, and the hose already laid is the picture that has to be in
            // sight.
            tap(player, *frame.probe, garden->pipes().pipes[0]);
            return;
        case Step::SecondRowTap:
            tap(player, *frame.probe, garden->pipes().pipes[1]);
            return;
        case Step::ThirdRowTap:
            tap(player, *frame.probe, garden->pipes().pipes[2]);
            return;

        // Both signs are needed before the tap: at most two actions still running on the button
        // and its y below 700. At y 720, or with three actions running, the finger waits.
        case Step::Finished:
            // Next, once it has slid in.
            if (frame.nextButton->numberOfRunningActions() <= 2 && frame.nextButton->position().y < 700) {
                // Set before the tap, so it already stands if the tap makes the level go away.
                nextTapped_ = true;
                tap(player, *frame.nextButton);
            } else {
                player.wait();
            }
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
