// The tool tray cycle: the tray brings the next tool, the child takes it,
// and a finished step gets its burst and praise while the tray leaves.
#include "common/reward.h"
#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/random.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

constexpr Vec2 kTrayIn{115, 65};
constexpr Vec2 kTrayOut{-1200, 65};
constexpr float kTrayX = 150;
constexpr float kParkedX = -1235;
// Tray and thumbnail slide for the same time, so they arrive together. Callers that send the tray
// out and call it back must leave at least this long between the two.
constexpr float kTraySlide = 1;

// A tool's trip on the tray: it comes for its pick step, shows its drag
// hint once there, and leaves at the step its work leads to (the new
// steering wheel stays hidden where the tray put it).
struct TrayTrip {
    // Both are values of step_ at the moment the tray moves: the pick step when it comes, and the
    // step already set by the finished work when it leaves.
    int comesFor;
    int leavesAt;
    Sprite* thumb;
    int hint;
    bool staysHidden = false;
};

// The table is searched by step_ and the first match wins, so a step may stand once in each
// column. PickHorn, for one, sends the screwdriver away and brings the horn. A new row needs the
// array's size raised too; a size too large would leave rows with a null thumb.
std::array<TrayTrip, 28> trayTrips(const busView::Tools& t) {
    using V = busView;
    return {{
        {V::PickOil, V::PickWrench, t.oil.thumb, V::OilPath},
        {V::PickWrench, V::TapOldWheel, t.wrench.thumb, 1},
        {V::PickNut, V::PickWrenchAgain, t.nut.thumb, V::NutPath},
        {V::PickWrenchAgain, V::TapBusDoor, t.wrench.thumb, 1},
        {V::PickPicker, V::TapHorn, t.picker.thumb, 2},
        {V::PickScrewdriver, V::TapSteeringWheel, t.screwdriver.thumb, 2},
        {V::PickSteeringWheel, V::PickScrewdriverAgain, t.steeringWheel.thumb, 2, true},
        {V::PickScrewdriverAgain, V::PickHorn, t.screwdriver.thumb, 2},
        {V::PickHorn, V::PickGlue, t.horn.thumb, 2},
        {V::PickGlue, V::PickCover, t.glue.thumb, V::GluePath},
        {V::PickCover, V::PickGlassPiece, t.cover.thumb, 2},
        {V::PickTowel, V::TapYellowWire1, t.towel.thumb, 2},
        {V::PickWelder, V::PickNewGlass, t.welder.thumb, V::WelderPath},
        {V::PickNewGlass, V::TapBlackWire, t.glass.thumb, 4},
        {V::PickScrewdriverForLid, V::TapLid, t.screwdriver.thumb, 5},
        {V::PickYellowWire, V::PickGreenWire, t.yellowWire, 7},
        {V::PickGreenWire, V::PickRedWire, t.greenWire, V::GreenWirePath},
        {V::PickRedWire, V::TapOpenLid, t.redWire, V::RedWirePath},
        {V::PickScrewdriverForLidAgain, V::TapMusicUnit, t.screwdriver.thumb, 5},
        {V::PickShale, V::TapCoverPartBack, t.shale.thumb, 9},
        {V::PickKnob, V::TapSmallAirConditioner, t.knob.thumb, 10},
        {V::PickTissue, V::PickScrewdriverForAc, t.tissue.thumb, 11},
        {V::PickScrewdriverForAc, V::TapAcFront, t.screwdriver.thumb, 12},
        {V::PickBlower, V::PickWaterTool, t.blower.thumb, 11},
        {V::PickWaterTool, V::PickDryer, t.waterTool.thumb, 11},
        {V::PickDryer, V::PickNet, t.dryer.thumb, 11},
        {V::PickNet, V::PickScrewdriverForAcAgain, t.net, 11},
        {V::PickScrewdriverForAcAgain, V::Finished, t.screwdriver.thumb, 12},
    }};
}

// The height a thumbnail rides at, on the tray and parked beside it: the
// oil can and the tissue box, taller than the rest, a little higher.
float trayRow(const busView::Tools& t, const Sprite* thumb) {
    return thumb == t.oil.thumb || thumb == t.tissue.thumb ? 100 : 70;
}

}  // namespace

// The tray and its sound go whatever the step, but busy_ is cleared just when a matching thumbnail
// has arrived. A step without a row here has to clear it elsewhere.
void busView::PlateCome(float) {
    tools_.tray->run(moveTo(kTraySlide, frame_.at(kTrayIn)));
    audio().play("tool_come.mp3");
    for (const TrayTrip& trip : trayTrips(tools_)) {
        if (trip.comesFor != step_) continue;
        // Copied because the table is a temporary, gone by the time the callback runs.
        const int hint = trip.hint;
        trip.thumb->run(
            sequence(moveTo(kTraySlide, frame_.at(kTrayX, trayRow(tools_, trip.thumb))), call([this, hint] {
                         busy_ = 0;
                         HandOneWay(hint);
                     })));
        return;
    }
}

// Null at steps no tool comes for, such as PickGlassPiece, so callers must check.
const Sprite* busView::trayThumb() const {
    for (const TrayTrip& trip : trayTrips(tools_))
        if (trip.comesFor == step_) return trip.thumb;
    return nullptr;
}

// Call it after step_ has moved on: the tool is found by the step its work led to, not by the one
// it was picked at.
void busView::PlateOut(float) {
    tools_.tray->run(moveTo(kTraySlide, frame_.at(kTrayOut)));
    audio().play("tool_back.mp3");
    for (const TrayTrip& trip : trayTrips(tools_)) {
        if (trip.leavesAt != step_) continue;
        if (!trip.staysHidden)
            trip.thumb->run(moveTo(kTraySlide, frame_.at(kParkedX, trayRow(tools_, trip.thumb))));
        return;
    }
}

void busView::toolComplete(float) {
    audio().play("ParticleSound.mp3");
    ParticleSystem& burst = addChild(ParticleSystem::create("cleanParticles.plist"));
    burst.setPosition(frame_.at(512, 384));
    burst.setScale(frame_.mean());
    // Points to the newest burst alone; the next one replaces it.
    effects_.latestBurst = &burst;
    // The level's own plain generator, which the game never seeds.
    audio().play(common::praiseClip(kPraise, std::uint32_t(plainRandom().next())));
}

// The tool in hand isn't placed here; the first touch move brings it to the finger.
void busView::pickTool(Tool& tool, int nextStep) {
    busy_ = 1;
    step_ = nextStep;
    HandHide();
    audio().play("pick_up_tool.mp3");
    tool.thumb->setVisible(false);
    tool.inHand->setVisible(true);
    // home_ is one field shared by all picks, so one thing can be held at a time. The thumbnail's
    // spot is where the tool flies back to.
    home_ = tool.thumb->position();
}

// For things without a thumbnail: the object itself is dragged, and home_ is where it lay.
void busView::pickObject(Node& object, int nextStep) {
    busy_ = 1;
    step_ = nextStep;
    HandHide();
    audio().play("pick_up_tool.mp3");
    home_ = object.position();
}

// Nothing is held after a tap, so home_ stays as it was.
void busView::tapPart(int nextStep) {
    busy_ = 1;
    step_ = nextStep;
    HandIndicationHide();
    audio().play("pick_up_tool.mp3");
}

void busView::placeHitMarker(Vec2 at, float factor) {
    // The scale stays on the marker, so later code that just sets its position tests with this
    // size.
    hitMarker_->setScale(frame_.mean() * factor);
    hitMarker_->setPosition(at);
}

// A finished tool goes back to the tray with the return cue and is swapped for its thumbnail.
void busView::sendHome(Sprite& held, Sprite& thumb) {
    // The swap waits for the flight to end. Both sprites are captured by reference and must
    // outlive it.
    held.run(sequence(parallel(moveTo(0.5f, home_), call([] { audio().play("tool_back_to_place.mp3"); })),
                      call([&held, &thumb] {
                          held.setVisible(false);
                          thumb.setVisible(true);
                      })));
}

void busView::bringWorkBar() {
    // A bar left at 100 by putRubbingToolAway starts afresh; a partly filled one keeps its
    // progress.
    if (bars_.work->percentage() == 100) bars_.work->setPercentage(0);
    bars_.workFrame->run(moveTo(0.5f, frame_.at(40, 390)));
    bars_.work->run(moveTo(0.5f, frame_.at(40, 390)));
}

void busView::parkWorkBar() {
    // The half second's wait leaves the full bar in view for a moment. Frame and bar are separate
    // nodes and need the same moves to stay together.
    bars_.workFrame->run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(-500, 390))));
    bars_.work->run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(-500, 390))));
}

void busView::workSound(Sprite& tool, const char* sound, float seconds) {
    // The delay run on the tool below acts as a lock: while it lasts, further touch moves start no
    // second clip. Any other action on the tool holds the sound back too.
    if (tool.numberOfRunningActions() != 0) return;
    clipId_ = audio().play(sound);
    tool.run(delay(seconds));
}

bool busView::rubOnWorkBar(double increment) {
    // The same test as workBarFull, so a rub is refused exactly when the bar counts as full.
    if (bars_.work->percentage() > kFull) return false;
    common::addToBar(*bars_.work, increment);
    return true;
}

bool busView::workBarFull() const { return bars_.work->percentage() > kFull; }

// The caller sets step_ first, for PlateOut. The tool is home at 0.5 s, as the burst starts, and
// the tray takes it away at 0.7 s.
void busView::putRubbingToolAway(Tool& tool) {
    audio().stop(clipId_);
    bars_.work->setPercentage(100);
    parkWorkBar();
    sendHome(*tool.inHand, *tool.thumb);
    scheduleOnce(&busView::toolComplete, 0.5f);
    scheduleOnce(&busView::PlateOut, 0.7f);
}
