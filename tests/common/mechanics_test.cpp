// The mechanics the levels share: where a point is placed, the rubbing rule,
// the praise pick and a tool taken while it still slides.

#include <gtest/gtest.h>

#include <array>

#include "common/design_frame.h"
#include "common/reward.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/application.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"

namespace {

// A point the rule has placed is refused by the rule, so that it cannot be
// placed twice; the helpers take a design point and a placed point alike. A
// node's position is placed already: the rule refuses it and the helpers put
// what they add on the node.
template <typename Point>
concept PlacedByTheRule = requires(common::DesignFrame frame, Point point) {
    frame.at(point);
};
template <typename Point>
concept TakenAsASprite = requires(engine::Node& parent, Point point) {
    common::addSprite(parent, "a.png", point);
};
template <typename Point>
concept TakenAsAnEmptySprite = requires(engine::Node& parent, Point point) {
    common::addEmptySprite(parent, point);
};
template <typename Point>
concept TakenAsAnEffect = requires(engine::Node& parent, Point point) {
    common::addEffect(parent, "a.plist", point);
};
template <typename Point>
concept TakenAsABar = requires(engine::Node& parent, Point point) {
    common::addBar(parent, "a.png", point, {0, 0}, {1, 0});
};
template <typename Point>
concept TakenAsABurst = requires(engine::Node& parent, Point point) {
    common::burst(parent, "a.plist", point, 0, "a.mp3");
};
template <typename Point>
concept TakenEverywhere = TakenAsASprite<Point> && TakenAsAnEmptySprite<Point> && TakenAsAnEffect<Point> &&
    TakenAsABar<Point> && TakenAsABurst<Point>;
static_assert(PlacedByTheRule<engine::Vec2> && !PlacedByTheRule<common::Placed>);
static_assert(TakenEverywhere<engine::Vec2> && TakenEverywhere<common::Placed>);
static_assert(!PlacedByTheRule<engine::NodePosition> && TakenEverywhere<engine::NodePosition>);
template <typename AnyNode>
concept PlacesWhereItStands = requires(common::DesignFrame frame, const AnyNode& node) {
    frame.at(node.position());
};
static_assert(!PlacesWhereItStands<engine::Node> && !PlacesWhereItStands<engine::Sprite>);

// A window whose factors are not 1: 2 across, 1.5 up.
class AtOtherFactors : public ::testing::Test {
protected:
    void SetUp() override {
        manager().setRenderView(std::make_unique<engine::RenderView>("test", engine::Size{2048, 1152}));
        auto scene = engine::Scene::create();
        layer = scene.get();
        manager().runFirstScene(std::move(scene));
    }
    void TearDown() override {
        manager().end();
        manager().setRenderView(nullptr);
    }
    static engine::SceneManager& manager() { return engine::SceneManager::instance(); }

    engine::Node* layer = nullptr;
};

TEST_F(AtOtherFactors, ADesignPointIsPlacedOnceAndAThingAtANodeLandsOnTheNode) {
    const common::DesignFrame f = common::DesignFrame::current();
    ASSERT_EQ(f.sx, 2);
    ASSERT_EQ(f.sy, 1.5f);
    const engine::Sprite& spot = common::addEmptySprite(*layer, {100, 40});
    ASSERT_EQ(spot.position(), (engine::Vec2{200, 60}));

    const common::Placed there = common::placedAt(spot);
    EXPECT_EQ(common::burst(*layer, "a.plist", there, 0, "a.mp3").position(), spot.position());
    EXPECT_EQ(common::addEffect(*layer, "a.plist", there).position(), spot.position());
    EXPECT_EQ(common::addSprite(*layer, "a.png", there).position(), spot.position());
    EXPECT_EQ(common::addEmptySprite(*layer, there).position(), spot.position());
    EXPECT_EQ(common::addBar(*layer, "a.png", there, {0, 0}, {1, 0}).position(), spot.position());
    EXPECT_EQ(common::burst(*layer, "a.plist", engine::Vec2{100, 40}, 0, "a.mp3").position(),
              spot.position());
    // A node's position as it comes is where the node stands, not a design
    // point to place once more.
    EXPECT_EQ(common::burst(*layer, "a.plist", spot.position(), 0, "a.mp3").position(), spot.position());
    EXPECT_EQ(common::addEffect(*layer, "a.plist", spot.position()).position(), spot.position());
    EXPECT_EQ(common::addSprite(*layer, "a.png", spot.position()).position(), spot.position());
    EXPECT_EQ(common::addEmptySprite(*layer, spot.position()).position(), spot.position());
    EXPECT_EQ(common::addBar(*layer, "a.png", spot.position(), {0, 0}, {1, 0}).position(), spot.position());
    // A design offset is scaled before it moves a placed point; a nudge is not.
    EXPECT_EQ(there.movedBy(f.scaled({10, 10})), (engine::Vec2{220, 75}));
    EXPECT_EQ(there.movedBy({0, 40}), (engine::Vec2{200, 100}));
}

TEST(Rubbing, AnOpacityStepIsTruncatedTowardZeroAndStaysInRange) {
    struct Case {
        std::uint8_t opacity;
        double step;
        std::uint8_t after;
    };
    for (const Case& c : {Case{11, -1, 10}, Case{100, -0.5, 99}, Case{100, 0.7, 100}, Case{3, -5, 0},
                          Case{250, 10, 255}, Case{0, 0.999, 0}}) {
        EXPECT_EQ(common::rubbedOpacity(c.opacity, c.step), c.after) << int(c.opacity) << " by " << c.step;
    }
}

TEST(Rubbing, ABarAddsInDoubleAndStoresAFloat) {
    engine::ProgressBar bar(engine::Sprite::create());
    // Stored as a float after each sum: 496 rubs of 0.2 pass 99, 495 do not.
    int rubs = 0;
    while (bar.percentage() < 99) {
        common::addToBar(bar, 0.2);
        ++rubs;
    }
    EXPECT_EQ(rubs, 496);
    common::addToBar(bar, 50);
    EXPECT_EQ(bar.percentage(), 100);
}

TEST(Praise, TheRandomValuePicksAClipAndThePicksPastTheClipsAreSilent) {
    constexpr std::array<const char*, 3> clips{"a.mp3", "b.mp3", "c.mp3"};
    EXPECT_STREQ(common::praiseClip(clips, 4), "b.mp3");
    EXPECT_STREQ(common::praiseClip(clips, 4, 1), "a.mp3");
    EXPECT_EQ(common::praiseClip(clips, 3, 1), nullptr);
    EXPECT_EQ(common::praiseClip({}, 7), nullptr);
}

// A tool on its way back after a let-go, with a picture at rest that shows
// again when it is home, the way the levels send their tools back.
class TakenOnTheWay : public ::testing::Test {
protected:
    void SetUp() override {
        auto scene = engine::Scene::create();
        atRest = &scene->addChild(engine::Sprite::create());
        inHand = &scene->addChild(engine::Sprite::create());
        manager().runFirstScene(std::move(scene));
        manager().stepFrame();
        atRest->setPosition(kRest);
        atRest->setVisible(false);
        inHand->setPosition({600, 300});
        inHand->run(engine::sequence(engine::moveTo(0.5f, kRest), engine::hide(),
                                     engine::call([this] { ++hintsCalledBack; })));
        atRest->run(engine::sequence(engine::delay(0.5f), engine::show()));
        manager().stepFrames(6);
    }
    void TearDown() override { manager().end(); }
    static engine::SceneManager& manager() { return engine::SceneManager::instance(); }

    static constexpr engine::Vec2 kRest{800, 120};
    engine::Sprite* atRest = nullptr;
    engine::Sprite* inHand = nullptr;
    int hintsCalledBack = 0;
};

TEST_F(TakenOnTheWay, ThePickStopsTheWayBackAndWhatItWouldDoAtItsEnd) {
    const engine::Vec2 seen = inHand->position();
    ASSERT_NE(seen, kRest);
    common::takeInHand({inHand});
    manager().stepFrames(60);
    EXPECT_EQ(inHand->position(), seen);
    EXPECT_TRUE(inHand->isVisible());
    EXPECT_EQ(hintsCalledBack, 0);
    EXPECT_EQ(inHand->numberOfRunningActions(), 0);
}

TEST_F(TakenOnTheWay, TheInHandPictureGoesOnFromWhereTheToolIsSeen) {
    // Still on its way back: it goes on from where it is.
    const engine::Vec2 seen = inHand->position();
    common::takeInHand(*atRest, *inHand, kRest);
    manager().stepFrames(60);
    EXPECT_EQ(inHand->position(), seen);
    EXPECT_TRUE(inHand->isVisible());
    EXPECT_FALSE(atRest->isVisible()) << "the picture at rest came back beside the one in hand";
    EXPECT_EQ(hintsCalledBack, 0);

    // Taken from its rest picture while that one still slides in: the
    // in-hand picture starts there, and the rest picture waits at its rest.
    inHand->setVisible(false);
    atRest->setVisible(true);
    atRest->setPosition({1500, 120});
    atRest->run(engine::moveTo(0.8f, kRest));
    manager().stepFrames(3);
    const engine::Vec2 arriving = atRest->position();
    common::takeInHand(*atRest, *inHand, kRest);
    EXPECT_EQ(inHand->position(), arriving);
    EXPECT_TRUE(inHand->isVisible());
    manager().stepFrames(60);
    EXPECT_FALSE(atRest->isVisible());
    EXPECT_EQ(atRest->position(), kRest);
}

TEST_F(TakenOnTheWay, AToolSentHomeShowsItsRestPictureOnlyIfItGetsThere) {
    inHand->stopAllActions();
    atRest->stopAllActions();
    // A way home that is not stopped ends with the rest picture shown.
    common::sendHome(*inHand, engine::moveTo(0.5f, kRest), atRest);
    manager().stepFrames(31);
    EXPECT_FALSE(inHand->isVisible());
    EXPECT_TRUE(atRest->isVisible());

    // Taken on the way, the rest picture stays hidden: one picture of the tool.
    atRest->setVisible(false);
    inHand->setVisible(true);
    inHand->setPosition({600, 300});
    common::sendHome(*inHand, engine::moveTo(0.5f, kRest), atRest);
    manager().stepFrames(6);
    common::takeInHand({inHand});
    manager().stepFrames(60);
    EXPECT_TRUE(inHand->isVisible());
    EXPECT_FALSE(atRest->isVisible());
}

}  // namespace
