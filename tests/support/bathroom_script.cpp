/*
 * Plays the bathroom level by touch, one small action for each call of act(). With the finger up,
 * bathroomGesture() turns the level's stage counters into a thing to tap or to carry, and act()
 * presses it. With the finger down, act() moves toward the goal, or circles there for a tool that
 * rubs, until the level's step number changes. bathroomStep() supplies that number, so act()
 * learns from the level itself whether a press took hold and when the work is done. The other
 * methods read the same counters to report progress, the present chore and what is held or
 * awaited.
 */
#include "support/bathroom_script.h"

#include <cmath>

#include "engine/scene_manager.h"
#include "shell/loading_screen_complete.h"
#include "support/exit_popup.h"

namespace testplay {

namespace {

using L = bath_room_cleaning;

// How far the finger may go toward its goal in one call of act(), so a drag passes through points
// on the way instead of jumping.
constexpr float kStride = 25;
// A tool that is to be let go early is dropped on the sixth call after the press.
constexpr int kEarlyMoves = 6;
// Ends a drag that never changes the step: on call 2001 the finger lifts, and the next call
// chooses a gesture afresh.
constexpr int kRubMovesLimit = 2000;
constexpr float kRubRadius = 15;

// Gives the first match in the container's own order, or null when none passes. Callers rely on
// null to leave the gesture empty, which makes act() wait.
template <class Sprites, class Test>
const engine::Sprite* firstWhere(const Sprites& sprites, Test test) {
    for (const engine::Sprite* s : sprites)
        if (test(*s)) return s;
    return nullptr;
}

}  // namespace

// Packs the counters like digits: stages 1, 2, 3, 4, 5 give ((1 * 100 + 2) * 200 + 3) = 20403,
// then 2040304, then 204030405. Two different states stay apart as long as the tub, faucet and
// floor stages stay within 0 to 99 and the basin stage within 0 to 199. A shelf stage above 10
// would no longer fit a 32-bit int.
int bathroomStep(const bath_room_cleaning& l) {
    return (((l.shelfStage() * 100 + l.tubStage()) * 200 + l.basinStage()) * 100 + l.faucetStage()) * 100 +
           l.floorStage();
}

// Asks the counters in the order shelf, tub, basin, faucet, floor, and the first one with
// something to do decides. A stage not named in its switch falls through to the next counter. When
// a named stage finds no fitting sprite, the gesture comes back without tap or pick.
BathroomGesture bathroomGesture(const bath_room_cleaning& l, bool working) {
    BathroomGesture g;
    // A scrubbing stage reads as the pick stage before it.
    const auto picking = [working](int stage, std::initializer_list<int> scrubbing) {
        // With `working` set, tub stage 7 reads as 6, so the branch that chose the first dirt also
        // finds the next one. Without it, 7 stays 7.
        for (int s : scrubbing)
            if (working && stage == s) return stage - 1;
        return stage;
    };
    const int tubStage = picking(l.tubStage(), {7, 14});
    const int basinStage = picking(l.basinStage(), {3, 5});
    const int faucetStage = picking(l.faucetStage(), {8});
    const int floorStage = picking(l.floorStage(), {1, 6});
    // Leaves `tap` null, which is how act() tells a carry from a tap.
    const auto carry = [&g](const engine::Sprite* pick, Vec2 to, bool rub = false) {
        g.pick = pick;
        g.to = to;
        g.rub = rub;
    };
    // The opacity is captured by copy because the returned test outlives this call.
    const auto atOpacity = [](int opacity) {
        return [opacity](const engine::Sprite& s) { return s.opacity() == opacity; };
    };
    // A spot counts as dirty down to opacity 11; at 10 it is passed over and the next one is
    // chosen.
    const auto dirty = [](const engine::Sprite& s) { return s.opacity() >= 11; };

    // The tub must still be closed: once it has opened, the shelf is passed over even if its stage
    // still reads Pick.
    if (l.shelfStage() == int(L::ShelfStage::Pick) && l.tubStage() == L::kClosed) {
        for (int k = 0; k < 7; ++k) {
            // Thing k belongs on shadow k, so both arrays must keep the same order. Things not at
            // full opacity are skipped.
            const engine::Sprite& thing = *l.shelf().floorThings[k];
            if (thing.opacity() != 255) continue;
            carry(&thing, l.shelf().shadows[k]->position());
            // act() holds back from a pick that has actions running, so with the flag left on a
            // pulsing thing would not be taken.
            g.waitsForArrival = false;  // the things on the floor pulse
            return g;
        }
    }
    const auto& tub = l.tub();
    switch (L::TubStage(tubStage)) {
        case L::TubStage::TapTub:
            g.tap = tub.inRoom;
            return g;
        case L::TubStage::TapPlug:
            g.tap = tub.firstPlug;
            return g;
        case L::TubStage::TapGerms:
            g.tap = firstWhere(tub.germs, atOpacity(255));
            return g;
        case L::TubStage::PickLiquid:
            // The same liquid sprites serve two stages: here opacity 0 marks a spot still to be
            // poured on, and for the brush 11 or more marks one still to be scrubbed.
            if (const engine::Sprite* spot = firstWhere(tub.liquid, atOpacity(0)))
                carry(l.liquid().thumb, spot->position());
            return g;
        case L::TubStage::PickBrush:
            // The finger goes beside the spot, not onto it: for a spot at (400, 300) the goal is
            // (430, 280).
            if (const engine::Sprite* spot = firstWhere(tub.liquid, dirty))
                carry(l.brush().thumb, spot->position() + Vec2{30, -20}, true);
            return g;
        case L::TubStage::PickTube:
            // Strip i covers crack i, and a scale of 0 marks a crack not sealed yet. Returning
            // from inside the loop makes the first open crack the goal.
            for (int i = 0; i < 2; ++i)
                if (tub.strips[i]->scale() == 0) {
                    carry(tub.tube.thumb, tub.cracks[i]->position() + Vec2{90, 35});
                    return g;
                }
            return g;
        case L::TubStage::PickPlug:
            carry(tub.secondPlug, {722, 310});
            return g;
        case L::TubStage::PickShower:
            carry(tub.shower.thumb, {700, 320}, true);
            return g;
        // Closed stages and those where the level moves by itself end up here, and the basin is
        // asked next.
        default:
            break;
    }
    const auto& basin = l.basin();
    const auto& filter = l.filter();
    switch (L::BasinStage(basinStage)) {
        case L::BasinStage::TapBasin:
            g.tap = basin.inRoom;
            return g;
        case L::BasinStage::TapFilter:
            g.tap = basin.drainFilter;
            return g;
        case L::BasinStage::PickSponge:
            if (const engine::Sprite* dirt = firstWhere(filter.dirts, dirty))
                carry(filter.sponge.thumb, dirt->position(), true);
            return g;
        case L::BasinStage::PickCotton:
            if (const engine::Sprite* hole = firstWhere(filter.holes, dirty))
                carry(filter.cotton.thumb, hole->position() + Vec2{130, -70}, true);
            return g;
        default:
            break;
    }
    switch (L::FaucetStage(faucetStage)) {
        case L::FaucetStage::TapHeadOff:
        case L::FaucetStage::TapHeadOn:
            g.tap = basin.faucetHead;
            return g;
        case L::FaucetStage::PickOil:
            carry(l.faucet().oil.thumb, basin.faucetBody->position());
            return g;
        case L::FaucetStage::PickLiquid:
            if (const engine::Sprite* spot = firstWhere(basin.liquid, atOpacity(0)))
                carry(l.liquid().thumb, spot->position());
            return g;
        case L::FaucetStage::PickBrush:
            if (const engine::Sprite* spot = firstWhere(basin.liquid, dirty))
                carry(l.brush().thumb, spot->position() + Vec2{30, -20}, true);
            return g;
        default:
            break;
    }
    const auto& floor = l.floor();
    switch (L::FloorStage(floorStage)) {
        case L::FloorStage::PickSweeper:
            // Puddles are left at a higher opacity than other dirt: at 150 the sweeper already
            // goes on to the next one.
            if (const engine::Sprite* puddle =
                    firstWhere(floor.puddles, [](const engine::Sprite& s) { return s.opacity() >= 151; }))
                carry(floor.sweeper.thumb, puddle->position(), true);
            return g;
        case L::FloorStage::PickLiquid:
            if (const engine::Sprite* spot = firstWhere(floor.liquid, atOpacity(0)))
                carry(floor.liquidBottle.thumb, spot->position() + Vec2{40, -90});
            return g;
        case L::FloorStage::PickMop:
            if (const engine::Sprite* spot = firstWhere(floor.liquid, dirty))
                carry(floor.mop.thumb, spot->position() + Vec2{0, 90}, true);
            return g;
        case L::FloorStage::Over:
            // Until the button shows, the gesture stays empty and act() waits.
            if (l.corner().next->isVisible()) g.tap = l.corner().next;
            return g;
        default:
            break;
    }
    return g;
}

// Searches the running scene's direct children anew at each call, so no pointer is kept across a
// scene change. The scene owns the result, and null means the bathroom is not running.
bath_room_cleaning* BathroomScript::level() {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* l = dynamic_cast<bath_room_cleaning*>(child.get())) return l;
    return nullptr;
}

// The level counts as finished when the loading screen that follows it is a child of the running
// scene, not when its last stage is reached.
bool BathroomScript::finished() const {
    engine::Scene* scene = engine::SceneManager::instance().runningScene();
    if (!scene) return false;
    for (const auto& child : scene->children())
        if (dynamic_cast<loading_screen_complete*>(child.get())) return true;
    return false;
}

std::string BathroomScript::where() const {
    bath_room_cleaning* l = level();
    if (!l) return finished() ? "between levels" : "no level";
    // Where a stage takes one thing or spot after another, each one is a
    // step of its own: the next thing to put away, the next spot to pour,
    // the next crack to seal.
    const auto of = [](int stage, int first, int last, int count, const char* done) {
        // Within first to last the count is added, so stage 5 with a count of 2 reads "5 (2
        // poured)"; outside that range the stage stands alone.
        if (stage < first || stage > last) return std::to_string(stage);
        return std::to_string(stage) + " (" + std::to_string(count) + " " + done + ")";
    };
    const int tub = l->tubStage();
    // The tub has two repeated jobs with a counter for each, so the stage decides which count is
    // shown: cracks from PickTube on, liquid before it.
    const std::string tubWhere = tub >= int(L::TubStage::PickTube)
                                     ? of(tub, int(L::TubStage::PickTube), int(L::TubStage::TubeSqueezing),
                                          l->tub().crackCount, "sealed")
                                     : of(tub, int(L::TubStage::PickLiquid), int(L::TubStage::LiquidPouring),
                                          l->tub().liquidCount, "poured");
    return "shelf " +
           of(l->shelfStage(), int(L::ShelfStage::Pick), int(L::ShelfStage::Dragging), l->shelf().placedCount,
              "put away") +
           ", tub " + tubWhere + ", basin " + std::to_string(l->basinStage()) + ", faucet " +
           of(l->faucetStage(), int(L::FaucetStage::PickLiquid), int(L::FaucetStage::LiquidPouring),
              l->basin().liquidCount, "poured") +
           ", floor " +
           of(l->floorStage(), int(L::FloorStage::PickLiquid), int(L::FloorStage::LiquidPouring),
              l->floor().liquidCount, "poured") +
           (l->locked() ? " (locked)" : "");
}

// Asks from the last counter back to the first, since an earlier one need not be closed again when
// a later one opens. The order of these checks therefore matters.
std::string BathroomScript::chore() const {
    const bath_room_cleaning* l = level();
    if (!l) return "finale";
    if (l->floorStage() == int(L::FloorStage::Over)) return "finale";
    if (l->floorStage() != L::kClosed) return "floor";
    if (l->faucetStage() != L::kClosed) return "faucet";
    if (l->basinStage() != L::kClosed) return "basin";
    if (l->tubStage() != L::kClosed) return "tub";
    return "shelf";
}

// The hand is turned to point right: its fingertip lies right of its centre.
FrameFacts BathroomScript::frameFacts(std::optional<Vec2> finger) const {
    // Hand, buttons and tools are filled in whenever the level runs. After that come either the
    // awaited things, with the finger up, or the held tool, with the finger down. While the level
    // is locked, neither is given.
    const bath_room_cleaning* l = level();
    FrameFacts facts;
    if (!l) return facts;
    const auto& tub = l->tub();
    const auto& filter = l->filter();
    const auto& floor = l->floor();
    facts.hintHand = &l->hand();
    facts.buttons = {l->corner().home, l->corner().more, l->corner().next};
    // Each tool's thumbnail on the tray and the tool in hand.
    const auto tool = [&](const char* name, const L::Tool& t) {
        facts.tools.push_back({name, {t.thumb, t.inHand}});
    };
    tool("blue bottle", l->liquid());
    tool("brush", l->brush());
    tool("tube", tub.tube);
    tool("shower", tub.shower);
    tool("sponge", filter.sponge);
    tool("cotton", filter.cotton);
    tool("pipe cleaner", l->pipe().cleaner);
    tool("oil", l->faucet().oil);
    tool("sweeper", floor.sweeper);
    tool("purple bottle", floor.liquidBottle);
    tool("mop", floor.mop);
    // The plug has no separate picture for the hand: the same sprite lies waiting and is dragged.
    facts.tools.push_back({"plug", {tub.secondPlug}});
    if (!finger) {
        // With the finger up, the level waits for what the child would touch next.
        const BathroomGesture next = bathroomGesture(*l);
        const auto waiting = [](const engine::Sprite& thing, std::size_t) { return thing.opacity() == 255; };
        if (l->locked()) {
        } else if (l->shelfStage() == int(L::ShelfStage::Pick) && l->tubStage() == L::kClosed) {
            // The seven things on the floor, in any order.
            facts.awaitEach(l->shelf().floorThings, waiting);
        } else if (l->tubStage() == int(L::TubStage::TapGerms)) {
            facts.awaitEach(tub.germs, waiting);
        } else {
            // An empty gesture adds nothing here, so no null pointer gets into the list.
            if (next.tap)
                facts.awaited.push_back(next.tap);
            else if (next.pick)
                facts.awaited.push_back(next.pick);
        }
        return facts;
    }
    // While the level works by itself (a tool going home, a popup closing)
    // it holds the tool, not the finger.
    if (l->locked()) return facts;
    // Every tool is held by the point under the finger.
    const auto held = [&](const char* name, const engine::Node* picture) {
        // The finger can be read without a check because the branch for a raised finger has
        // already returned.
        facts.held = HeldFacts{name, picture, *finger};
    };
    // `picked` counts from 1, so 1 means floorThings[0]; the test for 1 or more keeps the index
    // from going below zero.
    if (l->shelfStage() == int(L::ShelfStage::Dragging) && l->shelf().picked >= 1)
        held("thing from the floor", l->shelf().floorThings[std::size_t(l->shelf().picked - 1)]);
    switch (L::TubStage(l->tubStage())) {
        case L::TubStage::PourLiquid:
            held("blue bottle", l->liquid().inHand);
            break;
        case L::TubStage::Scrub:
            held("brush", l->brush().inHand);
            break;
        case L::TubStage::SealCrack:
            held("tube", tub.tube.inHand);
            break;
        case L::TubStage::DragPlug:
            held("plug", tub.secondPlug);
            break;
        case L::TubStage::Shower:
            held("shower", tub.shower.inHand);
            break;
        default:
            break;
    }
    switch (L::BasinStage(l->basinStage())) {
        case L::BasinStage::Sponge:
            held("sponge", filter.sponge.inHand);
            break;
        case L::BasinStage::Cotton:
            held("cotton", filter.cotton.inHand);
            break;
        case L::BasinStage::CleanerOutside:
            held("pipe cleaner", l->pipe().cleaner.inHand);
            break;
        default:
            break;
    }
    switch (L::FaucetStage(l->faucetStage())) {
        case L::FaucetStage::Oil:
            held("oil", l->faucet().oil.inHand);
            break;
        case L::FaucetStage::PourLiquid:
            held("blue bottle", l->liquid().inHand);
            break;
        case L::FaucetStage::Scrub:
            held("brush", l->brush().inHand);
            break;
        default:
            break;
    }
    switch (L::FloorStage(l->floorStage())) {
        case L::FloorStage::Sweep:
            held("sweeper", floor.sweeper.inHand);
            break;
        case L::FloorStage::PourLiquid:
            held("purple bottle", floor.liquidBottle.inHand);
            break;
        case L::FloorStage::Mop:
            held("mop", floor.mop.inHand);
            break;
        default:
            break;
    }
    return facts;
}

// Notes a hint that misses its target without stopping the play. The fingertip offset grows with
// the hand: at (300, 200) and scale 1 the tip is (347, 207), at scale 0.5 it is (323.5, 203.5).
void BathroomScript::checkTapHint(const bath_room_cleaning& l, const engine::Sprite& target) {
    const engine::Sprite& hand = l.hand();
    const Vec2 tip = hand.position() + Vec2{47, 7} * hand.scaleX();
    if (target.boundingBox().containsPoint(tip)) return;
    hintsAstray_.push_back(where() + ": the hand points at (" + std::to_string(int(tip.x)) + ", " +
                           std::to_string(int(tip.y)) + ")");
}

void BathroomScript::act(TouchPlayer& player) {
    bath_room_cleaning* l = level();
    if (!l) {
        player.wait();
        return;
    }
    // The layer is set before any point is worked out or touched, and again on each call, because
    // the level may be a new object.
    player.setLayer(*l);
    if (answerNo(player, *l)) return;
    if (!player.isDown()) {
        // At the last stage the lock is ignored, or the next button could not be tapped while the
        // level stays locked.
        const bool over = l->floorStage() == int(L::FloorStage::Over);
        if (l->locked() && !over) {
            player.wait();
            return;
        }
        // Kept in a member because the calls that follow, with the finger down, carry on with this
        // same gesture.
        gesture_ = bathroomGesture(*l);
        const engine::Sprite* target = gesture_.tap ? gesture_.tap : gesture_.pick;
        // A tool still sliding onto the tray is left until its actions end. Taps are not held
        // back, since their `pick` is null.
        const bool arriving =
            target && gesture_.pick && gesture_.waitsForArrival && target->numberOfRunningActions() > 0;
        const std::optional<Vec2> at = target && !arriving ? player.pickPoint(*target) : std::nullopt;
        if (!at) {
            player.wait();
            return;
        }
        // Read before the press, so that comparing afterwards shows whether the level took the
        // tool.
        const int before = bathroomStep(*l);
        // A tap hint that shows must point at the thing to tap (the germs
        // wander, so the hint points where they pass).
        const bool wandering = l->tubStage() == int(L::TubStage::TapGerms);
        if (gesture_.tap && !wandering && l->hand().isVisible() && gesture_.tap != l->corner().next)
            checkTapHint(*l, *gesture_.tap);
        if (!player.down(*at)) {
            player.wait();
            return;
        }
        // The level is looked up again because the press itself may have ended the scene. A tap,
        // or a pick that changed nothing, lifts at once; a failed pick is chosen again on a later
        // call.
        if (gesture_.tap || level() == nullptr || bathroomStep(*level()) == before) {
            player.up();
            return;
        }
        // The step while the tool is in hand. Any later change from it means that this piece of
        // work has ended.
        working_ = bathroomStep(*level());
        moves_ = 0;
        picked_ = before;
        // The pick step is the key, so a tool is let go early once at a given step and the next
        // pick there is carried through.
        early_ = options_.letGoEarly && letGo_.count(before) == 0;
        return;
    }

    ++moves_;
    const bool done = bathroomStep(*l) != working_;
    if ((early_ && moves_ >= kEarlyMoves) || done || moves_ > kRubMovesLimit) {
        // A tool counts as let go early only when it still had work to do;
        // one that finished first is let go early at its next pick.
        if (early_ && !done) letGo_.insert(picked_);
        player.up();
        return;
    }
    if (gesture_.rub) {
        const BathroomGesture next = bathroomGesture(*l, true);
        // When no dirt is left, the gesture comes back without `rub` and the last goal is kept, so
        // the finger does not run off to a default point.
        if (next.rub) gesture_.to = next.to;
    }
    if (!player.moveToward(gesture_.to, kStride)) return;
    if (gesture_.rub) {
        // Each call turns the finger 0.7 radians further, about nine calls to a circle. On move 10
        // the angle is 7, which puts it about (11.3, 9.9) from the goal.
        const float a = float(moves_) * 0.7f;
        player.move(gesture_.to + Vec2{kRubRadius * std::cos(a), kRubRadius * std::sin(a)});
        return;
    }
    // Repeated on each call once the goal is reached, so the level goes on receiving moves until
    // its step changes.
    player.move(gesture_.to);
}

}  // namespace testplay
