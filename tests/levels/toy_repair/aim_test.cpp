// The toy repair aimed at as a child aims: the tools are drawn with their tip
// where they work, the hints rest on what they show, the things that wait to
// be put somewhere show where, and what should cover a thing covers it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/picture_decoder.h"
#include "engine/scene_manager.h"
#include "engine/texture.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/toy_repair_script.h"

namespace {

using namespace testplay;
using engine::Sprite;
using engine::Vec2;
using Ball = toy_repearing::BallStage;
using Phone = toy_repearing::PhoneStage;
using Teddy = toy_repearing::TeddyStage;

// The hint hand is turned to point right: its fingertip, above the picture's
// middle, is as far right of it.
constexpr Vec2 kFingertip{common::kHandFingertip.y, -common::kHandFingertip.x};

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

namespace {

// Whether `sprite` paints at a point of its parent (it is neither turned nor
// flipped).
bool paintsAtInParent(const Sprite& sprite, Vec2 point) {
    const engine::Rect box = sprite.boundingBox();
    const engine::Size size = sprite.contentSize();
    const Vec2 local{(point.x - box.minX()) * size.width / box.size.width,
                     (point.y - box.minY()) * size.height / box.size.height};
    return local.x >= 0 && local.y >= 0 && local.x < size.width && local.y < size.height &&
           sprite.paintsAt(local);
}

// Each spot of cream seals the patch: it lies across the patch's rim, partly
// on the patch. The rule's places put both beside it, 70 up and right, where
// a tube held to the patch never reached.
TEST_F(ToyRepairAim, EachSpotOfCreamLiesAcrossThePatchsRim) {
    playUntil([&] { return toys_->ball().stage == Ball::FinalTap; });
    const auto& ball = toys_->ball();
    const Sprite& patch = *ball.patch;
    ASSERT_TRUE(patch.isVisible());
    for (int i = 0; i < 2; ++i) {
        const Sprite& cream = *ball.creamSpots[i];
        const engine::Rect box = cream.boundingBox();
        int painted = 0, onPatch = 0;
        for (float x = box.minX(); x < box.maxX(); x += 1)
            for (float y = box.minY(); y < box.maxY(); y += 1) {
                if (!paintsAtInParent(cream, {x, y})) continue;
                ++painted;
                if (paintsAtInParent(patch, {x, y})) ++onPatch;
            }
        ASSERT_GT(painted, 100) << "cream spot " << i << " paints nothing";
        EXPECT_GE(onPatch * 4, painted) << "cream spot " << i << ": only " << onPatch << " of its " << painted
                                        << " painted points lie on the patch";
        EXPECT_LT(onPatch * 10, painted * 9)
            << "cream spot " << i << " lies inside the patch, not across its rim";
    }
}

// Things smaller than a fingertip are taken or tapped anywhere in a box at
// least 64 units each way about their middle: a press 30 units off the
// middle, outside the picture's own box, moves the step on.
TEST_F(ToyRepairAim, SmallThingsAreTakenWithinABoxOf64Units) {
    const auto& l = *toys_;
    const struct {
        const char* thing;
        std::function<bool()> due;  // the step that takes or taps it
        std::function<const engine::Node*()> it;
        Vec2 off;  // from its middle, past the edge of its picture's box
        std::function<bool()> movedOn;
    } rows[]{
        {"knife",
         [&] { return l.ball().stage == Ball::KnifePick; },
         [&] { return l.ball().knifeThumb; },
         {0, 30},
         [&] { return l.ball().stage == Ball::KnifeCut; }},
        {"ball's tube",
         [&] { return l.ball().stage == Ball::TubePick && l.ball().creamSpotsDone == 0; },
         [&] { return l.ball().tubeThumb; },
         {0, -30},
         [&] { return l.ball().stage == Ball::TubeCream; }},
        {"new key",
         [&] { return l.phone().stage == Phone::NewKeyPick && l.phone().newKeysIn == 0; },
         [&] { return l.phone().newKeys[0]; },
         {0, 30},
         [&] { return l.phone().stage == Phone::NewKeyIn; }},
        {"cracked label",
         [&] { return l.phone().stage == Phone::CrackedLabelPick && l.phone().crackedLabelsOut == 0; },
         [&] { return l.phone().crackedLabels[0]; },
         {0, -30},
         [&] { return l.phone().stage == Phone::CrackedLabelOut; }},
        {"sticker",
         [&] { return l.phone().stage == Phone::StickerPick && l.phone().stickersOn == 0; },
         [&] { return l.phone().stickers[1]; },
         {0, 30},
         [&] { return l.phone().stage == Phone::StickerOn; }},
        {"call key",
         [&] { return l.phone().stage == Phone::CallTap; },
         [&] { return l.phone().topKeys[2]; },
         {0, -30},
         [&] { return l.phone().stage != Phone::CallTap; }},
        {"zip",
         [&] { return l.teddy().stage == Teddy::ZipTap; },
         [&] { return l.teddy().closedZip; },
         {30, 0},
         [&] { return l.teddy().stage != Teddy::ZipTap; }},
        {"glue",
         [&] { return l.teddy().stage == Teddy::GluePick; },
         [&] { return l.teddy().glueThumb; },
         {0, 30},
         [&] { return l.teddy().stage == Teddy::Gluing; }},
        {"nose",
         [&] { return l.teddy().stage == Teddy::NosePick; },
         [&] { return l.teddy().nose; },
         {0, -30},
         [&] { return l.teddy().stage == Teddy::NoseOn; }},
    };
    for (const auto& row : rows) {
        playUntil(row.due);
        const engine::Node& it = *row.it();
        player_->wait(150);  // whatever slides in comes to rest
        const engine::Rect box = toy_repearing::tapBox(it);
        EXPECT_GE(box.size.width, 64) << row.thing;
        EXPECT_GE(box.size.height, 64) << row.thing;
        const Vec2 press = it.boundingBox().center() + row.off;
        EXPECT_FALSE(it.boundingBox().containsPoint(press))
            << row.thing << ": the press is on its picture's box";
        ASSERT_TRUE(player_->down(press)) << row.thing << ": " << player_->lastRefusal();
        EXPECT_TRUE(row.movedOn()) << row.thing << ": a press " << row.off.x << ", " << row.off.y
                                   << " off its middle took nothing";
        player_->up();
    }
}

}  // namespace

namespace {

// The pumped-up ball sits in the tub's water: the water and the tub's near
// side are drawn over its lowest part, and under every tool that works on it.
TEST_F(ToyRepairAim, TheBallSitsInTheTubsWater) {
    playThenWait([&] { return toys_->ball().stage == Ball::FirstSplash; },
                 [&] { return toys_->ball().tubWater->isVisible(); });
    const auto& ball = toys_->ball();
    const Sprite& water = *ball.tubWater;
    EXPECT_GT(drawnAt(water), drawnAt(*ball.inflated)) << "the ball is drawn in front of the tub";
    const engine::Rect ballBox = ball.inflated->boundingBox();
    for (const float dx : {-40.0f, 0.0f, 40.0f}) {
        const Vec2 low{ballBox.midX() + dx, ballBox.minY() + 24};
        ASSERT_TRUE(paintsAtInParent(*ball.inflated, low));
        EXPECT_TRUE(paintsAtInParent(water, low))
            << "nothing of the tub covers the ball's bottom at " << low.x;
    }
    // Above the water line the ball shows.
    EXPECT_FALSE(paintsAtInParent(water, ballBox.center()));
    for (const Sprite* tool : {ball.marker, ball.knife, ball.patch, ball.tube, ball.creamSpots[0]})
        EXPECT_GT(drawnAt(*tool), drawnAt(water)) << tool->texture()->name() << " is drawn under the water";
}

}  // namespace

namespace {

// The soap's and the brush's bubbles stay on the close-up's board, even with
// the tool at work on the top of the teddy's head: they used to rise for two
// seconds, over the frame and the shelf behind it.
TEST_F(ToyRepairAim, TheBubblesOfTheSoapAndTheBrushStayOnTheBoard) {
    const auto& teddy = toys_->teddy();
    const engine::Rect field{{190, 136}, {644, 500}};
    const struct {
        const char* tool;
        Teddy pick;
        Sprite* thumb;
        Sprite* inHand;
        engine::ParticleSystem* bubbles;
        Sprite* foam;
    } rows[]{
        {"soap", Teddy::SoapPick, teddy.soapThumb, teddy.soap, teddy.soapBubbles, teddy.soapFoam},
        {"brush", Teddy::BrushPick, teddy.brushThumb, teddy.brush, teddy.brushBubbles, teddy.brushFoam},
    };
    for (const auto& row : rows) {
        playUntil([&] { return teddy.stage == row.pick; });
        player_->wait(150);
        const auto point = player_->pickPoint(*row.thumb);
        ASSERT_TRUE(point) << row.tool;
        ASSERT_TRUE(player_->down(*point)) << row.tool;
        // As high on the teddy as the tool still works.
        const engine::Rect foam = row.foam->boundingBox();
        const Vec2 top{foam.midX(), foam.maxY() + row.inHand->boundingBox().size.height / 2 - 4};
        while (!player_->moveToward(top, 30)) {
        }
        int most = 0;
        float highest = 0;
        std::vector<engine::Vertex> vertices;
        std::vector<std::uint16_t> indices;
        for (int frame = 0; frame < 150; ++frame) {
            player_->move(top + Vec2{frame % 2 ? 12.0f : -12.0f, 0});
            vertices.clear();
            indices.clear();
            const engine::ParticleSystem& fx = *row.bubbles;
            // The quads come in the effect's own space.
            fx.buildQuads(fx.nodeToWorldTransform(), vertices, indices);
            most = std::max(most, fx.particleCount());
            int outside = 0;
            Vec2 first{};
            for (const engine::Vertex& v : vertices) {
                const Vec2 at = toys_->toLocal(fx.toWorld(v.position));
                highest = std::max(highest, at.y);
                if (!field.containsPoint(at) && outside++ == 0) first = at;
            }
            ASSERT_EQ(outside, 0) << row.tool << ": bubbles off the board at frame " << frame << ", at ("
                                  << first.x << ", " << first.y << "), the highest at y " << highest;
        }
        EXPECT_TRUE(row.bubbles->isVisible()) << row.tool << ": no bubbles while it works";
        EXPECT_GT(most, 4) << row.tool;
        player_->up();
    }
}

}  // namespace

namespace {

// The cream the phone's tube lays fills each crack: it covers most of the
// crack's line, instead of a straight strip lying beside its zigzag.
TEST_F(ToyRepairAim, TheCreamFillsEachCrackOfThePhone) {
    const auto& phone = toys_->phone();
    playUntil([&] { return phone.creamedCracks == 3; });
    for (int frame = 0; frame < 75; ++frame) player_->wait(1);  // grown, not yet fading
    for (int i = 0; i < 2; ++i) {
        const Sprite& crack = *phone.cracks[i];
        const Sprite& cream = *phone.creamStrips[i];
        const engine::Rect box = crack.boundingBox();
        int painted = 0, covered = 0;
        for (float x = box.minX(); x < box.maxX(); x += 1)
            for (float y = box.minY(); y < box.maxY(); y += 1) {
                if (!paintsAtInParent(crack, {x, y})) continue;
                ++painted;
                if (paintsAtInParent(cream, {x, y})) ++covered;
            }
        ASSERT_GT(painted, 50) << "crack " << i;
        EXPECT_GE(covered * 10, painted * 7) << "crack " << i << ": the cream covers " << covered
                                             << " of its " << painted << " painted points";
    }
}

}  // namespace

namespace {

// The pump is taken, put in and tapped by its box, which its picture makes:
// it is the pump on its foot with a short hose, whose nozzle is drawn at the
// box's left edge, on the valve point where the pump works. The tall picture
// it had, with a long hose hanging down, made a box mostly of air about the
// hose, and its nozzle lay 15 units from the valve.
TEST_F(ToyRepairAim, ThePumpsBoxIsThePumpWithItsNozzleOnTheValve) {
    playUntil([&] { return toys_->ball().stage == Ball::PumpTap; });
    const Sprite& pump = *toys_->ball().pump;
    const engine::Rect box = pump.boundingBox();
    int painted = 0, cells = 0;
    Vec2 nozzle{1e9f, 0};
    for (float x = box.minX() + 0.5f; x < box.maxX(); x += 1)
        for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1) {
            ++cells;
            if (!paintsAtInParent(pump, {x, y})) continue;
            ++painted;
            if (x < nozzle.x) nozzle = {x, y};
        }
    EXPECT_GE(painted * 3, cells) << "the pump paints " << painted << " of the " << cells
                                  << " points of its box";
    const Vec2 valve{622.873f, 338.4f};
    EXPECT_LT(std::abs(nozzle.x - valve.x), 4) << "the nozzle ends at x " << nozzle.x;
    EXPECT_LT(std::abs(nozzle.y - valve.y), 12) << "the nozzle ends at y " << nozzle.y;
}

}  // namespace

namespace {

// Whether a point of the layer lies on the phone's casing inside its
// outline, where the cracks are drawn: x 369 to 655, y 186 to 582, its
// corners rounded by 58.
bool onTheCasing(Vec2 p) {
    const float left = 369, right = 655, bottom = 186, top = 582, round = 58;
    if (p.x < left || p.x > right || p.y < bottom || p.y > top) return false;
    const float cx = std::clamp(p.x, left + round, right - round);
    const float cy = std::clamp(p.y, bottom + round, top - round);
    return std::hypot(p.x - cx, p.y - cy) <= round;
}

// The cream the tube lays in each crack stays on the phone, as the crack
// does: one picture lays both, and its ends poked over the casing's right
// edge at crack 0 and 7 units past its left edge at crack 1.
TEST_F(ToyRepairAim, TheCreamStaysOnThePhonesCasing) {
    const auto& phone = toys_->phone();
    playUntil([&] { return phone.creamedCracks == 3; });
    for (int frame = 0; frame < 75; ++frame) player_->wait(1);  // grown, not yet fading
    for (int i = 0; i < 2; ++i) {
        const Sprite& cream = *phone.creamStrips[i];
        const engine::Rect box = cream.boundingBox();
        int painted = 0, off = 0;
        Vec2 first{};
        for (float x = box.minX() + 0.5f; x < box.maxX(); x += 1)
            for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1) {
                if (!paintsAtInParent(cream, {x, y})) continue;
                ++painted;
                if (!onTheCasing({x, y}) && off++ == 0) first = {x, y};
            }
        ASSERT_GT(painted, 100) << "cream " << i;
        EXPECT_EQ(off, 0) << "cream " << i << " paints " << off << " points off the casing, the first at ("
                          << first.x << ", " << first.y << ")";
    }
}

}  // namespace

namespace {

// After the ball's first spot of cream the hand shows the tube taken again
// from the tray: it starts once the tube is back there. It started 0.2 s
// before, on the empty tray.
TEST_F(ToyRepairAim, TheSecondCreamHintStartsOnTheTubeBackOnTheTray) {
    const auto& ball = toys_->ball();
    // The script plays on until the first spot is laid; the level then runs by itself.
    for (int acts = 0; acts < 60 * 600 && ball.creamSpotsDone == 0; ++acts) script_.act(*player_);
    ASSERT_EQ(ball.creamSpotsDone, 1) << script_.where();
    if (player_->isDown()) player_->up();
    const Sprite& hand = *toys_->frame().hintHand;
    const Sprite& tube = *ball.tubeThumb;
    int waited = 0;
    while (!hand.isVisible() && waited++ < 60 * 5) player_->wait(1);
    ASSERT_TRUE(hand.isVisible()) << "no hint after the first spot of cream";
    EXPECT_TRUE(tube.isVisible()) << "the hand shows on the tray before the tube is back";
    EXPECT_TRUE(paintsAtInParent(tube, fingertip()))
        << "the fingertip at (" << fingertip().x << ", " << fingertip().y << ") is off the tube";
}

}  // namespace

namespace {

// The colour a sprite paints at a point of its parent (it is neither turned
// nor flipped), from its picture's own file; nothing where it is clear.
struct Paint {
    int r = 0, g = 0, b = 0, a = 0;
};
Paint paintAtInParent(const Sprite& sprite, Vec2 point) {
    // Each picture is decoded once, to premultiplied rows.
    struct Picture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> texels;
    };
    static std::map<std::string, Picture> decoded;
    const std::string& name = sprite.texture()->name();
    auto found = decoded.find(name);
    if (found == decoded.end()) {
        engine::PictureDecoder decoder;
        std::string problem;
        Picture picture;
        if (decoder.decode(std::string(TAVRELO_ASSET_DIR) + "/" + name, problem)) {
            picture.width = decoder.width();
            picture.height = decoder.height();
            picture.texels = decoder.premultiplied({0, 0, picture.width, picture.height});
        }
        found = decoded.emplace(name, std::move(picture)).first;
    }
    const Picture& picture = found->second;
    const engine::Rect box = sprite.boundingBox();
    const int x = int((point.x - box.minX()) / box.size.width * picture.width);
    const int y = int((box.maxY() - point.y) / box.size.height * picture.height);
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return {};
    const std::uint8_t* texel = &picture.texels[std::size_t(y * picture.width + x) * 4];
    const int a = texel[3];
    if (a == 0) return {};
    return {texel[0] * 255 / a, texel[1] * 255 / a, texel[2] * 255 / a, a};
}

// With the pump in, its hose goes in under the ball at the ball's right side:
// the ball's valve is drawn there, where the hose meets it, on the flat ball
// and on every size it is pumped to. It was drawn at the ball's top, far
// from the hose. The valve is the one thing of the ball's right side painted
// in the nozzle's yellow.
TEST_F(ToyRepairAim, ThePumpsHoseMeetsTheBallAtItsValve) {
    playUntil([&] { return toys_->ball().stage == Ball::PumpTap; });
    const Sprite& pump = *toys_->ball().pump;
    auto valveWhereTheHoseGoesUnder = [&](const Sprite& ball) {
        SCOPED_TRACE(ball.texture()->name());
        // Where the hose goes under the ball: the rightmost point that both paint.
        const engine::Rect box = pump.boundingBox();
        std::optional<Vec2> under;
        for (float x = box.minX() + 0.5f; x < box.maxX(); x += 1)
            for (float y = box.minY() + 0.5f; y < box.maxY(); y += 1)
                if (paintsAtInParent(pump, {x, y}) && paintsAtInParent(ball, {x, y}) &&
                    (!under || x > under->x))
                    under = Vec2{x, y};
        ASSERT_TRUE(under) << "the hose never reaches the ball";
        int yellow = 0;
        for (float dx = -14; dx <= 14; dx += 1)
            for (float dy = -14; dy <= 14; dy += 1) {
                const Paint p = paintAtInParent(ball, *under + Vec2{dx, dy});
                if (p.a > 200 && p.r > 230 && std::abs(p.g - 211) < 25 && p.b < 120) ++yellow;
            }
        EXPECT_GE(yellow, 12) << "no valve where the hose meets the ball, at (" << under->x << ", "
                              << under->y << ")";
    };
    valveWhereTheHoseGoesUnder(*toys_->ball().popupBall);
    for (int tap = 1; tap <= 4; ++tap) {
        ASSERT_EQ(toys_->ball().stage, Ball::PumpTap) << "tap " << tap;
        player_->down(fingertip());
        player_->up();
        player_->wait(40);  // the new size shows after 0.5 s; the pump stays 1 s after the last
        const Sprite& inflated = *toys_->ball().inflated;
        ASSERT_TRUE(inflated.isVisible());
        valveWhereTheHoseGoesUnder(inflated);
        player_->wait(15);  // the touch lock clears after 0.8 s
    }
}

// Held with its drawn nozzle on the valve the flat ball shows, the pump goes
// in: the rule's valve points lie inside the ball, and a child who put the
// nozzle on the drawn valve had the pump back in hand.
TEST_F(ToyRepairAim, APumpWithItsNozzleOnTheDrawnValveGoesIn) {
    playUntil([&] { return toys_->ball().stage == Ball::PumpPick; });
    const Sprite& ball = *toys_->ball().popupBall;
    // The drawn valve: the nozzle's yellow on the ball's right side.
    Vec2 sum{0, 0};
    int yellow = 0;
    const engine::Rect box = ball.boundingBox();
    for (float x = box.midX(); x < box.maxX(); x += 1)
        for (float y = box.minY(); y < box.maxY(); y += 1) {
            const Paint p = paintAtInParent(ball, {x, y});
            if (p.a > 200 && p.r > 230 && std::abs(p.g - 211) < 25 && p.b < 120) {
                sum = sum + Vec2{x, y};
                ++yellow;
            }
        }
    ASSERT_GT(yellow, 12) << "no valve drawn on the ball's right side";
    const Vec2 valve = sum * (1.0f / float(yellow));
    const auto onPump = player_->pickPoint(*toys_->ball().pumpThumb);
    ASSERT_TRUE(onPump);
    ASSERT_TRUE(player_->down(*onPump));
    ASSERT_EQ(toys_->ball().stage, Ball::PumpToValve);
    player_->move({800, 300});
    // The nozzle is the leftmost point the pump in hand paints.
    const Sprite& pump = *toys_->ball().pump;
    const engine::Rect held = pump.boundingBox();
    std::optional<Vec2> nozzle;
    for (float x = held.minX() + 0.5f; x < held.maxX() && !nozzle; x += 1)
        for (float y = held.minY() + 0.5f; y < held.maxY(); y += 1)
            if (paintsAtInParent(pump, {x, y})) {
                nozzle = Vec2{x + 6, y};  // a little in from its very end
                break;
            }
    ASSERT_TRUE(nozzle);
    const Vec2 finger = player_->finger() + (valve - *nozzle);
    player_->move(finger);
    EXPECT_EQ(toys_->ball().stage, Ball::PumpTap)
        << "the nozzle on the valve at (" << valve.x << ", " << valve.y << ") did not put the pump in";
    player_->up();
}

}  // namespace

namespace {

// The towel's hint, copied, wipes the toy: it takes the towel on the tray,
// rubs to and fro over every dust spot for a while, and comes back to the
// towel to go round again. It dragged the towel to one point of the toy and
// hid, where a copy wiped the spot or two there and left the others.
TEST_F(ToyRepairAim, TheTowelsHintRubsEveryDustSpot) {
    const auto& l = *toys_;
    const struct {
        const char* toy;
        std::function<bool()> picking;
        std::function<std::vector<const Sprite*>()> dust;
    } rows[]{
        {"ball", [&] { return l.ball().stage == Ball::TowelPick; },
         [&] { return std::vector<const Sprite*>(l.ball().dust.begin(), l.ball().dust.end()); }},
        {"phone", [&] { return l.phone().stage == Phone::TowelPick; },
         [&] { return std::vector<const Sprite*>(l.phone().dust.begin(), l.phone().dust.end()); }},
    };
    // Frames of rubbing, the fingertip moving over a spot, that each spot gets in one round at least.
    constexpr int kRubbedFrames = 40;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.toy);
        playUntil(row.picking);
        const Sprite& hand = *toys_->frame().hintHand;
        for (int waited = 0; waited < 60 * 5 && !hand.isVisible(); ++waited) player_->wait(1);
        ASSERT_TRUE(hand.isVisible());
        const Vec2 start = fingertip();
        EXPECT_TRUE(l.sharedTools().towelThumb->boundingBox().containsPoint(start))
            << "it starts off the towel";
        const std::vector<const Sprite*> dust = row.dust();
        std::vector<int> rubbed(dust.size(), 0);
        Vec2 last = start;
        bool left = false, back = false;
        for (int frame = 0; frame < 60 * 12 && !back && hand.isVisible(); ++frame) {
            player_->wait(1);
            const Vec2 tip = fingertip();
            if ((tip - start).length() > 40) left = true;
            if (left && (tip - start).length() < 1) back = true;
            if ((tip - last).length() > 0.01f)
                for (std::size_t i = 0; i < dust.size(); ++i)
                    if (dust[i]->boundingBox().containsPoint(tip)) ++rubbed[i];
            last = tip;
        }
        EXPECT_TRUE(back) << "the hand does not come back to the towel, shown all along";
        for (std::size_t i = 0; i < dust.size(); ++i)
            EXPECT_GE(rubbed[i], kRubbedFrames)
                << "spot " << i << " is rubbed for " << rubbed[i] << " frames";
    }
}

// A chore done to two or three things, one by one: once one is done the hand
// shows the drag of the next, from on it to where it goes. The rule showed it
// for the first cracked key, new key, crack and piece of cotton only, and a
// child who copied the hand again took nothing.
TEST_F(ToyRepairAim, AfterEachThingTheHintShowsTheNext) {
    const auto& phone = toys_->phone();
    const auto& teddy = toys_->teddy();
    // The tube works 90 left of and 35 below the finger.
    constexpr Vec2 kTubeTip{-90, -35};
    const struct {
        const char* chore;
        std::function<bool()> secondDue;
        std::function<const Sprite*()> next;  // the thing the hint takes
        std::function<engine::Rect()> goal;   // where the fingertip ends
        Vec2 tip{};                           // from the finger to where it works
    } rows[]{
        {"cracked keys", [&] { return phone.crackedKeysOut == 1 && phone.stage == Phone::CrackedKeyPick; },
         [&] { return phone.crackedKeys[phone.crackedKeys[0]->opacity() == 255 ? 0 : 1]; },
         [&] { return toys_->frame().tray->boundingBox(); }},
        {"new keys", [&] { return phone.newKeysIn == 1 && phone.stage == Phone::NewKeyPick; },
         [&] { return phone.newKeys[phone.newKeys[0]->opacity() == 255 ? 0 : 1]; },
         [&] { return phone.rings[phone.newKeys[0]->opacity() == 255 ? 0 : 1]->boundingBox(); }},
        {"cracks", [&] { return phone.creamedCracks == 1 && phone.stage == Phone::TubePick; },
         [&] { return phone.tubeThumb; },
         [&] { return phone.cracks[phone.creamStrips[0]->scaleX() == 0 ? 0 : 1]->boundingBox(); }, kTubeTip},
        {"cotton out", [&] { return teddy.cottonInTray == 1 && teddy.stage == Teddy::CottonOutPick; },
         [&]() -> const Sprite* {
             for (const Sprite* piece : teddy.cotton)
                 if (piece->opacity() == 255) return piece;
             return teddy.cotton[0];
         },
         [&] { return toys_->frame().tray->boundingBox(); }},
        {"cotton back", [&] { return teddy.cottonBack == 1 && teddy.stage == Teddy::CottonBackPick; },
         [&]() -> const Sprite* {
             for (const Sprite* piece : teddy.cotton)
                 if (piece->opacity() == 253) return piece;
             return teddy.cotton[0];
         },
         [&] { return teddy.openZip->boundingBox(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chore);
        playUntil(row.secondDue);
        const Sprite& hand = *toys_->frame().hintHand;
        for (int waited = 0; waited < 60 * 3 && !hand.isVisible(); ++waited) player_->wait(1);
        if (!hand.isVisible()) {
            ADD_FAILURE() << "no hint for the next one";
            continue;
        }
        EXPECT_TRUE(toy_repearing::tapBox(*row.next()).containsPoint(fingertip()))
            << "the fingertip at (" << fingertip().x << ", " << fingertip().y << ") is off the next one";
        Vec2 end = fingertip();
        for (int frame = 0; frame < 60 * 4 && hand.isVisible(); ++frame) {
            end = fingertip();
            player_->wait(1);
        }
        EXPECT_TRUE(row.goal().containsPoint(end + row.tip))
            << "the drag ends at (" << end.x << ", " << end.y << "), off where the next one goes";
    }
}

}  // namespace
