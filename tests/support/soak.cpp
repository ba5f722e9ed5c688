#include "support/soak.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/random.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "shell/game_state.h"
#include "support/child_aim.h"
#include "support/exit_popup.h"
#include "support/frame_checks.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/playthrough.h"
#include "support/touch_player.h"

namespace testplay {

namespace {

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

// The test player's finger is 1.
constexpr int kSecondFinger = 2;

// A child's random doings, each one gesture.
class RestlessChild {
public:
    RestlessChild(std::uint32_t seed, const LevelScript& script) : random_(seed), script_(script) {}

    void act(TouchPlayer& player, engine::Node& layer) {
        layer_ = &layer;
        switch (pick(0, 18)) {
            case 0:
            case 1:
                tapAnywhere(player);
                break;
            case 2:
            case 3:
                dragAnywhere(player);
                break;
            case 4:
                // An early release, whatever is held.
                player.up();
                break;
            case 5:
                // A double tap.
                tapAnywhere(player);
                tapAnywhere(player);
                break;
            case 6:
                // A pause.
                player.wait(pick(1, 90));
                break;
            case 7:
                exitAndStay(player, layer);
                break;
            case 8:
                visitTheBackground(player);
                break;
            case 9:
                secondFinger(player);
                break;
            case 10:
                // The device stalls: one frame that took two seconds,
                // caught up with a few steps.
                manager().advance(2.0);
                break;
            case 11:
                // The window loses the focus, which ends the touch.
                manager().input().focusLost();
                player.up();
                break;
            case 12:
            case 13:
                takeWhileSliding(player);
                break;
            case 14:
            case 15:
                letGoAndTakeAgain(player);
                break;
            case 16:
                tapAgain(player);
                break;
            case 17:
                tapWhereTwoTouch(player);
                break;
            case 18:
                tapTwoButtons(player);
                break;
            default:
                player.wait(pick(1, 10));
                break;
        }
    }

    int popupsAnswered() const { return popups_; }

    // How many moves of its own the child makes as a step begins: as a rule
    // a few, at times none.
    int burst() { return pick(0, 9) < 2 ? 0 : pick(1, 4); }
    // Whether the child does something of its own in the middle of a step.
    bool restless() { return pick(0, 99) < 4; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    Vec2 anywhere() { return {float(pick(0, 1023)), float(pick(0, 767))}; }

    // Whatever the child does, an exit popup that a tap on the home button
    // opened is answered No, never Yes.
    bool answeredPopup(TouchPlayer& player) {
        if (!player.layerRunning()) return true;  // the level is gone: nothing more to do
        const bool answered = answerNo(player, *layer_);
        popups_ += answered ? 1 : 0;
        return answered;
    }

    void tapAnywhere(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        if (player.down(anywhere())) player.up();
    }

    void dragAnywhere(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        if (!player.isDown() && !player.down(anywhere())) return;
        const Vec2 to = anywhere();
        const int moves = pick(1, 40);
        for (int i = 0; i < moves; ++i) player.moveToward(to, float(pick(5, 60)));
        if (pick(0, 1)) player.up();
    }

    // The game goes to the background and comes back: the frame loop stops
    // and starts again.
    void visitTheBackground(TouchPlayer& player) {
        manager().stopFrameLoop();
        player.wait(pick(1, 30));
        manager().startFrameLoop();
    }

    // A second finger lands anywhere, perhaps on the home button, slides and
    // lifts, while the first one holds or not.
    void secondFinger(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        const Vec2 at = manager().convertToView(anywhere());
        manager().input().touchDown(kSecondFinger, at);
        player.wait();
        manager().input().touchMove(kSecondFinger, at + Vec2{float(pick(-80, 80)), float(pick(-80, 80))});
        player.wait();
        manager().input().touchUp(kSecondFinger, at);
        player.wait();
    }

    // A key is let go (the back key, say): the exit popup opens over the
    // level; after a while the child answers No.
    // At times the child first taps what it was after (a corner button,
    // Next, the thing the step waits for) where it is under the popup.
    void exitAndStay(TouchPlayer& player, engine::Node& layer) {
        player.up();
        manager().input().keyUp(4);
        manager().stepFrame();
        player.wait(pick(1, 60));
        if (!player.layerRunning()) return;
        if (pick(0, 1)) tapUnder(player);
        if (!player.layerRunning()) return;
        popups_ += answerNo(player, layer) ? 1 : 0;
    }

    // A tap at a point, unless it would answer an exit popup with Yes (the
    // child only ever stays).
    void tapAt(TouchPlayer& player, Vec2 at) {
        if (!player.layerRunning() || onYes(*layer_, at)) return;
        if (player.down(at)) player.up();
    }

    void tapUnder(TouchPlayer& player) {
        const FrameFacts facts = script_.frameFacts(std::nullopt);
        std::vector<const engine::Node*> things;
        for (const engine::Node* node : facts.buttons)
            if (node && shown(*node)) things.push_back(node);
        for (const engine::Node* node : facts.awaited)
            if (node && shown(*node)) things.push_back(node);
        if (things.empty()) return;
        tapAt(player, centreOf(*things[std::size_t(pick(0, int(things.size()) - 1))]));
    }

    // The level layer's point where a node's box has its centre.
    Vec2 centreOf(const engine::Node& node) const {
        const Vec2 centre = node.boundingBox().center();
        return layer_->toLocal(node.parent() ? node.parent()->toWorld(centre) : centre);
    }

    // A tool on its way (in, back or out) is taken where its slide has it,
    // and dragged a little; the script goes on from there.
    void takeWhileSliding(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        player.up();
        for (int n = 0; n < 60 && player.layerRunning(); ++n) {
            const FrameFacts facts = script_.frameFacts(std::nullopt);
            for (const ToolPictures& tool : facts.tools) {
                for (const engine::Node* picture : tool.pictures) {
                    if (!picture || !picture->isVisible() || picture->opacity() == 0 ||
                        picture->numberOfRunningActions() == 0)
                        continue;
                    if (!player.down(centreOf(*picture))) continue;
                    const Vec2 to = anywhere();
                    for (int m = pick(0, 30); m > 0; --m) player.moveToward(to, float(pick(5, 40)));
                    if (pick(0, 1)) player.up();
                    return;
                }
            }
            player.wait();
        }
    }

    // The tool in hand let go and taken again a frame or two later (or, with
    // nothing in hand, the last thing touched, touched again so soon).
    void letGoAndTakeAgain(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        const Vec2 at = player.isDown() ? player.finger() : player.lastDown();
        player.up();
        player.wait(pick(0, 2));
        if (!player.layerRunning() || onYes(*layer_, at) || !player.down(at)) return;
        const Vec2 to = anywhere();
        for (int m = pick(0, 20); m > 0; --m) player.moveToward(to, float(pick(5, 40)));
        if (pick(0, 2) == 0) player.up();
    }

    // A second tap on what was just touched.
    void tapAgain(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        const Vec2 at = player.lastDown();
        player.up();
        tapAt(player, at);
        player.wait(pick(0, 3));
        tapAt(player, at);
    }

    // A tap on the seam of two things the child might tap (the thing the
    // step waits for, the corner buttons, the tools), where their boxes are
    // nearest.
    void tapWhereTwoTouch(TouchPlayer& player) {
        if (answeredPopup(player)) return;
        const FrameFacts facts = script_.frameFacts(std::nullopt);
        std::vector<engine::Rect> boxes;
        const auto add = [&](const engine::Node* node) {
            if (!node || !shown(*node)) return;
            const engine::Rect box = node->boundingBox();
            const Vec2 a = centreOf(*node) - Vec2{box.size.width / 2, box.size.height / 2};
            boxes.push_back({a, box.size});
        };
        // Half the time the corner buttons alone, which may touch each other.
        for (const engine::Node* node : facts.buttons) add(node);
        if (pick(0, 1)) {
            for (const engine::Node* node : facts.awaited) add(node);
            for (const ToolPictures& tool : facts.tools)
                for (const engine::Node* picture : tool.pictures) add(picture);
        }
        if (boxes.size() < 2) {
            tapAnywhere(player);
            return;
        }
        const engine::Rect& a = boxes[std::size_t(pick(0, int(boxes.size()) - 1))];
        const engine::Rect* nearest = nullptr;
        float best = 1e9f;
        for (const engine::Rect& b : boxes) {
            if (&b == &a) continue;
            const float d = distanceBetween(a, b);
            if (d < best) {
                best = d;
                nearest = &b;
            }
        }
        const engine::Rect& b = *nearest;
        // The middle of the gap, or of the overlap, between the two boxes.
        const auto seam = [](float aMin, float aMax, float bMin, float bMax) {
            return (std::max(aMin, bMin) + std::min(aMax, bMax)) / 2;
        };
        const Vec2 at{seam(a.minX(), a.maxX(), b.minX(), b.maxX()),
                      seam(a.minY(), a.maxY(), b.minY(), b.maxY())};
        player.up();
        tapAt(player, at);
    }

    // A corner button tapped, and at once another button or the thing the
    // step waits for, before whatever the first opened is answered.
    void tapTwoButtons(TouchPlayer& player) {
        if (!player.layerRunning()) return;
        const FrameFacts facts = script_.frameFacts(std::nullopt);
        std::vector<const engine::Node*> shownButtons;
        for (const engine::Node* button : facts.buttons)
            if (button && shown(*button)) shownButtons.push_back(button);
        if (shownButtons.empty()) return;
        std::vector<const engine::Node*> seconds = shownButtons;
        for (const engine::Node* awaited : facts.awaited)
            if (awaited && shown(*awaited)) seconds.push_back(awaited);
        const engine::Node& first = *shownButtons[std::size_t(pick(0, int(shownButtons.size()) - 1))];
        const engine::Node& second = *seconds[std::size_t(pick(0, int(seconds.size()) - 1))];
        player.up();
        tapAt(player, centreOf(first));
        player.wait(pick(0, 3));
        // What the first tap opened may have replaced the scene.
        if (!player.layerRunning()) return;
        tapAt(player, centreOf(second));
    }

    static float distanceBetween(const engine::Rect& a, const engine::Rect& b) {
        const float dx = std::max({a.minX() - b.maxX(), 0.0f, b.minX() - a.maxX()});
        const float dy = std::max({a.minY() - b.maxY(), 0.0f, b.minY() - a.maxY()});
        return std::hypot(dx, dy);
    }

    std::mt19937 random_;
    const LevelScript& script_;
    engine::Node* layer_ = nullptr;
    int popups_ = 0;
};

}  // namespace

SoakResult soakRun(std::uint32_t seed, const SoakOptions& options) {
    SoakResult result;
    result.seed = seed;
    // Every other run on a full-HD screen under a 90-pixel banner, with an icon ad.
    const bool banner = seed % 2 == 1;
    const int bannerPixels = banner ? 90 : 0;
    GameEnvironment env({.framePixels = banner ? engine::Size{1920, 1080} : engine::Size{1024, 768},
                         .bannerPixels = bannerPixels,
                         .iconAdLoaded = banner,
                         .decodePictures = options.childAim,
                         .assetFolder = options.assetFolder});
    engine::seedRandom(seed);
    LEVELNO = options.level;
    if (!openLevel(options.level)) {
        result.stuckAt = "the level cannot be opened";
        return result;
    }
    std::unique_ptr<LevelScript> script = scriptForLevel(options.level);
    if (!script || !script->layer()) {
        result.stuckAt = "the level has no script";
        return result;
    }
    TouchPlayer player(*script->layer(), {.bannerPixels = bannerPixels, .checkPaint = false});
    RestlessChild child(seed, *script);
    ChildAim aim(*script, seed);
    if (options.copyHints) aim.copyHints();
    FrameChecker checks(*script, levelName(options.level), "seed " + std::to_string(seed));

    const double start = manager().time();
    auto elapsed = [&] { return manager().time() - start; };
    std::string where;
    int burst = 0;
    bool awaitedCame = false;
    std::set<std::string> been;  // every step come to so far
    double lastNewStep = 0;      // when the last of them was first come to
    const auto going = [&] {
        return elapsed() - lastNewStep < options.stallSeconds && elapsed() < options.ceilingSeconds;
    };
    while (!script->finished() && !handedOver() && going()) {
        engine::Node* layer = script->layer();
        if (!layer) {
            script->act(player);
            continue;
        }
        player.setLayer(*layer);
        // Each step the level comes to (again) begins with a burst, and
        // another comes once what the step waits for has come into view.
        if (script->where() != where) {
            if (been.insert(script->where()).second) {
                result.longestStall = std::max(result.longestStall, elapsed() - lastNewStep);
                lastNewStep = elapsed();
            }
            where = script->where();
            burst = child.burst();
            awaitedCame = false;
        }
        if (!awaitedCame) {
            const FrameFacts facts = script->frameFacts(std::nullopt);
            if (!facts.awaited.empty() && std::all_of(facts.awaited.begin(), facts.awaited.end(),
                                                      [](auto* thing) { return thing && shown(*thing); })) {
                awaitedCame = true;
                burst = std::max(burst, child.burst());
            }
        }
        const int stepBefore = script->stepNumber();
        const int popupsBefore = child.popupsAnswered();
        if (burst > 0 || child.restless()) {
            burst = std::max(burst - 1, 0);
            result.restlessAt.insert(where);
            child.act(player, *layer);
        } else {
            // The aim is the script's: the restless child's own moves land where it aims them.
            player.setAim(options.childAim ? &aim : nullptr);
            script->act(player);
            player.setAim(nullptr);
        }
        result.exitPopups += child.popupsAnswered() - popupsBefore;
        if (script->stepNumber() >= 0 && script->stepNumber() < stepBefore) ++result.toolsReturned;
    }
    player.up();
    const std::string handOver = handOverProblem(*script, options.level);
    result.finished = handOver.empty();
    result.stuckAt = handOver;
    if (!result.finished && !going())
        result.stuckAt += elapsed() >= options.ceilingSeconds
                              ? " after " + std::to_string(int(elapsed())) + " s"
                              : ", no new step for " + std::to_string(int(options.stallSeconds)) + " s";
    result.gameSeconds = elapsed();
    result.longestStall = std::max(result.longestStall, elapsed() - lastNewStep);
    result.frameFailures = checks.failures();
    if (const HintCopy* copy = aim.hintCopy()) {
        for (const auto& [step, copied] : copy->steps()) {
            if (copied.copied) result.copiedAt.insert(step);
            if (copied.isShort) result.shortAt.insert(step);
        }
    }
    return result;
}

}  // namespace testplay
