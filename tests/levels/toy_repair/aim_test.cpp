// The toy repair aimed at as a child aims: the tools are drawn with their tip
// where they work, the hints rest on what they show, the things that wait to
// be put somewhere show where, and what should cover a thing covers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/toy_repair_script.h"

namespace {

using namespace testplay;
using engine::Sprite;
using engine::Vec2;
using Ball = toy_repearing::BallStage;
using Phone = toy_repearing::PhoneStage;
using Teddy = toy_repearing::TeddyStage;

// The hint hand is turned to point right: its fingertip is 62 right of its middle.
constexpr Vec2 kFingertip{62, 0};

class ToyRepairAim : public ::testing::Test {
protected:
    ToyRepairAim() : env_({.assetFolder = TAVRELO_ASSET_DIR}) {
        LEVELNO = 4;
        open_check = 0;
        openLevel(4);
        toys_ = ToyRepairScript::level();
        player_ = std::make_unique<TouchPlayer>(*toys_, TouchPlayer::Options{.checkPaint = false});
    }

    // Plays the script until `ready` holds with the touch lock clear and no finger down.
    void playUntil(const std::function<bool()>& ready) {
        const double limit = engine::SceneManager::instance().time() + 600;
        while (!(ready() && toys_->touchLock() == 0) && engine::SceneManager::instance().time() < limit)
            script_.act(*player_);
        if (player_->isDown()) player_->up();
        ASSERT_TRUE(ready()) << script_.where();
    }

    // Plays the script until `begun` holds, then lets the level run on by
    // itself until `ready` holds with the touch lock clear.
    void playThenWait(const std::function<bool()>& begun, const std::function<bool()>& ready) {
        playUntil(begun);
        for (int frames = 0; frames < 60 * 10 && !(ready() && toys_->touchLock() == 0); ++frames)
            player_->wait(1);
        ASSERT_TRUE(ready() && toys_->touchLock() == 0) << script_.where();
    }

    // Where the hand's fingertip is now.
    Vec2 fingertip() const { return toys_->frame().hintHand->position() + kFingertip; }

    GameEnvironment env_;
    toy_repearing* toys_ = nullptr;
    std::unique_ptr<TouchPlayer> player_;
    ToyRepairScript script_{ScriptOptions{}};
};

// Where each child sits among its parent's, in drawing order.
std::size_t drawnAt(const engine::Node& node) {
    const auto& siblings = node.parent()->children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &node) return i;
    return siblings.size();
}

// Raising the ball's parts over the pump's hose kept the ball over its own
// stitches, which vanished for as long as the pump was in.
TEST_F(ToyRepairAim, TheStitchesStayOverTheBallWhileThePumpIsIn) {
    playUntil([&] { return toys_->ball().stage == Ball::PumpTap; });
    const auto& ball = toys_->ball();
    ASSERT_TRUE(ball.stitches->isVisible());
    EXPECT_LT(drawnAt(*ball.popupBall), drawnAt(*ball.stitches)) << "the ball is drawn over its stitches";
    EXPECT_GT(drawnAt(*ball.popupBall), drawnAt(*ball.pump)) << "the pump's hose is drawn over the ball";
}

// The water tub and its water, shown for the rest of the ball's close-up,
// stay inside the close-up's board instead of hanging over its frame.
TEST_F(ToyRepairAim, TheWaterTubStaysInsideTheCloseUp) {
    // The board's inner field, from the panel picture: x 190 to 834, y 136 to 636.
    const engine::Rect field{{190, 136}, {644, 500}};
    for (const Sprite* part : {toys_->ball().waterTub, toys_->ball().tubWater}) {
        const engine::Size size = part->contentSize();
        const Vec2 corner = Vec2{512, 384} - Vec2{size.width / 2, size.height / 2};
        int outside = 0;
        for (float x = 0; x < size.width; x += 2)
            for (float y = 0; y < size.height; y += 2)
                if (part->paintsAt({x, y}) && !field.containsPoint(corner + Vec2{x, y})) ++outside;
        EXPECT_EQ(outside, 0) << part->texture()->name() << " paints outside the board";
    }
}

// The tick that closes each close-up has a tap hint of its own, resting on
// it soon after it shows: a child waited 15 s beside the pulsing tick.
TEST_F(ToyRepairAim, EachTickHasAHintThatRestsOnIt) {
    const auto& l = *toys_;
    const struct {
        const char* toy;
        std::function<bool()> tickDue;
    } rows[]{
        {"ball", [&] { return l.ball().stage == Ball::DoneTap; }},
        {"phone", [&] { return l.phone().stage == Phone::DoneTap; }},
        {"teddy", [&] { return l.teddy().stage == Teddy::DoneTap; }},
    };
    for (const auto& row : rows) {
        playUntil(row.tickDue);
        const Sprite& tick = *l.frame().doneButton;
        const Sprite& hand = *l.frame().hintHand;
        int waited = 0;
        while (!(tick.isVisible() && hand.isVisible()) && waited < 60 * 10) {
            player_->wait(1);
            ++waited;
        }
        EXPECT_TRUE(tick.isVisible() && hand.isVisible()) << row.toy << ": no hint at the tick after 10 s";
        // Over a whole bob, the fingertip stays on the tick.
        for (int frame = 0; frame < 60; ++frame) {
            const bool on = tick.boundingBox().containsPoint(fingertip());
            EXPECT_TRUE(on) << row.toy << ": the fingertip at (" << fingertip().x << ", " << fingertip().y
                            << ") is off the tick";
            if (!on) break;
            player_->wait(1);
        }
        const auto point = player_->pickPoint(tick);
        ASSERT_TRUE(point);
        player_->down(*point);
        player_->up();
        EXPECT_FALSE(hand.isVisible()) << row.toy << ": the tick's hint stays after its tap";
    }
}

// While a new key or a sticker waits on the tray, a ring turns where it
// goes; once one is held, only its own ring shows.
TEST_F(ToyRepairAim, WhereEachNewKeyAndStickerGoesShowsWhileItWaits) {
    const auto& phone = toys_->phone();
    const struct {
        const char* items;
        const int* before;  // the count of the step before, 3 once it is over
        Phone pick;
        const std::array<Sprite*, 2>* waiting;
        std::array<int, 2> homes;  // the phone keys they go onto
    } rows[]{
        {"new keys", &phone.crackedKeysOut, Phone::NewKeyPick, &phone.newKeys, {2, 4}},
        {"stickers", &phone.crackedLabelsOut, Phone::StickerPick, &phone.stickers, {3, 8}},
    };
    for (const auto& row : rows) {
        playThenWait([&] { return *row.before == 3; }, [&] { return phone.stage == row.pick; });
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(phone.rings[i]->isVisible()) << row.items << ": no ring for item " << i;
            EXPECT_TRUE(phone.rings[i]->boundingBox().containsPoint(phone.keys[row.homes[i]]->position()))
                << row.items << ": ring " << i << " is not where its item goes";
        }
        // Held, the first shows only its own ring; let go, both show again.
        const auto point = player_->pickPoint(*(*row.waiting)[0]);
        ASSERT_TRUE(point);
        player_->down(*point);
        EXPECT_TRUE(phone.rings[0]->isVisible()) << row.items;
        EXPECT_FALSE(phone.rings[1]->isVisible()) << row.items << ": the other item's ring shows";
        player_->up();
        EXPECT_TRUE(phone.rings[0]->isVisible() && phone.rings[1]->isVisible()) << row.items;
        // Once the first is in place, the second's ring comes back.
        player_->wait(40);
        const auto again = player_->pickPoint(*(*row.waiting)[0]);
        ASSERT_TRUE(again);
        player_->down(*again);
        const Sprite& ring = *phone.rings[0];
        for (int moves = 0; moves < 120 && (*row.waiting)[0]->opacity() == 254; ++moves)
            player_->move(*again + (ring.position() - *again) * (float(moves + 1) / 60));
        player_->up();
        ASSERT_NE((*row.waiting)[0]->opacity(), 255) << row.items << ": the first item was not placed";
        playThenWait([] { return true; }, [&] { return phone.stage == row.pick; });
        EXPECT_FALSE(phone.rings[0]->isVisible()) << row.items;
        EXPECT_TRUE(phone.rings[1]->isVisible()) << row.items << ": the second item's ring";
    }
}

// The phone's tube works at its hit marker, 90 left of and 35 below the
// finger: its nozzle is drawn there, and nothing of it further on.
TEST_F(ToyRepairAim, ThePhonesTubeIsDrawnWithItsNozzleAtItsHitMarker) {
    const Sprite& tube = *toys_->phone().tube;
    const engine::Size size = tube.contentSize();
    const Vec2 middle{size.width / 2, size.height / 2};
    const Vec2 marker{-90, -35};
    const Vec2 way = marker * (1 / std::hypot(marker.x, marker.y));
    bool paints = false;
    for (float dx = -4; dx <= 4 && !paints; dx += 2)
        for (float dy = -4; dy <= 4 && !paints; dy += 2)
            paints = tube.paintsAt(middle + marker + Vec2{dx, dy});
    EXPECT_TRUE(paints) << "the tube paints nothing at its hit marker";
    EXPECT_FALSE(tube.paintsAt(middle + marker + way * 10)) << "the nozzle reaches past the hit marker";
}

}  // namespace
