// Steps 1 to 5: the hand vacuum's nozzle sucks up four dust spots on the
// floor (bar 1), then a little vacuum machine cleans seven on the wall
// (bar 2). Each spot fades under the tool and bursts when it is gone.

#include <array>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "levels/classroom/classroom.h"

using common::DesignFrame;
using engine::Vec2;

namespace {

constexpr Vec2 kToolStart{-554.08f, 87.60f};
constexpr Vec2 kNozzleRest{54.08f, 87.60f};
constexpr Vec2 kNozzleTip{125, -5};
constexpr Vec2 kSuctionAtRelease{169.46f, 48};
constexpr Vec2 kMachineStart{-437.01f, 66};
constexpr Vec2 kMachineRest{137.01f, 66};
constexpr Vec2 kMachineTip{-90, 55};
constexpr Vec2 kMarkerAway{-1000, 0};
constexpr Vec2 kMarkerBack{-500, 87.60f};
constexpr Vec2 kSuctionAway{-1000, 48};
constexpr Vec2 kLeaveLeft{-500, 0};

struct FloorSpot {
    Vec2 place;
    Vec2 pointer;
    Vec2 burst;
};
constexpr std::array kFloorSpots{
    FloorSpot{{566.99f, 114}, {502.08f, 169.20f}, {563.38f, 124.80f}},
    FloorSpot{{934.76f, 57.60f}, {833.80f, 90}, {914.03f, 60}},
    FloorSpot{{388.51f, 44.40f}, {298.37f, 88.80f}, {365.97f, 32.40f}},
    FloorSpot{{321.80f, 208.80f}, {243.38f, 240}, {318.20f, 223.20f}},
};

struct WallSpot {
    Vec2 place;  // also its pointer's
    Vec2 burst;
};
constexpr std::array kWallSpots{
    WallSpot{{257.15f, 318.46f}, {317.30f, 300}},     WallSpot{{730, 695.30f}, {900.51f, 495.60f}},
    WallSpot{{918.84f, 513.02f}, {95.55f, 673.20f}},  WallSpot{{491.27f, 302.08f}, {453.41f, 295.20f}},
    WallSpot{{569.57f, 693.25f}, {544.45f, 655.20f}}, WallSpot{{397.63f, 673.79f}, {137.92f, 435.60f}},
    WallSpot{{62.18f, 439.30f}, {26.14f, 381.60f}},
};

// A spot at or below this much dust is gone; it keeps the mark kSpotGone.
constexpr std::uint8_t kSpotEmpty = 5;
constexpr std::uint8_t kSpotGone = 6;
constexpr double kFloorStep = -6.5;
constexpr double kFloorBar = 0.75;
constexpr double kWallStep = -8.92;
constexpr double kWallBar = 0.55;
constexpr float kSpotBurstScale = 0.4f;

// A spot that is gone keeps the mark and is parked out of the frame.
void putAway(engine::Sprite& spot) {
    spot.setOpacity(kSpotGone);
    spot.setPosition(common::kParked);
}

engine::Repeat bob(Vec2 by) {
    return engine::repeatForever(
        engine::sequence(engine::moveBy(0.5f, by), engine::moveBy(0.5f, by * -1.0f)));
}

}  // namespace

void Classroom_Cleaning::buildDust() {
    const DesignFrame f = DesignFrame::current();
    for (std::size_t i = 0; i < kWallSpots.size(); ++i) {
        dust_.wallSpots[i] =
            &common::addSprite(*this, "v_dust" + std::to_string(i + 1) + "k.png", kWallSpots[i].place);
    }
    for (std::size_t i = 0; i < kWallSpots.size(); ++i) {
        engine::Sprite& pointer = common::addSprite(*this, "Pointerk.png", kWallSpots[i].place);
        pointer.setFlippedX(true);
        pointer.setVisible(false);
        pointer.run(bob(Vec2{10 * f.sx, 10 * f.sy}));
        dust_.wallPointers[i] = &pointer;
    }
    for (int i = 0; i < 3; ++i) {
        engine::Sprite& frame = common::addSprite(*this, "vroom" + std::to_string(i + 1) + "k.png",
                                                  i == 0 ? kMachineStart : kMachineRest);
        frame.setAnchorPoint({0.8f, 0.2f});
        frame.setVisible(i == 0);
        dust_.machineFrames[i] = &frame;
    }
    for (std::size_t i = 0; i < kFloorSpots.size(); ++i) {
        dust_.floorSpots[i] =
            &common::addSprite(*this, "Dust0" + std::to_string(i + 1) + "k.png", kFloorSpots[i].place);
    }
    for (std::size_t i = 0; i < kFloorSpots.size(); ++i) {
        engine::Sprite& pointer = common::addSprite(*this, "Pointerk.png", kFloorSpots[i].pointer);
        pointer.setVisible(false);
        pointer.run(bob(Vec2{-10 * f.sx, 10 * f.sy}));
        dust_.floorPointers[i] = &pointer;
    }
    dust_.suction = &common::addSprite(*this, "pick_imgk.png", kToolStart);
    dust_.nozzle = &common::addSprite(*this, "Gun1k.png", kToolStart);
    dust_.nozzle->setAnchorPoint({0.1f, 0.25f});
}

void Classroom_Cleaning::dustTouchBegan(Point point) {
    if (step_ == Step::NozzlePick && dust_.nozzle->boundingBox().containsPoint(point)) {
        step_ = Step::FloorVacuuming;
        // Taken while it still slides (in, or back from the last try): the
        // slide used to go on moving it for up to a second, after the
        // finger's move in each frame, so the tool floated away from the
        // finger. It stops where it is.
        common::takeInHand({dust_.nozzle, dust_.nozzleMarker, dust_.suction});
        // It hums for as long as the nozzle is held.
        dust_.vacuumLoop.start("vacuum_clean_workingk.mp3", common::WorkLoop::Start::Playing);
        common::playOnce("button_touch123k.mp3");
        hintOff();
        dust_.suction->setVisible(true);
    }
    if (step_ == Step::MachinePick && dust_.machineFrames[0]->boundingBox().containsPoint(point)) {
        step_ = Step::WallVacuuming;
        common::takeInHand(
            {dust_.machineFrames[0], dust_.machineFrames[1], dust_.machineFrames[2], dust_.machineMarker});
        dust_.machineLoop.start("P031_wash_machinek.mp3", common::WorkLoop::Start::Playing);
        common::playOnce("button_touch123k.mp3");
        common::playOnce("machine_buttonk.mp3");
        hintOff();
        // Frames 1, 2 and 3 show in turn, 0.2 s each.
        auto& frames = dust_.machineFrames;
        frames[0]->run(engine::repeatForever(
            engine::sequence(engine::delay(0.2f), engine::hide(), engine::delay(0.4f), engine::show())));
        frames[1]->run(engine::repeatForever(engine::sequence(
            engine::delay(0.2f), engine::show(), engine::delay(0.2f), engine::hide(), engine::delay(0.2f))));
        frames[2]->run(engine::repeatForever(
            engine::sequence(engine::hide(), engine::delay(0.4f), engine::show(), engine::delay(0.2f))));
    }
}

void Classroom_Cleaning::dustTouchMoved(Point point) {
    if (step_ == Step::FloorVacuuming) vacuumFloor(point);
    if (step_ == Step::WallVacuuming) vacuumWall(point);
}

// One move of a vacuum: each spot under its marker, not yet gone, loses dust
// and fills the bar; each spot now gone bursts, earns praise and is put away
// with its pointer.
template <class Spot, std::size_t N>
void Classroom_Cleaning::vacuumSpots(const engine::Sprite& marker, const std::array<Spot, N>& places,
                                     const std::array<engine::Sprite*, N>& spots,
                                     const std::array<engine::Sprite*, N>& pointers, double step,
                                     double barIncrement, engine::ProgressBar& bar) {
    for (engine::Sprite* spot : spots) {
        if (common::overlaps(marker, *spot) && spot->opacity() >= kSpotGone) {
            spot->setOpacity(common::rubbedOpacity(spot->opacity(), step));
            common::addToBar(bar, barIncrement);
        }
    }
    for (std::size_t i = 0; i < N; ++i) {
        engine::Sprite& spot = *spots[i];
        if (spot.opacity() > kSpotEmpty) continue;
        rewardBurst("Gen_Park.plist", places[i].burst, kSpotBurstScale);
        praiseSoon(0.01f);
        putAway(spot);
        pointers[i]->setVisible(false);
    }
}

void Classroom_Cleaning::vacuumFloor(Point point) {
    const DesignFrame f = DesignFrame::current();
    dust_.nozzle->setPosition(point);
    const Vec2 tip = point + f.scaled(kNozzleTip);
    dust_.suction->setPosition(tip);
    dust_.nozzleMarker->setPosition(tip);
    engine::ProgressBar& bar = *frame_.bars[0];
    vacuumSpots(*dust_.nozzleMarker, kFloorSpots, dust_.floorSpots, dust_.floorPointers, kFloorStep,
                kFloorBar, bar);
    if (bar.percentage() != 100) return;

    bar.setPercentage(99);
    step_ = Step::MachinePick;
    // The bar fills with part of the last spot still there. It used to be
    // left in place at the mark 6, where it still showed as a pale ghost on
    // the floor after the bar said done; it takes the mark and is put away
    // like a spot that was finished.
    for (engine::Sprite* spot : dust_.floorSpots) putAway(*spot);
    for (engine::Sprite* pointer : dust_.floorPointers) pointer->setVisible(false);
    dust_.vacuumLoop.stop();
    dust_.nozzleMarker->run(engine::moveTo(0.01f, f.at(kMarkerAway)));
    dust_.nozzle->stopAllActions();
    dust_.nozzle->run(engine::sequence(engine::moveTo(0.5f, f.at(kNozzleRest)),
                                       engine::moveBy(1, {kLeaveLeft.x * f.sx, 0})));
    dust_.suction->setVisible(false);
    dust_.suction->run(engine::moveTo(0.01f, f.at(kSuctionAway)));
    dust_.machineFrames[0]->run(engine::sequence(engine::delay(1.5f), engine::moveTo(1, f.at(kMachineRest))));
    for (engine::Sprite* pointer : dust_.wallPointers)
        pointer->run(engine::sequence(engine::delay(2.5f), engine::show()));
    swapBars(bar, true);
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 2.5f);
}

void Classroom_Cleaning::vacuumWall(Point point) {
    const DesignFrame f = DesignFrame::current();
    for (engine::Sprite* frame : dust_.machineFrames) frame->setPosition(point);
    dust_.machineMarker->setPosition(point + f.scaled(kMachineTip));
    engine::ProgressBar& bar = *frame_.bars[1];
    vacuumSpots(*dust_.machineMarker, kWallSpots, dust_.wallSpots, dust_.wallPointers, kWallStep, kWallBar,
                bar);
    if (bar.percentage() != 100) return;

    bar.setPercentage(99);
    step_ = Step::DustDone;
    // The same for a cobweb the bar overtakes.
    for (engine::Sprite* spot : dust_.wallSpots) putAway(*spot);
    for (engine::Sprite* pointer : dust_.wallPointers) pointer->setVisible(false);
    dust_.machineLoop.stop();
    dust_.machineMarker->run(engine::moveTo(0.01f, f.at(kMarkerAway)));
    for (int i = 0; i < 3; ++i) {
        engine::Sprite& frame = *dust_.machineFrames[i];
        frame.stopAllActions();
        frame.setVisible(i == 0);
        frame.run(engine::sequence(engine::moveTo(0.5f, f.at(kMachineRest)),
                                   engine::moveBy(1, {kLeaveLeft.x * f.sx, 0})));
    }
    swapBars(bar, true);
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 0.5f);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 1.4f);
    scheduleOnce(&Classroom_Cleaning::GenVar_6, 1.5f);
}

void Classroom_Cleaning::dustTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::FloorVacuuming) {
        step_ = Step::NozzlePick;
        common::playOnce("vacuum_clean_back_to_placek.mp3");
        common::playOnce("general_tools_back_to_place123k.mp3");
        dust_.nozzle->run(engine::moveTo(0.5f, f.at(kNozzleRest)));
        dust_.nozzleMarker->run(engine::moveTo(0.01f, f.at(kMarkerBack)));
        dust_.vacuumLoop.stop();
        dust_.suction->setVisible(false);
        dust_.suction->run(engine::moveTo(0.01f, f.at(kSuctionAtRelease)));
    }
    if (step_ == Step::WallVacuuming) {
        step_ = Step::MachinePick;
        common::playOnce("machine_buttonk.mp3");
        common::playOnce("general_tools_back_to_place123k.mp3");
        for (int i = 0; i < 3; ++i) {
            engine::Sprite& frame = *dust_.machineFrames[i];
            frame.stopAllActions();
            frame.setVisible(i == 0);
            frame.run(engine::moveTo(0.5f, f.at(kMachineRest)));
        }
        dust_.machineMarker->run(engine::moveTo(0.01f, f.at(kMarkerBack)));
        dust_.machineLoop.stop();
    }
}

void Classroom_Cleaning::dustReward() {
    if (step_ == Step::MachinePick) {
        common::playOnce("Clapingk.mp3");
        rewardBurstOverFrame("Gen_Park.plist", {499.38f, 138});
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolBack_Sound, 1);
        scheduleOnce(&Classroom_Cleaning::ToolCome_Sound, 2);
    }
    if (step_ == Step::DustDone) {
        rewardBurst("View_Endk.plist", {512, 384}, 1);
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolBack_Sound, 1);
    }
}
