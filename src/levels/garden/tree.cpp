// Saw the tree top off along the dotted line, then pull the stump out of the
// ground with the puller; a big hole is left for the sand.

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
using common::Scaling;
using engine::Vec2;

namespace {

constexpr Vec2 kStumpPlace{393, 76};
constexpr Vec2 kBigHolePlace{363.267548f, 145.200241f};
constexpr Vec2 kPullerParked{755.380371f, 1300};
constexpr Vec2 kPullerRest{755.380371f, 416.40033f};
constexpr Vec2 kTreeTopPlace{434, 768};
constexpr Vec2 kDottedLinePlace{445.295776f, 352.800293f};
constexpr float kDottedLineScale = 0.8f;
constexpr Vec2 kSawParked{1500, 123.600204f};
constexpr Vec2 kSawRest{805.859253f, 123.600204f};
constexpr Vec2 kSawdustPlace{288.450623f, 79.200211f};
constexpr Vec2 kBarPanelInX{973.521301f, 0};
constexpr float kBarPanelY = 412.400299f;  // times sy, plus 30
constexpr float kBarPanelParkedX = 1200;
constexpr std::array kCutPath{Vec2{482.25351f, 295.200256f}, Vec2{350.647858f, 302.400299f},
                              Vec2{182.985779f, 337.200287f}};
constexpr Vec2 kSawdustFromSaw{100, 20};
constexpr Vec2 kLiftPlace{343.436523f, 406.800323f};
// The puller works at its jaws, drawn up and to the right of its grip.
constexpr Vec2 kPullerTipFromTouch{30, 60};
// Where the pick hint's fingertip bobs: on the grip, left of the puller's
// middle and below it.
constexpr Vec2 kPullerGripHintNear{kPullerRest.x - 24, kPullerRest.y - 37};
constexpr Vec2 kPullerGripHintFar{kPullerRest.x - 10, kPullerRest.y - 37};

// The sawing hint: from the saw's grip at rest to the dotted line, three
// strokes to and fro on it, and back; how long the carry and a stroke take.
constexpr Vec2 kSawHintGrip{882, 150};
constexpr Vec2 kSawHintLeft{400, 352.800293f}, kSawHintRight{480, 352.800293f};
constexpr float kSawHintCarry = 0.5f, kSawHintStroke = 0.25f;
constexpr float kSawStep = 0.4f;    // percent a move on the line
constexpr float kCutFinishes = 80;  // percent
constexpr Vec2 kFallAside{300, 0};
constexpr Vec2 kFallDown{300, -1500};

// The resting tool jumps on the spot and rocks, so the child sees it.
engine::Repeat toolWiggle() {
    return engine::repeatForever(engine::sequence(engine::jumpBy(0.5f, {0, 0}, 10, 2),
                                                  engine::rotateTo(0.5f, 5), engine::rotateTo(0.5f, -5)));
}

}  // namespace

void Garden_Cleaning::buildStump() {
    tree_.stump = &common::addSprite(*this, "tree_lower_part.png", kStumpPlace);
    tree_.bigHole = &common::addSprite(*this, "hole_add_sand_01.png", kBigHolePlace);
    tree_.bigHole->setVisible(false);
    tree_.puller = &common::addSprite(*this, "tree_holder_01.png", kPullerParked);
}

void Garden_Cleaning::buildTreeTop() {
    tree_.top = &common::addSprite(*this, "tree_top_part.png", kTreeTopPlace);
    tree_.dottedLine =
        &common::addSprite(*this, "tree_Dot_Line.png", kDottedLinePlace, 0, Scaling::mean(kDottedLineScale));
    tree_.dottedLine->setVisible(false);
}

void Garden_Cleaning::buildSaw() {
    tree_.saw = &common::addSprite(*this, "chain-saw_panel.png", kSawParked);
    tree_.sawdust = &common::addEffect(*this, "dunsel_Woodparticle.plist", kSawdustPlace);
    tree_.sawdust->setDuration(engine::ParticleDescription::kEndless);
    tree_.sawdust->setVisible(false);
    tree_.sawInHand = &common::addSprite(*this, "chain-saw_use.png", kSawParked);
    tree_.sawInHand->setVisible(false);
}

void Garden_Cleaning::treeToolCome() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::SawArrives:
            step_ = Step::SawPick;
            common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
            tree_.saw->run(common::slideTo(f.at(kSawRest), 0.8f, Easing::BounceOut));
            frame_.barPanel->run(common::slideTo(f.at(kBarPanelInX.x, kBarPanelY).movedBy({0, 30}), 0.8f,
                                                 Easing::BackOut, [this] { Hand_Hint(0); }));
            frame_.homeButton->run(common::slideTo(f.at(207, 690), 1, Easing::BackOut));
            frame_.moreButton->run(common::slideTo(f.at(310, 690), 1, Easing::BackOut));
            break;
        case Step::SawLeaving:
            step_ = Step::PullerPick;
            common::playAfter(*this, 0.1f, "dunsel_tool_come.mp3");
            tree_.puller->run(
                common::slideTo(f.at(kPullerRest), 0.8f, Easing::BackOut, [this] { Hand_Hint(0); }));
            break;
        default:
            break;
    }
}

void Garden_Cleaning::treeHandHint() {
    engine::Sprite& hand = *frame_.hintHand;
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::SawPick:
            hand.setRotation(-180);
            hand.setPosition(f.at(882.479065f, 223.200272f));
            hand.run(common::hintLoop(
                {{f.at(882.479065f, 188.400192f), 0.5f}, {f.at(882.479065f, 223.200272f), 0.5f}}));
            tree_.saw->run(toolWiggle());
            break;
        case Step::Sawing: {
            // The hand takes the saw from its rest place to the dotted line,
            // saws to and fro on it and goes back. It used to wiggle 10
            // units beside the line's right end, a wiggle a child copied
            // without sawing.
            hand.setRotation(-90);
            const Vec2 grip = handPointingAt(f.at(kSawHintGrip)), right = handPointingAt(f.at(kSawHintRight)),
                       left = handPointingAt(f.at(kSawHintLeft));
            hand.setPosition(grip);
            hand.run(common::hintLoop({{right, kSawHintCarry},
                                       {left, kSawHintStroke},
                                       {right, kSawHintStroke},
                                       {left, kSawHintStroke},
                                       {right, kSawHintStroke},
                                       {left, kSawHintStroke},
                                       {right, kSawHintStroke},
                                       {grip, kSawHintCarry}}));
            break;
        }
        case Step::PullerPick: {
            // The hand used to stand at (605.7, 517.2), turned to 90 degrees,
            // and bob between x 587.7 and 598.5: its fingertip pointed beside
            // the puller, where it paints nothing, and a child who tapped
            // there took nothing. Its fingertip now bobs on the puller's red
            // grip, the part a child takes it by.
            hand.setRotation(90);
            const Vec2 near = handPointingAt(f.at(kPullerGripHintNear)),
                       far = handPointingAt(f.at(kPullerGripHintFar));
            hand.setPosition(far);
            hand.run(common::hintLoop({{near, 0.5f}, {far, 0.5f}}));
            tree_.puller->run(toolWiggle());
            break;
        }
        case Step::PullerCarry:
            // The bobbing hand is the drop target of the carry.
            hand.setRotation(-180);
            hand.setPosition(f.at(447.999969f, 459.600372f));
            hand.run(common::hintLoop(
                {{f.at(447.999969f, 430.800354f), 0.5f}, {f.at(447.999969f, 459.600372f), 0.5f}}));
            break;
        default:
            break;
    }
}

void Garden_Cleaning::treeTouchBegan(Point point) {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::SawPick:
            if (!tree_.saw->boundingBox().containsPoint(point)) return;
            step_ = Step::Sawing;
            tree_.dottedLine->setVisible(true);
            common::playOnce("general_button3.mp3");
            firstWorkLoop_.start("dunsel_hand-saw-2.mp3", common::WorkLoop::Start::Paused);
            // Picked even while it slides in, or while the last try is still
            // going back: the saw in hand starts where the saw is seen. It
            // used to take the rest picture's place and leave the rest
            // picture there, so a saw taken as it came into view showed again
            // mostly off the frame after a release, with the hint bobbing over
            // empty ground; and the way back of the last try went on, hid the
            // saw in the child's hand and called the hint back. Now the way
            // back stops and the rest picture waits at the rest place.
            tree_.saw->setRotation(0);
            common::takeInHand(*tree_.saw, *tree_.sawInHand, f.at(kSawRest));
            common::dismissHint(*frame_.hintHand);
            Hand_Hint(0);
            break;
        case Step::PullerPick:
            if (!tree_.puller->boundingBox().containsPoint(point)) return;
            step_ = Step::PullerCarry;
            common::playOnce("general_button3.mp3");
            common::takeInHand({tree_.puller});
            tree_.puller->setRotation(0);
            common::dismissHint(*frame_.hintHand);
            Hand_Hint(0);
            break;
        default:
            break;
    }
}

void Garden_Cleaning::treeTouchMoved(Point point) {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::Sawing:
            tree_.sawInHand->setPosition(point);
            tree_.sawdust->setPosition(
                {point.x + f.sx + kSawdustFromSaw.x, point.y + f.sy + kSawdustFromSaw.y});
            if (common::overlaps(*tree_.sawInHand, *tree_.dottedLine)) {
                tree_.sawdust->setVisible(true);
                const float percent = common::addToBar(*frame_.mainBar, kSawStep);
                firstWorkLoop_.resume();
                common::dismissHint(*frame_.hintHand);
                if (percent >= kCutFinishes) finishCut();
            } else {
                tree_.sawdust->setVisible(false);
                firstWorkLoop_.pause();
            }
            break;
        case Step::PullerCarry:
            tree_.puller->setPosition(point);
            frame_.probe->setPosition(
                {point.x + f.sx + kPullerTipFromTouch.x, point.y + f.sy + kPullerTipFromTouch.y});
            if (common::overlaps(*frame_.probe, *frame_.hintHand)) pullStump();
            break;
        default:
            break;
    }
}

void Garden_Cleaning::treeTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::Sawing:
            tree_.sawdust->setVisible(false);
            releaseTool(Step::SawPick);
            tree_.saw->run(engine::sequence(engine::delay(0.4f), engine::show()));
            tree_.sawInHand->run(engine::sequence(engine::moveTo(0.4f, f.at(kSawRest)), engine::hide(),
                                                  engine::call([this] { Hand_Hint(0); })));
            break;
        case Step::PullerCarry:
            releaseTool(Step::PullerPick, 0.3f);
            tree_.puller->run(
                common::slideTo(f.at(kPullerRest), 0.4f, Easing::None, [this] { Hand_Hint(0); }));
            break;
        default:
            break;
    }
}

// The bar has reached 80 percent: the saw finishes the cut by itself and the
// tree top tips over and falls out of the frame.
void Garden_Cleaning::finishCut() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::TreeFalling;
    engine::audio().stopAll();
    common::playOnce("dunsel_seed.mp3");
    // The falling top is drawn over the saw.
    tree_.top->setLocalZOrder(3);
    tree_.sawInHand->setLocalZOrder(2);
    common::playAfter(*this, 2, "dunsel_tree_fall_final.mp3");
    frame_.mainBar->run(engine::progressTo(2, 100));

    const Vec2 a = f.at(kCutPath[0]), b = f.at(kCutPath[1]), c = f.at(kCutPath[2]);
    tree_.sawInHand->run(engine::sequence(engine::place(a), engine::moveTo(1, b), engine::moveTo(1, c)));
    tree_.sawdust->run(engine::sequence(engine::place(a + kSawdustFromSaw),
                                        engine::moveTo(1, b + kSawdustFromSaw),
                                        engine::moveTo(1, c + kSawdustFromSaw)));
    run(engine::sequence(engine::delay(2), engine::call([this] {
                             tree_.sawdust->setVisible(false);
                             tree_.sawdust->setPosition(common::kParked);
                         })));

    const Vec2 top = tree_.top->position();
    tree_.top->run(engine::sequence(
        engine::delay(2), engine::parallel(engine::rotateTo(1, 90), engine::moveTo(1, top + kFallAside)),
        engine::moveTo(1, top + kFallDown), engine::call([this] { Tool_End(0); })));
}

// The puller's tip has reached the marked place: it lifts the stump out and
// carries it away, and the big hole opens.
void Garden_Cleaning::pullStump() {
    const DesignFrame f = DesignFrame::current();
    run(engine::sequence(engine::delay(0.3f), engine::call([] { common::playOnce("dunsel_trees_giri.mp3"); }),
                         engine::delay(0.9f), engine::call([] { common::playOnce("dunsel_tree_st.mp3"); })));
    step_ = Step::StumpOut;
    common::dismissHint(*frame_.hintHand);
    parkProbe();
    tree_.stump->setVisible(false);
    tree_.stump->setPosition(common::kParked);

    engine::Sprite& puller = *tree_.puller;
    const Vec2 lift = f.at(kLiftPlace);
    puller.setPosition(lift);
    puller.setTexture("tree_holder_02.png");
    puller.run(engine::sequence(engine::moveTo(1, {lift.x, lift.y + 130}),
                                engine::call([this] { tree_.puller->setLocalZOrder(1); }),
                                engine::moveTo(1, {lift.x + 1000, lift.y + 130})));
    puller.run(engine::sequence(engine::rotateTo(0.2f, 10), engine::rotateTo(0.2f, -10),
                                engine::rotateTo(0.2f, 10), engine::rotateTo(0.2f, -10),
                                engine::rotateTo(0.2f, 10), engine::rotateTo(0.2f, -10),
                                engine::rotateTo(0.2f, 0), engine::call([this] { Tool_End(0); })));

    tree_.bigHole->setVisible(true);
    tree_.bigHole->run(engine::animate(engine::Animation(
        {"hole_add_sand_01.png", "hole_add_sand_02.png", "hole_add_sand_03.png", "big_hole.png"}, 0.1f)));
    tree_.holeFront->run(engine::sequence(engine::delay(0.3f), engine::show()));
}

void Garden_Cleaning::treeToolEnd() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::TreeFalling:
            step_ = Step::TreeDown;
            tree_.dottedLine->setPosition(common::kParked);
            scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
            rewardBurst("All_tool_final_pa.plist", {488.563385f, 426.000305f});
            run(engine::sequence(engine::delay(1), engine::call([this] { Tool_End(0); })));
            break;
        case Step::TreeDown: {
            step_ = Step::SawLeaving;
            tree_.saw->run(engine::sequence(
                engine::delay(0.3f),
                engine::call([] { common::playOnce("dunsel_as_woosh_item_back_to_place.mp3"); }),
                engine::delay(0.6f),
                engine::call([] { common::playOnce("dunsel_as_woosh_item_back_to_place.mp3"); })));
            const Vec2 saw = tree_.sawInHand->position();
            tree_.sawInHand->run(engine::moveTo(0.5f, {saw.x, saw.y - 400}));
            frame_.barPanel->run(engine::sequence(
                engine::delay(0.5f), engine::moveTo(0.5f, {kBarPanelParkedX, kBarPanelY * f.sy + 30}),
                engine::call([this] { Tool_Come(0); })));
            break;
        }
        case Step::StumpOut:
            step_ = Step::CartArrives;
            scheduleOnce(&Garden_Cleaning::Expression_Sound, 0);
            rewardBurst("dunsel_color_star_particle_Sorbelle.plist", {350, 128});
            run(engine::sequence(engine::delay(1), engine::call([this] { Tool_Come(0); })));
            break;
        default:
            break;
    }
}
