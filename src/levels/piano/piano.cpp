// The piano room's frame: creation, the set-up in drawing order, the corner
// buttons, the exit request and the dispatch of touches to the chores.

#include "levels/piano/piano.h"

#include <string>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "engine/scene_manager.h"
#include "levels/piano/places.h"
#include "shell/bridges/quorvane.h"
#include "shell/game_application.h"
#include "shell/game_state.h"
#include "shell/layer_factory.h"
#include "shell/level_services.h"
#include "shell/loading_screen_complete.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;
using namespace piano;

namespace {

constexpr int kTag = 500;
// Local z orders among the layer's children. Sprites added with 0 stack in the order they are
// created, so these values lift the ad, buttons, bars and hint hand above them whatever the order
// of the build calls.
constexpr int kIconAdZ = 50;
constexpr int kButtonZ = 100;
constexpr int kExitPopupZ = 100;
constexpr int kBarZ = 200;
constexpr int kHintZ = 100;
constexpr float kIndicatorTurn = -135;

// Swaps the first "%d" of the pattern for n: "kdust_9%d.png" with 1 gives "kdust_91.png". The
// pattern must hold a "%d", or find() returns npos and replace() throws.
std::string numbered(const char* pattern, int n) {
    std::string name = pattern;
    name.replace(name.find("%d"), 2, std::to_string(n));
    return name;
}

// A sprite scaled by the x factor times `a` and the y factor times `b`.
engine::Sprite& addAxes(engine::Node& parent, const std::string& file, Vec2 at, float a = 1, float b = 1) {
    engine::Sprite& sprite = common::addSprite(parent, file, at, 0, Scaling::axes());
    // The factors multiply the scale that addSprite has just set, so the fit to the screen is
    // kept. Setting a and b outright would lose it.
    sprite.setScale(sprite.scaleX() * a, sprite.scaleY() * b);
    return sprite;
}

// At a design point (a Vec2), or at a placed point as it is.
template <class At>
engine::Sprite& addHidden(engine::Node& parent, const std::string& file, At at,
                          Scaling scaling = Scaling::axes()) {
    engine::Sprite& sprite = common::addSprite(parent, file, at, 0, scaling);
    sprite.setVisible(false);
    return sprite;
}

// A close-up: a layer over the room, shrunk to nothing until it opens.
engine::Layer& addCloseUp(engine::Node& parent) {
    // The parent takes ownership of the layer, and the caller keeps the returned reference to fill
    // it. openCloseUp later scales the layer to 1, closeCloseUp back to 0.
    auto popup = engine::Layer::create();
    popup->setScale(0);
    return parent.addChild(std::move(popup));
}

// One beat lasts a second: down to nine tenths, then back. scaleTo takes absolute scales, so
// `mean` has to be the sprite's own resting scale; with 2 it swings between 1.8 and 2.
engine::Repeat pulse(float mean) {
    return engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 0.9f * mean), engine::scaleTo(0.5f, mean)));
}

}  // namespace

std::unique_ptr<engine::Scene> Piano_View::createScene() { return shell::createSceneWith<Piano_View>(); }

std::unique_ptr<Piano_View> Piano_View::create() { return shell::createLayer<Piano_View>(); }

// The order of the build calls is both the drawing order and a chain of needs:
// buildIndicatorsAndMarkers reads the places of sprites made by buildRoom, buildPiano and
// buildKeyboardPopup, so it has to follow them.
bool Piano_View::init() {
    // The banner fit, now and once a second for the life of the level.
    shell::keepFitUnderBanner(*this);
    setTag(kTag);
    Quorvane::hideRectangleBanner();
    engine::audio().preload("kcheer.mp3");
    engine::audio().preload("kClaping.mp3");

    buildRoom();
    room_.iconAdFrame = shell::runIconAdBlock(*this, "kulv_Frame.png", kIconAdX, kIconAdY, kIconAdZ);
    buildCornerButtons();
    buildPiano();
    // Added after the room and the piano but before the close-ups, so that it covers the former
    // and leaves the latter clear. openCloseUp shows it.
    room_.dimmer = &common::addSprite(*this, "ktrans-bg.png", kCentre);
    room_.dimmer->setVisible(false);
    buildKeyboardPopup();
    buildKeySetButtons();
    buildCoverPopup();
    buildCoverButtons();
    buildStringPopup();
    buildIndicatorsAndMarkers();
    buildTools();
    buildHitMarkersAndTapAreas();
    buildBars();
    room_.hintHand = &common::addSprite(*this, "kHand_Indicator.png", kHintHandAtStart, kHintZ);
    room_.hintHand->setRotation(kHintTurn);
    room_.hintHand->setVisible(false);

    const Vec2 slideIn = DesignFrame::current().scaled(kSlideIn);
    // The broom and the bar's frame were built at their rest places plus kSlideOut, so they enter
    // by a relative move. The other tools wait for a slideIn call from the chore before theirs.
    floor_.broom->run(engine::moveBy(kSlideSeconds, slideIn));
    for (engine::Sprite* indicator : floor_.indicators) indicator->setVisible(true);
    room_.barFrame->run(engine::moveBy(kSlideSeconds, slideIn));
    scheduleOnce(&Piano_View::ToolCome_Sound, 0.01f);
    scheduleOnce(&Piano_View::GenRightPointer_Method, 1);

    // Touches are taken on last, once the sprites exist: the chores use their pointers without
    // testing them for null.
    common::listenForTouches(*this);
    shell::exitOnKeyRelease(*this, kExitPopupZ);
    return true;
}

// --- set-up ------------------------------------------------------------------

void Piano_View::buildRoom() {
    room_.background = &common::addSprite(*this, "kBg.png", kCentre);
    // Files are numbered from 1, the arrays from 0. The place table sets the number of turns, so
    // `spots` needs at least as many entries.
    for (std::size_t k = 0; k < kFloorDust.size(); ++k)
        floor_.spots[k] = &addAxes(*this, numbered("kfloor_dust_%d.png", int(k) + 1), kFloorDust[k]);
}

void Piano_View::buildCornerButtons() {
    const float mean = DesignFrame::current().mean();
    room_.levelButton = &common::addSprite(*this, "klevel-btn.png", kLevelButton, kButtonZ);
    room_.moreButton = &common::addSprite(*this, "kmore-games.png", kMoreButton, kButtonZ);
    room_.moreButton->run(pulse(mean));
    room_.nextButton = &common::addSprite(*this, "knext-btn.png", kNextButton, 0);
    room_.nextButton->setVisible(false);
    // Its local z is 0, unlike the other two buttons; the global z order is what puts it over the
    // rest. It already pulses while hidden, and cornerButtons ignores it until it is visible.
    room_.nextButton->setGlobalZOrder(1);
    room_.nextButton->run(pulse(mean));
}

void Piano_View::buildPiano() {
    piano_.stand = &common::addSprite(*this, "kpiano_stand.png", kPianoPlace);
    piano_.stringBox = &common::addSprite(*this, "kstring_box_part.png", kPianoPlace);
    // Broken and repaired pictures come in pairs at one place, the repaired one hidden.
    // closeCloseUp swaps them, so nothing has to move when a chore is done.
    piano_.brokenCover = &addAxes(*this, "krepair_piano_cover1.png", kPianoPlace);
    piano_.repairedCover = &addHidden(*this, "krepair_piano_cover2.png", kPianoPlace);
    for (std::size_t k = 0; k < kLidDust.size(); ++k)
        lid_.spots[k] = &addAxes(*this, numbered("kpiano_dust_%d.png", int(k) + 1), kLidDust[k], 0.8f, 0.8f);
    piano_.brokenStrings = &addAxes(*this, "kstring_break1.png", kPianoPlace);
    piano_.repairedStrings = &addHidden(*this, "kstring_break2.png", kPianoPlace);
    piano_.brokenKeyboard = &addAxes(*this, "kkeyboard_break_part1.png", kKeyboardPlace);
    piano_.repairedKeyboard = &addHidden(*this, "kkeyboard_break_part2.png", kKeyboardPlace);
    // The top parts and the stick are made after the broken and repaired pictures so that they
    // overlap them, whichever of a pair is showing.
    piano_.keyboardTop = &common::addSprite(*this, "kkeyboard_up_part.png", kPianoPlace);
    piano_.stringBoxTop = &common::addSprite(*this, "kstring_box_up_part.png", kPianoPlace);
    piano_.stick = &common::addSprite(*this, "kpiano-stick.png", kPianoPlace);
    for (std::size_t k = 0; k < kStains.size(); ++k)
        stains_.spots[k] = &addAxes(*this, numbered("kdust_9%d.png", int(k) + 1), kStains[k]);
}

void Piano_View::buildKeyboardPopup() {
    // Built from back to front: cables, then the two panels that overlap them, then the fitted
    // keys, and the dirt on top of it all, since it is blown away first.
    engine::Layer& layer = addCloseUp(*this);
    keyboard_.popup = &layer;
    common::addSprite(layer, "kpanel_back.png", kCentre);
    common::addSprite(layer, "kpanel_front.png", kCentre);
    common::addSprite(layer, "kkeyboard_back_part_in_pop_up1.png", kCentre);
    // One index c ties a cable together: its name, its two ends, its joined picture, and later its
    // socket marker and flag. Reordering one of these tables alone would make a tap join the wrong
    // cable.
    for (std::size_t c = 0; c < kCableNames.size(); ++c) {
        const std::string name = kCableNames[c];
        for (int end = 0; end < 2; ++end) {
            // Both ends have "left" in their file names; the number, 1 or 2, tells them apart.
            keyboard_.cableEnds[c][end] = &addAxes(
                layer, "k" + name + "_cable_left" + std::to_string(end + 1) + ".png", kCableEnds[c][end]);
        }
        keyboard_.joinedCables[c] =
            &addHidden(layer, "k" + name + "_cable_match.png", kJoinedCables[c], Scaling::mean());
    }
    for (int k = 1; k <= 2; ++k) addAxes(layer, numbered("kkeyboard_back_part_in_pop_up0%d.png", k), kCentre);
    // Hidden until fitInPlace shows them, but already at their final places, which the key set
    // markers and the jump of the carried keys both read.
    for (std::size_t k = 0; k < kFittedKeySets.size(); ++k)
        keyboard_.fittedKeySets[k] =
            &addHidden(layer, numbered("kkeyboard_set_use_%d.png", int(k) + 1), kFittedKeySets[k]);
    for (std::size_t k = 0; k < kKeyboardDirt.size(); ++k)
        keyboard_.spots[k] = &addAxes(layer, numbered("kkeyboard_dirt_%d.png", int(k) + 1), kKeyboardDirt[k]);
}

void Piano_View::buildKeySetButtons() {
    // Children of this layer, not of the close-up: they can be put straight at the touch point,
    // which is in this layer's space, and they do not shrink with the popup.
    for (std::size_t k = 0; k < keyboard_.keySetButtons.size(); ++k) {
        keyboard_.keySetButtons[k] = &addAxes(*this, numbered("kkeyboard_sets_button_%d.png", int(k) + 1),
                                              kKeySetButtonRest + kSlideOut);
    }
}

void Piano_View::buildCoverPopup() {
    engine::Layer& layer = addCloseUp(*this);
    cover_.popup = &layer;
    common::addSprite(layer, "kpanel_front.png", kCentre);
    common::addSprite(layer, "kpiano_cover_part.png", kCoverFrame);
    // Outlines and pieces are made in two loops so that a piece is drawn over every outline, not
    // just its own.
    for (std::size_t k = 0; k < kCoverOutlines.size(); ++k)
        cover_.outlines[k] =
            &addAxes(layer, numbered("kpiano_cover_part_Shadow_%d.png", int(k) + 1), kCoverOutlines[k]);
    for (std::size_t k = 0; k < kCoverOutlines.size(); ++k) {
        // The index is shared with the buttons. With four buttons, pieces 0 to 3 start hidden and
        // appear through fitInPlace, while 4 and up show from the start.
        cover_.pieces[k] =
            &addAxes(layer, numbered("kpiano_cover_part_%d.png", int(k) + 1), kCoverOutlines[k]);
        // The last two pieces never fell off.
        cover_.pieces[k]->setVisible(k >= cover_.buttons.size());
    }
}

void Piano_View::buildCoverButtons() {
    for (std::size_t k = 0; k < cover_.buttons.size(); ++k) {
        cover_.buttons[k] = &addAxes(*this, numbered("kpiano_cover_part_Button_%d.png", int(k) + 1),
                                     kCoverButtonRest + kSlideOut);
    }
}

void Piano_View::buildStringPopup() {
    engine::Layer& layer = addCloseUp(*this);
    strings_.popup = &layer;
    common::addSprite(layer, "kpop_up.png", kCentre);
    common::addSprite(layer, "kstring_box_back_part5.png", kCentre);
    common::addSprite(layer, "kstring_box_up_part5.png", kCentre);
    common::addSprite(layer, "kstrings.png", kCentre);
    for (std::size_t k = 0; k < kBrokenStrings.size(); ++k)
        strings_.brokenStrings[k] =
            &addAxes(layer, numbered("kstring_break_new_%d.png", int(k) + 1), kBrokenStrings[k]);
    // The places and the fitted strings use the same pictures at the same point. They differ in
    // opacity, and the fitted ones are made later, so they cover the places.
    for (std::size_t k = 0; k < strings_.stringPlaces.size(); ++k) {
        strings_.stringPlaces[k] =
            &addHidden(layer, numbered("kstring_correct_0%d.png", int(k) + 1), kCentre);
        strings_.stringPlaces[k]->setOpacity(kStringPlaceOpacity);
    }
    for (std::size_t k = 0; k < strings_.fittedStrings.size(); ++k)
        strings_.fittedStrings[k] =
            &addHidden(layer, numbered("kstring_correct_0%d.png", int(k) + 1), kCentre);
}

void Piano_View::buildIndicatorsAndMarkers() {
    // The two moves cancel out, so a hand ends each second where it began and does not drift. The
    // 20 units are not scaled by the design frame, unlike the hand's offset.
    const auto bob = engine::repeatForever(
        engine::sequence(engine::moveBy(0.5f, {20, 20}), engine::moveBy(0.5f, {-20, -20})));
    // The hand is a child of this layer, even for dirt inside the keyboard close-up. It does not
    // shrink or vanish with its target, so the chore that is done has to hide it itself.
    auto indicator = [&](engine::Sprite& target, Vec2 offset) {
        engine::Sprite& hand =
            addHidden(*this, "kHand_Indicator.png",
                      common::placedAt(target).movedBy(DesignFrame::current().scaled(offset)));
        hand.setScale(hand.scaleX() * 0.5f, hand.scaleY() * 0.5f);
        hand.setRotation(kIndicatorTurn);
        hand.run(bob);
        return &hand;
    };
    for (std::size_t k = 0; k < floor_.spots.size(); ++k)
        floor_.indicators[k] = indicator(*floor_.spots[k], kFloorIndicator);
    for (std::size_t k = 0; k < lid_.spots.size(); ++k)
        lid_.indicators[k] = indicator(*lid_.spots[k], kLidIndicator[k]);
    for (std::size_t k = 0; k < stains_.spots.size(); ++k)
        stains_.indicators[k] = indicator(*stains_.spots[k], kStainIndicator);
    for (std::size_t k = 0; k < keyboard_.spots.size(); ++k)
        keyboard_.indicators[k] = indicator(*keyboard_.spots[k], kKeyboardIndicator);

    // A full turn every five seconds; 360 degrees brings the ring back to its starting angle, so
    // the repeat shows no jump.
    const auto turn = engine::repeatForever(engine::rotateBy(5, 360));
    // `at` is generic because the rings for sockets, bolts and strings come from design points,
    // while those for the key sets come from sprites already placed. The ring is also the hit
    // area: its box is tested against the finger or the carried keys.
    auto marker = [&](auto at, float scale) {
        engine::Sprite& ring = addHidden(*this, "kRound.png", at);
        ring.setScale(ring.scaleX() * scale, ring.scaleY() * scale);
        ring.run(turn);
        return &ring;
    };
    for (std::size_t k = 0; k < kSocketMarkers.size(); ++k)
        keyboard_.socketMarkers[k] = marker(kSocketMarkers[k], 1);
    for (std::size_t k = 0; k < kFittedKeySets.size(); ++k)
        keyboard_.keySetMarkers[k] = marker(common::placedAt(*keyboard_.fittedKeySets[k]), 1);
    for (std::size_t k = 0; k < kBoltMarkers.size(); ++k)
        strings_.boltMarkers[k] = marker(kBoltMarkers[k], 0.5f);
    for (std::size_t k = 0; k < kStringMarkers.size(); ++k)
        strings_.stringMarkers[k] = marker(kStringMarkers[k], 0.5f);
}

void Piano_View::buildTools() {
    // The tools are made after the close-ups so that they are drawn over them; the blower is used
    // inside the keyboard's as well as on the lid.
    floor_.broom = &common::addSprite(*this, "kbroom.png", kBroomRest + kSlideOut);
    blower_.air = &common::addEffect(*this, "kDryer_Par.plist", kBlowerAirRest);
    blower_.air->setVisible(false);
    // The blower is two sprites: a thumbnail that slides in and is picked, and a larger role in
    // hand, hidden at the rest place. pickBlower and blowerGoesBack swap them there.
    blower_.thumbnail = &common::addSprite(*this, "kblower_thumb.png", kBlowerRest + kSlideOut);
    blower_.inHand = &addHidden(*this, "kblower_use.png", kBlowerRest, Scaling::mean());
    stains_.towel = &common::addSprite(*this, "ktowel.png", kTowelRest + kSlideOut);
    strings_.wrenchThumbnail = &common::addSprite(*this, "kwrench_thumb.png", kWrenchRest + kSlideOut);
    strings_.wrenchInHand = &addHidden(*this, "kwrench_use.png", kWrenchRest, Scaling::mean());
    // The rule shows the new strings' flat picture five times taller (axes x
    // 1, 5), which makes a drop box five times the picture's height. Stretched
    // so, the string was a blur. The picture is drawn at the size it is shown,
    // 200 x 120, and shown unstretched: the box stays the one the rule gives.
    for (engine::Sprite*& string : strings_.newStrings)
        string = &addAxes(*this, "kstrings_set.png", kNewStringRest + kSlideOut);
}

void Piano_View::buildHitMarkersAndTapAreas() {
    // These boxes are never shown; they exist for their bounds. The factors set how forgiving a
    // test is: the cover's tap area is 8 times as wide and 3.5 times as high as the plain box.
    auto invisible = [&](Vec2 at, float a, float b) {
        engine::Sprite& box = addAxes(*this, "kGen_efault.png", at, a, b);
        box.setVisible(false);
        return &box;
    };
    for (std::size_t k = 0; k < cover_.hitMarkers.size(); ++k)
        cover_.hitMarkers[k] = invisible(kCoverHitMarkersAtStart[k], 1, 1);
    floor_.broomMarker = invisible(kToolHitMarkerAtStart, 0.5f, 0.5f);
    lid_.blowerMarker = invisible(kToolHitMarkerAtStart, 1, 1);
    keyboard_.blowerMarker = invisible(kToolHitMarkerAtStart, 1, 1);
    keyboard_.tapArea = invisible(kKeyboardTapArea, 1, 5);
    keyboard_.tapArea->setRotation(-53);
    cover_.tapArea = invisible(kCoverTapArea, 8, 3.5f);
    strings_.tapArea = invisible(kStringBoxTapArea, 5, 2);
    strings_.wrenchMarker = invisible(kWrenchHitMarkerAtStart, 2, 2);
}

void Piano_View::buildBars() {
    room_.barFrame = &common::addSprite(*this, "kprogress_bar_back.png", kBarPlace + kSlideOut, kBarZ);
    // The loop goes over the addresses of the four fields so that it can fill them in. The bars
    // share one place and one frame, and being made after the frame at the same z, they are drawn
    // over it.
    for (engine::ProgressBar** bar : {&floor_.bar, &lid_.bar, &stains_.bar, &keyboard_.bar})
        *bar = &common::addBar(*this, "kprogress_bar_up.png", kBarPlace, {0.5f, 0}, {0, 1}, kBarZ);
}

// --- touches -----------------------------------------------------------------

void Piano_View::hideHint() { common::dismissHint(*room_.hintHand); }

// Tells which of `count` repeated steps this is. With stride 2 and count 4, offset 4 gives 2,
// offset 5 gives -1 because it is the step in between, and offset 8 gives -1 because it is past
// the end. Callers depend on pick and drag steps alternating without gaps in the enum.
int Piano_View::nthOf(Step step, Step first, int stride, int count) {
    const int s = int(step) - int(first);
    if (s < 0 || s % stride != 0 || s / stride >= count) return -1;
    return s / stride;
}

// Both delays count from now, not one from the other: (1, 2) runs Etc_Method after one second and
// the pointer after two. The old hint goes at once.
void Piano_View::rewardThenHint(float rewardAfter, float hintAfter) {
    scheduleOnce(&Piano_View::Etc_Method, rewardAfter);
    hideHint();
    scheduleOnce(&Piano_View::GenRightPointer_Method, hintAfter);
}

// A relative move, so the node has to be waiting at its rest place plus kSlideOut. The blower can
// slide in twice because blowerLeaves moves it out again in between.
void Piano_View::slideIn(engine::Node& node, float after) {
    node.run(engine::sequence(engine::delay(after),
                              engine::moveBy(kSlideSeconds, DesignFrame::current().scaled(kSlideIn))));
}

// Covers what the close-ups share; the caller then slides in its own pieces or tools. The step
// changes here, during the touch that opened the close-up.
void Piano_View::openCloseUp(Step first, engine::Sprite& tapArea, engine::Layer& popup) {
    setStep(first);
    common::playOnce(kClick);
    common::playOnce(kToolComes);
    tapArea.setPosition(DesignFrame::current().at(kTapAreaParked));
    room_.dimmer->setVisible(true);
    popup.run(engine::scaleTo(1, 1));
    scheduleOnce(&Piano_View::ToolCome_Sound, 1);
    rewardThenHint(0.5f, 2);
}

void Piano_View::fitInPlace(engine::Sprite& carried, engine::Sprite& fitted) {
    common::playOnce(kPieceFits);
    // The jump and the delay below both last one second, so the carried piece hides as the fitted
    // one appears. Change one and the piece blinks out or shows double.
    carried.run(engine::sequence(engine::jumpTo(1, fitted.position(), kJumpHeight, 1), engine::hide()));
    fitted.run(engine::sequence(engine::delay(1), engine::show()));
}

// The room's picture is swapped at once, behind the close-up. That stays two seconds, which leaves
// time for the last piece's one-second jump, then shrinks for one, and the dimmer goes at three,
// as the shrinking ends.
void Piano_View::closeCloseUp(engine::Layer& popup, engine::Sprite& broken, engine::Sprite& mended) {
    broken.setVisible(false);
    mended.setVisible(true);
    popup.run(engine::sequence(engine::delay(2), engine::scaleTo(1, 0)));
    room_.dimmer->run(engine::sequence(engine::delay(3), engine::hide()));
    hideHint();
}

bool Piano_View::tapsOpen(const engine::Sprite& tapArea, const engine::Sprite& picture, Point point) const {
    // Either test is enough. The point is in this layer's space, so it goes through world space to
    // reach the picture's own.
    return tapArea.boundingBox().containsPoint(point) || picture.paintsAt(picture.toLocal(toWorld(point)));
}

// The tests are independent and do not consume the touch: touchBegan passes the same point on to
// the chores afterwards.
void Piano_View::cornerButtons(Point point) {
    if (room_.levelButton->boundingBox().containsPoint(point)) {
        shell::requestExit(*this, kExitPopupZ);
        common::playOnce(kClick);
    }
    if (room_.moreButton->boundingBox().containsPoint(point)) {
        common::playOnce(kClick);
        Quorvane::showMoreApps();
    }
    // Visibility is tested as well because the bounds of a hidden button can still contain the
    // point.
    if (room_.nextButton->isVisible() && room_.nextButton->boundingBox().containsPoint(point)) {
        // Stopping comes before the click, or the click would be cut off with everything else.
        engine::audio().stopAll();
        common::playOnce(kClick);
        // Hidden before the scene changes, so that a second tap fails the test above and cannot
        // raise LEVELNO twice.
        room_.nextButton->setVisible(false);
        // The rule left the level number at 6, so that the between-levels
        // screen opened the piano again and again and the bathroom and the bus
        // could never be reached from it. The piano leads on to the bathroom,
        // as every level leads to the next.
        LEVELNO += 1;
        engine::SceneManager::instance().replaceScene(loading_screen_complete::createScene());
    }
}

bool Piano_View::touchBegan(const engine::Touch& touch) {
    // In the layer's own space, so that hit tests stay right once the banner
    // fit has squashed the layer.
    const Point point = toLocal(touch.location);
    cornerButtons(point);
    // Each chore tests the step afresh, so a step set by one test is seen by
    // the next in the same touch.
    floorTouchBegan(point);
    lidTouchBegan(point);
    stainsTouchBegan(point);
    keyboardTouchBegan(point);
    coverTouchBegan(point);
    stringsTouchBegan(point);
    return true;
}

void Piano_View::touchMoved(const engine::Touch& touch) {
    const Point point = toLocal(touch.location);
    // If this move finishes the floor, the step is BlowerPick when the lid looks at it, not
    // BlowingLid, so the blower stays put until a new touch picks it.
    floorTouchMoved(point);
    lidTouchMoved(point);
    stainsTouchMoved(point);
    keyboardTouchMoved(point);
    coverTouchMoved(point);
    stringsTouchMoved(point);
}

void Piano_View::touchEnded(const engine::Touch&) {
    // The place of release does not matter: a chore acts if its work step is still on, and sends
    // the tool or piece back. A piece that has fitted has already moved the step on, so it is not
    // pulled away.
    floorTouchEnded();
    lidTouchEnded();
    stainsTouchEnded();
    keyboardTouchEnded();
    coverTouchEnded();
    stringsTouchEnded();
}
