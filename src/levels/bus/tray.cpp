// The tool tray cycle: the tray brings the next tool, the child takes it,
// and a finished step gets its burst and praise while the tray leaves.
#include "common/reward.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/random.h"
#include "levels/bus/bus.h"

using namespace engine;

namespace {

constexpr Vec2 kTrayIn{115, 65};
constexpr Vec2 kTrayOut{-1200, 65};
constexpr float kTrayX = 150;
constexpr float kParkedX = -1235;
constexpr float kTraySlide = 1;

constexpr std::array kPraise{
    "you_have_got_skills.mp3",
    "excellent.mp3",
    "beautiful.mp3",
    "wonderful.mp3",
    "great.mp3",
    "fantastic.mp3",
    "welldone.mp3",
    "amazing.mp3",
    "you_are_very_telented.mp3",
    "awesome.mp3",
    "perfect.mp3",
};

}  // namespace

void busView::PlateCome(float) {
    tools_.tray->run(moveTo(kTraySlide, frame_.at(kTrayIn.x, kTrayIn.y)));
    audio().play("tool_come.mp3");

    struct Arrival {
        int step;
        Sprite* thumb;
        float y;
        int path;
    };
    const std::array<Arrival, 28> arrivals{{
        {PickOil, tools_.oil.thumb, 100, OilPath},
        {PickWrench, tools_.wrench.thumb, 70, 1},
        {PickNut, tools_.nut.thumb, 70, NutPath},
        {PickWrenchAgain, tools_.wrench.thumb, 70, 1},
        {PickPicker, tools_.picker.thumb, 70, 2},
        {PickScrewdriver, tools_.screwdriver.thumb, 70, 2},
        {PickSteeringWheel, tools_.steeringWheel.thumb, 70, 2},
        {PickScrewdriverAgain, tools_.screwdriver.thumb, 70, 2},
        {PickHorn, tools_.horn.thumb, 70, 2},
        {PickGlue, tools_.glue.thumb, 70, 2},
        {PickCover, tools_.cover.thumb, 70, 2},
        {PickTowel, tools_.towel.thumb, 70, 2},
        {PickWelder, tools_.welder.thumb, 70, WelderPath},
        {PickNewGlass, tools_.glass.thumb, 70, 4},
        {PickScrewdriverForLid, tools_.screwdriver.thumb, 70, 5},
        {PickYellowWire, tools_.yellowWire, 70, 7},
        {PickGreenWire, tools_.greenWire, 70, GreenWirePath},
        {PickRedWire, tools_.redWire, 70, RedWirePath},
        {PickScrewdriverForLidAgain, tools_.screwdriver.thumb, 70, 5},
        {PickShale, tools_.shale.thumb, 70, 9},
        {PickKnob, tools_.knob.thumb, 70, 10},
        {PickTissue, tools_.tissue.thumb, 100, 11},
        {PickScrewdriverForAc, tools_.screwdriver.thumb, 70, 12},
        {PickBlower, tools_.blower.thumb, 70, 11},
        {PickWaterTool, tools_.waterTool.thumb, 70, 11},
        {PickDryer, tools_.dryer.thumb, 70, 11},
        {PickNet, tools_.net, 70, 11},
        {PickScrewdriverForAcAgain, tools_.screwdriver.thumb, 70, 12},
    }};
    for (const Arrival& a : arrivals) {
        if (a.step != step_) continue;
        const int path = a.path;
        a.thumb->run(sequence(moveTo(kTraySlide, frame_.at(kTrayX, a.y)), call([this, path] {
                                  busy_ = 0;
                                  HandOneWay(path);
                              })));
        return;
    }
}

void busView::PlateOut(float) {
    tools_.tray->run(moveTo(kTraySlide, frame_.at(kTrayOut.x, kTrayOut.y)));
    audio().play("tool_back.mp3");

    struct Departure {
        int step;
        Sprite* thumb;
    };
    const std::array<Departure, 28> departures{{
        {PickWrench, tools_.oil.thumb},
        {TapOldWheel, tools_.wrench.thumb},
        {TapBusDoor, tools_.wrench.thumb},
        {PickWrenchAgain, tools_.nut.thumb},
        {TapHorn, tools_.picker.thumb},
        {TapSteeringWheel, tools_.screwdriver.thumb},
        {PickHorn, tools_.screwdriver.thumb},
        {TapLid, tools_.screwdriver.thumb},
        {TapMusicUnit, tools_.screwdriver.thumb},
        {TapAcFront, tools_.screwdriver.thumb},
        {Finished, tools_.screwdriver.thumb},
        {PickScrewdriverAgain, nullptr},  // the steering wheel stays hidden on the tray's place
        {PickGlue, tools_.horn.thumb},
        {PickCover, tools_.glue.thumb},
        {PickGlassPiece, tools_.cover.thumb},
        {TapYellowWire1, tools_.towel.thumb},
        {PickNewGlass, tools_.welder.thumb},
        {TapBlackWire, tools_.glass.thumb},
        {PickGreenWire, tools_.yellowWire},
        {PickRedWire, tools_.greenWire},
        {TapOpenLid, tools_.redWire},
        {TapCoverPartBack, tools_.shale.thumb},
        {TapSmallAirConditioner, tools_.knob.thumb},
        {PickScrewdriverForAc, tools_.tissue.thumb},
        {PickWaterTool, tools_.blower.thumb},
        {PickDryer, tools_.waterTool.thumb},
        {PickNet, tools_.dryer.thumb},
        {PickScrewdriverForAcAgain, tools_.net},
    }};
    for (const Departure& d : departures) {
        if (d.step != step_) continue;
        if (d.thumb) {
            const float y = (d.thumb == tools_.oil.thumb || d.thumb == tools_.tissue.thumb) ? 100 : 70;
            d.thumb->run(moveTo(kTraySlide, frame_.at(kParkedX, y)));
        }
        return;
    }
}

void busView::toolComplete(float) {
    audio().play("ParticleSound.mp3");
    ParticleSystem& burst = addChild(ParticleSystem::create("cleanParticles.plist"));
    burst.setPosition(frame_.at(512, 384));
    burst.setScale(frame_.mean());
    effects_.latestBurst = &burst;
    // The level's own plain generator, which the game never seeds.
    audio().play(common::praiseClip(kPraise, std::uint32_t(plainRandom().next())));
}

void busView::pickTool(Tool& tool, int nextStep) {
    busy_ = 1;
    step_ = nextStep;
    HandHide();
    audio().play("pick_up_tool.mp3");
    tool.thumb->setVisible(false);
    tool.inHand->setVisible(true);
    home_ = tool.thumb->position();
}

void busView::pickObject(Node& object, int nextStep) {
    busy_ = 1;
    step_ = nextStep;
    HandHide();
    audio().play("pick_up_tool.mp3");
    home_ = object.position();
}

void busView::tapPart(int nextStep) {
    busy_ = 1;
    step_ = nextStep;
    HandIndicationHide();
    audio().play("pick_up_tool.mp3");
}

void busView::placeHitMarker(Vec2 at, float factor) {
    hitMarker_->setScale(frame_.mean() * factor);
    hitMarker_->setPosition(at);
}

// A finished tool goes back to the tray with the return cue and is swapped for its thumbnail.
void busView::sendHome(Sprite& held, Sprite& thumb) {
    held.run(sequence(parallel(moveTo(0.5f, home_), call([] { audio().play("tool_back_to_place.mp3"); })),
                      call([&held, &thumb] {
                          held.setVisible(false);
                          thumb.setVisible(true);
                      })));
}

void busView::bringWorkBar() {
    if (bars_.work->percentage() == 100) bars_.work->setPercentage(0);
    bars_.workFrame->run(moveTo(0.5f, frame_.at(40, 390)));
    bars_.work->run(moveTo(0.5f, frame_.at(40, 390)));
}

void busView::parkWorkBar() {
    bars_.workFrame->run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(-500, 390))));
    bars_.work->run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(-500, 390))));
}
