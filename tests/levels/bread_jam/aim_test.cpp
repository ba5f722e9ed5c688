// Bread and jam aimed at as a child aims: a child who puts a finger on a
// hint's fingertip does what the hint shows, a tool waiting at its place
// leaves the progress bar clear, and what is tapped or taken is large enough
// to hit.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "bread_jam_fixture.h"
#include "engine/draw_context.h"
#include "engine/recording_renderer.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "levels/bread_jam/sandwich_places.h"
#include "shell/game_state.h"
#include "support/bread_jam_script.h"
#include "support/game_environment.h"
#include "support/hand_fingertip.h"
#include "support/hint_copy.h"

namespace {

using namespace testplay;
using engine::Sprite;
using engine::Vec2;
using TableStep = Bread_Jam_View::Step;
using SandwichStep = bread_jam_view2::Step;

constexpr int kFramesPerSecond = 60;

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

Vec2 fingertip(const Sprite& hand) { return testplay::fingertipOf(hand); }

class BreadJamAim : public BreadJamFixture {
protected:
    BreadJamAim() {
        LEVELNO = 5;
        open_check = 0;
    }
};

// With the spray in hand each spot still to spray has a hint; a finger put
// on its fingertip sprays that spot, one spot a pick.
TEST_F(BreadJamAim, AFingerOnASpotHintsFingertipSpraysThatSpot) {
    openTable();
    playUntil(TableStep::SprayPick);
    const auto& spraying = table().spraying();
    for (std::size_t k = 0; k < spraying.spots.size(); ++k) {
        SCOPED_TRACE("spot " + std::to_string(k + 1));
        const double limit = manager().time() + 10;
        while (table().step() != TableStep::SprayPick && manager().time() < limit) player_->wait();
        player_->wait(40);
        pick(*spraying.spray);
        ASSERT_EQ(table().step(), TableStep::SprayInHand);
        player_->wait(20);
        const Sprite& hint = *spraying.spotHints[k];
        ASSERT_TRUE(hint.isVisible());
        player_->move(fingertip(hint));
        EXPECT_NE(spraying.spots[k]->opacity(), Bread_Jam_View::kWaiting) << "the spot is not sprayed";
        for (std::size_t other = k + 1; other < spraying.spots.size(); ++other) {
            EXPECT_EQ(spraying.spots[other]->opacity(), Bread_Jam_View::kWaiting) << "spot " << other + 1;
        }
        player_->up();
    }
}

// A child copies a spreading hint by following the fingertip to its end:
// there the tool's working tip (its hit marker) is on the bread it spreads
// on: where the butter or the jam is drawn, or on the top slice.
TEST_F(BreadJamAim, EachSpreadingHintEndsWithTheToolsTipOnTheBread) {
    openSandwich();
    const struct {
        const char* tool;
        SandwichStep pick;
        std::function<const Sprite&()> spread;
    } rows[] = {
        {"butter knife", SandwichStep::ButterKnifePick,
         [&]() -> const Sprite& { return *sandwich().plate().butter; }},
        {"jam knife", SandwichStep::JamKnifePick, [&]() -> const Sprite& { return *sandwich().plate().jam; }},
        // The face is drawn on the top slice.
        {"sauce", SandwichStep::SaucePick, [&]() -> const Sprite& { return *sandwich().plate().topSlice; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.pick);
        const std::vector<Vec2> way = watchDragHint(*player_, *sandwich().frame().hintHand, fingertip);
        ASSERT_FALSE(way.empty());
        const Sprite& marker = *sandwich().frame().hitMarker;
        const Sprite& spread = row.spread();
        ASSERT_TRUE(copyDragHint(*player_, way, [&] {
            const engine::Rect tip = marker.boundingBox();
            const Vec2 at = sandwich().toWorld({tip.midX(), tip.midY()});
            EXPECT_TRUE(spread.paintsAt(spread.toLocal(at)))
                << "the tip stops at (" << tip.midX() << ", " << tip.midY() << "), off the bread";
        }));
    }
}

// A spreading hint spreads: where it ends it strokes to and fro, the tool's
// tip (its hit marker, one unit left of and below the finger, plus its
// offset) on the bread all the while, as the child must rub there a while.
// The rule's ended with one short stroke and hid.
TEST_F(BreadJamAim, EachSpreadingHintRubsOnTheBread) {
    openSandwich();
    const struct {
        const char* tool;
        SandwichStep pick;
        Vec2 tip;
        std::function<const Sprite&()> spread;
    } rows[] = {
        {"butter knife",
         SandwichStep::ButterKnifePick,
         {-20, 30},
         [&]() -> const Sprite& { return *sandwich().plate().butter; }},
        {"jam knife",
         SandwichStep::JamKnifePick,
         {-20, 30},
         [&]() -> const Sprite& { return *sandwich().plate().jam; }},
        {"sauce",
         SandwichStep::SaucePick,
         {-10, -170},
         [&]() -> const Sprite& { return *sandwich().plate().topSlice; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.pick);
        const std::vector<Vec2> way = watchDragHint(*player_, *sandwich().frame().hintHand, fingertip);
        ASSERT_GT(way.size(), 60u);
        const Sprite& spread = row.spread();
        float reach = 0;
        int off = 0;
        for (std::size_t k = way.size() - 48; k < way.size(); ++k) {
            const Vec2 at = way[k] - Vec2{1, 1} + row.tip;
            reach = std::max(reach, (way[k] - way.back()).length());
            off += !spread.paintsAt(spread.toLocal(sandwich().toWorld(at)));
        }
        EXPECT_GE(reach, 40) << "the hint does not spread, it stops";
        EXPECT_EQ(off, 0) << off << " frames of its spreading off the bread";
    }
}

// A spreading hint rubs for as long as the spread takes: a child who copies
// one showing of it, from the tool's place to its end, has spread the whole
// amount. Its strokes used to end after four, some fifty moves over the
// bread of the 123 a spread takes, and the knife went home: a child copying
// again pressed on the knife's place while it was still on its way back.
TEST_F(BreadJamAim, ASpreadingHintCopiedOnceSpreadsItAll) {
    openSandwich();
    const struct {
        const char* tool;
        SandwichStep pick;
        SandwichStep done;
    } rows[] = {
        {"butter knife", SandwichStep::ButterKnifePick, SandwichStep::ButterDone},
        {"jam knife", SandwichStep::JamKnifePick, SandwichStep::JamDone},
        {"sauce", SandwichStep::SaucePick, SandwichStep::FaceDone},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.pick);
        const std::vector<Vec2> way = watchDragHint(*player_, *sandwich().frame().hintHand, fingertip);
        ASSERT_TRUE(copyDragHint(*player_, way));
        EXPECT_GE(int(sandwich().step()), int(row.done))
            << "the copy left the step at " << int(sandwich().step());
    }
}

// With a dust or a dish in hand, the hint starts on it and ends over the
// bin or the basket: the rule's bobbed over the bin, showing where the
// thing goes but not that it is carried there.
TEST_F(BreadJamAim, WithAThingInHandTheHintCarriesItFromWhereItWasTakenToTheDrop) {
    openTable();
    const struct {
        const char* what;
        TableStep pick;
        std::function<const Sprite&()> thing;
    } rows[] = {
        {"dust", TableStep::DustPick, [&]() -> const Sprite& { return *table().clearing().dusts[0]; }},
        {"dish", TableStep::DishPick, [&]() -> const Sprite& { return *table().clearing().dishes[0]; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        playUntil(row.pick);
        // Dishes wait for the basket.
        for (int n = 0; n < 600 && row.pick == TableStep::DishPick &&
                        table().clearing().basket->opacity() != Bread_Jam_View::kDone;
             ++n)
            player_->wait();
        const auto taken = player_->pickPoint(row.thing());
        ASSERT_TRUE(taken && player_->down(*taken));
        const std::vector<Vec2> way = watchDragHint(*player_, *table().frame().dropHint, fingertip);
        ASSERT_FALSE(way.empty());
        EXPECT_LT((way.front() - *taken).length(), 1) << way.front().x << ", " << way.front().y;
        EXPECT_TRUE(table().frame().dropZone->boundingBox().containsPoint(way.back()))
            << way.back().x << ", " << way.back().y;
        player_->up();
    }
}

// The middle of what a picture paints, in its parent's space (the picture
// unturned and unscaled, as the loaf and the crusts are).
Vec2 paintedMiddle(const Sprite& sprite) {
    const engine::Size size = sprite.contentSize();
    const Vec2 corner = sprite.position() - Vec2{size.width / 2, size.height / 2};
    Vec2 sum{0, 0};
    int count = 0;
    for (float y = 0.5f; y < size.height; y += 2) {
        for (float x = 0.5f; x < size.width; x += 2) {
            if (!sprite.paintsAt({x, y})) continue;
            sum = sum + Vec2{x, y};
            ++count;
        }
    }
    EXPECT_GT(count, 0);
    return corner + sum * (1.0f / float(std::max(count, 1)));
}

// A knife laid on the middle of what it cuts starts the cut: the bread
// knife on the loaf, the crust knife on the crust that falls. The bread
// knife's target lay all above the loaf, and the second cut's on the top
// crust, gone by then, while that cut takes off the bottom one.
TEST_F(BreadJamAim, AKnifeLaidOnWhatItCutsStartsTheCut) {
    openSandwich();
    playUntil(SandwichStep::BreadKnifePick);
    player_->wait(80);  // the knife has come
    pick(*sandwich().loaf().knife);
    const Vec2 loaf = paintedMiddle(*sandwich().loaf().loaf);
    player_->move(loaf);
    EXPECT_EQ(sandwich().step(), SandwichStep::SliceCut)
        << "the bread knife laid on the loaf at (" << loaf.x << ", " << loaf.y << ") cut nothing";
    player_->up();
    for (int cut = 0; cut < 4; ++cut) {
        SCOPED_TRACE("cut " + std::to_string(cut + 1));
        playUntil(SandwichStep::CrustKnifePick);
        ASSERT_EQ(sandwich().crusts().cutCounter, cut);
        player_->wait(40);  // the knife is back at its place
        pick(*sandwich().crusts().knife);
        const Sprite& strip =
            *sandwich().crusts().strips[std::size_t(sandwich_places::kCutTable[cut].strip - 1)];
        const Vec2 crust = paintedMiddle(strip);
        player_->move(crust);
        EXPECT_EQ(sandwich().step(), SandwichStep::CrustSliding)
            << "the crust knife laid on its crust at (" << crust.x << ", " << crust.y << ") started nothing";
        player_->up();
    }
}

// Each drag hint of the sandwich starts with its fingertip on the tool to
// take, where the tool's picture paints: the butter knife's began on the
// tip of its blade, the jam knife's in the air beside it.
TEST_F(BreadJamAim, EachSandwichHintStartsOnItsTool) {
    openSandwich();
    const struct {
        const char* tool;
        SandwichStep pick;
        std::function<const Sprite&()> picture;
    } rows[] = {
        {"bread knife", SandwichStep::BreadKnifePick,
         [&]() -> const Sprite& { return *sandwich().loaf().knife; }},
        {"crust knife", SandwichStep::CrustKnifePick,
         [&]() -> const Sprite& { return *sandwich().crusts().knife; }},
        {"butter knife", SandwichStep::ButterKnifePick,
         [&]() -> const Sprite& { return *sandwich().butter().knife; }},
        {"jam knife", SandwichStep::JamKnifePick, [&]() -> const Sprite& { return *sandwich().jam().knife; }},
        {"sauce", SandwichStep::SaucePick, [&]() -> const Sprite& { return *sandwich().sauce().bottle; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.pick);
        const std::vector<Vec2> way = watchDragHint(*player_, *sandwich().frame().hintHand, fingertip);
        ASSERT_FALSE(way.empty());
        const Sprite& tool = row.picture();
        EXPECT_TRUE(tool.paintsAt(tool.toLocal(sandwich().toWorld(way.front()))))
            << "the hint starts at (" << way.front().x << ", " << way.front().y << "), off the " << row.tool;
    }
}

// Where two pictures both paint, in the layer's space, one unit apart.
int sharedPaint(const engine::Node& layer, const Sprite& a, const Sprite& b) {
    const engine::Rect ra = a.boundingBox(), rb = b.boundingBox();
    int shared = 0;
    for (float x = std::max(ra.minX(), rb.minX()); x <= std::min(ra.maxX(), rb.maxX()); x += 1) {
        for (float y = std::max(ra.minY(), rb.minY()); y <= std::min(ra.maxY(), rb.maxY()); y += 1) {
            const Vec2 world = layer.toWorld({x, y});
            if (a.paintsAt(a.toLocal(world)) && b.paintsAt(b.toLocal(world))) ++shared;
        }
    }
    return shared;
}

// The spray, the sponge and the towel wait at their place beside the bar
// that counts their work: not one of their pixels lies over it.
TEST_F(BreadJamAim, AToolWaitingAtItsPlaceLeavesTheBarClear) {
    openTable();
    const struct {
        const char* tool;
        TableStep waits;
        const Sprite* picture;
    } rows[] = {{"spray", TableStep::SprayPick, table().spraying().spray},
                {"sponge", TableStep::SpongePick, table().stains().sponge},
                {"towel", TableStep::TowelPick, table().stains().towel}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.waits);
        player_->wait(60);  // the bar has slid in, the tool is at rest
        const Sprite& bar = *table().frame().barFrame;
        ASSERT_LT(bar.boundingBox().minX(), 10);
        EXPECT_EQ(sharedPaint(table(), *row.picture, bar), 0)
            << "units where the " << row.tool << " covers the bar";
    }
}

// The place in drawing order of the last draw of each picture, in one frame
// drawn as a device draws it.
class DrawOrder {
public:
    DrawOrder() {
        renderer_.setDesignSize(manager().windowSize());
        renderer_.beginFrame({0, 0, 0, 255});
        engine::DrawContext context(renderer_);
        context.visit(*manager().runningScene());
        renderer_.endFrame();
    }
    int of(const Sprite& sprite) const {
        const auto& calls = renderer_.calls();
        for (int i = int(calls.size()) - 1; i >= 0; --i)
            if (calls[std::size_t(i)].texture == sprite.texture().get()) return i;
        return -1;
    }

private:
    engine::RecordingRenderer renderer_;
};

// The spray, the sponge and the towel slide in over the bar's place and out
// across the bar: the bar is drawn over them then. Taken in hand, a tool is
// drawn over the bar, wherever the finger takes it.
TEST_F(BreadJamAim, TheBarIsDrawnOverAToolThatWaitsAndUnderOneInHand) {
    openTable();
    const struct {
        const char* tool;
        TableStep waits;
        const Sprite* picture;
    } rows[] = {{"spray", TableStep::SprayPick, table().spraying().spray},
                {"sponge", TableStep::SpongePick, table().stains().sponge},
                {"towel", TableStep::TowelPick, table().stains().towel}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tool);
        playUntil(row.waits);
        player_->wait(60);
        const Sprite& bar = *table().frame().barFrame;
        {
            const DrawOrder order;
            ASSERT_GE(order.of(*row.picture), 0);
            EXPECT_GT(order.of(bar), order.of(*row.picture))
                << "the waiting " << row.tool << " is drawn over the bar";
        }
        pick(*row.picture);
        player_->move(bar.position());
        {
            const DrawOrder order;
            EXPECT_GT(order.of(*row.picture), order.of(bar))
                << "the " << row.tool << " in hand is drawn under the bar";
        }
        player_->up();
        player_->wait();
        const DrawOrder order;
        EXPECT_GT(order.of(bar), order.of(*row.picture))
            << "the " << row.tool << " let go is drawn over the bar";
    }
}

// Everything a step waits for the child to take or tap, through both scenes,
// is at least 64 units each way as the child sees it. The dishes lie closer
// together than that, overlapping, and may be smaller.
TEST_F(BreadJamAim, WhatAChildTakesOrTapsIsAtLeastSixtyFourUnitsEachWay) {
    openTable();
    std::map<std::string, engine::Size> smallest;
    manager().setStepObserver([&] {
        const engine::Node* layer = script_.layer();
        if (!layer) return;
        for (const engine::Node* thing : script_.frameFacts(std::nullopt).awaited) {
            const auto* sprite = dynamic_cast<const Sprite*>(thing);
            const std::string name = sprite && sprite->texture() ? sprite->texture()->name() : "a box";
            if (name == "dish.png") continue;
            // Its box in the layer's space, scaled by whatever it hangs from.
            engine::Size size = thing->boundingBox().size;
            for (const engine::Node* up = thing->parent(); up && up != layer; up = up->parent()) {
                size.width *= up->scaleX();
                size.height *= up->scaleY();
            }
            auto [at, fresh] = smallest.emplace(name, size);
            at->second = {std::min(at->second.width, size.width), std::min(at->second.height, size.height)};
        }
    });
    const double limit = manager().time() + 900;
    while (!script_.finished() && script_.layer() && manager().time() < limit) script_.act(*player_);
    manager().setStepObserver(nullptr);
    EXPECT_GE(smallest.size(), 12u) << "not every step was reached";
    for (const auto& [name, size] : smallest) {
        EXPECT_GE(size.width, 63.9f) << name;
        EXPECT_GE(size.height, 63.9f) << name;
    }
}

// No hand points at the small new cloth, and the rule's wiggle tilts it
// towards the screen, which cannot be seen. So the cloth itself asks: within
// every 2.5 s of waiting it lifts and tilts in the picture's plane (also
// after the attention timer has asked for the rule's wiggle again), its shadow
// shows on the table where it will spread, and a tap on the lifted cloth
// spreads it there.
TEST_F(BreadJamAim, TheWaitingNewClothLiftsTiltsAndShowsWhereItGoes) {
    openTable();
    playUntil(TableStep::NewClothTap);
    const Sprite& cloth = *table().table().newCloth;
    const Sprite& shadow = *table().table().clothShadow;
    player_->wait(int(1.2 * kFramesPerSecond));  // the cloth has come to its place
    EXPECT_NEAR(cloth.position().x, 127.1f, 0.5f);
    float restY = cloth.position().y;
    float highest = restY;
    std::array<float, 2> tilt{};  // the most it tilts in the first 2.5 s and in the next
    int darkest = 0;
    engine::Rect shadowBox;
    bool tapped = false;
    for (int frame = 0; frame < 5 * kFramesPerSecond; ++frame) {
        player_->wait(1);
        highest = std::max(highest, cloth.position().y);
        restY = std::min(restY, cloth.position().y);
        float& most = tilt[std::size_t(frame * 2 / (5 * kFramesPerSecond))];
        most = std::max(most, std::abs(cloth.rotation()));
        if (shadow.isVisible() && shadow.opacity() > darkest) {
            darkest = shadow.opacity();
            shadowBox = shadow.boundingBox();
        }
    }
    EXPECT_GE(highest - restY, 20) << "the cloth never lifts";
    EXPECT_GE(tilt[0], 6) << "the cloth never tilts where a child sees it";
    EXPECT_GE(tilt[1], 6) << "the cloth stops tilting";
    EXPECT_GE(darkest, 60) << "no shadow shows where the cloth goes";
    const engine::Rect spread = table().table().oldCloth->boundingBox();
    EXPECT_NEAR(shadowBox.midX(), 575.1f, 1);
    EXPECT_NEAR(shadowBox.size.width, spread.size.width, 2) << "the shadow is the spread cloth's size";
    // Tapped at the top of its lift, the cloth spreads; its shadow goes.
    for (int frame = 0; frame < 2 * kFramesPerSecond && !tapped; ++frame) {
        player_->wait(1);
        if (cloth.position().y >= highest - 1) {
            pick(cloth);
            player_->up();
            tapped = true;
        }
    }
    ASSERT_TRUE(tapped);
    EXPECT_EQ(table().step(), TableStep::NewClothSpreading);
    player_->wait(int(1.2 * kFramesPerSecond));
    EXPECT_EQ(cloth.rotation(), 0);
    EXPECT_EQ(shadow.opacity(), 0);
}

}  // namespace
