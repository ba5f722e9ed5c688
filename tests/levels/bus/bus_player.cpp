/*
 * Turns the bus level's state into finger touches, so that tests can play it. playToEnd loops on
 * the scene clock and calls playStep, which asks busGesture for a tap or a drag, finds a painted
 * point with pickPoint and sends it through tap, or through down, moveTo and up. Points stay in
 * the level layer's space until toView converts them for the input. openLevel has to come first.
 * Because a touch can end the level, level() is looked up afresh rather than kept.
 */
#include "bus_player.h"

#include <algorithm>
#include <cmath>

#include "shell/game_state.h"
#include "shell/loading_screen_complete.h"
#include "support/bus_script.h"
#include "support/level_script.h"
#include "support/script_helpers.h"

using engine::Vec2;

namespace bus_test {

namespace {

constexpr int kMoveFrames = 24;
// Caps the rubbing, so a step that never completes cannot hold playStep for ever.
constexpr int kRubFrames = 900;

}  // namespace

void BusTest::openLevel(int bannerPixels, float widthPixels, float heightPixels) {
    env_ = std::make_unique<testplay::GameEnvironment>(
        testplay::EnvironmentOptions{.framePixels = {widthPixels, heightPixels},
                                     .bannerPixels = bannerPixels,
                                     .iconAdLoaded = bannerPixels >= 21,
                                     .assetFolder = TAVRELO_ASSET_DIR});
    LEVELNO = 8;
    ASSERT_TRUE(testplay::openLevel(8));
    ASSERT_NE(level(), nullptr);
}

busView* BusTest::level() const { return testplay::runningLevel<busView>(); }

bool BusTest::atBetweenLevels() const { return testplay::runningLevel<loading_screen_complete>() != nullptr; }

bool BusTest::waitReady(double seconds) {
    const double end = scenes().time() + seconds;
    while (scenes().time() < end) {
        if (!level()) return false;
        if (!level()->busy()) return true;
        scenes().stepFrame();
    }
    return false;
}

Vec2 BusTest::toView(Vec2 levelPoint) const { return scenes().convertToView(level()->toWorld(levelPoint)); }

void BusTest::down(Vec2 p) {
    if (!level()) return;  // the level has ended
    const Vec2 world = level()->toWorld(p);
    EXPECT_TRUE(world.x >= 0 && world.x <= 1024 && world.y >= 0 && world.y <= 768)
        << "a touch outside the frame at " << p.x << ", " << p.y;
    scenes().input().touchDown(0, toView(p));
    touching_ = true;
    scenes().stepFrame();
}

void BusTest::moveTo(Vec2 p) {
    if (!level()) return;
    scenes().input().touchMove(0, toView(p));
    scenes().stepFrame();
}

void BusTest::up() {
    // The lift needs no level, unlike toView, so a drag that ended the level can still be
    // released.
    scenes().input().touchUp(0, {0, 0});
    touching_ = false;
    scenes().stepFrame();
}

void BusTest::tap(Vec2 p) {
    if (!level()) return;
    // Down and up both go in before the single frame runs.
    scenes().input().touchDown(0, toView(p));
    scenes().input().touchUp(0, toView(p));
    scenes().stepFrame();
}

Vec2 BusTest::place(const engine::Node& node) const {
    const engine::Rect box = node.boundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

Vec2 BusTest::pickPoint(const engine::Sprite& sprite) const {
    // The box is in the parent's space, which at scale 1 is the level layer's.
    const engine::Rect box = sprite.boundingBox();
    const engine::Size size = sprite.contentSize();
    // Widens from the centre in tenths of the size: ring 0 tries only 0.5, ring 4 spans 0.1 to
    // 0.9. The same fraction is tested in the content and returned in the box, which keeps scaled
    // sprites right.
    for (int ring = 0; ring <= 4; ++ring) {
        for (int i = -ring; i <= ring; ++i) {
            for (int j = -ring; j <= ring; ++j) {
                const float fx = 0.5f + 0.1f * float(i), fy = 0.5f + 0.1f * float(j);
                if (sprite.paintsAt({size.width * fx, size.height * fy}))
                    return {box.origin.x + box.size.width * fx, box.origin.y + box.size.height * fy};
            }
        }
    }
    ADD_FAILURE() << "nothing painted to pick";
    return place(sprite);
}

bool BusTest::playStep(bool letGo) {
    const busView& l = *level();
    const int before = l.step();
    // A tap, or a pick followed by a drag along waypoints (rubbing round the
    // last), as the bus script would make it.
    const testplay::BusGesture gesture = testplay::busGesture(l);
    const engine::Sprite* tapNode = gesture.tap;
    const engine::Sprite* pick = gesture.pick;
    const std::vector<Vec2>& path = gesture.path;
    const bool rub = gesture.rub;
    const auto inFrame = [this](Vec2 p) {
        const Vec2 w = level()->toWorld(p);
        return w.x >= 0 && w.x <= 1024 && w.y >= 0 && w.y <= 768;
    };
    if (tapNode) {
        const Vec2 at = pickPoint(*tapNode);
        if (!inFrame(at)) return false;  // still on its way in
        tap(at);
        step(0.05);
        // The tap may have ended the level, so that is asked before the step is read.
        return level() == nullptr || level()->step() != before || level()->busy();
    }
    if (!pick) return false;

    const Vec2 start = pickPoint(*pick);
    if (!inFrame(start)) return false;  // still on its way in
    down(start);
    // Taking a tool changes the step number; if it is unchanged, the touch took nothing.
    if (level()->step() == before) {
        up();
        return false;
    }
    // Keyed by the step before the pick, which the level returns to after a let-go, so the second
    // try runs to the end.
    const bool releaseEarly =
        letGo && std::find(letGoDone_.begin(), letGoDone_.end(), before) == letGoDone_.end();
    if (releaseEarly) letGoDone_.push_back(before);
    const int working = level()->step();
    Vec2 at = start;
    for (size_t w = 0; w < path.size(); ++w) {
        const Vec2 goal = path[w];
        for (int f = 1; f <= kMoveFrames; ++f) {
            // Measured from the leg's fixed start: frame 12 of 24 is half-way, frame 24 exactly on
            // the goal.
            const float k = float(f) / kMoveFrames;
            moveTo(at + (goal - at) * k);
            if (releaseEarly && w == 0 && f == kMoveFrames / 2) {
                up();
                return true;
            }
            if (level()->step() != working && !rub) break;
        }
        at = goal;
    }
    if (rub) {
        for (int f = 0; f < kRubFrames && level()->step() == working; ++f) {
            const float a = float(f) * 0.7f;
            moveTo(at + Vec2{40 * std::cos(a), 30 * std::sin(a)});
            // Reached only with an empty path, as otherwise the first leg has already let go at
            // frame 12.
            if (releaseEarly && f == 60) break;
        }
    }
    up();
    return true;
}

bool BusTest::playToEnd(bool letGo, double limitSeconds) {
    const double end = scenes().time() + limitSeconds;
    while (scenes().time() < end) {
        if (atBetweenLevels()) return true;
        if (!level()) {
            scenes().stepFrame();
            continue;
        }
        // Finished is exempt from the wait, so gestures are still tried there while the level is
        // busy.
        if (level()->busy() && level()->step() != busView::Finished) {
            scenes().stepFrame();
            continue;
        }
        // A refused step may have run no frame, and without one the clock would never reach the
        // limit.
        if (!playStep(letGo)) scenes().stepFrame();
    }
    return atBetweenLevels();
}

}  // namespace bus_test
