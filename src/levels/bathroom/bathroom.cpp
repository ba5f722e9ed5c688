/*
 * Builds the bathroom once, in init, and passes each touch on to the five areas. The build methods
 * create the sprites for the later stages up front and keep them out of sight by scale 0, opacity
 * 0, a hidden flag or a parked position, so playing the level means revealing and moving nodes
 * that already exist. A touch is first stored in touch_ in layer coordinates, and the area
 * handlers then read it from there, together with the stage counters and the touch lock. init must
 * set frame_ before it calls the builders, because several of them compute positions through it.
 */
#include "levels/bathroom/bathroom.h"

#include "common/reward.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "engine/string_format.h"
#include "levels/bathroom/places.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"
#include "shell/loading_screen_complete.h"

using namespace engine;
using namespace bathroom;

namespace {

// Preloaded after the praise voices; "button_touch.mp3" is asked for twice,
// as the level always has.
constexpr std::array kPreloads{
    "button_touch.mp3",
    "cheer.mp3",
    "Claping.mp3",
    "pop_up_open.mp3",
    "close_popup_2.mp3",
    "panel_come.mp3",
    "germs_out_1.mp3",
    "germs_out_2.mp3",
    "germs_out_3.mp3",
    "germs_out_4.mp3",
    "button_touch.mp3",
    "water_suck.mp3",
    "brush.mp3",
    "shower_new_1.mp3",
    "sponge.mp3",
    "cotton.mp3",
    "coloring_selected.mp3",
    "rubbing_cream.mp3",
    "tool_fly_back.mp3",
    "cream.mp3",
    "return_tool.mp3",
    "Brellin_drop.mp3",
};

constexpr float kIconAdX = 75;
constexpr float kIconAdY = 685;

}  // namespace

std::unique_ptr<Scene> bath_room_cleaning::createScene() {
    return shell::createSceneWith<bath_room_cleaning>();
}

std::unique_ptr<bath_room_cleaning> bath_room_cleaning::create() {
    return shell::createLayer<bath_room_cleaning>();
}

// The factor goes through Scaling::mean. A factor of 0 creates the sprite with no visible size,
// which is how the tube strips and the clean water start.
Sprite& bath_room_cleaning::addSprite(const char* image, Vec2 at, int z, float factor) {
    return common::addSprite(*this, image, at, z, common::Scaling::mean(factor));
}

// A close-up part waits, at scale 0, where it will grow from.
Sprite& bath_room_cleaning::addPopupPart(const char* image, Vec2 growsFrom, int z) {
    return common::addSprite(*this, image, growsFrom, z, common::Scaling::mean(0));
}

// The duration set here replaces whatever the effect file gives. At z 10 the burst draws above the
// room parts and tools, which sit at z 0 to 3. The reference lets the caller adjust the effect
// further.
ParticleSystem& bath_room_cleaning::addBurst(const char* effect, Vec2 at, float seconds, float factor) {
    ParticleSystem& burst = common::addEffect(*this, effect, at, 10, common::Scaling::mean(factor));
    burst.setDuration(seconds);
    return burst;
}

bool bath_room_cleaning::init() {
    frame_ = common::DesignFrame::current();
    for (const char* sound : common::kTenPraiseVoices) audio().preload(sound);
    for (const char* sound : kPreloads) audio().preload(sound);

    GameApplication::GetBannerHeight(this);
    // The call above handles the first moment; this action then asks again after each second for
    // as long as the layer runs its actions. The lambda captures this, so it must not outlive the
    // layer.
    run(repeatForever(sequence(delay(1), call([this] { GameApplication::GetBannerHeight(this); }))));
    Quorvane::hideRectangleBanner();

    shelfStage_ = 0;
    // 50 matches no value in the tub, basin, faucet or floor enums, so a test for a particular
    // stage fails until the counter is set to 0. Only the shelf starts open.
    tubStage_ = basinStage_ = faucetStage_ = floorStage_ = kClosed;

    // The order of the builders is also the drawing order for sprites of equal z: the background
    // is at z 0 like most parts, so it has to be added first. buildTub also makes the tray, the
    // hit marker, the liquid and the brush that the basin uses later.
    buildRoom();
    scheduleOnce(&bath_room_cleaning::table_object_scalling, 0.6f);
    buildTub();
    buildBasin();
    buildFloorTools();
    buildCorner();
    iconAdFrame_ = shell::runIconAdBlock(*this, "Frame.png", kIconAdX, kIconAdY, 100);

    hand_ = &common::addSprite(*this, "Handpuppy.png", kHandStart, 50, common::Scaling::axes());
    hand_->setRotation(90);
    // The hint's two ends must be in place before callhandpointer runs, 0.1 seconds from now.
    hintStart_ = kShelfHint.from;
    hintEnd_ = kShelfHint.to;
    scheduleOnce(&bath_room_cleaning::callhandpointer, 0.1f);

    common::listenForTouches(*this);
    KeyListener keys;
    // The key code is ignored: whichever key release reaches this listener asks to leave, just as
    // the home button does.
    keys.released = [this](int) { shell::requestExit(*this); };
    addKeyListener(std::move(keys));
    return true;
}

// The pointers stored here and in the other builders do not own their sprites, which belong to the
// node they were added to. Removing a sprite from its parent would leave its pointer dangling.
void bath_room_cleaning::buildRoom() {
    addSprite("bathroom_bg.png", kFrameCentre);
    basin_.inRoom = &addSprite("basin_dirty.png", kBasinInRoom);
    tub_.inRoom = &addSprite("bath_tub.png", kTubInRoom);
    tub_.inRoomWater = &addSprite("bath_tub_dirty_water.png", kTubWaterInRoom);
    for (int i = 0; i < 2; ++i)
        floor_.puddles[i] = &addSprite(formatString("floor_water_%d.png", i + 1).c_str(), kPuddles[i]);
    shelf_.rack = &addSprite("soap_box.png", kSoapBox);
    // One shadow for each thing, at its place on the shelf. Only the first is visible at the
    // start.
    for (int k = 0; k < 7; ++k) {
        Sprite& shadow = addSprite(formatString("plate_shadow_%d.png", k + 1).c_str(), kShelfThings[k].shelf);
        if (k > 0) shadow.setVisible(false);
        // For the three things on the top of their shelf board the 6 comes after the factor.
        if (kShelfThings[k].raised) shadow.setPosition(shadow.position() + Vec2{0, 6});
        shelf_.shadows[k] = &shadow;
    }
    // kParkedOut is only a placeholder. The real position is copied from the finished shadow, so a
    // raised thing picks up the extra 6 as well; this loop must therefore come after the one that
    // places the shadows.
    for (int k = 0; k < 7; ++k) {
        Sprite& placed = addSprite(formatString("plate_object_%d.png", k + 1).c_str(), kParkedOut);
        placed.setPosition(shelf_.shadows[k]->position());
        placed.setVisible(false);
        shelf_.placed[k] = &placed;
    }
    // A separate loop keeps the things on the floor above all the shadows and placed copies, since
    // they share z 0 and are added last.
    for (int k = 0; k < 7; ++k)
        shelf_.floorThings[k] =
            &addSprite(formatString("floore_object_%d.png", k + 1).c_str(), kShelfThings[k].floor);
}

void bath_room_cleaning::buildTub() {
    const Vec2 tub = kTubInRoom;
    // The close-up parts share one origin, the tub in the room, so they can grow out of it
    // together. Their order here stacks them: backdrop, tub, dirt, then plug, germs, cracks and
    // water.
    tub_.backdrop = &addPopupPart("tub_clean_part_bg.png", tub);
    tub_.bigTub = &addPopupPart("bath_tub_big.png", tub);
    for (int i = 0; i < 3; ++i)
        tub_.dirt[i] = &addPopupPart(formatString("tub_dirt_%d.png", i + 1).c_str(), tub);
    for (int i = 0; i < 3; ++i) {
        tub_.rings[i] = &addSprite("redRing.png", kTubSpots[i]);
        tub_.rings[i]->setVisible(false);
        tub_.rings[i]->run(repeatForever(rotateTo(2, 720)));
    }
    tub_.firstPlug = &addPopupPart("tub_plug_1.png", tub);
    for (int i = 0; i < 4; ++i)
        tub_.germs[i] = &addPopupPart(formatString("grrm_%d.png", i + 1).c_str(), tub);
    for (int i = 0; i < 2; ++i)
        tub_.cracks[i] = &addPopupPart(formatString("tub_crack_%d.png", i + 1).c_str(), tub);
    tub_.dirtyWater = &addPopupPart("big_bath_tub_dirty_water.png", tub);
    // Scaling works about the anchor, so when the water changes size it draws in towards a point
    // 85% across and 25% up the picture, not towards its middle.
    tub_.dirtyWater->setAnchorPoint({0.85f, 0.25f});

    tray_ = &addSprite("thum_tool_plate.png", kTrayParked);
    hitMarker_ = &addSprite("CloseNormal.png", kHitMarkerStart, 50);
    hitMarker_->setVisible(false);

    for (int i = 0; i < 3; ++i) {
        tub_.liquid[i] = &addSprite("applied_liquid.png", kTubLiquidSpots[i]);
        tub_.liquid[i]->setOpacity(0);
    }
    // liquid_ and brush_ are layer members, not part of tub_, because the basin uses the same two
    // tools. They are built only here.
    liquid_.thumb = &addSprite("liquid_thum.png", {kOff, 157.200256f});
    liquid_.inHand = &addSprite("liquid_animation_0.png", {kOff, 108});
    liquid_.inHand->setVisible(false);
    brush_.thumb = &addSprite("bath_room_brush_thum.png", {kOff, 96.000198f});
    brush_.inHand = &addSprite("bath_room_brush_use.png", {kOff, 157.200256f}, 3);
    brush_.inHand->setVisible(false);
    // As a child of the brush in hand, the effect moves with it and stays unseen while the brush
    // is hidden, even if its own flag is on.
    tub_.brushBubbles =
        &common::addEffect(*brush_.inHand, "soap_particles_bubble.plist", {76.61956f, 20.400112f}, 2);
    tub_.brushBubbles->setVisible(false);
    for (int i = 0; i < 2; ++i) {
        tub_.strips[i] =
            &addSprite(formatString("solution_tube_aplay_%d.png", i + 1).c_str(), kStrips[i], 0, 0);
        // With the anchor at 0.1, nine tenths of the strip's width lies to the right of its spot,
        // so growing from scale 0 it spreads mostly rightwards.
        tub_.strips[i]->setAnchorPoint({0.1f, 0.5f});
    }
    tub_.tube.thumb = &addSprite("solution_tube_thum.png", {kOff, 73.200211f});
    tub_.tube.inHand = &addSprite("phone_solution_tube_use.png", {kOff, 73.200211f});
    tub_.tube.inHand->setVisible(false);
    tub_.secondPlug = &addSprite("tub_plug_2.png", {kOff, 73.200211f});
    tub_.cleanWater = &addSprite("big_bath_tub_clean_water.png", kParkedOut, 0, 0);
    // The 10 is subtracted after frame_ has converted the design position, so it is not scaled
    // with the design. Passing a lowered point to frame_.at would give a different place on other
    // screen sizes.
    tub_.cleanWater->setPosition(frame_.at(kCleanWater) - Vec2{0, 10});
    tub_.shower.thumb = &addSprite("pipe_thum.png", {kOff, 73.200211f});
    tub_.shower.inHand = &addSprite("pipe_use.png", kShowerRest);
    tub_.shower.inHand->setVisible(false);
    // The position now refers to a point near the top left of the pipe picture, so moving the pipe
    // puts that point, not its centre, at the target.
    tub_.shower.inHand->setAnchorPoint({0.2f, 0.8f});
    tub_.showerWater = &common::addSprite(*tub_.shower.inHand, "pipe_use_water.png", {-275, 275});
    tub_.showerWater->setVisible(false);
}

void bath_room_cleaning::buildBasin() {
    const Vec2 basin = kBasinInRoom;
    basin_.backdrop = &addPopupPart("basin_clean_part_bg.png", basin);
    basin_.bigBasin = &addPopupPart("bath_room_basin.png", basin);
    for (int i = 0; i < 4; ++i)
        basin_.stains[i] = &addPopupPart(formatString("bath_room_basin_dirt_%d.png", i + 1).c_str(), basin);
    for (int i = 0; i < 4; ++i) {
        basin_.rings[i] = &addSprite("redRing.png", kBasinSpots[i], 0, 0.8f);
        basin_.rings[i]->setVisible(false);
        basin_.rings[i]->run(repeatForever(rotateTo(2, 720)));
    }
    basin_.tap = &addPopupPart("basin_tap.png", basin);
    basin_.faucetBody = &addPopupPart("cock_back_part.png", basin);
    basin_.faucetHead = &addPopupPart("cock_up_part.png", basin);
    basin_.drainFilter = &addPopupPart("basin_small_fitter_dirt.png", basin);

    // Added after the basin parts and before the filter panel, all at z 0, so when shown it
    // darkens the basin but not the filter close-up.
    filter_.dimmer = &addSprite("black_bg.png", kFrameCentre);
    filter_.dimmer->setVisible(false);
    filter_.panel = &addPopupPart("panel.png", basin);
    filter_.bigFilter = &addPopupPart("sink_filter.png", basin);
    for (int i = 0; i < 3; ++i)
        filter_.dirts[i] = &addPopupPart(formatString("filter_dirt_%d.png", i + 1).c_str(), basin);
    for (int i = 0; i < 4; ++i)
        filter_.holes[i] = &addPopupPart(formatString("filter_hole_dirt_%d.png", i + 1).c_str(), basin);
    filter_.sponge.thumb = &addSprite("sponge_thum.png", {kOff, 86.400169f}, 3);
    filter_.sponge.inHand = &addSprite("bath_room_sponge.png", {kOff, 94.800171f}, 3);
    filter_.sponge.inHand->setVisible(false);
    filter_.spongeBubbles = &common::addEffect(*filter_.sponge.inHand, "soap_particles_bubble.plist",
                                               {39.661823f, 25.200188f}, 2);
    filter_.spongeBubbles->setVisible(false);
    filter_.cotton.thumb = &addSprite("hole_dust_remover_thum.png", {kOff, 70.800171f}, 3);
    filter_.cotton.inHand = &addSprite("hole_dust_remover.png", {kOff, 76.800156f}, 3);
    filter_.cotton.inHand->setVisible(false);
    filter_.cottonSparkles =
        &common::addEffect(*filter_.cotton.inHand, "defective_parti.plist", {2.704044f, 148.800201f}, 10);
    filter_.cottonSparkles->setVisible(false);
    for (int i = 0; i < 4; ++i) {
        filter_.holeRings[i] = &addSprite("Roundk.png", basin, 3);
        filter_.holeRings[i]->setVisible(false);
    }

    // Stays hidden and still works as a target, because tapped() tests only the bounding box and
    // not visibility.
    pipe_.tapArea = &addSprite("CloseNormal.png", kPipeTapArea);
    pipe_.tapArea->setVisible(false);
    pipe_.back = &addPopupPart("pipe_back_part.png", kPipeTapArea);
    // The clogs go between the back at z 0, added just before them, and the front at z 3, so they
    // appear to be inside the pipe.
    for (int i = 0; i < 3; ++i) pipe_.clogs[i] = &addPopupPart("pipe_dirt.png", kPipeTapArea);
    pipe_.front = &addPopupPart("pipe_up_part.png", kPipeTapArea, 3);
    pipe_.cleaner.thumb = &addSprite("pipe_cleaner_thum.png", {kOff, 76.800156f}, 3);
    pipe_.cleaner.inHand = &addSprite("pipe_cleaner.png", {kOff, 106.800179f}, 3);
    pipe_.cleaner.inHand->setVisible(false);

    faucet_.oil.thumb = &addSprite("oil_bottle_thum.png", {kOff, 76.800156f}, 3);
    faucet_.oil.inHand = &addSprite("oil_bottle_use.png", {kOff, 76.800156f}, 3);
    faucet_.oil.inHand->setVisible(false);
    faucet_.oil.inHand->setRotation(95);
    // The drop's place is in the bottle's own axes, which turn with the 95 degrees set above. A
    // fall straight down the screen therefore runs almost along the bottle's x axis, not its y
    // axis.
    faucet_.oilDrop = &common::addSprite(*faucet_.oil.inHand, "oil_bottle.png", kOilDropInBottle);
    faucet_.oilDrop->setOpacity(0);
    for (int i = 0; i < 4; ++i) {
        basin_.liquid[i] = &addSprite("applied_liquid.png", kBasinLiquidSpots[i], 0, 0.7f);
        basin_.liquid[i]->setOpacity(0);
    }
}

void bath_room_cleaning::buildFloorTools() {
    floor_.sweeper.thumb = &addSprite("sweeper_thum.png", {kOff, 73.200211f}, 3);
    floor_.sweeper.inHand = &addSprite("sweeper_use.png", {kOff, 73.200211f}, 3);
    floor_.sweeper.inHand->setVisible(false);
    floor_.liquidBottle.thumb = &addSprite("floore_liquid_thum.png", {kOff, 157.200256f}, 3);
    // It travels with its thumbnail, hidden until it is taken: shown, it would
    // lie on the tray over its own thumbnail, two bottles where there is one.
    floor_.liquidBottle.inHand = &addSprite("floore_liquid_animation.png", {kOff, 157.200256f}, 3);
    floor_.liquidBottle.inHand->setRotation(75);
    floor_.liquidBottle.inHand->setVisible(false);
    floor_.drop =
        &common::addSprite(*floor_.liquidBottle.inHand, "floore_liquid_drope.png", kFloorDropInBottle);
    floor_.drop->setOpacity(0);
    for (int i = 0; i < 2; ++i) {
        floor_.liquid[i] = &addSprite("floore_liquid.png", kFloorLiquidSpots[i]);
        floor_.liquid[i]->setOpacity(0);
    }
    // The rings use the same spots as the liquid but come in a second loop, so both rings draw
    // above both patches of liquid.
    for (int i = 0; i < 2; ++i) {
        floor_.rings[i] = &addSprite("redRing.png", kFloorLiquidSpots[i]);
        floor_.rings[i]->setVisible(false);
        floor_.rings[i]->run(repeatForever(rotateTo(2, 720)));
    }
    floor_.mop.thumb = &addSprite("mop_thum.png", {kOff, 86.400169f}, 3);
    floor_.mop.inHand = &addSprite("mop_use.png", {kOff, 172.800201f}, 3);
    floor_.mop.inHand->setVisible(false);

    barFrame_ = &common::addSprite(*this, "progress_bar.png", kParkedOut, 10, common::Scaling::axes());
    // Replaces the placeholder position with the bar's real parked place. The bar itself is a
    // child of the frame, so moving the frame moves both.
    barFrame_->setPosition(barPlace(kBarParkedX));
    bar_ = &common::addBar(*barFrame_, "progress_bar_top.png", {5.408247f, 0}, {1, 0}, {0, 1}, 10);
    bar_->setAnchorPoint({0.1f, 0});
}

void bath_room_cleaning::buildCorner() {
    corner_.home = &addSprite("Level_Screenk.png", kHomeButton, 10);
    corner_.more = &addSprite("More_Games_Buttonk.png", kParkedOut, 10);
    // Sits 120 below the home button, measured after the conversion to screen position, so the gap
    // does not scale with the design.
    corner_.more->setPosition(frame_.at(kHomeButton) - Vec2{0, 120});
    corner_.next = &addSprite("Next_Buttonk.png", kNextButton, 10);
    corner_.next->setVisible(false);
}

Vec2 bath_room_cleaning::barPlace(float x) const { return frame_.at(x, kBarY) - Vec2{0, 20}; }

// touchBegan calls this before it checks the lock, so the corner buttons respond even while the
// areas are locked. The three tests are independent, not alternatives.
void bath_room_cleaning::cornerButtons() {
    Sprite& next = *corner_.next;
    // tapped() would also hit a hidden button, hence the visibility test. Requiring exactly 255
    // rejects a button that is still partly transparent, as well as one already tapped, which is
    // left at 254.
    if (tapped(next) && next.opacity() == 255 && next.isVisible()) {
        audio().play("button_touch.mp3");
        // Raised before the loading scene is created, so anything that reads the level number
        // while that scene is being built sees the next level.
        ++LEVELNO;
        SceneManager::instance().replaceScene(loading_screen_complete::createScene());
        // A second tap before the replacement takes effect does nothing.
        next.setOpacity(254);
    }
    if (tapped(*corner_.more)) {
        audio().play("button_touch.mp3");
        Quorvane::showMoreApps();
    }
    if (tapped(*corner_.home)) {
        audio().play("button_touch.mp3");
        shell::requestExit(*this);
    }
}

bool bath_room_cleaning::touchBegan(const Touch& touch) {
    touch_ = toLocal(touch.location);
    cornerButtons();
    // A locked touch is still claimed by returning true, so its move and end events arrive too.
    // The lock is tested only here; touchMoved and touchEnded call their handlers regardless.
    if (touchLock_ == 1) return true;
    // The handlers run in play order within one touch, so a stage changed by an earlier handler is
    // already visible to the later ones. Reordering them can change what a single tap does.
    beganShelf();
    beganTub();
    beganTubTools();
    beganBasin();
    beganFaucet();
    beganFloor();
    return true;
}

void bath_room_cleaning::touchMoved(const Touch& touch) {
    touch_ = toLocal(touch.location);
    movedShelf();
    movedTubTools();
    movedBasin();
    movedFaucet();
    movedFloor();
}

// touch_ is updated once more before the handlers run, so they judge the release by where the
// finger lifted, not by the last move.
void bath_room_cleaning::touchEnded(const Touch& touch) {
    touch_ = toLocal(touch.location);
    endedShelf();
    endedTub();
    endedBasin();
    endedFaucet();
    endedFloor();
}
