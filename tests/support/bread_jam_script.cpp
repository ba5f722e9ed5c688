/*
 * Plays the two bread and jam scenes by touch, first clearing the table and then making the
 * sandwich. Each call of act() finds the scene that is running and hands over to actTable() or
 * actSandwich(), which turn the scene's step into one of a few moves: pick, tap, work, rub or
 * idle. Those moves share the tool in hand, the patience for the hint hand and the record of hints
 * already checked. The reporting methods ask the same two scenes, so they answer for whichever is
 * running.
 */
#include "support/bread_jam_script.h"

#include <algorithm>
#include <cmath>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "support/exit_popup.h"
#include "support/hand_fingertip.h"
#include "support/script_helpers.h"

namespace testplay {

namespace {

// How near the hint hand's fingertip must come to the thing to pick.
constexpr float kHintReach = 48;

using TableStep = Bread_Jam_View::Step;
using SandwichStep = bread_jam_view2::Step;

// The first of a row of items still waiting on the table.
template <std::size_t N>
const engine::Sprite* firstWaiting(const std::array<engine::Sprite*, N>& items) {
    // The array's order decides which item goes first. Null means none is waiting, and the callers
    // then idle.
    for (const engine::Sprite* item : items) {
        if (item->opacity() == Bread_Jam_View::kWaiting) return item;
    }
    return nullptr;
}

}  // namespace

// Both scenes are looked up at each use and may be null. Callers test the result before using it,
// and a pointer should not be kept from one call to the next.
Bread_Jam_View* BreadJamScript::table() { return runningLevel<Bread_Jam_View>(); }
bread_jam_view2* BreadJamScript::sandwich() { return runningLevel<bread_jam_view2>(); }

// No scene runs before the first one starts either, so the tap on the next button is needed to
// tell the end from the beginning.
bool BreadJamScript::finished() const { return nextTapped_ && !table() && !sandwich(); }

// Sandwich steps are shifted by kSandwichStepsFrom, so that the same step value in the two scenes
// does not count as one step for the hint check and the patience. -1 means neither scene runs.
int BreadJamScript::stepNumber() const {
    if (const Bread_Jam_View* level = table()) return int(level->step());
    if (const bread_jam_view2* level = sandwich()) return kSandwichStepsFrom + int(level->step());
    return -1;
}

// Null when neither scene is running.
engine::Node* BreadJamScript::layer() const {
    if (Bread_Jam_View* level = table()) return level;
    return sandwich();
}

std::string BreadJamScript::where() const {
    if (const Bread_Jam_View* level = table()) return "table step " + std::to_string(int(level->step()));
    if (const bread_jam_view2* level = sandwich())
        return "sandwich step " + std::to_string(int(level->step()));
    return nextTapped_ ? "handed over" : "no bread and jam scene running";
}

std::string BreadJamScript::chore() const {
    if (const Bread_Jam_View* level = table()) {
        // The bounds are tried in rising order and the first one not passed names the chore. This
        // rests on the order of the steps in the enum: a step added between two bounds joins the
        // later one's chore.
        const int s = int(level->step());
        if (s <= int(TableStep::DustFalling)) return "dusts";
        if (s <= int(TableStep::BasketLeaving)) return "dishes";
        if (s <= int(TableStep::SprayBarLeaving)) return "spray";
        if (s <= int(TableStep::SpongeBarLeaving)) return "sponge";
        if (s <= int(TableStep::TowelBarLeaving)) return "towel";
        if (s <= int(TableStep::OldClothSliding)) return "old-cloth";
        return "new-cloth";
    }
    if (const bread_jam_view2* level = sandwich()) {
        // Works by the same rising bounds as the table; what lies past TopSliceReward is the face.
        const int s = int(level->step());
        if (s <= int(SandwichStep::LoafFading)) return "loaf";
        if (s <= int(SandwichStep::CrustKnifeLeaving)) return "crusts";
        if (s <= int(SandwichStep::ButterLeaving)) return "butter";
        if (s <= int(SandwichStep::JarLeaving)) return "jam";
        if (s <= int(SandwichStep::TopSliceReward)) return "top";
        return "face";
    }
    return "done";
}

// Checks the hint at most once for a step. Visibility is tested first, so a hand that is still
// hidden does not use up the step's one check.
void BreadJamScript::checkHintPointsAt(const engine::Sprite& hand, const engine::Sprite& target) {
    const int step = stepNumber();
    if (!hand.isVisible() || !hintChecked_.insert(step).second) return;
    const Vec2 tip = fingertipOf(hand);
    // The target's box in the layer, whatever its parent.
    const engine::Rect local = target.boundingBox();
    // The box is given in the parent's coordinates and the fingertip is compared in the layer's,
    // so two opposite corners are taken through world coordinates into the layer.
    const engine::Node* parent = target.parent();
    const Vec2 a = layer()->toLocal(parent->toWorld({local.minX(), local.minY()}));
    const Vec2 b = layer()->toLocal(parent->toWorld({local.maxX(), local.maxY()}));
    // The conversion may swap the corners, hence the minimum and the absolute value: (300, 200)
    // and (260, 240) give a box at (260, 200) sized 40 by 40.
    const engine::Rect box{{std::min(a.x, b.x), std::min(a.y, b.y)},
                           {std::abs(b.x - a.x), std::abs(b.y - a.y)}};
    // A tip up to 48 away still passes, since the hint only has to lead to the thing, not lie on
    // it.
    if (distanceToBox(tip, box) > kHintReach) {
        hintsAstray_.push_back(where() + ": the hand points at (" + std::to_string(int(tip.x)) + ", " +
                               std::to_string(int(tip.y)) + ")");
    }
}

FrameFacts BreadJamScript::frameFacts(std::optional<Vec2> finger) const {
    FrameFacts facts;
    // At the steps of many things to pick in any order, every one left.
    const auto waiting = [](const engine::Sprite& thing, std::size_t) {
        return thing.opacity() == Bread_Jam_View::kWaiting;
    };
    // `level` stays in scope through the else branches, so the dish test can use it too. Where one
    // single thing is awaited, the one noted by pick() is used.
    if (const Bread_Jam_View* level = table(); level && level->step() == TableStep::DustPick)
        facts.awaitEach(level->clearing().dusts, waiting);
    else if (level && level->step() == TableStep::DishPick)
        facts.awaitEach(level->clearing().dishes, waiting);
    else if (const engine::Node* awaited = awaitedNow())
        facts.awaited.push_back(awaited);
    // Every tool is held by the point under the finger.
    const auto held = [&](const char* tool, const engine::Node* picture) {
        // With the finger up nothing is held, whatever the step says.
        if (finger) facts.held = HeldFacts{tool, picture, *finger};
    };
    const auto picked = [](const auto& things, int number) {
        // The number counts from 1: with five things, 1 gives the first, 5 the last, and 0 or 6
        // gives null instead of reading outside the array.
        return number >= 1 && number <= int(things.size()) ? things[std::size_t(number - 1)] : nullptr;
    };
    if (const Bread_Jam_View* level = table()) {
        const auto& clearing = level->clearing();
        const auto& stains = level->stains();
        // While a dust or a dish is in hand, the hint is the drop hint over the bin or basket.
        const bool carrying =
            level->step() == TableStep::DustInHand || level->step() == TableStep::DishInHand;
        facts.hintHand = carrying ? level->frame().dropHint : level->frame().hintHand;
        facts.buttons = {level->frame().homeButton, level->frame().moreButton};
        // These tools have one sprite each, which is both the picture on the bar and the one in
        // hand.
        facts.tools = {
            {"spray", {level->spraying().spray}}, {"sponge", {stains.sponge}}, {"towel", {stains.towel}}};
        // Names a held tool for the steps with something in hand; the others leave `held` unset.
        switch (level->step()) {
            case TableStep::DustInHand:
                held("dust", picked(clearing.dusts, clearing.pickedItem));
                break;
            case TableStep::DishInHand:
                held("dish", picked(clearing.dishes, clearing.pickedItem));
                break;
            case TableStep::SprayInHand:
                held("spray", level->spraying().spray);
                break;
            case TableStep::SpongeInHand:
                held("sponge", stains.sponge);
                break;
            case TableStep::TowelInHand:
                held("towel", stains.towel);
                break;
            default:
                break;
        }
    } else if (const bread_jam_view2* level = sandwich()) {
        facts.hintHand = level->frame().hintHand;
        facts.buttons = {level->frame().homeButton, level->frame().moreButton, level->frame().nextButton};
        facts.tools = {{"bread knife", {level->loaf().knife}},
                       {"crust knife", {level->crusts().knife}},
                       {"butter knife", {level->butter().knife}},
                       {"jam knife", {level->jam().knife}},
                       {"sauce", {level->sauce().bottle}}};
        switch (level->step()) {
            case SandwichStep::BreadKnifeInHand:
                held("bread knife", level->loaf().knife);
                break;
            case SandwichStep::CrustKnifeInHand:
                held("crust knife", level->crusts().knife);
                break;
            case SandwichStep::Buttering:
                held("butter knife", level->butter().knife);
                break;
            case SandwichStep::Jamming:
                held("jam knife", level->jam().knife);
                break;
            case SandwichStep::Drawing:
                held("sauce", level->sauce().bottle);
                break;
            default:
                break;
        }
    }
    return facts;
}

// Presses `target` once the hint hand has been given its time. With `paintedBy`, that sprite is
// what the player sees and what the hint must point at, while `target` is what takes the touch.
void BreadJamScript::pick(TouchPlayer& player, const engine::Sprite& hand, const engine::Sprite& target,
                          const engine::Sprite* paintedBy) {
    // Done before any early return, so that frameFacts() can name the awaited thing while the
    // script is still waiting.
    awaiting(paintedBy ? *paintedBy : target);
    // A finger left down from the step before is lifted first; the new press comes on a later
    // call.
    if (player.isDown()) {
        player.up();
        return;
    }
    // A child waits for the hand to show what to do; one that never comes is
    // not waited for long.
    const bool waited = patience_.waited(stepNumber(), hand);
    // Looked at as it first shows, from where the hint starts.
    if (patience_.seen() == 1 && hand.isVisible() && hand.numberOfRunningActions() > 0)
        checkHintPointsAt(hand, paintedBy ? *paintedBy : target);
    // Nothing is touched until the patience is used up or satisfied, so this may pass through many
    // calls before the press.
    if (!waited) {
        player.wait();
        return;
    }
    tool_.take(player, target, paintedBy);
}

// Lifts in the same call as the press. While pick() is still waiting the finger is up, so nothing
// happens here.
void BreadJamScript::tap(TouchPlayer& player, const engine::Sprite& hand, const engine::Sprite& target,
                         const engine::Sprite* paintedBy) {
    pick(player, hand, target, paintedBy);
    if (player.isDown()) player.up();
}

// The step number goes along with the goal so that the work belongs to the step it is done for.
void BreadJamScript::work(TouchPlayer& player, Vec2 goal, float stride) {
    tool_.work(player, stepNumber(), goal, stride);
}

// Moves to and fro between two points. A finger more than 40 from both ends first travels to `a`
// at the normal stride; after that the ends take turns.
void BreadJamScript::rub(TouchPlayer& player, Vec2 a, Vec2 b) {
    if (player.isDown() && (player.finger() - a).length() > 40 && (player.finger() - b).length() > 40) {
        // Not there yet: on the way to the first end.
        work(player, a);
        return;
    }
    // The turn counter picks `b` on even turns and `a` on odd ones. A stride of 1000 is far more
    // than the 60 or 140 between the ends used here, so one move can cover the whole way.
    work(player, (rubTurn_++ % 2) ? a : b, 1000);
}

// Used where the scene moves by itself or nothing is left to do, so that no tool stays held by
// mistake.
void BreadJamScript::idle(TouchPlayer& player) {
    if (player.isDown()) player.up();
    player.wait();
}

void BreadJamScript::act(TouchPlayer& player) {
    if (Bread_Jam_View* level = table()) {
        player.setLayer(*level);
        // When answerNo() has taken this call, the step is not played until a later one.
        if (answerNo(player, *level)) return;
        actTable(player, *level);
    } else if (bread_jam_view2* level = sandwich()) {
        player.setLayer(*level);
        if (answerNo(player, *level)) return;
        actSandwich(player, *level);
    } else {
        idle(player);
    }
}

// Maps the table's step to one move. Positions and sprites are read anew on each call, so the goal
// follows whatever the scene has changed.
void BreadJamScript::actTable(TouchPlayer& player, Bread_Jam_View& level) {
    const auto& frame = level.frame();
    const engine::Sprite& hand = *frame.hintHand;
    const auto& clearing = level.clearing();
    const Vec2 dropAt = frame.dropZone->position();
    // Where the finger goes for a tool's tip to be on `at`.
    auto fingerFor = [](Vec2 at, Vec2 tipOffset) { return at - tipOffset + Vec2{1, 1}; };

    switch (level.step()) {
        case TableStep::DustPick:
            if (const engine::Sprite* dust = firstWaiting(clearing.dusts)) {
                pick(player, hand, *dust);
            } else {
                idle(player);
            }
            return;
        case TableStep::DishPick:
            // A waiting dish is not enough: the basket must have reached kDone too, and until then
            // the finger stays up.
            if (const engine::Sprite* dish = firstWaiting(clearing.dishes);
                dish && clearing.basket->opacity() == Bread_Jam_View::kDone) {
                pick(player, hand, *dish);
            } else {
                idle(player);
            }
            return;
        // Dusts and dishes are carried to the same drop zone, whose position was read above.
        case TableStep::DustInHand:
        case TableStep::DishInHand:
            work(player, dropAt);
            return;
        case TableStep::SprayPick:
            pick(player, hand, *level.spraying().spray);
            return;
        case TableStep::SprayInHand: {
            const auto& spots = level.spraying().spots;
            // Takes the first spot still waiting, so the goal moves on by itself once a spot
            // changes its opacity.
            const auto spot = std::find_if(spots.begin(), spots.end(), [](const auto* s) {
                return s->opacity() == Bread_Jam_View::kWaiting;
            });
            if (spot == spots.end()) {
                idle(player);
            } else {
                // The spray's tip lies away from the finger: for a spot at (500, 300) and the
                // offset (-20, 80) the finger goes to (521, 221).
                work(player, fingerFor((*spot)->position(), {-20, 80}));
            }
            return;
        }
        case TableStep::SpongePick:
            pick(player, hand, *level.stains().sponge);
            return;
        case TableStep::SpongeInHand: {
            const Vec2 at = level.stains().sponged->position();
            // For a stain at (400, 300) the finger goes between (391, 281) and (451, 281), which
            // takes the sponge's tip 30 to either side.
            rub(player, fingerFor(at + Vec2{-30, 0}, {-20, 20}), fingerFor(at + Vec2{30, 0}, {-20, 20}));
            return;
        }
        case TableStep::TowelPick:
            pick(player, hand, *level.stains().towel);
            return;
        case TableStep::TowelInHand: {
            const Vec2 at = level.stains().towelled->position();
            // The towel is held at another point, so its offset differs: the same stain gives
            // (361, 271) and (421, 271).
            rub(player, fingerFor(at + Vec2{-30, 0}, {10, 30}), fingerFor(at + Vec2{30, 0}, {10, 30}));
            return;
        }
        case TableStep::OldClothTap:
            tap(player, hand, *level.table().oldCloth);
            return;
        case TableStep::NewClothTap:
            tap(player, hand, *level.table().newCloth);
            return;
        // The steps not named above are the scene's own movements, so the finger is lifted and the
        // script waits.
        default:
            idle(player);
            return;
    }
}

// Maps the sandwich's step to one move in the same way, with the spreading strokes centred on the
// plate.
void BreadJamScript::actSandwich(TouchPlayer& player, bread_jam_view2& level) {
    const auto& frame = level.frame();
    const engine::Sprite& hand = *frame.hintHand;
    const Vec2 plate = level.plate().plate->position();
    auto fingerFor = [](Vec2 at, Vec2 tipOffset) { return at - tipOffset + Vec2{1, 1}; };
    // Strokes 70 to either side of the plate's centre: with the plate at (500, 400) and the offset
    // (-20, 30), between (451, 371) and (591, 371).
    auto spreadOver = [&](Vec2 tipOffset) {
        rub(player, fingerFor(plate + Vec2{-70, 0}, tipOffset), fingerFor(plate + Vec2{70, 0}, tipOffset));
    };

    switch (level.step()) {
        case SandwichStep::BreadKnifePick:
            pick(player, hand, *level.loaf().knife);
            return;
        // Both knives follow the scene's hit marker. Its position is read on each call, so the
        // finger keeps up if the marker moves.
        case SandwichStep::BreadKnifeInHand:
        case SandwichStep::CrustKnifeInHand:
            work(player, frame.hitMarker->position());
            return;
        case SandwichStep::CrustKnifePick:
            pick(player, hand, *level.crusts().knife);
            return;
        case SandwichStep::ButterKnifePick:
            pick(player, hand, *level.butter().knife);
            return;
        case SandwichStep::Buttering:
        case SandwichStep::Jamming:
            spreadOver({-20, 30});
            return;
        case SandwichStep::JamPick:
            // The choice counts from 1 and is held to 1 to 3 before it becomes an index: 0 gives
            // the first jam, 3 and 5 both give the third.
            tap(player, hand, *level.jam().choices[std::size_t(std::clamp(jam_, 1, 3) - 1)]);
            return;
        case SandwichStep::JamKnifePick:
            pick(player, hand, *level.jam().knife);
            return;
        case SandwichStep::TopSliceTap:
            // The whole room lays it; the child taps the slice.
            tap(player, hand, *frame.background, level.plate().topSlice);
            return;
        case SandwichStep::SaucePick:
            pick(player, hand, *level.sauce().bottle);
            return;
        case SandwichStep::Drawing:
            // The bottle's tip has a large negative offset, so with the plate at y 400 the finger
            // works at y 571.
            spreadOver({-10, -170});
            return;
        case SandwichStep::Finished:
            if (frame.nextButton->isVisible()) {
                // Set before the tap, because the tap may end this scene and finished() needs the
                // flag afterwards. Setting it while the tap still waits for the hint does not end
                // the play early, since finished() also asks that both scenes be gone.
                nextTapped_ = true;
                tap(player, hand, *frame.nextButton);
            } else {
                idle(player);
            }
            return;
        default:
            idle(player);
            return;
    }
}

}  // namespace testplay
