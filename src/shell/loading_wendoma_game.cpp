/*
 * Runs the splash as two independent chains that start in init(). One is the count:
 * progress_done() adds a percent a tick, AdLoad() switches it to the fast tick once an ad is
 * ready, and the hundredth tick opens the main screen. The other is the show: spineCall(),
 * pigArrives() and pigLands() follow one another by delays and never touch the count. The splash
 * can therefore end at whatever point the show has reached. The end of the count also decides
 * whether this run may ask for a rating later.
 */
#include "shell/loading_wendoma_game.h"

#include "common/design_frame.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "engine/string_format.h"
#include "engine/user_settings.h"
#include "shell/bridges/ad_sponsor.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/main_screen.h"
#include "shell/screen_touches.h"

using namespace engine;

namespace {

constexpr const char* kFont = "ARCO for OSX.ttf";
constexpr float kPercentFontSize = 40;
constexpr int kFull = 100;
constexpr Vec2 kParked{2000, 2000};
// Each delay counts from the end of the one before: the blink goes at 2 s, the pig comes at 3 s
// and lands at 5 s.
constexpr float kBlinkEnd = 2.0f;
constexpr float kPigArrivalDelay = 1.0f;
constexpr float kPigLandingDelay = 2.0f;

}  // namespace

std::unique_ptr<Scene> Loading_WendomaGame::createScene() {
    return shell::createSceneWith<Loading_WendomaGame>();
}

std::unique_ptr<Loading_WendomaGame> Loading_WendomaGame::create() {
    return shell::createLayer<Loading_WendomaGame>();
}

bool Loading_WendomaGame::init() {
    const common::DesignFrame f = common::DesignFrame::current();
    const float mean = f.mean();

    background_ = &addChild(Sprite::create("Account_Load_bg.png"));
    background_->setPosition(f.at(512, 384));
    background_->setScale(mean);

    blink_ = &addChild(SkeletonAnimation::create("Blink_Spine.json", "Blink_Spine.atlas", 1));
    blink_->setPosition(f.at(512, 218));
    blink_->setScale(mean);
    blink_->setTimeScale(1);
    blink_->setAnimation(0, "Blink", true);

    title_ = &addChild(Sprite::create("Account_Title_name.png"));
    title_->setPosition(f.at(506, 632));
    title_->setScale(mean);

    titleDirt_ = &addChild(Sprite::create("Account_Title_Dirt.png"));
    titleDirt_->setPosition(f.at(506, 632));
    titleDirt_->setScale(mean);
    titleDirt_->setOpacity(0);

    barFrame_ = &addChild(Sprite::create("Loding_Screen_Progress_2.png"));
    barFrame_->setPosition(f.at(-512, 146));
    barFrame_->setScale(mean);
    // The bar is a sibling of its frame, already waiting at the spot the frame slides to. The
    // slide takes 0.5 s and the first tick comes at 0.6 s, so the empty bar gets its first percent
    // with the frame in place.
    barFrame_->run(backInOut(moveTo(0.5f, f.at(512, 146))));

    bar_ = &addChild(ProgressBar::create(Sprite::create("Loding_Screen_Progress_1.png")));
    bar_->setType(ProgressBar::Type::Bar);
    bar_->setPosition(f.at(512, 146));
    bar_->setScale(1);
    bar_->setMidpoint({0, 0.5f});
    bar_->setBarChangeRate({1, 0});
    bar_->setPercentage(0);

    percent_ = &addChild(Label::create("0", kFont, kPercentFontSize));
    percent_->setPosition(f.at(512, 85).movedBy({15, 0}));
    percent_->setTextColor({0, 0, 0});
    // Scale 0 keeps the starting "0" out of sight until the first tick gives the label its real
    // scale.
    percent_->setScale(0);

    more_ = &addChild(Sprite::create("account_loading_more.png"), 4);
    more_->setPosition(f.at(1200, 87));
    more_->setScale(mean);

    play_ = &addChild(Sprite::create("account_loading_Play.png"));
    play_->setPosition(f.at(520, -121));
    play_->setScale(mean);

    schedule(&Loading_WendomaGame::progress_done, kSlowTick);
    schedule(&Loading_WendomaGame::AdLoad, kAdCheckInterval);

    shell::followScreenTouches(*this, touchPoint_, [this](const Touch& t) { return touchBegan(t); });
    KeyListener keys;
    keys.released = [](int) {};  // there is no way back from the splash
    addKeyListener(std::move(keys));

    audio().play("LaughSong.mp3", true, 1);
    scheduleOnce(&Loading_WendomaGame::spineCall, kBlinkEnd);
    return true;
}

// The count is raised first, so tick n shows n percent and tick 100 both fills the bar and leaves.
// At the slow tick alone that takes 100 * 0.6 = 60 s.
void Loading_WendomaGame::progress_done(float) {
    ++tick_;
    bar_->setPercentage(float(tick_));
    percent_->setScale(common::DesignFrame::current().mean());
    percent_->setString(formatString("%d %%", tick_));
    if (tick_ < kFull) return;

    // Both timers stop before the scene changes, so neither can fire again and open the main
    // screen twice.
    unschedule(&Loading_WendomaGame::AdLoad);
    unschedule(&Loading_WendomaGame::progress_done);
    percent_->run(scaleTo(0.5f, 0));
    percent_->setVisible(false);
    AdSponsor::AppOpenMethod();
    // A run that finds no flag stores it and leaves RateUsManage as it is; a later run finds it
    // and allows the rating request of the between-levels screen. The flag is written only at 100
    // percent, so a run closed earlier does not count as the first.
    if (userSettings().getBool(kFirstRunKey)) {
        RateUsManage = true;
    } else {
        userSettings().setBool(kFirstRunKey, true);
    }
    openMainScreen();
}

// The tick is rescheduled but tick_ is kept, so the bar goes on from where it stood. An ad found
// at the first check, 1 s in, comes after one slow tick; the other 99 take 4.95 s, and the splash
// ends near 6 s. The check removes itself, as a second pass would restart the tick.
void Loading_WendomaGame::AdLoad(float) {
    if (!Quorvane::isInterstitalADLoaded()) return;
    unschedule(&Loading_WendomaGame::AdLoad);
    unschedule(&Loading_WendomaGame::progress_done);
    schedule(&Loading_WendomaGame::progress_done, kFastTick);
}

void Loading_WendomaGame::spineCall(float) {
    blink_->setVisible(false);
    blink_->setPosition(kParked);
    run(sequence(delay(kPigArrivalDelay), call([this] { pigArrives(); })));
}

// The pig does not exist before this call, so pig_ is null until then.
void Loading_WendomaGame::pigArrives() {
    const common::DesignFrame f = common::DesignFrame::current();
    pig_ = &addChild(SkeletonAnimation::create("Pig_Dirt.json", "Pig_Dirt.atlas", 1));
    pig_->setPosition(f.at(469, 211));
    pig_->setScale(f.mean());
    pig_->setTimeScale(0.3f);
    pig_->setAnimation(0, "jump", false);
    pig_->run(sequence(delay(kPigLandingDelay), call([this] { pigLands(); })));

    // The title jumps on the spot as the pig lands on the ground, and the dirt
    // fades in while it jumps.
    const auto titleJump = [](Node& node) {
        node.run(sequence(delay(1.5f), jumpTo(1.0f, node.position(), 30, 2)));
    };
    // Title and dirt share one position and get the same jump, which ends where it began, so the
    // dirt stays on the letters.
    titleJump(*title_);
    titleJump(*titleDirt_);
    titleDirt_->run(sequence(delay(1.5f), fadeTo(1.0f, 255)));
}

void Loading_WendomaGame::pigLands() {
    pig_->setAnimation(0, "Normal", true);
    // The laugh loop and the music started at launch end here; the music comes
    // back with the first level's banner fit.
    audio().stopAll();
    // This must follow stopAll(), which would cut it off.
    audio().play("Wendomasound.mp3", false, 1);
}

bool Loading_WendomaGame::touchBegan(const Touch& touch) {
    touchPoint_ = toLocal(touch.location);
    if (play_->boundingBox().containsPoint(touchPoint_) && play_->opacity() == 255) {
        audio().play("button_touch.mp3", false, 1);
        // An opacity of 254 looks the same as 255 but fails the test above, so a second press does
        // nothing.
        play_->setOpacity(254);
        play_->stopAllActions();
        Quorvane::ShowOverlayAD();
        openMainScreen();
    }
    if (more_->boundingBox().containsPoint(touchPoint_)) {
        audio().play("button_touch.mp3", false, 1);
        Quorvane::showMoreApps();
    }
    return true;
}

void Loading_WendomaGame::openMainScreen() {
    SceneManager::instance().replaceScene(MainScreen::createScene());
}
