/*
 * Builds the bus level's whole node tree once, in init, and afterwards turns touches into calls to
 * the chore handlers. Children added later draw over earlier ones, so the order of the build calls
 * is the stacking: outside view, pig, cabin, close-ups, tools, corner buttons, bars and hands. The
 * builders leave plain pointers in member structs, which the handlers rely on, so touches are
 * registered after the last builder has run. A touch is first turned into the level's own space in
 * touch_, then offered to the corner buttons, then to the handlers, which share touch_, step_ and
 * busy_. Close-ups wait at scale 0 or hidden until they are opened.
 */
#include "levels/bus/bus.h"

#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "engine/string_format.h"
#include "levels/bus/places.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"
#include "shell/loading_screen_complete.h"

using namespace engine;
using namespace bus;

namespace {

constexpr std::array kPreloads{
    "pick_up_tool.mp3",
    "put_price.mp3",
    "light_on.mp3",
    "cable_repair.mp3",
    "cleaningSpray.mp3",
    "drop_oil 2.mp3",
    "welding 4.mp3",
    "airBlowerWorks 2.mp3",
    "Screw Fitting.mp3",
    "rubbing_cream.mp3",
    "towel.mp3",
    "dryer 2.mp3",
    "pop_up_open.mp3",
    "pop_up_close.mp3",
    "item_dust 11.mp3",
    "water pouring sound.mp3",
    "tool_come.mp3",
    "tool_back.mp3",
    "tool_back_to_place.mp3",
    "ParticleSound.mp3",
};
// Then the praise voices, and the cheer at the end.

constexpr const char* kMarker = "Indicator_use_orvek.png";
// Half of a 1024 by 768 design frame. Full-frame pictures and close-up panels are centred here.
constexpr Vec2 kFrameCentre{512, 384};
// Shared by the dark board and its lit twin, so that showing one over the other doesn't shift the
// picture.
constexpr Vec2 kDashLightBoard{773, 400};
// Out of sight, well past the left edge of the frame. Thumbnails start here unless buildTools
// gives them a place of their own.
constexpr Vec2 kThumbParked{-1235, 70};
constexpr float kSpinSeconds = 3;
// Must not exceed the second a close-up takes to grow, as openPopup subtracts it from that time to
// find its delay.
constexpr float kDimmerFade = 0.25f;
// Plain and soft pictures are drawn with fewer pixels than design units and
// shown scaled up by as much: the dimmer, one colour, by 32; soft dirt by 2.
constexpr float kDimmerTexel = 32;
// Goes in as the factor of addSprite. A picture redrawn at another resolution needs this number
// changed with it, or it shows at the wrong size.
constexpr float kSoftTexel = 2;

constexpr Vec2 kPigOut{-1200, 5};
constexpr Vec2 kPigIn{150, 5};
constexpr Vec2 kNozzleRest{85, 70};
constexpr float kIconAdX = 950;
constexpr float kIconAdY = 675;

// Used for both the drops and their markers, so that a marker sits right on its drop.
constexpr std::array kDropPlaces{Vec2{316.82f, 252.565f}, Vec2{352.34f, 252.565f}};
constexpr std::array kLampPlaces{Vec2{512, 480}, Vec2{512, 380}, Vec2{512, 280}};
constexpr std::array kWeldSpots{Vec2{172, 419}, Vec2{582, 174}, Vec2{656, 278}};
// Index k means the same screw here, in the indicator table below and in the screws, looseScrews
// and indicators arrays. Reordering one table alone would put a marker at the wrong screw.
constexpr std::array kGearBoxScrews{Vec2{219.042f, 529.2f}, Vec2{216.338f, 196.8f}, Vec2{811.268f, 195.6f},
                                    Vec2{812.169f, 530.4f}};
// These stand some 18 to 21 units above their screws: the first is at y 550 for a screw at y
// 529.2.
constexpr std::array kGearBoxScrewIndicators{Vec2{219, 550}, Vec2{216, 215}, Vec2{811, 215}, Vec2{812, 550}};

struct Placed {
    const char* image;
    Vec2 at;
};
// Two pieces a colour, in the order green, red, yellow, which is also the order of
// gearBox_.fixedWires.
constexpr std::array<Placed, 6> kOldWirePieces{{{"green_1_orvek.png", {435, 466}},
                                                {"green_2_orvek.png", {312, 446}},
                                                {"red_1_orvek.png", {425, 396}},
                                                {"red_2_orvek.png", {325, 376}},
                                                {"yellow_1_orvek.png", {443, 307}},
                                                {"yellow_2_orvek.png", {350, 318}}}};

// The wire puzzle, in the order the wires are joined.
struct WireRow {
    // The loose picture is placed by its centre, while `end` is the point on it that gets the end
    // marker. `socket` is where that end has to go, and `fixed` is the joined picture shown in its
    // stead.
    Placed loose;
    Vec2 end;
    Vec2 socket;
    Placed fixed;
};
// Row n, from 0, is picked at step 74 + n and dragged at 75 + n, so row 5 is dragged at step 80.
// The sockets pair up left and right, at x 443.493 and 562.479, on three heights that match the
// boxes in buildWireBox. Go by the coordinates and not by the sides in the file names:
// right_green_wire lies on the left at x 236 and pairs with left_green_wire_fix.
constexpr std::array<WireRow, 6> kWireRows{{
    {{"left_red_wire_orvek.png", {246, 562}},
     {314.591f, 535.2f},
     {443.493f, 538.8f},
     {"left_red_wire_fix_orvek.png", {298, 545}}},
    {{"right_red_wire_orvek.png", {810, 222}},
     {784.225f, 285.6f},
     {562.479f, 538.8f},
     {"right_red_wire_fix_orvek.png", {719.256f, 350.208f}}},
    {{"right_green_wire_orvek.png", {236, 229}},
     {296.563f, 284.4f},
     {443.493f, 385.2f},
     {"left_green_wire_fix_orvek.png", {299, 270}}},
    {{"left_green_wire_orvek.png", {791, 411}},
     {717.521f, 424.8f},
     {562.479f, 385.2f},
     {"right_green_wire_fix_orvek.png", {726.165f, 397.312f}}},
    {{"left_blue_wire_orvek.png", {225, 403}},
     {297.465f, 396},
     {443.493f, 208.8f},
     {"left_blue_wire_fix_orvek.png", {282.483f, 315.392f}}},
    {{"right_blue_wire_orvek.png", {759, 589}},
     {700.394f, 582},
     {562.479f, 208.8f},
     {"right_blue_wire_fix_orvek.png", {711.58f, 397.312f}}},
}};

}  // namespace

std::unique_ptr<Scene> busView::createScene() { return shell::createSceneWith<busView>(); }

std::unique_ptr<busView> busView::create() { return shell::createLayer<busView>(); }

// `at` is passed on in plain design units, whereas the pig's position and the moves in init need
// theirs run through frame_.at first. `factor` multiplies the mean scale, so 0 gives a sprite that
// exists but has no size.
Sprite& busView::addSprite(Node& parent, const char* image, Vec2 at, float factor) {
    return common::addSprite(parent, image, at, 0, common::Scaling::mean(factor));
}

// Gives the sprite no position, so whoever shows it must place it first. It reads frame_, which
// init has to fill before any builder runs.
Sprite& busView::addHidden(Node& parent, const char* image) {
    Sprite& sprite = parent.addChild(Sprite::create(image));
    sprite.setScale(frame_.mean());
    sprite.setVisible(false);
    return sprite;
}

// The endless turn starts here, while the marker is still hidden, so that showing it later takes
// no more than setVisible(true).
Sprite& busView::addMarker(Node& parent, Vec2 at, bool spins, float factor) {
    Sprite& marker = addSprite(parent, kMarker, at, factor);
    marker.setVisible(false);
    // A full turn in 3 seconds, that is 120 degrees a second.
    if (spins) marker.run(repeatForever(rotateBy(kSpinSeconds, 360)));
    return marker;
}

// A closed popup is at scale 0 and hidden too, so that nothing of it is
// drawn; its boxes still count, as the level's tests ignore visibility.
void busView::closedPopup(Layer& popup) {
    // openPopup grows from this 0 and never sets a starting scale itself.
    popup.setScale(0);
    popup.setVisible(false);
}

// A close-up grows in a second. Its dimmer, behind its parts, grew with it
// as a dark square over the view it opens from; it comes in as the close-up
// reaches its full size.
void busView::openPopup(Layer& popup, float after) {
    constexpr float kGrow = 1;
    // The layer is shown before it grows, since closedPopup and closePopup both leave it hidden.
    popup.run(sequence(delay(after), show(),
                       parallel(scaleTo(kGrow, 1), call([] { audio().play("pop_up_open.mp3"); }))));
    // A layer that didn't go through buildPopup, such as the cabin, has no entry here and simply
    // grows without a dimmer.
    for (const auto& [layer, dimmer] : dimmers_)
        if (layer == &popup) {
            // Done at once, not after the delay. A dimmer is built at full opacity, so without
            // this the first opening would still show the dark square growing.
            dimmer->setOpacity(0);
            // With `after` at 2 the close-up grows from 2 to 3 seconds, and the dimmer fades in
            // from 2.75 to 3, ending together with it.
            dimmer->run(sequence(delay(after + kGrow - kDimmerFade), fadeIn(kDimmerFade)));
        }
}

// Likewise the dimmer fades as the close-up starts to shrink.
void busView::closePopup(Layer& popup, float after, const char* cue) {
    // The lambda keeps the pointer and not the text, so `cue` has to outlive the delay; a string
    // literal does. Ending at scale 0 and hidden leaves the layer just as closedPopup does, ready
    // to be opened again.
    popup.run(sequence(delay(after), parallel(scaleTo(1, 0), call([cue] { audio().play(cue); })), hide()));
    for (const auto& [layer, dimmer] : dimmers_)
        if (layer == &popup) dimmer->run(sequence(delay(after), fadeOut(kDimmerFade)));
}

// touch_ is in the level's space and a node's box is in its parent's, so the point is taken to
// world space and back through the close-up's present scale. At half size about (512, 384), a
// touch at (612, 384) is tested as (712, 384). The node's own visibility isn't looked at, just its
// parent's.
bool busView::tappedAsDrawn(const Node& node) const {
    const Node* popup = node.parent();
    // A part that sits directly on the level already shares the space of touch_, so the plain test
    // will do.
    if (!popup || popup == this) return tapped(node);
    // This has to come before toLocal: a scale of 0 can't be inverted, so there would be no point
    // to test.
    if (!popup->isVisible() || popup->scaleX() == 0 || popup->scaleY() == 0) return false;
    return node.boundingBox().containsPoint(popup->toLocal(toWorld(touch_)));
}

// The layer sits at the origin, so that at scale 1 its space is the level's own and tapped can
// compare its parts' boxes with touch_ directly.
Layer& busView::addSubLayer() {
    Layer& layer = addChild(Layer::create());
    layer.setPosition(0, 0);
    return layer;
}

bool busView::init() {
    // Comes first, because addHidden and the frame_.at calls below read it.
    frame_ = common::DesignFrame::current();

    shell::keepFitUnderBanner(*this);

    for (const char* sound : kPreloads) audio().preload(sound);
    for (const char* voice : kPraise) audio().preload(voice);
    audio().preload(kEndCheer);

    // Added before everything else, so that it lies behind the rest.
    background_ = &addSprite(*this, "background_2_orvek.png", kFrameCentre);
    // While the dustbin is in the frame it draws over everything, its front over its back.
    dustbinBack_ = &addSprite(*this, "dustbin_back_orvek.png", kDustbinOut);
    dustbinBack_->setGlobalZOrder(1);
    dustbinFront_ = &addSprite(*this, "dustbin_front_orvek.png", kDustbinOut);
    dustbinFront_->setGlobalZOrder(2);

    buildOutside();

    // The layer takes the skeleton over, and pig_ merely points at it. It is added between the
    // outside view and the cabin, so it stands in front of the one and behind the other.
    auto pig = SkeletonAnimation::create("toy_fixing_pig.json", "toy_fixing_pig.atlas", 1);
    pig_ = &addChild(std::move(pig));
    pig_->setTimeScale(0.5f);
    pig_->setScale(0.5f);
    pig_->setAnimation(1, "normal_animation", true);
    pig_->setPosition(frame_.at(kPigOut));
    // The pig is in place at 1.5 seconds, waits, starts back at 6 and is gone at 7.
    pig_->run(
        sequence(delay(0.5f), moveTo(1, frame_.at(kPigIn)), delay(4.5f), moveTo(1, frame_.at(kPigOut))));

    // From here on the order is the stacking. The close-ups must follow the cabin they open over,
    // and the tools must follow the close-ups they work on.
    buildInside();
    buildLightBoard();
    buildGearBox();
    buildMusicUnit();
    buildWireBox();
    buildAirConditioner();
    buildNet();
    buildTools();
    buildCorner();
    iconAdFrame_ = shell::runIconAdBlock(*this, "icon-ad_mechanic.png", kIconAdX, kIconAdY, 100);
    buildBarsHintsAndEffects();

    // Touches may arrive from here on, and the handlers use the pointers the builders stored, so
    // this stays below them.
    common::listenForTouches(*this);
    shell::exitOnKeyRelease(*this);

    // The first tool comes without the tray, once the pig has said hello.
    Sprite& nozzle = *tools_.nozzle.thumb;
    // Starts as the pig turns to leave at 6 seconds and comes to rest at 7; then the hint hand
    // shows the first drag path. It needs the thumbnail that buildTools made.
    nozzle.run(sequence(
        delay(6), parallel(moveTo(1, frame_.at(kNozzleRest)), call([] { audio().play("tool_come.mp3"); })),
        call([this] { HandOneWay(0); })));
    return true;
}

// The wheels are added before the body, so that the bus covers their upper parts where the two
// overlap. The new wheel goes in under the old one and under the nut.
void busView::buildOutside() {
    outside_.layer = &addSubLayer();
    Layer& l = *outside_.layer;
    addSprite(l, "wheel_front_dowen_orvek.png", {336.671f, 252.648f});
    addSprite(l, "wheel_back_dowen_orvek.png", {735.759f, 252.648f});
    // Waits off the left of the frame, at the height of the wheel it replaces.
    outside_.newWheel = &addSprite(l, "wheel_front_orvek.png", {-1200, 226});
    outside_.oldWheel = &addSprite(l, "wheel_dirt_orvek.png", {335.722f, 226});
    outside_.wheelNut = &addSprite(l, "wheel_screw_orvek.png", {336.378f, 226.62f});
    addSprite(l, "wheel_back_orvek.png", {736.653f, 226});
    addSprite(l, "bus_boddy_2_orvek.png", {565.426f, 363.058f});
    // Built at scale 0, so nothing of it is seen until it is scaled up.
    outside_.fuelFlap = &addSprite(l, "bus_boddy_open_part_orvek.png", {876.371f, 269.868f}, 0);
    for (int i = 0; i < 2; ++i) {
        outside_.oilDrops[i] = &addSprite(l, "oil-drop_orvek.png", kDropPlaces[i]);
        outside_.oilDrops[i]->setVisible(false);
    }
    // A loop of its own puts both markers over both drops. The drops are about 35 units apart, so
    // in a shared loop the second could cover the first one's marker.
    for (int i = 0; i < 2; ++i) outside_.dropMarkers[i] = &addMarker(l, kDropPlaces[i], true, 0.5f);
}

// Many parts here come as before and after pictures at one place, and a repair changes which of
// them is seen. Keep such pairs at the same point, or the part will jump as it is mended.
void busView::buildInside() {
    inside_.layer = &addSubLayer();
    Layer& l = *inside_.layer;
    addSprite(l, "bas_bg_insied_orvek.png", kFrameCentre);
    inside_.steeringBase = &addSprite(l, "steering_front_orvek.png", {562.663f, 374.784f});
    inside_.steeringWheel = &addSprite(l, "steering_orvek.png", {560.577f, 370.989f});
    inside_.steeringGlue = &addSprite(l, "steering_glue_orvek.png", {560.526f, 374.285f});
    // Transparent but not hidden, so raising its opacity is enough to bring it out.
    inside_.steeringGlue->setOpacity(0);
    inside_.steeringCover = &addSprite(l, "steering_cover_orvek.png", {560.577f, 370.989f});
    inside_.steeringCover->setVisible(false);
    inside_.steeringScrew = &addSprite(l, "screw_2_2_orvek.png", {516.737f, 385.503f});
    inside_.looseSteeringScrew = &addSprite(l, "screw_1_2_orvek.png", {514.095f, 391.402f});
    inside_.looseSteeringScrew->setVisible(false);
    // Added after both steering screws, so it covers them where they overlap.
    inside_.horn = &addSprite(l, "steering_horn_thumb_orvek.png", {522.373f, 400.232f});
    // The same tilt as the horn in the hand gets in buildTools, so that it doesn't turn as it
    // changes places.
    inside_.horn->setRotation(-15);
    inside_.steeringDirt = &addSprite(l, "steering_dirt_orvek.png", {548, 326});
    inside_.brokenGear = &addSprite(l, "breck_gare_orvek.png", {708, 82});
    inside_.gear = &addSprite(l, "gare_orvek.png", {708, 82});
    inside_.gear->setVisible(false);
    inside_.lightBoard = &addSprite(l, "dash_light_board_orvek.png", kDashLightBoard);
    inside_.litLightBoard = &addSprite(l, "dash_light_board_on_orvek.png", kDashLightBoard);
    inside_.litLightBoard->setVisible(false);
    // The navigation box is a stack: map, box, new glass, then the two cracked pieces on top.
    inside_.gpsMap = &addSprite(l, "gps_car_box_map_orvek.png", {900, 330});
    inside_.gpsBox = &addSprite(l, "gps_car_box_1_orvek.png", {900, 330});
    inside_.newGpsGlass = &addSprite(l, "new_glass_orvek.png", {900, 330});
    inside_.newGpsGlass->setVisible(false);
    inside_.crackedGlass[0] = &addSprite(l, "crack_glass_1_orvek.png", {933, 331});
    inside_.crackedGlass[1] = &addSprite(l, "crack_glass_2_orvek.png", {860, 339});
    addSprite(l, "black_wire_hol_orvek.png", {1003, 288});
    // Scale 0 again, at the same place as the loose wire that is drawn over it.
    inside_.pluggedBlackWire = &addSprite(l, "black_wire_2_orvek.png", {990, 345}, 0);
    inside_.blackWire = &addSprite(l, "black_wire_1_orvek.png", {990, 345});
    inside_.smallAc = &addSprite(l, "small_ac_orvek.png", {900, 235});
    inside_.smallAcDust = &addSprite(l, "small_ac_dust_orvek.png", {900, 235});
    inside_.smallMusicUnit = &addSprite(l, "music_repair_small_orvek.png", {900, 150});
    // The cabin starts closed like a close-up, though it has neither panel nor dimmer.
    closedPopup(l);
}

// Has to be the first thing a close-up's builder adds, as the dimmer and the panel must lie behind
// the parts. It also enters the dimmer in dimmers_, where openPopup and closePopup look it up by
// layer.
void busView::buildPopup(Layer& popup) {
    dimmers_.push_back({&popup, &addSprite(popup, "popup_back_orvek.png", kFrameCentre, kDimmerTexel)});
    addSprite(popup, "popup_orvek.png", kFrameCentre);
}

void busView::buildLightBoard() {
    lightBoard_.layer = &addSubLayer();
    Layer& l = *lightBoard_.layer;
    buildPopup(l);
    addSprite(l, "popup_green_chip_orvek.png", kFrameCentre);
    // Stacks a wire's three pictures on its socket and shows the first. Files count from 1 and the
    // array from 0, so picture 2 is wire[1].
    const auto frames = [&](std::array<Sprite*, 3>& wire, const char* socket, const char* pattern, Vec2 at) {
        addSprite(l, socket, at);
        for (int n = 1; n <= 3; ++n) {
            // The formatted name is a temporary that lives until this statement ends, so its
            // c_str() is good for the call but mustn't be kept.
            wire[n - 1] = &addSprite(l, formatString(pattern, n).c_str(), at);
            wire[n - 1]->setVisible(n == 1);
        }
    };
    frames(lightBoard_.pinkWire, "pink_wire_hol_orvek.png", "pink_wire_%d_orvek.png", {470, 155});
    frames(lightBoard_.yellowWire, "yellow_wire_holl_orvek.png", "yellow_wire_%d_orvek.png", {255, 330});
    frames(lightBoard_.redWire, "red_wire_hol_orvek.png", "red_wire_%d_orvek.png", {740, 405});
    for (int i = 0; i < 3; ++i) lightBoard_.weldSpots[i] = &addMarker(l, kWeldSpots[i], true);
    // The lit lamps start visible underneath the unlit ones, so taking an unlit lamp away uncovers
    // its lit twin.
    for (int i = 0; i < 3; ++i) lightBoard_.litLamps[i] = &addSprite(l, "light_on_orvek.png", kLampPlaces[i]);
    for (int i = 0; i < 3; ++i)
        lightBoard_.unlitLamps[i] = &addSprite(l, "light_off_orvek.png", kLampPlaces[i]);
    // Width and height are scaled apart here, not by the mean, and the two calls below then set
    // both: 1.8 times sx across and 2 times sy up. The dust comes last, to lie over the whole
    // chip.
    lightBoard_.chipDust =
        &common::addSprite(l, "chip_dust_orvek.png", {523.718f, 346.8f}, 0, common::Scaling::axes());
    lightBoard_.chipDust->setScaleX(frame_.sx * 0.9f * kSoftTexel);
    lightBoard_.chipDust->setScaleY(frame_.sy * kSoftTexel);
    closedPopup(l);
}

void busView::buildGearBox() {
    gearBox_.layer = &addSubLayer();
    Layer& l = *gearBox_.layer;
    buildPopup(l);
    addSprite(l, "gar_box_orvek.png", kFrameCentre);
    addSprite(l, "gar_box_up_orvek.png", kFrameCentre);
    gearBox_.bigGear = &addSprite(l, "gare_1_orvek.png", {578, 470}, 0.7f);
    // The order green, red, yellow is fixed by the array; the matching tool thumbnails are
    // separate members.
    gearBox_.fixedWires[0] = &addSprite(l, "wire_fix_green_orvek.png", {384, 457});
    gearBox_.fixedWires[1] = &addSprite(l, "wire_fix_red_orvek.png", {380, 385});
    gearBox_.fixedWires[2] = &addSprite(l, "wire_fix_yellow_orvek.png", {382, 313});
    for (Sprite* wire : gearBox_.fixedWires) wire->setVisible(false);
    for (int i = 0; i < 6; ++i)
        gearBox_.oldPieces[i] = &addSprite(l, kOldWirePieces[i].image, kOldWirePieces[i].at);
    // Covers the gear and the wires, so it is added after them, and the screws after it.
    gearBox_.lid = &addSprite(l, "gar_box_close_orvek.png", kFrameCentre);
    gearBox_.openLid = &addSprite(l, "gar_box_open_orvek.png", {100, 390});
    gearBox_.openLid->setVisible(false);
    for (int k = 0; k < 4; ++k) gearBox_.screws[k] = &addSprite(l, "screw_1_1_orvek.png", kGearBoxScrews[k]);
    for (int k = 0; k < 4; ++k) {
        gearBox_.looseScrews[k] = &addSprite(l, "screw_orvek.png", kGearBoxScrews[k]);
        gearBox_.looseScrews[k]->setVisible(false);
    }
    for (int k = 0; k < 4; ++k) gearBox_.indicators[k] = &addMarker(l, kGearBoxScrewIndicators[k], true);
    closedPopup(l);
}

void busView::buildMusicUnit() {
    musicUnit_.layer = &addSubLayer();
    Layer& l = *musicUnit_.layer;
    buildPopup(l);
    addSprite(l, "fm_popup_orvek.png", kFrameCentre);
    musicUnit_.notes = &addSprite(l, "music-ani.png", {517, 484});
    musicUnit_.notes->setVisible(false);
    // The whole wire is visible from the start, under the broken one at the same place. Nothing
    // needs to show it: removing the broken picture is enough.
    addSprite(l, "wire_fix_orvek.png", {741, 301});
    musicUnit_.brokenWire = &addSprite(l, "breck_wire_orvek.png", {741, 301});
    musicUnit_.knob = &addSprite(l, "fm_round_orvek.png", {740, 320});
    musicUnit_.newShale = &addSprite(l, "shale_new_orvek.png", {510, 265});
    musicUnit_.newShale->setVisible(false);
    musicUnit_.oldShale = &addSprite(l, "shale_dirt_orvek.png", {510, 265});
    // Added last, over both shale pictures, so that it hides them while it is in place.
    musicUnit_.coverPart = &addSprite(l, "close_part_orvek.png", {515, 270});
    closedPopup(l);
}

void busView::buildWireBox() {
    wireBox_.layer = &addSubLayer();
    Layer& l = *wireBox_.layer;
    buildPopup(l);
    addSprite(l, "red_box_orvek.png", {500, 540});
    addSprite(l, "green_box_orvek.png", {500, 384});
    addSprite(l, "blue_box_orvek.png", {500, 210});
    // Separate loops keep the layers apart: wires, end markers, sockets, then joined wires on top.
    // One loop would let a later wire cover an earlier wire's markers.
    for (int n = 0; n < 6; ++n)
        wireBox_.looseWires[n] = &addSprite(l, kWireRows[n].loose.image, kWireRows[n].loose.at);
    // The end markers stay still and the socket markers spin, which tells where a drag starts from
    // where it goes.
    for (int n = 0; n < 6; ++n) wireBox_.endMarkers[n] = &addMarker(l, kWireRows[n].end, false);
    for (int n = 0; n < 6; ++n) wireBox_.sockets[n] = &addMarker(l, kWireRows[n].socket, true);
    for (int n = 0; n < 6; ++n) {
        wireBox_.fixedWires[n] = &addSprite(l, kWireRows[n].fixed.image, kWireRows[n].fixed.at);
        wireBox_.fixedWires[n]->setVisible(false);
    }
    closedPopup(l);
}

void busView::buildAirConditioner() {
    airConditioner_.layer = &addSubLayer();
    Layer& l = *airConditioner_.layer;
    buildPopup(l);
    addSprite(l, "ac_popup_orvek.png", kFrameCentre);
    airConditioner_.inside = &addSprite(l, "2_orvek.png", kFrameCentre);
    airConditioner_.inside->setVisible(false);
    airConditioner_.cover = &addSprite(l, "ac_1_orvek.png", kFrameCentre);
    airConditioner_.front = &addSprite(l, "ac_popup_front_orvek.png", kFrameCentre);
    // Tight screws, loose screws and markers share kAcScrews with no offset, unlike those of the
    // gear box.
    for (int k = 0; k < 4; ++k)
        airConditioner_.screws[k] = &addSprite(l, "screw_2_1_orvek.png", kAcScrews[k]);
    for (int k = 0; k < 4; ++k) {
        airConditioner_.looseScrews[k] = &addSprite(l, "screw_1_3_orvek.png", kAcScrews[k]);
        airConditioner_.looseScrews[k]->setVisible(false);
    }
    for (int k = 0; k < 4; ++k) airConditioner_.indicators[k] = &addMarker(l, kAcScrews[k], true);
    // Goes over the screws and the front as well, so it is added last.
    airConditioner_.dirt = &addSprite(l, "ac_dirt_orvek.png", {475, 375});
    closedPopup(l);
}

void busView::buildNet() {
    net_.layer = &addSubLayer();
    Layer& l = *net_.layer;
    buildPopup(l);
    // From back to front: the net, the water drops, the wet dirt and the dust. The middle two
    // start transparent.
    net_.bigNet = &addSprite(l, "ac_net_big_size_orvek.png", kFrameCentre);
    net_.waterDrops = &addSprite(l, "water_drop_orvek.png", kFrameCentre);
    net_.waterDrops->setOpacity(0);
    net_.waterDirt = &addSprite(l, "ac_net_water_dirt_orvek.png", kFrameCentre, kSoftTexel);
    net_.waterDirt->setOpacity(0);
    net_.dust = &addSprite(l, "ac_net_grover_dirt_orvek.png", kFrameCentre, kSoftTexel);
    // Hidden but left at scale 1, unlike the other close-ups, so making it visible shows it at
    // full size at once. openPopup would have nothing to grow here.
    l.setVisible(false);
}

void busView::buildTools() {
    tools_.tray = &addSprite(*this, "tool_plate_orvek.png", {-1200, 65}, 0.75f);
    // Makes a tool's two sprites: the thumbnail parked off the frame, and the hidden one for the
    // hand. Both belong to the level and not to the tray, so moving the tray doesn't carry them
    // along.
    const auto tool = [&](Tool& t, const char* thumb, const char* inHand, Vec2 parked = kThumbParked) {
        t.thumb = &addSprite(*this, thumb, parked);
        if (inHand) t.inHand = &addHidden(*this, inHand);
    };
    tool(tools_.nozzle, "Petrol_nozzle_orvek.png", "Petrol_nozzle_use_orvek.png", {-1200, 70});
    // The anchor picks the point of the picture that lies on the sprite's position. kNozzleTip is
    // measured from the finger, so a changed anchor needs a changed tip. The same goes for the
    // welder, the water tool and the dryer.
    tools_.nozzle.inHand->setAnchorPoint({0.25f, 0.9f});
    {
        // Under the can, which may pass over it on its way home.
        Sprite& pour = addHidden(*this, "oil_pour_orvek.png");
        // Anchored at the middle of its top edge, so it hangs down from wherever it is put.
        pour.setAnchorPoint({0.5f, 1});
        pour.setPosition(kParked);
        tools_.oilPour = &pour;
    }
    tool(tools_.oil, "oil_thumb_orvek.png", "oil_use_orvek.png", {-1235, 100});
    tool(tools_.wrench, "wrench_thumb_orvek.png", "wrench_use_orvek.png");
    tools_.wrench.inHand->setAnchorPoint({0.25f, 0.75f});
    tool(tools_.nut, "screw_thumb_2_orvek.png", "screw_thumb_2_orvek.png");
    tool(tools_.picker, "picker_tool_thumb_orvek.png", "picker_tool_use_orvek.png");
    tool(tools_.screwdriver, "screwdriver_thumb_orvek.png", "screwdriver_use_orvek.png");
    tool(tools_.steeringWheel, "steering_thumb_orvek.png", "steering_new_1_orvek.png");
    tool(tools_.horn, "steering_horn_thumb_orvek.png", "steering_horn_thumb_orvek.png");
    tools_.horn.inHand->setRotation(-15);
    tool(tools_.glue, "glue_thumb_orvek.png", "glue_use_orvek.png");
    tool(tools_.cover, "steering_cover_thumb_orvek.png", "steering_cover_orvek.png");
    tool(tools_.towel, "towel_thumb_orvek.png", "towel_use_1_orvek.png");
    tool(tools_.welder, "welding_tool_thumb_orvek.png", "welding_tool_use_orvek.png");
    tools_.welder.inHand->setAnchorPoint({0.35f, 0.85f});
    tool(tools_.glass, "glass_thumb_orvek.png", "new_glass_orvek.png");
    // The three wires have a single sprite here and no separate picture for the hand, as has the
    // net below.
    tools_.greenWire = &addSprite(*this, "green_wire_thumb_orvek.png", kThumbParked);
    tools_.redWire = &addSprite(*this, "red_wire_thumb_orvek.png", kThumbParked);
    tools_.yellowWire = &addSprite(*this, "yellow_wire_thumb_orvek.png", kThumbParked);
    tool(tools_.shale, "shale_thumb_orvek.png", "shale_new_orvek.png");
    tool(tools_.knob, "fm_round_thumb_orvek.png", "fm_round_orvek.png");
    tool(tools_.tissue, "tissue_thumb_orvek.png", "tissue_use_orvek.png", {-1235, 100});
    tool(tools_.blower, "grover_thumb_orvek.png", "grover_use_orvek.png");
    tool(tools_.waterTool, "water_tool_thumb1_orvek.png", "water_tool_use_1_orvek.png");
    tools_.waterTool.inHand->setAnchorPoint({0.75f, 0.5f});
    tool(tools_.dryer, "dryer_thumb_orvek.png", "dryer_use_orvek.png");
    tools_.dryer.inHand->setAnchorPoint({0.75f, 0.5f});
    // Added after the dryer, so the air is drawn over it. Its anchor differs from the dryer's, so
    // the two pictures lie differently about the same position.
    tools_.dryerAir = &addHidden(*this, "dryer_use_air_orvek.png");
    tools_.dryerAir->setAnchorPoint({0.75f, 0.75f});
    tools_.net = &addSprite(*this, "ac_net_thumb_orvek.png", kThumbParked);
}

void busView::buildCorner() {
    corner_.more = &addSprite(*this, "more_btn_mechanic.png", {55, 700});
    corner_.home = &addSprite(*this, "level_btn_mechanic.png", {140, 700});
    // Far above the 768 units of the frame, out of a finger's reach until it is moved down beside
    // the home button.
    corner_.next = &addSprite(*this, "next_btn_mechanic.png", {225, 1500});
}

void busView::buildBarsHintsAndEffects() {
    const auto bar = [&](const char* image, Vec2 at) -> ProgressBar& {
        return common::addBar(*this, image, at, {1, 0}, {0, 1});
    };
    // The work frame lies behind its bar, while the fuel frame lies over its own. The work pair
    // waits off the left edge and the fuel pair off the right.
    bars_.workFrame = &addSprite(*this, "progress_bottom_orvek.png", {-500, 390});
    bars_.work = &bar("progress_front_orvek.png", {-500, 390});
    bars_.fuel = &bar("progress_back_orvek.png", {1500, 380});
    bars_.fuelFrame = &addSprite(*this, "progress_orvek.png", {1500, 380});

    // A z-order of 100 lifts both hands over the children added with the default order, including
    // any added later.
    dragHand_ = &addChild(Sprite::create("hand_pointer_orvek.png"), 100);
    tapHand_ = &addChild(Sprite::create("hand_pointer_orvek.png"), 100);
    for (Sprite* hand : {dragHand_, tapHand_}) {
        hand->setScale(frame_.mean());
        hand->setRotation(kHandTurn);
        hand->setVisible(false);
    }
    hitMarker_ = &addHidden(*this, kMarker);
    targetMarker_ = &addMarker(*this, {270, 170}, false);
    delayRunner_ = &addHidden(*this, kMarker);

    // Effects start parked and hidden. latestBurst and endBurst aren't made here and stay null
    // after the build.
    const auto effect = [&](const char* file) -> ParticleSystem& {
        ParticleSystem& e = common::addEffect(*this, file, kParked);
        e.setVisible(false);
        return e;
    };
    effects_.doneSparkle = &effect("doneParticles.plist");
    effects_.blowerDust = &effect("dustBlower.plist");
    effects_.wireSpark = &effect("Wire_Spark.plist");
}

// Returns true just when the level is being left. A tap on the other two buttons returns false, so
// the same touch still goes on to the chore handlers.
bool busView::cornerButtons() {
    if (tapped(*corner_.more)) {
        audio().play("pick_up_tool.mp3");
        Quorvane::showMoreApps();
    }
    // Tested before Next, so that a tap on both has already asked for the exit popup by the time
    // open_check is read.
    if (tapped(*corner_.home)) {
        audio().play("genral_click.mp3");
        shell::requestExit(*this);
    }
    // The home and Next buttons touch at their edges. A tap on both would open
    // the exit popup and then leave the level with the game paused under it,
    // so Next acts only while no exit popup is up.
    if (tapped(*corner_.next) && open_check == 0) {
        audio().play("genral_click.mp3");
        // Raised before the loading scene is created, so that scene is built with the new number.
        ++LEVELNO;
        SceneManager::instance().replaceScene(loading_screen_complete::createScene());
        return true;
    }
    return false;
}

// Returns true on both ways out, so that the touch is claimed and its moves and its end come here
// too.
bool busView::touchBegan(const Touch& touch) {
    // Must come first: tapped and tappedAsDrawn read touch_ and take no point of their own.
    touch_ = toLocal(touch.location);
    // Once the scene is being replaced, no chore may act on the touch.
    if (cornerButtons()) return true;
    // Every handler is called for every touch and has to decide by the step whether it is meant.
    // step_ and busy_ are shared, so what an earlier handler changes is already seen by the later
    // ones in the same touch.
    beganOutside();
    beganSteering();
    beganLightBoard();
    beganGearBox();
    beganGearWiring();
    beganMusicUnit();
    beganAirConditioner();
    return true;
}

// The corner buttons aren't asked again here: they act on the first contact, and a finger sliding
// onto one does nothing.
void busView::touchMoved(const Touch& touch) {
    touch_ = toLocal(touch.location);
    movedOutside();
    movedSteering();
    movedLightBoard();
    movedGearBox();
    movedGearWiring();
    movedMusicUnit();
    movedAirConditioner();
}

void busView::touchEnded(const Touch& touch) {
    // Brought up to date before release, which takes no argument and serves all the chores.
    touch_ = toLocal(touch.location);
    release();
}
