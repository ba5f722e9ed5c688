/*
 * Plays the bus level one frame at a time: from the level's current step it works out the tap or
 * drag being waited for and sends it to the player as touches. busGesture is the table from step
 * to gesture, read by act when the finger is up and by frameFacts for what the child would touch
 * next. act keeps the gesture it pressed with, its waypoint and its move count until the finger
 * lifts, so a drag spans many calls. The order of busView::Step matters, since chore and the wire
 * puzzle compare and subtract step numbers.
 */
#include "support/bus_script.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_manager.h"
#include "shell/loading_screen_complete.h"
#include "support/exit_popup.h"
#include "support/hand_fingertip.h"
#include "support/script_helpers.h"

namespace testplay {

namespace {

constexpr float kStride = 25;
// act lifts when its move count reaches this, so a drag let go early has made five moves by then,
// at most 125 units at kStride, too short for most carries to arrive.
constexpr int kEarlyMoves = 6;
// Ends a drag whose step does not change: the finger lifts on move 1501 and the next call of act
// asks busGesture again. The moves of the carry count too, not just the rubbing.
constexpr int kRubMovesLimit = 1500;

// Picks the next of several like things still to be done. The list must not be empty, as its first
// entry is the fallback.
template <class Sprites>
const engine::Sprite* firstWithOpacity(const Sprites& sprites, int opacity) {
    // The match is exact: with 255 asked for, a sprite already marked 254 or caught halfway
    // through a fade is passed over.
    for (const engine::Sprite* s : sprites)
        if (s->opacity() == opacity) return s;
    // With no match the caller still gets a sprite it can dereference, as the PickOil case does at
    // once.
    return sprites[0];
}

}  // namespace

// Reads the level without changing it, so it can be asked at any moment. Positions are copied into
// the path as they stand now; a target that moves afterwards is not followed by a drag already
// under way.
BusGesture busGesture(const busView& l) {
    using S = busView::Step;
    const auto& t = l.tools();
    const auto& in = l.inside();
    const auto& gb = l.gearBox();
    const auto& ac = l.airConditioner();
    const auto& lb = l.lightBoard();
    const auto& mu = l.musicUnit();
    // Left as it is, with neither tap nor pick, the gesture means there is nothing to touch, and
    // act waits.
    BusGesture g;
    // Path points are where the finger goes, not where the tool's tip goes. Cases that need the
    // tip on the spot therefore add the offset between the two.
    const auto carry = [&g](const engine::Sprite* pick, std::vector<Vec2> path, bool rub = false) {
        g.pick = pick;
        g.path = std::move(path);
        g.rub = rub;
    };
    const Vec2 bin{130, 110};
    switch (l.step()) {
        case S::PickNozzle:
            carry(t.nozzle.thumb, {{768, 233}});
            break;
        case S::PickOil:
            // One gesture per drop: drops already done are at 254, so the first one still at 255
            // is the next to aim at.
            carry(t.oil.thumb, {firstWithOpacity(l.outside().oilDrops, 255)->position() + Vec2{42, 45}});
            break;
        case S::PickWrench:
            carry(t.wrench.thumb, {l.outside().wheelNut->position()});
            break;
        case S::TapOldWheel:
            g.tap = l.outside().oldWheel;
            break;
        case S::PickNewWheel:
            carry(l.outside().newWheel, {{270, 170}});
            break;
        case S::PickNut:
            carry(t.nut.thumb, {{270, 170}});
            break;
        case S::PickWrenchAgain:
            // The aim is the nut's in-hand picture, wherever it stands at the moment of the press,
            // rather than the fixed point the nut was carried to.
            carry(t.wrench.thumb, {t.nut.inHand->position()});
            break;
        case S::TapBusDoor:
            // The tap goes on the marker itself here, which is why frameFacts has to leave this
            // target out of what it lists as awaited.
            g.tap = &l.targetMarker();
            break;
        case S::PickPicker:
            carry(t.picker.thumb, {in.horn->position()});
            break;
        case S::TapHorn:
            g.tap = in.horn;
            break;
        case S::PickScrewdriver:
            carry(t.screwdriver.thumb, {in.steeringScrew->position()});
            break;
        case S::TapSteeringWheel:
            g.tap = in.steeringBase;
            break;
        case S::PickSteeringWheel:
            carry(t.steeringWheel.thumb, {in.steeringBase->position()});
            break;
        case S::PickScrewdriverAgain:
            carry(t.screwdriver.thumb, {in.looseSteeringScrew->position()});
            break;
        case S::PickHorn:
            carry(t.horn.thumb, {in.horn->position()});
            break;
        // The path point works out at the glue's position plus (22, 98): the tip should be at
        // (132, -3) from the middle, and it lies (110, -101) from the finger.
        case S::PickGlue:
            // The tube's tip on the rim's right side, where the glue goes on
            // (the glue's picture is a ring 132 round the wheel's middle), not
            // on the horn in the middle of the glue's box.
            carry(t.glue.thumb, {in.steeringGlue->position() + Vec2{132, -3} - Vec2{110, -101}}, true);
            break;
        case S::PickCover:
            carry(t.cover.thumb, {in.steeringCover->position()});
            break;
        case S::PickGlassPiece:
            // glassIndex counts from 1, so piece 1 is entry 0; it must be at least 1 when this
            // step is reached.
            carry(in.crackedGlass[l.glassIndex() - 1], {bin});
            break;
        case S::TapLightBoard:
            g.tap = in.lightBoard;
            break;
        case S::PickTowel:
            carry(t.towel.thumb, {lb.chipDust->position()}, true);
            break;
        case S::TapYellowWire1:
            g.tap = lb.yellowWire[0];
            break;
        case S::TapYellowWire2:
            g.tap = lb.yellowWire[1];
            break;
        case S::TapPinkWire1:
            g.tap = lb.pinkWire[0];
            break;
        case S::TapPinkWire2:
            g.tap = lb.pinkWire[1];
            break;
        case S::TapRedWire1:
            g.tap = lb.redWire[0];
            break;
        case S::TapRedWire2:
            g.tap = lb.redWire[1];
            break;
        // Each spot still at 255 becomes a waypoint, so one drag visits them in list order. After
        // an early release the next gesture holds just the spots that are left; with none left the
        // path is empty and act lifts straight away.
        case S::PickWelder: {
            std::vector<Vec2> spots;
            for (const engine::Sprite* spot : lb.weldSpots)
                if (spot->opacity() == 255) spots.push_back(spot->position() + Vec2{150, -108});
            carry(t.welder.thumb, spots);
            break;
        }
        case S::PickNewGlass:
            carry(t.glass.thumb, {in.gpsBox->position()});
            break;
        case S::TapBlackWire:
            g.tap = in.blackWire;
            break;
        case S::TapBrokenGear:
            g.tap = in.brokenGear;
            break;
        case S::PickScrewdriverForLid:
            // One gesture per screw: the step comes round again with a higher screwIndex, which
            // counts from 0 here.
            carry(t.screwdriver.thumb, {gb.screws[l.screwIndex()]->position()});
            break;
        case S::TapLid:
            g.tap = gb.lid;
            break;
        case S::PickOldWire:
            carry(firstWithOpacity(gb.oldPieces, 255), {bin});
            break;
        case S::PickYellowWire:
            // fixedWires runs green, red, yellow from entry 0, which is not the order of these
            // three cases.
            carry(t.yellowWire, {gb.fixedWires[2]->position()});
            break;
        case S::PickGreenWire:
            carry(t.greenWire, {gb.fixedWires[0]->position()});
            break;
        case S::PickRedWire:
            carry(t.redWire, {gb.fixedWires[1]->position()});
            break;
        case S::TapOpenLid:
            g.tap = gb.openLid;
            break;
        case S::PickScrewdriverForLidAgain:
            carry(t.screwdriver.thumb, {gb.looseScrews[l.screwIndex()]->position()});
            break;
        case S::TapMusicUnit:
            g.tap = in.smallMusicUnit;
            break;
        case S::TapCoverPart:
            g.tap = mu.coverPart;
            break;
        case S::PickOldShale:
            carry(mu.oldShale, {bin});
            break;
        case S::PickShale:
            carry(t.shale.thumb, {mu.newShale->position()});
            break;
        case S::TapCoverPartBack:
            g.tap = mu.coverPart;
            break;
        case S::TapKnob:
            g.tap = mu.knob;
            break;
        case S::TapSmallAirConditioner:
            g.tap = in.smallAc;
            break;
        case S::PickTissue:
            carry(t.tissue.thumb, {ac.dirt->position()}, true);
            break;
        case S::PickScrewdriverForAc:
            carry(t.screwdriver.thumb, {ac.screws[l.screwIndex()]->position()});
            break;
        case S::TapAcFront:
            g.tap = ac.front;
            break;
        case S::TapAcCover:
            g.tap = ac.cover;
            break;
        case S::PickBlower:
            carry(t.blower.thumb, {l.net().dust->position() + Vec2{109, -173}}, true);
            break;
        case S::PickWaterTool:
            carry(t.waterTool.thumb, {l.net().waterDirt->position() + Vec2{174, -126}}, true);
            break;
        case S::PickDryer:
            carry(t.dryer.thumb, {l.net().bigNet->position() + Vec2{236, -79}}, true);
            break;
        case S::PickNet:
            carry(t.net, {ac.inside->position()});
            break;
        case S::PickScrewdriverForAcAgain:
            carry(t.screwdriver.thumb, {ac.looseScrews[l.screwIndex()]->position()});
            break;
        case S::Finished:
            // Until screwIndex is 4 there is no gesture, so act waits and nothing is listed as
            // awaited.
            if (l.screwIndex() == 4) g.tap = l.corner().next;
            break;
        default:
            break;
    }
    // The wire puzzle: wire end n is taken at step 73 + n, once the one before is joined.
    const int wire = l.step() - busView::PickFirstWireEnd + 1;
    // The switch wins where it has set something. At PickFirstWireEnd itself wire is 1, taking
    // loose wire 0 to socket 0; five steps later it is 6, the last pair.
    if (!g.tap && !g.pick && wire >= 1 && wire <= 6) {
        carry(l.wireBox().looseWires[wire - 1], {l.wireBox().sockets[wire - 1]->position()});
    }
    // Comes last so that it replaces a wire carry the block above may have set for the same step.
    // Before wireSelection reaches 11 the wires are still being joined and the knob must wait.
    if (l.step() == S::PickKnob && l.wireSelection() == 11) carry(t.knob.thumb, {mu.knob->position()});
    return g;
}

// Looked up afresh on each call and null while another scene runs, so a press that may change
// scenes calls for asking again.
busView* BusScript::level() { return runningLevel<busView>(); }

bool BusScript::finished() const { return runningLevel<loading_screen_complete>() != nullptr; }

namespace {

// Which of the things done one drag at a time at this step the child is at
// (0 for the first): the oil drop, the glass piece, the old wire piece or the
// screw. Each has its own hint, and a child watches it afresh.
int roundAt(const busView& l) {
    using S = busView::Step;
    // Finished things are marked by an opacity of exactly 254, one below those still to do. Two
    // drops at 254 and one at 255 give 2, the third round.
    const auto done = [](const auto& sprites) {
        int n = 0;
        for (const engine::Sprite* s : sprites) n += s->opacity() == 254;
        return n;
    };
    // The picking step and the dragging step of a thing share a case, so the round stays the same
    // when the child takes hold of it.
    switch (l.step()) {
        case S::PickOil:
        case S::DripOil:
            return done(l.outside().oilDrops);
        case S::PickGlassPiece:
        case S::BinGlassPiece:
            // The index counts from 1, so the first piece is round 0; an index of 0 is held at 0
            // too rather than going negative.
            return std::max(0, l.glassIndex() - 1);
        case S::PickOldWire:
        case S::BinOldWire:
            return done(l.gearBox().oldPieces);
        case S::PickScrewdriverForLid:
        case S::UnscrewLid:
        case S::PickScrewdriverForLidAgain:
        case S::ScrewLid:
        case S::PickScrewdriverForAc:
        case S::UnscrewAc:
        case S::PickScrewdriverForAcAgain:
        case S::ScrewAc:
            // Screws 0 to 3 give rounds 0 to 3, and an index of 4, past the last screw, falls back
            // to 0.
            return l.screwIndex() % 4;
        default:
            return 0;
    }
}

}  // namespace

// HintCopy keys its showings by this text, so the round number is what makes it watch the hand
// again for the second drop or screw. Round 0 is left out and round 1 is written as (2).
std::string BusScript::where() const {
    busView* l = level();
    if (!l) return finished() ? "between levels" : "no level";
    const int round = roundAt(*l);
    return "step " + std::to_string(l->step()) + (round ? " (" + std::to_string(round + 1) + ")" : "") +
           (l->busy() ? " (busy)" : "");
}

// The tests run upwards and the first match names the chore, so each bound relies on the ones
// before it and on the order of the steps.
std::string BusScript::chore() const {
    const int s = stepNumber();
    if (s < 0) return "finale";
    if (s <= busView::Refuelling) return "refuel";
    if (s <= busView::TapBusDoor) return "wheel";
    if (s <= busView::FitCover) return "steering";
    if (s <= busView::TapLightBoard) return "glass";
    if (s <= busView::Weld) return "light-board";
    if (s <= busView::TapBrokenGear) return "gps";
    if (s <= busView::ScrewLid) return "gear-box";
    if (s <= busView::TapKnob) return "music-unit";
    // PickKnob belongs to two chores: with wireSelection below 11 it is still the puzzle, and from
    // 11 on it falls through to the music unit. A step of 0 or more means a level is running, so
    // level() is not null here.
    if (s <= busView::DragLastWireEnd && (level()->wireSelection() < 11 || s != busView::PickKnob))
        return "wire-puzzle";
    if (s <= busView::FitKnob) return "music-unit";
    if (s <= busView::TapAcCover) return "air-conditioner";
    if (s <= busView::FitNet) return "net";
    // Matched by itself, after the ranges, because its number does not place it beside the other
    // puzzle steps.
    if (s == busView::WireJoined) return "wire-puzzle";
    return "finale";
}

// The tap hand's drawn fingertip lies right of and below its centre; it
// should be on the part the child is to tap.
void BusScript::checkTapHint(const busView& l, const engine::Sprite& target) {
    // Adds a line to the report and lets play go on. Each press on a part with a stray hint adds
    // one, so a step pressed twice can appear twice.
    const engine::Sprite& hand = l.tapHand();
    const Vec2 tip = fingertipOf(hand);
    const engine::Rect box = target.boundingBox();
    if (box.containsPoint(tip)) return;
    hintsAstray_.push_back("step " + std::to_string(l.step()) + ": the tap hand points at (" +
                           std::to_string(int(tip.x)) + ", " + std::to_string(int(tip.y)) + ")");
}

// With no finger it fills in what is awaited, with a finger what is held, never both. Buttons,
// hint hand and tools are filled in either way once a level runs.
FrameFacts BusScript::frameFacts(std::optional<Vec2> finger) const {
    const busView* l = level();
    FrameFacts facts;
    if (!l) return facts;
    const auto& tools = l->tools();
    facts.buttons = {l->corner().home, l->corner().more, l->corner().next};
    // The tap hand stands in when the drag hand is not shown, so the pointer is set even if
    // neither hand can be seen.
    facts.hintHand = shown(l->dragHand()) ? &l->dragHand() : &l->tapHand();
    // Each tool's thumbnail on the tray and the tool in hand.
    for (const busView::Tool* tool :
         {&tools.nozzle, &tools.oil, &tools.wrench, &tools.nut, &tools.picker, &tools.screwdriver,
          &tools.steeringWheel, &tools.horn, &tools.glue, &tools.cover, &tools.towel, &tools.welder,
          &tools.glass, &tools.shale, &tools.knob, &tools.tissue, &tools.blower, &tools.waterTool,
          &tools.dryer})
        facts.tools.push_back({nameOf(*tool->inHand), {tool->thumb, tool->inHand}});
    // These have no separate thumbnail: the picture on the tray is the one that is carried, so
    // each is listed once.
    for (const engine::Sprite* single : {tools.greenWire, tools.redWire, tools.yellowWire, tools.net})
        facts.tools.push_back({nameOf(*single), {single}});
    if (!finger) {
        // With the finger up, the level waits for what the child would touch next.
        // (At the end the level stays busy while Next waits.)
        if (!l->busy() || l->step() == busView::Finished) {
            const BusGesture next = busGesture(*l);
            // The target marker only marks a part to tap; it blinks.
            if (next.tap && next.tap != &l->targetMarker())
                facts.awaited.push_back(next.tap);
            else if (next.pick)
                facts.awaited.push_back(next.pick);
        }
        return facts;
    }
    // A wire's end is carried by a marker that paints nothing, while the
    // level counts itself busy.
    const int wire = l->step() - busView::PickFirstWireEnd;
    // The same step number can mean end n in hand or end n + 1 waiting to be taken, and
    // wireSelection tells them apart. Two steps after PickFirstWireEnd, wire is 2 and end 2 is
    // held while the selection is 2.
    if (wire >= 1 && wire <= 6 && l->wireSelection() == 2 * (wire - 1)) {
        facts.held =
            HeldFacts{"wire end", l->wireBox().endMarkers[std::size_t(wire - 1)], *finger, 0.5f, false};
        return facts;
    }
    // While the level works by itself (a tool turning a nut, going home) it
    // holds the tool, not the finger.
    if (l->busy()) return facts;
    // Every tool is held by the point under the finger.
    const auto held = [&](const engine::Sprite* picture) {
        facts.held = HeldFacts{nameOf(*picture), picture, *finger};
    };
    // Lists the dragging steps, where busGesture lists the picking ones. A carry added there needs
    // its dragging step here, or nothing is reported as held.
    switch (l->step()) {
        case busView::DragNozzle:
            held(tools.nozzle.inHand);
            break;
        case busView::DripOil:
            held(tools.oil.inHand);
            break;
        case busView::LoosenNut:
        case busView::TightenNut:
            held(tools.wrench.inHand);
            break;
        case busView::FitNewWheel:
            held(l->outside().newWheel);
            break;
        case busView::FitNut:
            held(tools.nut.inHand);
            break;
        case busView::PullHorn:
            held(tools.picker.inHand);
            break;
        case busView::UnscrewSteering:
        case busView::ScrewSteering:
        case busView::UnscrewLid:
        case busView::ScrewLid:
        case busView::UnscrewAc:
        case busView::ScrewAc:
            held(tools.screwdriver.inHand);
            break;
        case busView::FitSteeringWheel:
            held(tools.steeringWheel.inHand);
            break;
        case busView::FitHorn:
            held(tools.horn.inHand);
            break;
        case busView::RubGlue:
            held(tools.glue.inHand);
            break;
        case busView::FitCover:
            held(tools.cover.inHand);
            break;
        case busView::BinGlassPiece:
            // Keeps the index within the two pieces; outside 1 to 2 nothing is reported as held.
            if (l->glassIndex() >= 1 && l->glassIndex() <= 2)
                held(l->inside().crackedGlass[std::size_t(l->glassIndex() - 1)]);
            break;
        case busView::WipeChip:
            held(tools.towel.inHand);
            break;
        case busView::Weld:
            held(tools.welder.inHand);
            break;
        case busView::FitNewGlass:
            held(tools.glass.inHand);
            break;
        case busView::FitYellowWire:
            held(tools.yellowWire);
            break;
        case busView::FitGreenWire:
            held(tools.greenWire);
            break;
        case busView::FitRedWire:
            held(tools.redWire);
            break;
        case busView::BinOldShale:
            held(l->musicUnit().oldShale);
            break;
        case busView::FitShale:
            held(tools.shale.inHand);
            break;
        case busView::FitKnob:
            held(tools.knob.inHand);
            break;
        case busView::WipeAirConditioner:
            held(tools.tissue.inHand);
            break;
        case busView::Blow:
            held(tools.blower.inHand);
            break;
        case busView::WashNet:
            held(tools.waterTool.inHand);
            break;
        case busView::Dry:
            held(tools.dryer.inHand);
            break;
        case busView::FitNet:
            held(tools.net);
            break;
        default:
            break;
    }
    return facts;
}

// Called again and again, doing one small thing each time: wait, press, move once or lift. A tap
// presses and lifts within a single call.
void BusScript::act(TouchPlayer& player) {
    busView* l = level();
    if (!l) {
        player.wait();
        return;
    }
    player.setLayer(*l);
    // An exit popup that is up is answered with No first.
    if (answerNo(player, *l)) return;
    if (!player.isDown()) {
        // Finished is let through although the level is busy then, or Next would never be tapped.
        if (l->busy() && l->step() != busView::Finished) {
            player.wait();
            return;
        }
        gesture_ = busGesture(*l);
        const engine::Sprite* target = gesture_.tap ? gesture_.tap : gesture_.pick;
        // A child waits for a thing to arrive, or to be shown at all, before taking it.
        const bool arriving =
            target && gesture_.pick && (target->numberOfRunningActions() > 0 || !shown(*target));
        const std::optional<Vec2> at = target && !arriving ? player.pickPoint(*target) : std::nullopt;
        if (!at) {
            player.wait();  // nothing to do yet, or it is still on its way in
            return;
        }
        // Kept from before the press, since the press itself usually moves the step on and the
        // checks below compare against it.
        const int before = l->step();
        // A tap hint that is showing must point at the part (it may not have come yet).
        if (gesture_.tap && l->tapHand().position().x < 1500) checkTapHint(*l, *gesture_.tap);
        if (!player.down(*at)) {
            player.wait();
            return;
        }
        // A pick that left the step unchanged took nothing, so it is lifted at once and tried
        // again on a later call. The null test comes before the step is read, as the press may
        // have ended the level.
        if (gesture_.tap || level() == nullptr || level()->step() == before) {
            player.up();
            return;
        }
        // The step reached by the press is the dragging step; the drag is over once the level
        // leaves it.
        working_ = level()->step();
        waypoint_ = 0;
        moves_ = 0;
        // insert reports true just the first time, so each picking step is let go early once and
        // carried through when it comes round again. Without the option the set stays empty.
        early_ = options_.letGoEarly && letGo_.insert(before).second;
        return;
    }

    ++moves_;
    const bool done = l->step() != working_;
    if (early_ && moves_ >= kEarlyMoves) {
        player.up();
        return;
    }
    if (done || moves_ > kRubMovesLimit) {
        player.up();
        return;
    }
    // One move a call; the next waypoint is taken up on the call after this one is reached.
    if (waypoint_ < gesture_.path.size()) {
        if (player.moveToward(gesture_.path[waypoint_], kStride)) ++waypoint_;
        return;
    }
    // Circles the last waypoint on an ellipse 80 wide and 60 high. At 0.7 radians a move a round
    // takes about nine moves, and it goes on until the step changes or the move limit is passed.
    if (gesture_.rub) {
        const Vec2 centre = gesture_.path.back();
        const float a = float(moves_) * 0.7f;
        player.move(centre + Vec2{40 * std::cos(a), 30 * std::sin(a)});
        return;
    }
    // The end of a plain carry: lifting here is what drops the thing at its last waypoint.
    player.up();
}

}  // namespace testplay
