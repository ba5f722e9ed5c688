// The piano room's delayed feedback: the hint hand for the step to come, the
// reward bursts, the praise voice, the delayed step setters, the dust puffs,
// the cues and the level end. Each is a timer of the layer and looks at the
// step when it fires.

#include <array>
#include <optional>
#include <vector>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/reward.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/piano/piano.h"
#include "levels/piano/places.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;
using namespace piano;

namespace {

// The praise voices by the lowest three bits of a random value; the third
// and fifth slots say the same.
constexpr std::array<const char*, 8> kPraise{
    "kamezing123.mp3",   "kawesome123.mp3", "kfantastic123.mp3", "kwonderful123.mp3",
    "kfantastic123.mp3", "kgreat123.mp3",   "kperfect123.mp3",   "kwell_done123.mp3",
};

struct Hint {
    int step;
    bool drag;
    Vec2 start;
    Vec2 end;
    std::optional<Vec2> back;  // where later drags start; the start when absent
    // A rubbing tool's drag: where the hand stands to rub each patch of its
    // stage, one after the other, the first being the drag's end.
    std::vector<Vec2> rubs = {};
};

// The rule's drags for the broom, the blower and the towel stop where the
// tool works and hide: they show where to take the tool, not that it must be
// rubbed there, and a child who copied one let go at once with nothing done.
// Once there, the hand swings 36 to one side, to the other and back in 0.8 s,
// the tool's working point on its dirt all the while.
//
// A stage is done only when its bar is full, and its bar fills only once
// every patch is rubbed away (the floor's and the stains' exactly so, the
// keyboard's with all four patches well rubbed). A hint that rubbed one
// patch showed a fifth of the floor's work, and the hand never comes back
// within the stage: a child who copied it, again and again, cleaned that
// patch and then rubbed clean floor for ever. The hand now rubs each patch
// in turn, 0.25 s from one to the next, then hides and starts over: the
// floor's five take 6 s, short enough to be watched whole.
constexpr float kRubSwing = 36;
constexpr float kRubSwingSeconds = 0.8f / 3;
constexpr float kNextPatchSeconds = 0.25f;

// Where the hand stands so that its fingertip is at `fingertip`.
Vec2 handOn(Vec2 fingertip) { return common::handPlaceFor(fingertip, kHintFingertip, kHintTurn, 1); }

// Where the hand stands to rub each of `spots`, in the order given, with a
// tool whose working point is `tip` from the finger.
template <std::size_t N>
std::vector<Vec2> rubsOn(const std::array<Vec2, N>& spots, std::initializer_list<int> order, Vec2 tip) {
    std::vector<Vec2> at;
    for (int k : order) at.push_back(handOn(spots[std::size_t(k)] - tip));
    return at;
}

// A rubbing hint: its drag ends where it rubs first, on the patch nearest
// the tool's way in from the right; each next patch is one near the last.
Hint rubHint(int step, Vec2 start, std::vector<Vec2> rubs) {
    const Vec2 first = rubs.front();
    return Hint{step, true, start, first, {}, std::move(rubs)};
}

// The waiting spanner's middle, on its shaft, where its hint takes it.
constexpr Vec2 kWaitingSpannersShaft = kWrenchRest;

// The drag hints that end at a cover-piece outline take its place from the
// scene; they are listed with no end.
//
// The hand's fingertip is 60 units from its centre, turned with it, so a
// drag's end is where the fingertip leaves the tool's working tip. These
// hints leave the rule, which showed gestures that stopped beside the work,
// or did nothing when a child copied them:
// - The broom's (step 0) ended at (843.72, 100.80): the bristles, 140 below
//   the finger, then swept the bottom edge of the room, below every patch of
//   dust. It comes to (826.01, 177.99), the bristles on the fourth patch,
//   and rubs there first.
// - The spanner's (steps 35, 37, 40) started at (844.62, 157.20), (824.62,
//   177.20) and (804.62, 197.20), beside the waiting spanner, came back to
//   (850, 105), also beside it, and all ended at (415.55, 275.00), which
//   put the spanner's jaw below every bolt. Each starts and comes back with
//   the fingertip on the middle of the spanner's shaft, and ends where the
//   jaw, 60 right of and 30 above the finger, is on its own bolt's ring.
// - The blower's ended with its nozzle, 70 left of and 50 above the finger,
//   100 left of the lid's dust (step 2, at (494.87, 408.00)) and 80 below the
//   keyboard's fluff (step 8, at (646.31, 261.60)), where a copy blew
//   nothing. They come first with the nozzle on the lid's left patch and on
//   the third patch of fluff.
// - The towel's (step 4) ended at (624.68, 180.00), beside the stains; it
//   comes first with the towel on the lowest one.
// - The key sets' (steps 12 to 21) ended up to 109 units beside their rings
//   (the fourth between the third and fourth gaps); the new strings' (steps
//   43, 46, 49) all at (375, 333), below the rings of the first and last.
//   Each ends with the fingertip, and so the piece's middle, on its own ring.
const std::array kHints{
    rubHint(0, {979.83f, 43.20f}, rubsOn(kFloorDust, {3, 4, 2, 1, 0}, kBroomTip)),
    rubHint(2, {953.69f, 31.20f}, rubsOn(kLidDust, {1, 0}, kBlowerTip)),
    rubHint(4, {953.69f, 31.20f}, rubsOn(kStains, {2, 1, 0}, {0, 0})),
    Hint{6, false, {403.83f, 241.20f}, {}, {}},
    rubHint(8, {958.20f, 33.60f}, rubsOn(kKeyboardDirt, {2, 1, 0, 3}, kBlowerTip)),
    Hint{10, false, {339.18f, 412.80f}, {}, {}},
    Hint{12, true, {978.93f, 136.80f}, handOn(kFittedKeySets[0]), {}},
    Hint{15, true, {978.93f, 136.80f}, handOn(kFittedKeySets[1]), {}},
    Hint{17, true, {978.93f, 136.80f}, handOn(kFittedKeySets[2]), {}},
    Hint{19, true, {978.93f, 136.80f}, handOn(kFittedKeySets[3]), {}},
    Hint{21, true, {978.93f, 136.80f}, handOn(kFittedKeySets[4]), {}},
    Hint{23, false, {721.13f, 481.20f}, {}, {}},
    Hint{25, true, {977.13f, 40.80f}, {}, {}},
    Hint{27, true, {972.62f, 37.20f}, {}, {}},
    Hint{29, true, {944.68f, 56.40f}, {}, {}},
    Hint{31, true, {973.52f, 39.60f}, {}, {}},
    Hint{33, false, {603.04f, 334.80f}, {}, {}},
    Hint{35, true, handOn(kWaitingSpannersShaft), {398.48f, 314.64f}, {}},
    Hint{37, true, handOn(kWaitingSpannersShaft), {384.66f, 318.74f}, {}},
    Hint{40, true, handOn(kWaitingSpannersShaft), {353.96f, 321.81f}, {}},
    // New string 1 goes onto the last ring, string 3 onto the first.
    // The hints for strings 2 and 3 come once their string has come
    // (strings.cpp), when the step already takes it: 47 and 50, not the
    // rule's 46 and 49.
    Hint{43, true, {920, 35}, handOn(kStringMarkers[2]), Vec2{880, 75}},
    Hint{47, true, {920, 35}, handOn(kStringMarkers[1]), Vec2{880, 75}},
    Hint{50, true, {920, 35}, handOn(kStringMarkers[0]), Vec2{880, 75}},
};

// The rule's tap hint shows the hand and hides it in place, each for 0.5 s:
// a hand that only rests, which a child takes for a picture. In the same
// rhythm it now comes down onto the place, 24 along its finger, and lifts
// again while it shows: a tap.
constexpr Vec2 kTapLift{16.97f, -16.97f};

enum class Cue { None, Come, BackThenCome, Back };

}  // namespace

void Piano_View::GenRightPointer_Method(float) {
    const int s = int(step_);
    for (const Hint& hint : kHints) {
        if (hint.step != s) continue;
        engine::Sprite& hand = *room_.hintHand;
        hand.stopAllActions();
        hand.setPosition(DesignFrame::current().at(hint.start));
        if (!hint.drag) {
            const Vec2 pressed = DesignFrame::current().at(hint.start);
            const Vec2 lifted = DesignFrame::current().at(hint.start + kTapLift);
            hand.setPosition(lifted);
            hand.run(common::hintTapPress(lifted, pressed));
            return;
        }
        const DesignFrame f = DesignFrame::current();
        common::Placed end = f.at(hint.end);
        if (s >= int(Step::CoverPiece1Pick) && s <= int(Step::CoverPiece4Pick))
            end = common::placedAt(*cover_.outlines[std::size_t(s - int(Step::CoverPiece1Pick)) / 2]);
        const Vec2 back = f.at(hint.back.value_or(hint.start));
        if (!hint.rubs.empty()) {
            const Vec2 swing{kRubSwing, 0};
            std::vector<common::HintLeg> legs;
            for (const Vec2 at : hint.rubs) {
                legs.push_back({f.at(at), legs.empty() ? 1 : kNextPatchSeconds});
                legs.push_back({f.at(at + swing), kRubSwingSeconds / 2});
                legs.push_back({f.at(at - swing), kRubSwingSeconds});
                legs.push_back({f.at(at + swing), kRubSwingSeconds});
                legs.push_back({f.at(at), kRubSwingSeconds / 2});
            }
            hand.run(common::hintSweep(back, legs, 0.5f));
            return;
        }
        hand.run(engine::repeatForever(engine::sequence(engine::show(), engine::moveTo(1, end),
                                                        engine::hide(), engine::moveTo(0.5f, back))));
        return;
    }
}

engine::ParticleSystem& Piano_View::addBurst(const char* effect, Point at, float scale, int z) {
    return addBurst(effect, DesignFrame::current().at(at), scale, z);
}

engine::ParticleSystem& Piano_View::addBurst(const char* effect, common::Placed at, float scale, int z) {
    engine::ParticleSystem& burst = common::addEffect(*this, effect, at, z, Scaling::mean(scale));
    lastBurst_ = &burst;
    return burst;
}

void Piano_View::reward(const char* effect, Point at, float scale, int z) {
    reward(effect, DesignFrame::current().at(at), scale, z);
}

void Piano_View::reward(const char* effect, common::Placed at, float scale, int z) {
    addBurst(effect, at, scale, z);
    common::playOnce(kBurstCue);
    scheduleOnce(&Piano_View::rendomsound, 0.25f);
}

void Piano_View::Etc_Method(float) {
    const int s = int(step_);
    const DesignFrame f = DesignFrame::current();
    std::optional<common::Placed> at;
    float scale = 1;
    Cue cue = Cue::None;
    switch (s) {
        case 2:
            at = f.at({664.34f, 85.20f});
            cue = Cue::BackThenCome;
            break;
        case 4:
            at = f.at({554.37f, 482.40f});
            cue = Cue::BackThenCome;
            break;
        case 10:
            at = f.at({521.01f, 392.40f});
            cue = Cue::Back;
            break;
        case 15:
        case 17:
        case 19:
        case 21:
        case 23:
            at = common::placedAt(*keyboard_.fittedKeySets[std::size_t(s - 15) / 2]);
            scale = 0.25f;
            cue = Cue::Come;
            break;
        case 27:
        case 29:
        case 31:
        case 33:
            at = common::placedAt(*cover_.outlines[std::size_t(s - 27) / 2]);
            scale = 0.5f;
            cue = Cue::Come;
            break;
        case 43:
            at = f.at({557.97f, 307.20f});
            cue = Cue::BackThenCome;
            break;
        case 52:
            at = f.at({557.97f, 307.20f});
            break;
        default:
            return;
    }
    reward(kBurst, *at, scale, 5000);
    switch (cue) {
        case Cue::None:
            break;
        case Cue::Come:
            scheduleOnce(&Piano_View::ToolCome_Sound, 1);
            break;
        case Cue::BackThenCome:
            scheduleOnce(&Piano_View::ToolBack_Sound, 1);
            scheduleOnce(&Piano_View::ToolCome_Sound, 2);
            break;
        case Cue::Back:
            scheduleOnce(&Piano_View::ToolBack_Sound, 1);
            break;
    }
}

void Piano_View::rendomsound(float) { common::praise(kPraise); }

void Piano_View::BroomParticle_Method(float) {
    floor_.broomDust =
        &common::addEffect(*this, "kbroomDust15.plist",
                           common::placedAt(*floor_.broom).movedBy(DesignFrame::current().scaled(kBroomDust)),
                           2, Scaling::mean());
}

void Piano_View::KeyBoard_Particle(float) { reward(kBurst, kKeyboardBurst, 1, 2); }

void Piano_View::Cover_Particle(float) { reward(kBurst, kCoverBurst, 1, 2); }

void Piano_View::ToolCome_Sound(float) { common::playOnce(kToolComes); }
void Piano_View::ToolBack_Sound(float) { common::playOnce(kToolGoes); }
void Piano_View::Wrench_Sound(float) { common::playOnce("kcutfood_2.mp3"); }
void Piano_View::String_Sound(float) { common::playOnce("kP043_screw_rotate.mp3"); }

void Piano_View::View_End_Method(float) {
    room_.nextButton->setVisible(true);
    reward("kView_End.plist", kLevelEndBurst, 1, 5000);
    common::playOnce("kcheer.mp3");
}

void Piano_View::GenVar_7(float) { setStep(Step::KeyboardTap); }
void Piano_View::GenVar_11(float) { setStep(Step::SocketTaps); }
void Piano_View::GenVar_13(float) {
    setStep(Step::KeySet1Pick);
    keyboard_.cableFlags.fill(5);
}
void Piano_View::GenVar_24(float) { setStep(Step::CoverTap); }
void Piano_View::GenVar_34(float) { setStep(Step::StringBoxTap); }
void Piano_View::GenVar_38(float) { setStep(Step::Bolt2WrenchPick); }
void Piano_View::GenVar_41(float) { setStep(Step::Bolt3WrenchPick); }
void Piano_View::GenVar_44(float) { setStep(Step::String1Pick); }
void Piano_View::GenVar_47(float) { setStep(Step::String2Pick); }
void Piano_View::GenVar_50(float) { setStep(Step::String3Pick); }
