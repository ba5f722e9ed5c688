// A night passes on the clock while the garden turns green; then the clock
// and the hoses leave, the decorations come, the finale plays and the Next
// button slides in.

#include <array>

#include "common/design_frame.h"
#include "common/reward.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/garden/garden.h"

using common::DesignFrame;
using common::Easing;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr Vec2 kClockPlace{936, 278};
constexpr std::array kDecorationPlaces{Vec2{107, 492}, Vec2{887, 516}, Vec2{177, 172}, Vec2{825, 124}};
// The hands swing about opposite ends of their pictures: x 0 pins the hour hand by its left edge
// and x 1 the minute hand by its right, both at half height. With those anchors, placing both at
// kClockPlace puts their pivots together at the clock's centre.
constexpr Vec2 kHourHandAnchor{0, 0.5f};
constexpr Vec2 kMinuteHandAnchor{1, 0.5f};
constexpr Vec2 kNextPlace{955, 690};
constexpr Vec2 kCentre{512, 384};

struct PipeLeaving {
    // Seconds before this hose starts to move; its sound follows 0.1 s later.
    float delay;
    float byX;  // after the placement rule
    float y;
};

// Indexed like pipes_.pipes, so the order must stay that of the rows, top first. The y values
// repeat the laid places in pipes.cpp (350, 230, 105), which makes a hose leave level, and the
// sign of byX sends them off right, left, right.
constexpr std::array kPipesLeaving{PipeLeaving{1.0f, 1500, 350}, PipeLeaving{1.5f, -1500, 230},
                                   PipeLeaving{2.0f, 1500, 105}};

}  // namespace

void Garden_Cleaning::buildClock() {
    const DesignFrame f = DesignFrame::current();
    // The clock waits at its final height, shifted right by kParkedRight. Step::Night works out
    // the same place again to send it back, so change both together.
    const common::Placed parked = f.at(kClockPlace).movedBy({kParkedRight, 0});
    auto part = [&](const char* file) -> engine::Sprite* {
        engine::Sprite& sprite = common::addSprite(*this, file, kClockPlace, 2);
        sprite.setPosition(parked);
        return &sprite;
    };
    night_.clockBody = part("clock_body.png");
    night_.hourHand = part("P_Clock_3.png");
    night_.hourHand->setAnchorPoint(kHourHandAnchor);
    night_.hourHand->setRotation(0);
    night_.minuteHand = part("P_Clock_1.png");
    night_.minuteHand->setAnchorPoint(kMinuteHandAnchor);
    night_.minuteHand->setRotation(90);
    night_.clockCentre = part("P_Clock_2.png");
    for (std::size_t k = 0; k < night_.decorations.size(); ++k) {
        engine::Sprite& decoration = common::addSprite(
            *this, "decoration_item_0" + std::to_string(k + 1) + ".png", common::kParked, 2, Scaling::axes());
        decoration.setPosition(common::kParked);
        decoration.setVisible(false);
        night_.decorations[k] = &decoration;
    }
    // Placed now but still invisible; nightToolEnd has just to show them. The index is shared with
    // kDecorationPlaces, so there may be no more decorations than places.
    for (std::size_t k = 0; k < night_.decorations.size(); ++k) {
        night_.decorations[k]->setPosition(f.at(kDecorationPlaces[k]));
    }
}

// Runs one stage per call, chosen by step_. A stage sets the next step first and then books the
// call that will find it: Tool_Come up to nightfall, Tool_End once the clock or the hoses are
// leaving. Steps that belong to other stages fall through to default and change nothing.
void Garden_Cleaning::nightToolCome() {
    const DesignFrame f = DesignFrame::current();
    const std::array clock{night_.clockBody, night_.clockCentre, night_.hourHand, night_.minuteHand};
    switch (step_) {
        case Step::ClockArrives:
            step_ = Step::ClockComing;
            common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
            for (engine::Sprite* part : clock)
                part->run(common::slideTo(f.at(kClockPlace), 0.8f, Easing::BackOut));
            // The slide takes 0.8 s, so the clock rests for half a second before the night begins.
            scheduleOnce(&Garden_Cleaning::Tool_Come, 1.3f);
            break;
        case Step::ClockComing: {
            step_ = Step::NightFalling;
            frame_.dryGround->setOpacity(0);
            frame_.frontGround->setOpacity(0);
            frame_.gardenWall->setTexture("night_view_bg.png");
            night_.shade->setOpacity(0);
            // scaleTo sets an absolute scale, so the pulse has to include the frame's mean scale;
            // a bare 0.9 would resize the parts on screens where the mean isn't 1.
            const float mean = f.mean();
            const auto tick = engine::repeatForever(
                engine::sequence(engine::scaleTo(0.3f, 0.9f * mean), engine::scaleTo(0.3f, mean)));
            for (engine::Sprite* part :
                 {night_.clockBody, night_.minuteHand, night_.hourHand, night_.clockCentre}) {
                part->run(tick);
            }
            scheduleOnce(&Garden_Cleaning::Tool_Come, 0.1f);
            break;
        }
        case Step::NightFalling:
            step_ = Step::Night;
            engine::audio().play("NFF-clock-tick.mp3", true, 1.0f);
            // The times are tied together: 6 + 0.3 + 6 = 12.3 s of shade, the same 12.3 s for the
            // green ground to fade in, and the next stage at 12.4 s. Change one and the others
            // must follow.
            night_.shade->run(engine::sequence(engine::fadeIn(6), engine::delay(0.3f), engine::fadeOut(6)));
            night_.greenGround->run(engine::fadeIn(12.3f));
            // Seven seconds in, the shade has been fading out for just 0.7 s, so the wall's
            // picture changes while the scene is still dark.
            run(engine::sequence(engine::delay(7), engine::call([this] {
                                     // Day comes back: the showers stop, the wall shows in daylight.
                                     engine::audio().stopAll();
                                     // The showers were made endless, so they are hidden rather
                                     // than waited for.
                                     for (const auto& row : pipes_.showers) {
                                         for (engine::ParticleSystem* shower : row) shower->setVisible(false);
                                     }
                                     // stopAll above silenced the ticking along with the watering
                                     // loops, so the tick is started again.
                                     engine::audio().play("NFF-clock-tick.mp3", true, 1.0f);
                                     frame_.gardenWall->setTexture("garden_wall.png");
                                 })));
            // A full turn against 30 degrees in the same 2 s keeps the hands at a real clock's 12
            // to 1. The 12.4 s until the next stage show a little over six hours.
            night_.minuteHand->run(engine::repeatForever(engine::rotateBy(2, 360)));
            night_.hourHand->run(engine::repeatForever(engine::rotateBy(2, 30)));
            scheduleOnce(&Garden_Cleaning::Tool_Come, 12.4f);
            break;
        case Step::Night: {
            engine::audio().stopAll();
            step_ = Step::ClockLeaving;
            night_.shade->setOpacity(0);
            // The wall goes over the green ground, and the first hose over the wall.
            frame_.gardenWall->setLocalZOrder(1);
            pipes_.pipes[0]->setLocalZOrder(1);
            const common::Placed parked = f.at(kClockPlace).movedBy({kParkedRight, 0});
            for (engine::Sprite* part : clock) {
                // The pulse and the turning repeat forever and would go on during the exit.
                // Stopping can catch a part anywhere between 0.9 and 1 times the mean scale, hence
                // the reset on the next line.
                part->stopAllActions();
                part->setScale(f.mean());
                part->run(
                    engine::sequence(engine::delay(0.5f), engine::backIn(engine::moveTo(0.8f, parked))));
            }
            common::playAfter(*this, 0.6f, "dunsel_tool_go.mp3");
            // Fires as the clock starts to move after its 0.5 s delay. nightToolEnd then waits 0.8
            // s, the length of that move, before calling the hoses.
            scheduleOnce(&Garden_Cleaning::Tool_End, 0.5f);
            break;
        }
        case Step::PipesCalled:
            step_ = Step::PipesLeaving;
            for (std::size_t n = 0; n < pipes_.pipes.size(); ++n) {
                const PipeLeaving& leaving = kPipesLeaving[n];
                pipes_.pipes[n]->run(engine::sequence(
                    engine::delay(leaving.delay),
                    engine::backIn(engine::moveTo(0.8f, f.at(512, leaving.y).movedBy({leaving.byX, 0})))));
                common::playAfter(*this, leaving.delay + 0.1f, "dunsel_tool_go.mp3");
            }
            // The last hose starts at 2.0 s and moves for 0.8 s, so it is gone by 2.8 s, just
            // before the finale.
            scheduleOnce(&Garden_Cleaning::Tool_End, 2.9f);
            break;
        default:
            break;
    }
}

// Closes the two departures with an expression sound and an effect: after the clock it leads on to
// the hoses, after the hoses it plays the finale. Step::Finished has no case here or in
// nightToolCome, so the night ends there.
void Garden_Cleaning::nightToolEnd() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::ClockLeaving:
            step_ = Step::PipesCalled;
            scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
            rewardBurst("dunsel_Kalvoran_Back_5.plist", kCentre);
            run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
            break;
        case Step::PipesLeaving:
            step_ = Step::Finished;
            scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
            for (engine::Sprite* decoration : night_.decorations) decoration->setVisible(true);
            frame_.nextButton->run(engine::sequence(engine::delay(0.1f),
                                                    engine::backOut(engine::moveTo(0.8f, f.at(kNextPlace)))));
            common::addEffect(*this, "Brellin_Tessamir_Fullscreen.plist", kCentre, 15);
            // This effect is made endless and goes on behind the Next button, while the one before
            // it keeps its own duration.
            common::addEffect(*this, "full_screen.plist", kCentre, 15)
                .setDuration(engine::ParticleDescription::kEndless);
            common::playOnce("dunsel_particle.mp3");
            common::playOnce("dunsel_cheer.mp3");
            break;
        default:
            break;
    }
}
