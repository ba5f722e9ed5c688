// The child who copies the hint hand, on a stage of its own: a layer with
// only a hand on it, moved by the test, and a script that names the step.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "support/child_aim.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

using engine::Vec2;
using testplay::ChildAim;
using testplay::HintCopy;
using testplay::TouchPlayer;

// A script that plays nothing: the test presses and moves the finger, and
// says which step the stage is at.
class Stage : public testplay::LevelScript {
public:
    Stage() {
        auto scene = engine::Scene::create();
        layer_ = &scene->addChild(std::make_unique<engine::Layer>());
        hand_ = &layer_->addChild(engine::Sprite::create());
        hand_->setVisible(false);
        engine::SceneManager::instance().runFirstScene(std::move(scene));
        engine::SceneManager::instance().stepFrame();
    }
    ~Stage() override { engine::SceneManager::instance().end(); }

    void act(TouchPlayer& player) override { player.wait(); }
    bool finished() const override { return false; }
    std::string where() const override { return where_; }
    int stepNumber() const override { return step_; }
    std::string chore() const override { return "stage"; }
    engine::Node* layer() const override { return layer_; }
    const std::vector<std::string>& hintsAstray() const override { return astray_; }
    testplay::FrameFacts frameFacts(std::optional<Vec2>) const override {
        testplay::FrameFacts facts;
        facts.hintHand = hand_;
        return facts;
    }

    void goTo(const std::string& where) {
        where_ = where;
        ++step_;
    }
    // The hand shows a drag of its fingertip from `from` (where it rests a
    // moment) to `to` in `seconds`, hides for `rest` and shows it again,
    // over and over.
    void showDrag(Vec2 from, Vec2 to, float seconds, float rest = 0.5f) {
        hand_->stopAllActions();
        hand_->setVisible(false);
        const Vec2 lift = hand_->position() - testplay::fingertipOf(*hand_);
        hand_->run(engine::repeatForever(
            engine::sequence(engine::place(from + lift), engine::show(), engine::delay(0.1f),
                             engine::moveTo(seconds, to + lift), engine::hide(), engine::delay(rest))));
    }
    // The hand is put away, as a level does when the thing it shows is taken.
    void putHandAway() {
        hand_->stopAllActions();
        hand_->setVisible(false);
    }

private:
    engine::Layer* layer_ = nullptr;
    engine::Sprite* hand_ = nullptr;
    std::string where_ = "first";
    int step_ = 0;
    std::vector<std::string> astray_;
};

struct CopyPlayer : ::testing::Test {
    testplay::GameEnvironment env;
    Stage stage;
    TouchPlayer player{*stage.layer(), {.bannerPixels = 0, .checkPaint = false}};
    ChildAim aim{stage, 1, 6};

    void SetUp() override {
        aim.copyHints();
        player.setAim(&aim);
    }
    Vec2 offset() const { return aim.offsetCopy({0, 0}); }
    // Presses as a script would, at a point of its own far from any hint;
    // the first press at a step not watched yet only watches.
    void press() {
        if (!player.down(kScriptPoint)) {
            ASSERT_TRUE(player.down(kScriptPoint));
        }
    }
    static constexpr Vec2 kScriptPoint{900, 700};
};

float distance(Vec2 a, Vec2 b) { return (a - b).length(); }

// A finger already down when a new step's hint shows goes to where its way
// starts at the hint's pace, and arrives there: the gesture's offset is
// added once, not again with every stride (with a slow hint, 2 units a
// frame, the stride is 3 units, less than the offset, and the finger would
// walk off).
TEST_F(CopyPlayer, ReachesASlowHintsStartWithTheFingerDown) {
    stage.showDrag({200, 400}, {600, 400}, 1);
    press();
    ASSERT_LT(distance(player.finger(), Vec2{200, 400} + offset()), 0.01f);
    ASSERT_GT(offset().length(), 3.0f) << "the seed must give an offset larger than the slowest stride";
    stage.goTo("second");
    const Vec2 start{300, 200}, end{420, 200};
    stage.showDrag(start, end, 1, 0.2f);
    float nearestStart = 1e9f, nearestEnd = 1e9f;
    for (int n = 0; n < 400 && player.isDown(); ++n) {
        player.move(kScriptPoint);
        nearestStart = std::min(nearestStart, distance(player.finger(), start + offset()));
        nearestEnd = std::min(nearestEnd, distance(player.finger(), end + offset()));
    }
    // The way ends a frame's travel (2 units) short of where the hand hid.
    EXPECT_LT(nearestStart, 0.5f);
    EXPECT_LT(nearestEnd, 2.5f);
}

// A lock that clears a moment after the hand shows changes the step's name
// mid-showing; the child saw one hand, and copies that showing, though the
// next one starts only after the patience a step is given.
TEST_F(CopyPlayer, CopiesAShowingBegunJustBeforeTheStepChanged) {
    const Vec2 start{200, 300};
    stage.showDrag(start, {700, 300}, 8, 1);
    player.wait(6);
    stage.goTo("unlocked");
    press();
    EXPECT_LT(distance(player.finger(), start + offset()), 0.01f) << "the press went where the script aimed";
}

// Under one step name, the hand shows one thing's way and then the next
// one's: the child looks to the hand before copying again, and copies the
// way it shows now, not the one it copied before.
TEST_F(CopyPlayer, CopiesTheNextWayShownUnderOneStepName) {
    const Vec2 first{200, 200}, next{200, 500};
    stage.showDrag(first, {700, 200}, 1);
    press();
    ASSERT_LT(distance(player.finger(), first + offset()), 0.01f);
    stage.putHandAway();
    for (int n = 0; n < 400 && player.isDown(); ++n) player.move(kScriptPoint);
    ASSERT_FALSE(player.isDown()) << "the copy did not lift where the drag hid";
    stage.showDrag(next, {700, 500}, 1);
    press();
    EXPECT_LT(distance(player.finger(), next + offset()), 0.01f)
        << "pressed at (" << player.finger().x << ", " << player.finger().y << ")";
}

}  // namespace

// Lifted where a drag hid, at a step that keeps the tool in hand, the child
// presses again to copy once more, but only once it has looked to the hand:
// with none showing, after kRewatchPatience frames, and not at once.
TEST_F(CopyPlayer, PressesAgainOnlyAfterLookingToTheHand) {
    const auto frame = [] { return engine::SceneManager::instance().frame(); };
    stage.showDrag({200, 200}, {700, 200}, 1);
    press();
    stage.putHandAway();
    for (int n = 0; n < 400 && player.isDown(); ++n) player.move(kScriptPoint);
    ASSERT_FALSE(player.isDown());
    const std::uint64_t lifted = frame();
    while (!player.isDown() && frame() - lifted < 400) player.wait();
    EXPECT_TRUE(player.isDown()) << "the copy did not press again";
    EXPECT_GE(frame() - lifted, std::uint64_t(HintCopy::kRewatchPatience));
}
