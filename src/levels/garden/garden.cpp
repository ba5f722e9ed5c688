// The garden's frame: creation, the set-up in drawing order, the dispatch of
// the stage drivers and touch handlers to the chores, the corner buttons, the
// exit request and the praise voice.

#include "levels/garden/garden.h"

#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/reward.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"
#include "shell/loading_screen_complete.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr int kTag = 2000;
constexpr int kButtonZ = 14;
// Equal to the exit popup's depth and well above the corner buttons at 14, the bar panel and the
// hint hand at 5, so neither the ad nor the popup is covered by them.
constexpr int kIconAdZ = 100;
constexpr int kExitPopupZ = 100;
constexpr Vec2 kIconAd{80, 670};
constexpr Vec2 kHomePlace{207, 690};
constexpr Vec2 kMorePlace{310, 690};
constexpr float kNextParkedX = 965;
// Added after the height has been scaled, so it is in layer units, not design units: with sy at
// 0.5 the buttons wait at 690 * 0.5 + 500 = 845.
constexpr float kButtonsParkedRise = 500;

constexpr const char* kButtonClick = "button_sound.mp3";

// The sounds preloaded, in this order: these, the praise voices, then the rest.
constexpr std::array kPreloadedBeforePraise{
    "dunsel_tool_come.mp3",
    "NFF-clock-tick.mp3",
    "dunsel_tool_go.mp3",
    "dunsel_particle.mp3",
    "dunsel_as_woosh_item_back_to_place.mp3",
    "dunsel_cheer.mp3",
};
constexpr std::array kPreloadedAfterPraise{
    "button_sound.mp3",           "general_button3.mp3",
    "dunsel_hand-saw-2.mp3",      "dunsel_tools_move_sound.mp3",
    "dunsel_garden_dig.mp3",      "dunsel_garden_shovel_hit_after_covering_sand.mp3",
    "dunsel_door_open.mp3",       "dunsel_p6_leaf_shake1.mp3",
    "dunsel_farming.mp3",         "dunsel_pour_seeds.mp3",
    "dunsel_shower_farming.mp3",  "dunsel_seed.mp3",
    "dunsel_tree_fall_final.mp3", "dunsel_trees_giri.mp3",
    "dunsel_tree_st.mp3",         "dunsel_dig_up_ice.mp3",
    "dunsel_dust_in.mp3",         "category_selection_1.mp3",
    "item_back_to_place.mp3",
};

// The praise voices, by the random value modulo their count.
constexpr std::array<const char*, 11> kPraise{
    "amezing.mp3",
    "awesome.mp3",
    "fantastic.mp3",
    "great.mp3",
    "perfect.mp3",
    "welldone.mp3",
    "you_are_very_telented.mp3",
    "wonderful.mp3",
    "beautiful.mp3",
    "good.mp3",
    "Nice.mp3",
};

}  // namespace

std::unique_ptr<engine::Scene> Garden_Cleaning::createScene() {
    return shell::createSceneWith<Garden_Cleaning>();
}

std::unique_ptr<Garden_Cleaning> Garden_Cleaning::create() { return shell::createLayer<Garden_Cleaning>(); }

// Builds the whole level up front and then starts the script. The chores keep plain pointers to
// the sprites made here and use them unchecked, so each build call has to run before the first
// driver or touch handler that reaches for its sprites.
bool Garden_Cleaning::init() {
    shell::keepFitUnderBanner(*this);
    setTag(kTag);
    Quorvane::hideRectangleBanner();
    resumed_ = false;
    for (const char* sound : kPreloadedBeforePraise) engine::audio().preload(sound);
    for (const char* sound : kPraise) engine::audio().preload(sound);
    for (const char* sound : kPreloadedAfterPraise) engine::audio().preload(sound);

    // Sprites that share a depth overlap in the order they are added, so moving one of these calls
    // changes what covers what.
    buildGrounds();
    buildFlowerBeds();
    buildLeaves();
    buildStump();
    buildFrontGround();
    buildTreeTop();
    buildBarPanel();
    buildSaw();
    buildHintHandAndProbe();
    buildSandCart();
    buildIndications();
    buildBin();
    buildLeafTool();
    buildFurrows();
    buildSeeds();
    buildGreenGroundAndPipes();
    buildClock();
    buildCornerButtons();

    frame_.iconAdFrame = shell::runIconAdBlock(*this, "Brovimel_Frame.png", kIconAd.x, kIconAd.y, kIconAdZ);

    shell::exitOnKeyRelease(*this, kExitPopupZ);
    common::listenForTouches(*this);

    // Has to be set before Tool_Come, which picks its driver from step_ alone.
    step_ = Step::SawArrives;
    Tool_Come(0);
    return true;
}

void Garden_Cleaning::buildGrounds() {
    frame_.dryGround = &common::addSprite(*this, "yallow_garden.png", {512, 384});
    frame_.gardenWall = &common::addSprite(*this, "garden_wall.png", {512, 384});
}

// Added after the beds, the leaves and the stump and before the tree top, which places it between
// them. It has the same centre as the two grounds, so the three pictures line up.
void Garden_Cleaning::buildFrontGround() {
    frame_.frontGround = &common::addSprite(*this, "yallow_cut__garden.png", {512, 384});
}

void Garden_Cleaning::buildBarPanel() {
    const DesignFrame f = DesignFrame::current();
    frame_.barPanel =
        &common::addSprite(*this, "Progress_Bar_panel_back.png", {1200, 412.400299f * f.sy + 30}, 5);
    // Replaces the place given to addSprite with one in layer units: only the 412.4 follows the
    // frame's height, while 1200 and the 30 stay as they are. With sy at 0.5 the panel's centre is
    // at 412.4 * 0.5 + 30, about 236.
    frame_.barPanel->setPosition({1200, 412.400299f * f.sy + 30});
    // Midpoint (-1, -1) is clamped to (0, 0): the bar fills from the bottom.
    frame_.mainBar =
        &common::addBar(*frame_.barPanel, "_Progress_Bar_.png", {41.464611f, 190.5f}, {-1, -1}, {0, 1});
}

void Garden_Cleaning::buildHintHandAndProbe() {
    frame_.hintHand = &common::addSprite(*this, "Indicator.png", {93.746307f, 275.400299f}, 5);
    frame_.hintHand->setVisible(false);
    // The probe is never seen; it is a box for hit tests. A chore moves it along with its tool and
    // asks whether its bounding box meets the target, as furrowsTouchMoved does with the plough's
    // share. Having no picture, it needs its content size set by hand. Chores may rescale it, as
    // the furrow hint does, so its size here is only the starting one.
    frame_.probe = &common::addEmptySprite(*this, common::kParked, 0, Scaling::mean(0.4f));
    frame_.probe->setContentSize(kProbeBox);
    frame_.probe->setPosition(common::kParked);
    frame_.probe->setVisible(false);
}

// Turns the spot a fingertip should touch into the place for the hand sprite. It reads the hand's
// present rotation and scale, so set those first: a place worked out earlier no longer fits once
// either has changed.
Garden_Cleaning::Point Garden_Cleaning::handPointingAt(Point fingertip) const {
    const engine::Sprite& hand = *frame_.hintHand;
    return common::handPlaceFor(fingertip, common::kHandFingertip, hand.rotation(), hand.scaleX());
}

// The area a hand covers while it bobs upwards from its lowest place, whose centre is given. The
// bottom edge stays put and only the height grows, by the bob in design units: a bob of 30 with sy
// at 0.5 makes the box 15 taller. The size comes from the frame's mean scale, not from the hand
// sprite, so a hand in mid-animation does not change it.
engine::Rect Garden_Cleaning::bobbedOver(Point hand, float bob) {
    const DesignFrame f = DesignFrame::current();
    const Vec2 size = common::kHandSize * f.mean();
    return {{hand.x - size.x / 2, hand.y - size.y / 2}, {size.x, size.y + bob * f.sy}};
}

// The three buttons are made at once but wait above the frame, where no touch reaches them. Their
// height of 0 in the helper is only a placeholder, overwritten by the parked height straight
// after.
void Garden_Cleaning::buildCornerButtons() {
    const DesignFrame f = DesignFrame::current();
    const float parkedY = 690 * f.sy + kButtonsParkedRise;
    auto button = [&](const char* file, float x) -> engine::Sprite& {
        engine::Sprite& sprite = common::addSprite(*this, file, {x, 0}, kButtonZ, Scaling::axes());
        sprite.setPosition({x * f.sx, parkedY});
        return sprite;
    };
    frame_.homeButton = &button("Level_Screen_Button.png", kHomePlace.x);
    frame_.moreButton = &button("More_Games.png", kMorePlace.x);
    frame_.nextButton = &button("Next_Button.png", kNextParkedX);

    const float mean = f.mean();
    // The scales are absolute, so they have to carry the frame's mean; a plain 1.1 and 1 would
    // undo the fit to the screen. The pulse also gives both axes one scale in place of the
    // per-axis one the button was made with. The home button does not pulse and keeps its own.
    const auto pulse = engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 1.1f * mean), engine::scaleTo(0.5f, mean)));
    frame_.moreButton->run(pulse);
    frame_.nextButton->run(pulse);
    const auto rock =
        engine::repeatForever(engine::sequence(engine::rotateTo(1, 8), engine::rotateTo(1, -8)));
    frame_.homeButton->run(rock);
    // Runs beside the pulse without a clash, since one changes the scale and the other the
    // rotation.
    frame_.moreButton->run(rock);
    frame_.nextButton->run(rock);
}

// --- dispatch ----------------------------------------------------------------

// The chores in the script's order, each to its last step.
const Garden_Cleaning::Chore Garden_Cleaning::kChores[]{
    {Step::StumpOut, &Garden_Cleaning::treeToolCome, &Garden_Cleaning::treeHandHint,
     &Garden_Cleaning::treeToolEnd, &Garden_Cleaning::treeTouchBegan, &Garden_Cleaning::treeTouchMoved,
     &Garden_Cleaning::treeTouchEnded},
    {Step::SmoothingDone, &Garden_Cleaning::sandToolCome, &Garden_Cleaning::sandHandHint,
     &Garden_Cleaning::sandToolEnd, &Garden_Cleaning::sandTouchBegan, &Garden_Cleaning::sandTouchMoved,
     &Garden_Cleaning::sandTouchEnded},
    {Step::BinningDone, &Garden_Cleaning::flowersToolCome, &Garden_Cleaning::flowersHandHint,
     &Garden_Cleaning::flowersToolEnd, &Garden_Cleaning::flowersTouchBegan,
     &Garden_Cleaning::flowersTouchMoved, &Garden_Cleaning::flowersTouchEnded},
    {Step::RefillingDone, &Garden_Cleaning::holesToolCome, &Garden_Cleaning::holesHandHint,
     &Garden_Cleaning::holesToolEnd, &Garden_Cleaning::holesTouchBegan, &Garden_Cleaning::holesTouchMoved,
     &Garden_Cleaning::holesTouchEnded},
    {Step::RakingDone, &Garden_Cleaning::leavesToolCome, &Garden_Cleaning::leavesHandHint,
     &Garden_Cleaning::leavesToolEnd, &Garden_Cleaning::leavesTouchBegan, &Garden_Cleaning::leavesTouchMoved,
     &Garden_Cleaning::leavesTouchEnded},
    {Step::PloughingDone, &Garden_Cleaning::furrowsToolCome, &Garden_Cleaning::furrowsHandHint,
     &Garden_Cleaning::furrowsToolEnd, &Garden_Cleaning::furrowsTouchBegan,
     &Garden_Cleaning::furrowsTouchMoved, &Garden_Cleaning::furrowsTouchEnded},
    {Step::SowingDone, &Garden_Cleaning::seedsToolCome, &Garden_Cleaning::seedsHandHint,
     &Garden_Cleaning::seedsToolEnd, &Garden_Cleaning::seedsTouchBegan, &Garden_Cleaning::seedsTouchMoved,
     &Garden_Cleaning::seedsTouchEnded},
    {Step::WateringDone, &Garden_Cleaning::pipesToolCome, &Garden_Cleaning::pipesHandHint,
     &Garden_Cleaning::pipesToolEnd, &Garden_Cleaning::pipesTouchBegan, &Garden_Cleaning::pipesTouchMoved,
     &Garden_Cleaning::pipesTouchEnded},
    // The night has no hint and takes no touches.
    {Step::Finished, &Garden_Cleaning::nightToolCome, nullptr, &Garden_Cleaning::nightToolEnd, nullptr,
     nullptr, nullptr},
};

// Finds the first chore whose last step is not before the given one, so kChores must stay sorted
// by last step and Step must keep the script's order. PloughingDone still belongs to the furrows;
// once furrowsToolEnd sets SeedBoxArrives, the same lookup gives the seeds.
const Garden_Cleaning::Chore& Garden_Cleaning::choreOf(Step step) {
    for (const Chore& chore : kChores) {
        if (int(step) <= int(chore.last)) return chore;
    }
    // A step past the last entry falls back to the night, so callers get a valid chore for any
    // value.
    return std::end(kChores)[-1];
}

// Called without a null check, as is toolEnd, so every row of kChores must fill both; only the
// hint and the touch handlers may be null.
void Garden_Cleaning::Tool_Come(float) { (this->*choreOf(step_).toolCome)(); }

// More than a display: a hint driver may also move the script on. furrowsHandHint turns a furrow's
// Hint step into Pick, and until then furrowsTouchBegan refuses the plough. The hand is reset
// first, even for a chore that has no hint.
void Garden_Cleaning::Hand_Hint(float) {
    common::restartHint(*frame_.hintHand);
    if (const auto hint = choreOf(step_).handHint) (this->*hint)();
}

void Garden_Cleaning::Tool_End(float) { (this->*choreOf(step_).toolEnd)(); }

void Garden_Cleaning::Expression_Sound(float) { common::praise(kPraise); }

// --- touches -----------------------------------------------------------------

Garden_Cleaning::Point Garden_Cleaning::touchPoint(const engine::Touch& touch) const {
    // In the layer's own space, so that hit tests stay right once the banner
    // fit has squashed the layer.
    return toLocal(touch.location);
}

void Garden_Cleaning::cornerButtons(Point point) {
    if (frame_.moreButton->boundingBox().containsPoint(point)) {
        common::playOnce(kButtonClick);
        Quorvane::showMoreApps();
    }
    if (frame_.homeButton->boundingBox().containsPoint(point)) {
        common::playOnce(kButtonClick);
        shell::requestExit(*this, kExitPopupZ);
    }
    if (frame_.nextButton->boundingBox().containsPoint(point)) {
        // Out of reach while it is parked above the frame; the finale brings it in.
        common::playOnce(kButtonClick);
        frame_.nextButton->stopAllActions();
        // Raised before the loading screen is created, so that anything it reads from the level
        // number is already the next level's.
        LEVELNO += 1;
        engine::SceneManager::instance().replaceScene(loading_screen_complete::createScene());
    }
}

// A touch on a corner button is not used up: the same point goes on to the current chore.
bool Garden_Cleaning::touchBegan(const engine::Touch& touch) {
    const Point point = touchPoint(touch);
    cornerButtons(point);
    if (const auto began = choreOf(step_).touchBegan) (this->*began)(point);
    return true;
}

// The chore is looked up afresh on each move, so step_ can change under a finger that is still
// down. Handlers therefore check the step themselves: after finishFurrow, the rest of the drag
// finds the next furrow at Hint and is ignored.
void Garden_Cleaning::touchMoved(const engine::Touch& touch) {
    if (const auto moved = choreOf(step_).touchMoved) (this->*moved)(touchPoint(touch));
}

void Garden_Cleaning::touchEnded(const engine::Touch&) {
    if (const auto ended = choreOf(step_).touchEnded) (this->*ended)();
}

// --- what several chores share ----------------------------------------------

void Garden_Cleaning::releaseTool(Step to, float cueDelay) {
    // The caller names the step to fall back to. furrowsTouchEnded passes the same furrow's Hint,
    // so the next Hand_Hint shows it again and lets the plough be picked up anew.
    step_ = to;
    // Every sound stops, the music too; the banner fit brings the music back
    // within a second.
    engine::audio().stopAll();
    // Has to follow stopAll, which would otherwise silence the cue as well.
    common::playAfter(*this, cueDelay, "item_back_to_place.mp3");
}

void Garden_Cleaning::rewardBurst(const char* effect, Point at) {
    common::burst(*this, effect, at, 15, "dunsel_particle.mp3");
}

void Garden_Cleaning::parkProbe() { frame_.probe->setPosition(common::kParked); }

// A flower's opacity doubles as its state and is compared exactly, so changing it for looks would
// change what the chores take the spot for. This only switches indications on; those of other
// spots are left as they are.
void Garden_Cleaning::twinkleSpots(std::uint8_t state) {
    for (const FlowerSpot& spot : spots_) {
        if (spot.flower->opacity() == state) spot.indication->setVisible(true);
    }
}

// The part chooses which of a spot's sprites the distance is measured to. Only spots in the given
// state count, and the result is null when there are none, so callers must check. On a tie the
// earlier spot wins: distances of 50, 30 and 30 give the second.
const Garden_Cleaning::FlowerSpot* Garden_Cleaning::spotNearestSpade(
    std::uint8_t state, engine::Sprite* FlowerSpot::*part) const {
    const FlowerSpot* nearest = nullptr;
    for (const FlowerSpot& spot : spots_) {
        if (spot.flower->opacity() != state) continue;
        if (!nearest || ((spot.*part)->position() - shovel_->position()).length() <
                            ((nearest->*part)->position() - shovel_->position()).length())
            nearest = &spot;
    }
    return nearest;
}
