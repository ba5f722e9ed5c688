#include "support/soak.h"

#include <random>

#include "engine/random.h"
#include "engine/scene_manager.h"
#include "shell/game_state.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

namespace {

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

// The test player's finger is 1.
constexpr int kSecondFinger = 2;

// A child's random doings, each one gesture.
class RestlessChild {
public:
    explicit RestlessChild(std::uint32_t seed) : random_(seed) {}

    void act(TouchPlayer& player, engine::Node& layer) {
        layer_ = &layer;
        switch (pick(0, 11)) {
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
            default:
                player.wait(pick(1, 10));
                break;
        }
    }

    int popupsAnswered() const { return popups_; }

    // How often the child does something of its own instead of the script.
    bool restless() { return pick(0, 99) < 30; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    Vec2 anywhere() { return {float(pick(0, 1023)), float(pick(0, 767))}; }

    // Whatever the child does, an exit popup that a tap on the home button
    // opened is answered No, never Yes.
    bool answeredPopup(TouchPlayer& player) {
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
    void exitAndStay(TouchPlayer& player, engine::Node& layer) {
        player.up();
        manager().input().keyUp(4);
        manager().stepFrame();
        player.wait(pick(1, 60));
        popups_ += answerNo(player, layer) ? 1 : 0;
    }

    std::mt19937 random_;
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
                         .decodePictures = false,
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
    RestlessChild child(seed);

    const double start = manager().time();
    auto elapsed = [&] { return manager().time() - start; };
    while (!script->finished() && elapsed() < options.restlessSeconds) {
        engine::Node* layer = script->layer();
        if (!layer) break;
        player.setLayer(*layer);
        const int stepBefore = script->stepNumber();
        const int popupsBefore = child.popupsAnswered();
        if (child.restless()) {
            child.act(player, *layer);
        } else {
            script->act(player);
        }
        result.exitPopups += child.popupsAnswered() - popupsBefore;
        if (script->stepNumber() >= 0 && script->stepNumber() < stepBefore) ++result.toolsReturned;
    }
    player.up();
    while (!script->finished() && elapsed() < options.limitSeconds) script->act(player);
    manager().stepFrame();
    result.finished = script->finished();
    result.stuckAt = result.finished ? "" : script->where();
    result.gameSeconds = elapsed();
    return result;
}

}  // namespace testplay
