#include "support/soak.h"

#include <random>

#include "engine/random.h"
#include "engine/scene_manager.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace testplay {

namespace {

engine::SceneManager& manager() { return engine::SceneManager::instance(); }

// The exit popup the level has added, if it is up.
// (Popups answered earlier stay in the level, parked.)
Exit_PopUp_Ad_View* exitPopup(engine::Node& layer) {
    if (open_check == 0) return nullptr;
    Exit_PopUp_Ad_View* latest = nullptr;
    for (const auto& child : layer.children()) {
        if (auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child.get())) latest = popup;
    }
    return latest;
}

// A child's random doings, each one gesture.
class RestlessChild {
public:
    explicit RestlessChild(std::uint32_t seed) : random_(seed) {}

    void act(TouchPlayer& player, engine::Node& layer) {
        switch (pick(0, 9)) {
            case 0:
            case 1: tapAnywhere(player); break;
            case 2:
            case 3: dragAnywhere(player); break;
            case 4: player.up(); break;  // an early release, whatever is held
            case 5:
                tapAnywhere(player);
                tapAnywhere(player);  // a double tap
                break;
            case 6: player.wait(pick(1, 90)); break;  // a pause
            case 7: exitAndStay(player, layer); break;
            default: player.wait(pick(1, 10)); break;
        }
    }

    // How often the child does something of its own instead of the script.
    bool restless() { return pick(0, 99) < 30; }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    Vec2 anywhere() { return {float(pick(0, 1023)), float(pick(0, 767))}; }

    void tapAnywhere(TouchPlayer& player) {
        if (player.down(anywhere())) player.up();
    }

    void dragAnywhere(TouchPlayer& player) {
        if (!player.isDown() && !player.down(anywhere())) return;
        const Vec2 to = anywhere();
        const int moves = pick(1, 40);
        for (int i = 0; i < moves; ++i) player.moveToward(to, float(pick(5, 60)));
        if (pick(0, 1)) player.up();
    }

    // A key is let go (the back key, say): the exit popup opens over the
    // level; after a while the child answers No.
    void exitAndStay(TouchPlayer& player, engine::Node& layer) {
        player.up();
        manager().input().keyUp(4);
        manager().stepFrame();
        player.wait(pick(1, 60));
        if (Exit_PopUp_Ad_View* popup = exitPopup(layer)) {
            engine::Button& no = popup->noButton();
            const Vec2 centre = layer.convertToNodeSpace(no.parent()->convertToWorldSpace(no.boundingBox().center()));
            if (player.down(centre)) player.up();
        }
    }

    std::mt19937 random_;
};

}  // namespace

SoakResult soakRun(std::uint32_t seed, const SoakOptions& options) {
    SoakResult result;
    result.seed = seed;
    GameEnvironment env({.decodePictures = false, .assetFolder = options.assetFolder});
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
    TouchPlayer player(*script->layer(), {.bannerPixels = 0, .checkPaint = false});
    RestlessChild child(seed);

    const double start = manager().time();
    auto elapsed = [&] { return manager().time() - start; };
    while (!script->finished() && elapsed() < options.restlessSeconds) {
        engine::Node* layer = script->layer();
        if (!layer) break;
        player.setLayer(*layer);
        if (child.restless()) {
            child.act(player, *layer);
        } else {
            script->act(player);
        }
        // An exit popup the child left up is answered No by the script's turn.
        if (Exit_PopUp_Ad_View* popup = exitPopup(*layer)) {
            engine::Button& no = popup->noButton();
            const Vec2 centre = layer->convertToNodeSpace(no.parent()->convertToWorldSpace(no.boundingBox().center()));
            player.up();
            if (player.down(centre)) player.up();
        }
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
