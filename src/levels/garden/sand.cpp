// Fill the big hole: three loads of sand from the cart, each tapped up with
// the spade and poured into the hole; then rub the spade over the sand until
// it is smooth.

#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/animation.h"
#include "engine/audio_engine.h"
#include "levels/garden/garden.h"

using common::DesignFrame;
using common::Easing;
using engine::Vec2;

namespace {

constexpr Vec2 kHoleFrontPlace{367.774628f, 105.600189f};
constexpr Vec2 kWheelRest{831.999878f, 127.000031f};
constexpr Vec2 kCartRest{871.999817f, 227.000626f};
constexpr Vec2 kSandLayerPlace{363.267548f, 145.200241f};
constexpr Vec2 kShovelOnCart{788.999634f, 268.000244f};
constexpr Vec2 kShovelOverHole{351.000427f, 231.000488f};
constexpr Vec2 kShovelOnGround{787.000366f, 134.999771f};
constexpr Vec2 kShovelSmoothed{787, 134};
// The middle of the spade's blade, from the middle of its picture.
constexpr Vec2 kBladeFromMiddle{-16, -10};
constexpr float kShovelLeavesBy = 1024;
constexpr float kBarPanelY = 412.400299f;  // times sy, plus 30
constexpr Vec2 kBarPanelIn{973.521301f, 0};
constexpr float kBarPanelParkedX = 1200;
constexpr Vec2 kEffectPlace{350, 128};
// Where the hand used to bob over the hole at a carry, 30 up from here,
// upside down: the hole's mouth, where a load pours.
constexpr Vec2 kHandOverHole{403.999664f, 192.999817f};
constexpr float kHandBob = 30;
// The carry's hint: the fingertip's way from the spade's blade on the cart
// into the hole's mouth, then a rest there.
constexpr Vec2 kCarryHintEnd{404, 135};
constexpr float kCarryHintSeconds = 0.6f, kCarryHintRest = 0.2f, kCarryHintBack = 0.3f;

struct Load {
    Garden_Cleaning::Step pick;
    const char* cartSandAfterPick;  // null: the cart is empty after this pick
    const char* poured;
    const char* reward;
};

constexpr std::array kLoads{
    Load{Garden_Cleaning::Step::FirstLoadPick, "cart_sand_02.png", "hole_add_sand_01.png",
         "puzzleExplosion.plist"},
    Load{Garden_Cleaning::Step::SecondLoadPick, "cart_sand_03.png", "hole_add_sand_02.png",
         "dunsel_successParticles.plist"},
    Load{Garden_Cleaning::Step::ThirdLoadPick, nullptr, "hole_add_sand_03.png",
         "progressDoneParticles.plist"},
};

constexpr float kSmoothingStep = 0.2f;  // percent a rub
constexpr float kSmoothingDone = 99;
constexpr float kHalfSmoothFrom = 49, kHalfSmoothTo = 51;

// The steps of a load.
struct LoadPhase {
    enum : int { Pick, Carry, Pour, Count };
};
constexpr Garden_Cleaning::Rounds kLoadSteps{Garden_Cleaning::Step::FirstLoadPick, int(kLoads.size()),
                                             LoadPhase::Count};
static_assert(kLoadSteps.startsAt(kLoads, &Load::pick));

// The cart, its wheel and the shovel on it wait nearer than the tools: this
// far right of their rest places, added to the placed x.
constexpr float kCartParkedRight = 500;
Vec2 cartParked(const DesignFrame& f, Vec2 rest) { return f.at(rest).movedBy({kCartParkedRight, 0}); }

}  // namespace

void Garden_Cleaning::buildSandCart() {
    const DesignFrame f = DesignFrame::current();
    tree_.holeFront = &common::addSprite(*this, "hole_part_01.png", kHoleFrontPlace);
    tree_.holeFront->setVisible(false);
    sand_.cartWheel = &common::addSprite(*this, "sand_cart_wheel.png", kWheelRest);
    sand_.cartWheel->setPosition(cartParked(f, kWheelRest));
    sand_.cart = &common::addSprite(*this, "cart.png", kCartRest);
    sand_.cart->setPosition(cartParked(f, kCartRest));
    sand_.cartSand = &common::addSprite(*this, "cart_sand_01.png", kCartRest);
    sand_.cartSand->setPosition(cartParked(f, kCartRest));
    sand_.sandLayer = &common::addEmptySprite(*this, kSandLayerPlace);
    shovel_ = &common::addSprite(*this, "hole_tool.png", kShovelOnCart);
    shovel_->setPosition(cartParked(f, kShovelOnCart));
}

void Garden_Cleaning::sandToolCome() {
    if (step_ != Step::CartArrives) return;
    const DesignFrame f = DesignFrame::current();
    step_ = Step::FirstLoadPick;
    common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
    sand_.cart->run(common::slideTo(f.at(kCartRest), 0.8f, Easing::None, [this] { Hand_Hint(0); }));
    sand_.cartSand->run(common::slideTo(f.at(kCartRest), 0.8f, Easing::None));
    shovel_->run(common::slideTo(f.at(kShovelOnCart), 0.8f, Easing::None));
    sand_.cartWheel->run(common::slideTo(f.at(kWheelRest), 0.8f, Easing::None));
    sand_.cartWheel->run(engine::sequence(engine::rotateBy(0.4f, 360), engine::rotateBy(0.4f, 360)));
}

void Garden_Cleaning::sandHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    hand.setRotation(-180);
    if (const Round at = kLoadSteps.of(step_); at.index >= 0) {
        if (at.phase == LoadPhase::Pick) {
            hand.setPosition(f.at(813.999817f, 341.000122f));
            hand.run(common::hintLoop(
                {{f.at(813.999817f, 370.000122f), 0.5f}, {f.at(813.999817f, 341.000122f), 0.5f}}));
        } else if (at.phase == LoadPhase::Carry) {
            // The hand shows the carry: from the spade's blade on the cart
            // into the hole. It used to bob over the hole alone, and the
            // load poured where the bobbing hand was met; a child who
            // copied the bob went to the hole from the cart at the bob's
            // slow pace and gave up on the way. The load now pours in the
            // box the bobbing hand covered, the hole's mouth (pourArea).
            const Vec2 from = handPointingAt(f.at(kShovelOnCart + kBladeFromMiddle));
            const Vec2 to = handPointingAt(f.at(kCarryHintEnd));
            hand.setPosition(from);
            hand.run(
                common::hintSweep(from, {{to, kCarryHintSeconds}, {to, kCarryHintRest}}, kCarryHintBack));
        }
        return;
    }
    if (step_ == Step::SmoothingPick) {
        // The fingertip bobs on the spade's blade. The hand used to bob
        // between (813, 210) and (813, 240), its fingertip by the thin handle
        // and, at the top of the bob, beside it.
        const Vec2 low = handPointingAt(f.at(kShovelOnGround + kBladeFromMiddle));
        hand.setPosition(low);
        hand.run(common::hintLoop({{low + Vec2{0, 30}, 0.5f}, {low, 0.5f}}));
    } else if (step_ == Step::Smoothing) {
        hand.setPosition(f.at(570.000061f, 185.000076f));
        hand.run(common::hintLoop(
            {{f.at(309.999542f, 185.000076f), 0.8f}, {f.at(570.000061f, 185.000076f), 0.8f}}));
    }
}

void Garden_Cleaning::sandTouchBegan(Point point) {
    if (const Round at = kLoadSteps.of(step_); at.index >= 0 && at.phase == LoadPhase::Pick) {
        if (!shovel_->boundingBox().containsPoint(point)) return;
        const Load& load = kLoads[std::size_t(at.index)];
        step_ = kLoadSteps.step(at.index, LoadPhase::Carry);
        // Taken while it still slides back to the cart (after a pour or an
        // early release): the slide used to go on pulling it from the finger
        // and then call back this step's hint. It stops where it is now.
        common::takeInHand({shovel_});
        common::playOnce("general_button3.mp3");
        shovel_->setTexture("hole_ani_01.png");
        if (load.cartSandAfterPick) {
            sand_.cartSand->setTexture(load.cartSandAfterPick);
        } else {
            sand_.cartSand->setVisible(false);
        }
        common::dismissHint(*frame_.hintHand);
        Hand_Hint(0);
        return;
    }
    if (step_ == Step::SmoothingPick && shovel_->boundingBox().containsPoint(point)) {
        step_ = Step::Smoothing;
        common::takeInHand({shovel_});  // it may still be on its way to the ground
        common::playOnce("general_button3.mp3");
        common::dismissHint(*frame_.hintHand);
        firstWorkLoop_.start("dunsel_tools_move_sound.mp3", common::WorkLoop::Start::Paused);
        Hand_Hint(0);
    }
}

void Garden_Cleaning::sandTouchMoved(Point point) {
    const DesignFrame f = DesignFrame::current();
    const Round at = kLoadSteps.of(step_);
    const bool carrying = at.index >= 0 && at.phase == LoadPhase::Carry;
    if (!carrying && step_ != Step::Smoothing) return;

    shovel_->setPosition(point);
    frame_.probe->setPosition({point.x + f.sx, point.y + f.sy});
    if (carrying) {
        if (frame_.probe->boundingBox().intersectsRect(pourArea())) pourLoad(at.index);
        return;
    }

    float percent = frame_.mainBar->percentage();
    if (common::overlaps(*frame_.probe, *sand_.sandLayer) && percent <= kSmoothingDone) {
        common::dismissHint(*frame_.hintHand);
        firstWorkLoop_.resume();
        percent = common::addToBar(*frame_.mainBar, kSmoothingStep);
        if (percent >= kHalfSmoothFrom && percent <= kHalfSmoothTo)
            sand_.sandLayer->setTexture("sand_tool_01.png");
    } else {
        firstWorkLoop_.pause();
    }
    if (percent >= kSmoothingDone) finishSmoothing();
}

void Garden_Cleaning::sandTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    if (const Round at = kLoadSteps.of(step_); at.index >= 0 && at.phase == LoadPhase::Carry) {
        // The shovel keeps its load and the cart its sand; the next tap takes
        // the same load again.
        releaseTool(kLoadSteps.step(at.index, LoadPhase::Pick));
        shovel_->run(common::slideTo(f.at(kShovelOnCart), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
    } else if (step_ == Step::Smoothing) {
        releaseTool(Step::SmoothingPick);
        shovel_->run(common::slideTo(f.at(kShovelOnGround), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
    }
}

engine::Rect Garden_Cleaning::pourArea() const {
    return bobbedOver(DesignFrame::current().at(kHandOverHole), kHandBob);
}

// The probe has reached the hole's mouth: the shovel rocks, pours its load
// by itself and the hole fills one stage further.
void Garden_Cleaning::pourLoad(int load) {
    const DesignFrame f = DesignFrame::current();
    common::playAfter(*this, 0.2f, "dunsel_garden_shovel_hit_after_covering_sand.mp3");
    step_ = kLoadSteps.step(load, LoadPhase::Pour);
    common::dismissHint(*frame_.hintHand);
    parkProbe();
    shovel_->setPosition(f.at(kShovelOverHole));
    shovel_->run(engine::sequence(engine::rotateTo(0.2f, 3), engine::rotateTo(0.2f, -3),
                                  engine::rotateTo(0.2f, 3), engine::rotateTo(0.2f, -3),
                                  engine::rotateTo(0.2f, 0), engine::delay(0.2f),
                                  engine::call([this] { Tool_End(0); })));
    shovel_->run(engine::animate(
        engine::Animation({"hole_ani_01.png", "hole_ani_02.png", "hole_ani_03.png", "hole_ani_04.png",
                           "hole_ani_05.png", "hole_ani_06.png", "hole_ani_07.png", "hole_tool.png"},
                          0.15f)));
    const char* poured = kLoads[std::size_t(load)].poured;
    run(engine::sequence(engine::delay(1.05f),
                         engine::call([this, poured] { sand_.sandLayer->setTexture(poured); })));
}

// Smooth at last: the shovel leaves and so does the bar.
void Garden_Cleaning::finishSmoothing() {
    const DesignFrame f = DesignFrame::current();
    engine::audio().stopAll();
    sand_.sandLayer->setTexture("sand_tool_02.png");
    step_ = Step::SmoothingDone;
    parkProbe();
    shovel_->run(engine::sequence(
        engine::moveTo(0.5f, f.at(kShovelSmoothed)), engine::delay(0.5f),
        engine::backIn(engine::moveTo(0.8f, f.at(kShovelSmoothed).movedBy({kShovelLeavesBy, 0}))),
        engine::call([this] { Tool_End(0); })));
    common::playAfter(*this, 1.1f, "dunsel_tool_go.mp3");
    frame_.barPanel->run(engine::sequence(
        engine::delay(1), engine::backIn(engine::moveTo(0.8f, {kBarPanelParkedX, kBarPanelY * f.sy + 30}))));
}

void Garden_Cleaning::sandToolEnd() {
    const DesignFrame f = DesignFrame::current();
    if (const Round at = kLoadSteps.of(step_); at.index >= 0 && at.phase == LoadPhase::Pour) {
        step_ = Step(int(step_) + 1);
        scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
        rewardBurst(kLoads[std::size_t(at.index)].reward, kEffectPlace);
        auto hint = [this] { Hand_Hint(0); };
        switch (at.index) {
            case 0:
                shovel_->run(engine::moveTo(0.8f, f.at(kShovelOnCart)));
                run(engine::sequence(engine::delay(1), engine::call(hint)));
                break;
            case 1:
                shovel_->run(engine::backOut(engine::moveTo(0.8f, f.at(kShovelOnCart))));
                run(engine::sequence(engine::delay(1), engine::call(hint)));
                break;
            default: {
                // The cart is empty: it rolls away, the shovel is laid on the
                // ground and the bar comes for the smoothing.
                shovel_->run(engine::moveTo(0.8f, f.at(kShovelOnGround)));
                sand_.cart->run(engine::moveTo(0.8f, cartParked(f, kCartRest)));
                sand_.cartWheel->run(engine::moveTo(0.8f, cartParked(f, kWheelRest)));
                sand_.cartSand->run(engine::moveTo(0.8f, cartParked(f, kCartRest)));
                common::playAfter(*this, 0.1f, "dunsel_tool_go.mp3");
                frame_.mainBar->setPercentage(0);
                frame_.barPanel->run(engine::sequence(
                    engine::delay(0.5f),
                    engine::backOut(engine::moveTo(0.5f, f.at(kBarPanelIn.x, kBarPanelY).movedBy({0, 30}))),
                    engine::call(hint)));
                break;
            }
        }
        return;
    }
    if (step_ == Step::SmoothingDone) {
        step_ = Step::DigShovelArrives;
        scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
        rewardBurst("dunsel_color_star_particle_Sorbelle.plist", kEffectPlace);
        frame_.mainBar->setPercentage(0);
        run(engine::sequence(engine::delay(0.8f), engine::call([this] { Tool_Come(0); })));
    }
}
