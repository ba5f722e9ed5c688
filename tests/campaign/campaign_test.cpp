// The whole game by touch alone, one move a frame: from the splash through
// the main screen and the level select into level 1, through every level of
// the level table by its Next button and the between-levels screen, and back
// to the level select after the last; every level opened from the level
// select and left through the exit popup; no file asked for missing, none
// built left unused; and no memory kept from one campaign to the next.
//
// The tests run in one process, in this order: the last one judges the files
// that all of them opened.

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "asset_watch.h"
#include "engine/application.h"
#include "engine/draw_context.h"
#include "engine/recording_renderer.h"
#include "engine/scene_manager.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/user_settings.h"
#include "shell/bridges/ad_sponsor.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"
#include "shell/level_screen.h"
#include "shell/level_table.h"
#include "shell/loading_screen_complete.h"
#include "shell/loading_wendoma_game.h"
#include "shell/main_screen.h"
#include "support/bread_jam_script.h"
#include "support/exit_popup.h"
#include "support/game_environment.h"
#include "support/level_script.h"
#include "support/touch_player.h"

namespace {

using namespace testplay;
using engine::Vec2;

constexpr double kLevelTimeLimit = 900;  // game seconds a level may take
constexpr double kScreenTimeLimit = 30;  // game seconds for a screen to give way
constexpr double kSplashTimeLimit = 70;  // with no advert loaded the splash takes a minute
constexpr long kMemoryMargin = 5L << 20;

// The asset folder of each level, by its number.
const std::map<int, std::string> kLevelFolders{
    {1, "garden"},    {2, "classroom"}, {3, "science_lab"}, {4, "toy_repair"},
    {5, "bread_jam"}, {6, "piano"},     {7, "bathroom"},    {8, "bus"},
};

engine::SceneManager& scenes() { return engine::SceneManager::instance(); }

std::vector<int> levelsInTheTable() {
    std::vector<int> levels;
    for (int n = shell::kFirstLevel; n <= shell::kLastLevel; ++n) {
        if (shell::levelSceneFactory(n))
            levels.push_back(n);
        else
            ADD_FAILURE() << "level " << n << " has no scene in the table";
    }
    return levels;
}

// The running screen's layer, when it is a T.
template <class T>
T* screen() {
    engine::Scene* scene = scenes().runningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->children())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

engine::Node* runningLayer() {
    engine::Scene* scene = scenes().runningScene();
    if (!scene || scene->children().empty()) return nullptr;
    return scene->children().front().get();
}

// The screen as a device draws it, through a renderer that keeps only the
// current frame's calls: whatever drawing makes (a label's text, a particle
// system's vertices, a skeleton's mesh) is made here too, and counts in the
// memory that a campaign keeps.
void draw() {
    static engine::RecordingRenderer renderer;
    engine::Scene* scene = scenes().runningScene();
    renderer.setDesignSize(scenes().windowSize());
    renderer.beginFrame({0, 0, 0, 255});
    if (scene) {
        engine::DrawContext context(renderer);
        context.visit(*scene);
    }
    renderer.endFrame();
}

// One frame: a step of the game, then its picture.
void frame() {
    scenes().stepFrame();
    draw();
}

template <class T>
T* waitFor(double seconds) {
    const double end = scenes().time() + seconds;
    while (!screen<T>() && scenes().time() < end) frame();
    return screen<T>();
}

long residentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The files the game opens, for every test of the program.
campaign::AssetWatch& watch() {
    static campaign::AssetWatch instance(TAVRELO_ASSET_DIR);
    return instance;
}

// How the child plays: on which screen, and whether it lets go of every tool
// once before its work is done.
struct Play {
    engine::Size frame{1024, 768};
    int banner = 0;  // pixels of the top banner; an icon ad shows over one
    bool letGoEarly = false;
    int choice = 1;  // the pick where a level offers one (the jam of the bread)
};

// A game with no window, launched as a host launches it, reading its assets
// from the watched folder.
class Game {
public:
    explicit Game(const Play& play = {})
        : settings_(std::filesystem::temp_directory_path() /
                    ("tavrelo-campaign-" + std::to_string(::getpid()))),
          env_({.framePixels = play.frame,
                .bannerPixels = play.banner,
                .iconAdLoaded = play.banner > 0,
                .assetFolder = watch().folder()}),
          play_(play) {
        std::filesystem::create_directories(settings_);
        engine::userSettings().setFolder(settings_.string());
        // The host's own methods, as the desktop stand-in answers them.
        for (const char* method : {"Review_Popup", "AppOpenMethod", "showSponsorAdsMethod"})
            env_.java().provideVoid(AdSponsor::kJavaClass, method, "()V");
        LEVELNO = 0;
        game_native_entry(nullptr);
        launched_ = engine::Application::instance() && engine::Application::instance()->launch();
        frame();
    }
    ~Game() {
        scenes().end();
        std::error_code error;
        std::filesystem::remove_all(settings_, error);
    }

    bool launched() const { return launched_; }
    const Play& play() const { return play_; }
    GameEnvironment& env() { return env_; }
    void reportProblems() {
        watch().drain();
        for (const std::string& problem : env_.problems()) ADD_FAILURE() << problem;
    }

private:
    std::filesystem::path settings_;
    GameEnvironment env_;
    Play play_;
    bool launched_ = false;
};

// Taps a node of the running screen through the player's finger: where it
// paints when it is a child of the layer, at its centre otherwise.
bool tapNode(TouchPlayer& player, engine::Node& layer, const engine::Node& node) {
    std::optional<Vec2> at;
    if (node.parent() == &layer) at = player.pickPoint(node);
    if (!at) {
        const engine::Rect box = node.boundingBox();
        at = layer.toLocal(node.parent()->toWorld(box.center()));
    }
    if (!player.down(*at)) return false;
    player.up();
    return true;
}

// From the launch to the level select, by a tap on Play.
level_screen* toTheLevelSelect(const Play& play) {
    if (!waitFor<Loading_WendomaGame>(1)) ADD_FAILURE() << "the game did not start with its splash";
    MainScreen* main = waitFor<MainScreen>(kSplashTimeLimit);
    if (!main) {
        ADD_FAILURE() << "the splash did not give way to the main screen";
        return nullptr;
    }
    scenes().stepSeconds(2);  // Play rises into place
    TouchPlayer player(*main, {.bannerPixels = play.banner});
    EXPECT_TRUE(tapNode(player, *main, main->playButton()));
    level_screen* select = waitFor<level_screen>(2);
    EXPECT_NE(select, nullptr) << "Play did not open the level select";
    return select;
}

// Taps a level's icon on the level select; true once a level runs.
bool openFromTheSelect(const Play& play, level_screen& select, int level) {
    TouchPlayer player(select, {.bannerPixels = play.banner});
    if (!tapNode(player, select, select.levelIcon(level))) return false;
    const double end = scenes().time() + 2;
    while (screen<level_screen>() && scenes().time() < end) frame();
    return !screen<level_screen>();
}

// Plays the level that runs to its Next button; false when it stuck.
bool playTheLevel(const Play& play, int level) {
    const ScriptOptions options{.letGoEarly = play.letGoEarly};
    std::unique_ptr<LevelScript> script =
        level == 5 ? std::make_unique<BreadJamScript>(options, play.choice) : scriptForLevel(level, options);
    if (!script || !script->layer()) {
        ADD_FAILURE() << "level " << level << " does not run, or has no script";
        return false;
    }
    TouchPlayer player(*script->layer(), {.bannerPixels = play.banner});
    // A device shows the level's pictures before the child's hand is there.
    engine::TextureCache::shared().waitForDecoding();
    // Played as playToEnd() plays it, with the level drawn after each bit of
    // a gesture.
    const double start = scenes().time();
    while (!script->finished() && scenes().time() - start < kLevelTimeLimit) {
        script->act(player);
        draw();
    }
    frame();  // the between-levels screen opens
    const bool finished = script->finished();
    EXPECT_TRUE(finished) << "level " << level << " stuck at " << script->where();
    EXPECT_EQ(player.refusals(), 0) << "level " << level << ": " << player.lastRefusal();
    std::printf("[ campaign ] level %d: %.1f s of play\n", level, scenes().time() - start);
    watch().drain();
    return finished;
}

// One campaign: splash, main screen, level select, then every level of the
// table by Next buttons, back to the level select after the last.
void playTheCampaign(const Play& play) {
    const std::vector<int> levels = levelsInTheTable();
    ASSERT_FALSE(levels.empty()) << "no level is in the game";
    level_screen* select = toTheLevelSelect(play);
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(openFromTheSelect(play, *select, levels.front())) << "the icon of level " << levels.front();
    for (size_t i = 0; i < levels.size(); ++i) {
        const int level = levels[i];
        ASSERT_EQ(LEVELNO, level);
        ASSERT_TRUE(playTheLevel(play, level));
        ASSERT_NE(screen<loading_screen_complete>(), nullptr)
            << "Next on level " << level << " did not open the between-levels screen";
        const double end = scenes().time() + kScreenTimeLimit;
        while (screen<loading_screen_complete>() && scenes().time() < end) frame();
        ASSERT_EQ(screen<loading_screen_complete>(), nullptr) << "the between-levels screen after " << level;
        if (i + 1 == levels.size()) break;
        // A level not yet in the table leaves a gap: the between-levels
        // screen opens the level select, and the child taps the next icon.
        if (level_screen* gap = screen<level_screen>()) {
            ASSERT_NE(levels[i + 1], level + 1) << "level " << level + 1 << " did not open after " << level;
            ASSERT_TRUE(openFromTheSelect(play, *gap, levels[i + 1]));
        }
    }
    EXPECT_NE(waitFor<level_screen>(2), nullptr) << "the last level did not lead back to the level select";
}

// The picture decoders run on threads of their own. One heap for every
// thread, so that what a decoder frees can be handed back to the system and
// the resident memory tells what the game keeps, not where a thread last
// happened to allocate.
[[maybe_unused]] const int oneHeap = mallopt(M_ARENA_MAX, 1);

long trimmedResidentBytes() {
    ::malloc_trim(0);
    return residentBytes();
}

// Launches the game and plays one campaign; the resident memory at its end,
// on the level select, once every picture asked for is decoded.
long launchAndPlay(const Play& play) {
    Game game(play);
    EXPECT_TRUE(game.launched());
    if (!game.launched()) return 0;
    playTheCampaign(play);
    game.reportProblems();
    // On a device the pictures of a screen are decoded while it shows; here
    // the screens go by faster than that, so the decoders catch up first and
    // the pictures only they still held go, as at the next scene change.
    engine::TextureCache::shared().waitForDecoding();
    engine::TextureCache::shared().removeUnusedTextures();
    return trimmedResidentBytes();
}

TEST(Campaign, FromTheSplashThroughEveryLevelBackToTheLevelSelect) {
    ASSERT_TRUE(watch().ok()) << "cannot watch the assets folder";
    launchAndPlay({});
}

// On a full-HD screen under a banner, with an icon ad in each level's
// corner, a child who lets go of every tool once before its work is done.
TEST(Campaign, UnderABannerLettingGoOfEveryToolOnce) {
    launchAndPlay({.frame = {1920, 1080}, .banner = 90, .letGoEarly = true, .choice = 2});
}

// The visible sprites of a layer whose picture names hold `word`: the
// levels' home buttons are named "level", their More buttons "more".
std::vector<const engine::Sprite*> buttonsNamed(const engine::Node& node, const std::string& word) {
    std::vector<const engine::Sprite*> found;
    for (const auto& child : node.children()) {
        if (!child->isVisible()) continue;
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child.get())) {
            if (sprite->texture() && lower(sprite->texture()->name()).find(word) != std::string::npos)
                found.push_back(sprite);
        }
    }
    return found;
}

TEST(Campaign, EveryLevelOpensFromTheLevelSelectAndLeavesThroughTheExitPopup) {
    Game game;
    ASSERT_TRUE(game.launched());
    level_screen* select = toTheLevelSelect(game.play());
    ASSERT_NE(select, nullptr);
    for (int level : levelsInTheTable()) {
        SCOPED_TRACE("level " + std::to_string(level));
        select = screen<level_screen>();
        ASSERT_NE(select, nullptr);
        ASSERT_TRUE(openFromTheSelect(game.play(), *select, level));
        ASSERT_EQ(LEVELNO, level);
        engine::Node* layer = runningLayer();
        ASSERT_NE(layer, nullptr);
        scenes().stepSeconds(2);  // the corner buttons slide in
        TouchPlayer player(*layer, {});
        // More first: it opens the other games' page and the level goes on.
        const int moreApps = int(game.env().java().callsOf("moreApps").size());
        for (const engine::Sprite* button : buttonsNamed(*layer, "more")) tapNode(player, *layer, *button);
        EXPECT_GT(int(game.env().java().callsOf("moreApps").size()), moreApps) << "no More button";
        ASSERT_EQ(runningLayer(), layer);
        Exit_PopUp_Ad_View* popup = nullptr;
        const double end = scenes().time() + 15;
        while (!popup && scenes().time() < end) {
            for (const engine::Sprite* button : buttonsNamed(*layer, "level")) {
                tapNode(player, *layer, *button);
                if ((popup = openExitPopup(*layer))) break;
            }
            if (!popup) scenes().stepSeconds(0.5);
        }
        ASSERT_NE(popup, nullptr) << "no home button opened the exit popup";
        EXPECT_TRUE(scenes().isPaused());
        ASSERT_TRUE(tapNode(player, *layer, popup->yesButton()));
        EXPECT_NE(waitFor<level_screen>(5), nullptr) << "Yes did not lead to the level select";
        EXPECT_FALSE(scenes().isPaused());
        EXPECT_EQ(open_check, 0);
        watch().drain();
    }
    game.reportProblems();
}

// The resident memory after a campaign, then after a second one in the same
// process, both with the allocator's free pages handed back first.
TEST(Campaign, ASecondCampaignKeepsNoMoreMemory) {
#if defined(__SANITIZE_ADDRESS__)
    // Still played once: the third jam's files are asked for only here.
    launchAndPlay({.choice = 3});
    GTEST_SKIP() << "the address sanitizer keeps freed memory on purpose";
#else
    const long afterFirst = launchAndPlay({.choice = 3});
    const long afterSecond = launchAndPlay({.choice = 3});
    std::printf(
        "[ campaign ] resident memory after a campaign %.1f MiB, after a second %.1f MiB (%+.2f MiB)\n",
        double(afterFirst) / (1 << 20), double(afterSecond) / (1 << 20),
        double(afterSecond - afterFirst) / (1 << 20));
    EXPECT_LE(afterSecond - afterFirst, kMemoryMargin);
#endif
}

// name -> source folder, as the asset build wrote it.
std::map<std::string, std::string> builtFrom() {
    std::map<std::string, std::string> from;
    std::ifstream manifest(TAVRELO_ASSET_MANIFEST);
    std::string line;
    while (std::getline(manifest, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) from[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return from;
}

// Runs last: every file built is opened by some scene of the tests above.
// Strict for the shell's files and for each level in the table; the shared
// files only once every level is in it.
TEST(Campaign, EveryBuiltFileIsAskedFor) {
    watch().drain();
    ASSERT_FALSE(watch().overflowed()) << "the kernel dropped reports of opened files";
    ASSERT_FALSE(watch().opened().empty()) << "no test above opened any file";
    std::set<std::string> strict{"shell"};
    const std::vector<int> levels = levelsInTheTable();
    for (int level : levels) strict.insert(kLevelFolders.at(level));
    if (levels.size() == kLevelFolders.size()) strict.insert("common");

    const std::map<std::string, std::string> from = builtFrom();
    ASSERT_FALSE(from.empty()) << "no asset manifest at " << TAVRELO_ASSET_MANIFEST;
    std::map<std::string, std::vector<std::string>> unused;
    for (const std::string& file : watch().files()) {
        if (watch().opened().count(file)) continue;
        const auto it = from.find(file);
        unused[it == from.end() ? "(no source)" : it->second].push_back(file);
    }
    for (const auto& [folder, files] : unused) {
        std::ostringstream list;
        for (const std::string& file : files) list << "\n  " << file;
        if (strict.count(folder)) {
            ADD_FAILURE() << files.size() << " files of " << folder
                          << " are built and never asked for:" << list.str();
        } else {
            std::printf("[ campaign ] %zu files of %s are not asked for yet:%s\n", files.size(),
                        folder.c_str(), list.str().c_str());
        }
    }
}

}  // namespace
