// The basin close-up grows out of the basin; a tap on its drain filter opens
// the filter close-up, where the sponge scrubs three patches and the cotton
// cleans four holes. Three seconds after the last hole the filter closes.
//
// In those three seconds a tap on the pipe, to the right, opens the drain
// pipe's close-up with its pipe cleaner, though only when the touch lock is
// clear then, which the cotton's pick as a rule prevents.
#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bathroom/bathroom.h"
#include "levels/bathroom/places.h"

using namespace engine;
using namespace bathroom;

namespace {

// A patch or hole at opacity 10 or less counts as clean, one at 11 as dirty; what is left is then
// set to 0.
constexpr std::uint8_t kCleanBelow = 11;
// Added to the bar for each patch rubbed in a move. The sum need not reach 100, since the bar is
// set to 100 once the last patch is clean.
constexpr double kSpongeIncrement = 0.13;
constexpr double kCottonIncrement = 0.088;

// The pipe cleaner is held inside the pipe once it is in.
constexpr float kCleanerTop = 212, kCleanerTopHeld = 211;
// Past a limit the cleaner is put one unit inside it: y = 220 becomes 211 and y = 150 becomes 183,
// while 212 and 182 themselves stay.
constexpr float kCleanerBottom = 182, kCleanerBottomHeld = 183;
constexpr float kCleanerRight = 271, kCleanerRightHeld = 270;
constexpr float kCleanerLeft = 208, kCleanerLeftHeld = 209;

}  // namespace

// Tests the same threshold as movedBasin(), so the hint's work and the scrubbing agree on which
// patches are left. The empty offset fits the sponge, which scrubs with its whole sprite.
HintWork bath_room_cleaning::spongeWork() const {
    return workAt(kFilterDirtsAt, {}, filter_.dirts,
                  [](const Sprite& s) { return s.opacity() >= kCleanBelow; });
}

// Passes the offset of the cotton's tip, the one movedBasin() gives to the marker, because the tip
// does the cleaning.
HintWork bath_room_cleaning::cottonWork() const {
    return workAt(kFilterHolesAt, kCottonTip, filter_.holes,
                  [](const Sprite& s) { return s.opacity() >= kCleanBelow; });
}

// Each stage accepts a tap on one sprite and ignores a tap elsewhere. The taps that open a
// close-up move basinStage_ on at once, though the close-up comes 0.1 s later, and set touchLock_
// in the same step; the close-up then schedules touch_manage() for just after its animation.
void bath_room_cleaning::beganBasin() {
    switch (BasinStage(basinStage_)) {
        case BasinStage::TapBasin:
            if (!tapped(*basin_.inRoom)) return;
            hideHint();
            scheduleOnce(&bath_room_cleaning::basin_popup_open, 0.1f);
            basinStage_ = int(BasinStage::TapFilter);
            touchLock_ = 1;
            return;
        case BasinStage::TapFilter:
            if (!tapped(*basin_.drainFilter)) return;
            hideHint();
            scheduleOnce(&bath_room_cleaning::small_dirt_open_popup, 0.1f);
            basinStage_ = int(BasinStage::PickSponge);
            touchLock_ = 1;
            return;
        case BasinStage::PickSponge:
            if (!tapped(*filter_.sponge.thumb)) return;
            pickTool(filter_.sponge);
            // The sponge's pick leaves the lock as it was: clear.
            touchLock_ = 0;
            // Started paused: movedBasin() resumes it when the sponge meets a dirty patch.
            filter_.spongeLoop.start("sponge.mp3", common::WorkLoop::Start::Paused);
            basinStage_ = int(BasinStage::Sponge);
            return;
        case BasinStage::PickCotton:
            if (!tapped(*filter_.cotton.thumb)) return;
            pickTool(filter_.cotton);
            filter_.cottonLoop.start("cotton.mp3", common::WorkLoop::Start::Paused);
            // When the cotton is picked again after a release, some holes may be clean already;
            // they get no ring.
            for (int i = 0; i < 4; ++i) {
                if (filter_.holes[i]->opacity() < kCleanBelow) continue;
                filter_.holeRings[i]->setVisible(true);
                filter_.holeRings[i]->run(repeatForever(rotateTo(2, -720)));
            }
            basinStage_ = int(BasinStage::Cotton);
            return;
        case BasinStage::FilterDone:
            if (!tapped(*pipe_.tapArea)) return;
            // The pipe borrows the filter's dimmer and panel. The panel is put on the tapped spot
            // first, so that pipe_open_popup() moves it to the centre from there.
            filter_.dimmer->setVisible(true);
            filter_.dimmer->setPosition(frame_.at(kFrameCentre));
            filter_.panel->setPosition(pipe_.tapArea->position());
            scheduleOnce(&bath_room_cleaning::pipe_open_popup, 0.1f);
            touchLock_ = 1;
            basinStage_ = int(BasinStage::PickCleaner);
            return;
        case BasinStage::PickCleaner:
            if (!tapped(*pipe_.cleaner.thumb)) return;
            audio().play("button_touch.mp3");
            tray_->setVisible(false);
            pipe_.cleaner.thumb->setVisible(false);
            pipe_.cleaner.inHand->setVisible(true);
            touchLock_ = 1;
            basinStage_ = int(BasinStage::CleanerOutside);
            return;
        default:
            return;
    }
}

void bath_room_cleaning::basin_popup_open(float) {
    tapHint(kFilterTapHintA, kFilterTapHintB, 0.3f);
    audio().play("pop_up_open.mp3");
    const auto grow = [this](Sprite& part, Vec2 design) {
        part.run(parallel(moveTo(1, frame_.at(design)), scaleTo(1, frame_.mean())));
    };
    grow(*basin_.backdrop, kFrameCentre);
    grow(*basin_.bigBasin, kFrameCentre);
    for (int i = 0; i < 4; ++i) grow(*basin_.stains[i], kBasinSpots[i]);
    grow(*basin_.tap, kBasinTapAt);
    grow(*basin_.faucetBody, kFaucetBodyAt);
    grow(*basin_.faucetHead, kFaucetHeadAt);
    grow(*basin_.drainFilter, kDrainFilterAt);
    // The parts take 1 s to grow, so this comes 0.1 s after they rest.
    scheduleOnce(&bath_room_cleaning::touch_manage, 1.1f);
}

void bath_room_cleaning::small_dirt_open_popup(float) {
    dragHint(kSpongeHint, 2.5f, spongeWork());
    // Over the dimmer.
    tray_->setLocalZOrder(2);
    audio().play("pop_up_open.mp3");
    // The bar lets the close-up finish growing at 1 s, starts at 1.5 s and arrives at 2.5 s, 0.1 s
    // before touch_manage().
    barFrame_->run(sequence(delay(1.5f), backInOut(moveTo(1, barPlace(kBarX)))));
    filter_.dimmer->setVisible(true);
    const auto grow = [this](Sprite& part, Vec2 design) {
        part.run(parallel(moveTo(1, frame_.at(design)), scaleTo(1, frame_.mean())));
    };
    grow(*filter_.panel, kFrameCentre);
    grow(*filter_.bigFilter, kFrameCentre);
    for (int i = 0; i < 3; ++i) grow(*filter_.dirts[i], kFilterDirtsAt[i]);
    for (int i = 0; i < 4; ++i) grow(*filter_.holes[i], kFilterHolesAt[i]);
    for (int i = 0; i < 4; ++i) grow(*filter_.holeRings[i], kFilterHolesAt[i]);
    slideTray(kTrayIn, 1, 1.5f, "panel_come.mp3");
    slide(*filter_.sponge.thumb, kSpongeThumbRest, 1, 1.5f);
    slide(*filter_.sponge.inHand, kSpongeRest, 1, 1.5f);
    scheduleOnce(&bath_room_cleaning::touch_manage, 2.6f);
}

// Shrinks the filter into the drain it came from, and the pipe's close-up with it if that was
// opened meanwhile. The test for the pipe needs its stages to come after FilterDone in BasinStage.
// At the end the faucet's stage is set, so that the level can go on there.
void bath_room_cleaning::small_dirt_close_popup(float) {
    tapHint(kFaucetTapHintA, kFaucetTapHintB, 1);
    basin_.drainFilter->setVisible(false);
    audio().play("close_popup_2.mp3");
    filter_.dimmer->setVisible(false);
    const Vec2 filterAt = basin_.drainFilter->position();
    for (Sprite* part : {filter_.panel, filter_.bigFilter}) {
        // The panel may still be growing for a pipe tapped late, and that move would fight this
        // one.
        part->stopAllActions();
        part->run(parallel(moveTo(1, filterAt), scaleTo(1, 0)));
    }
    // The drain pipe's close-up, once opened, stayed where it was when the
    // filter closed: the pipe, its clogs, the cleaner and its tray over the
    // basin for the rest of the level, hiding the faucet the child taps next.
    // It goes away with the filter now: its parts, the pipe cleaner and the
    // tray that brought it.
    if (basinStage_ >= int(BasinStage::PickCleaner)) {
        for (Sprite* part : {pipe_.back, pipe_.front, pipe_.clogs[0], pipe_.clogs[1], pipe_.clogs[2]}) {
            part->stopAllActions();
            part->run(sequence(parallel(moveTo(1, filterAt), scaleTo(1, 0)), hide()));
        }
        // These may still be sliding in. Picking the cleaner hid its thumb and the tray, so both
        // are shown again to be seen leaving, while the sprite in the hand is hidden below and
        // moved off at once.
        for (Sprite* tool : {pipe_.cleaner.thumb, pipe_.cleaner.inHand, tray_}) {
            tool->stopAllActions();
            tool->setVisible(true);
        }
        pipe_.cleaner.inHand->setVisible(false);
        pipe_.cleaner.inHand->setPosition(frame_.at(kOff, 106.800179f));
        slide(*pipe_.cleaner.thumb, {kOff, 76.800156f}, 0.5f, 0);
        slideTray(kTrayParked, 0.5f, 0, "tool_fly_back.mp3");
    }
    scheduleOnce(&bath_room_cleaning::touch_manage, 1.1f);
    faucetStage_ = int(FaucetStage::TapHeadOff);
    // From Done on, the three touch methods here ignore the basin, and a pipe_open_popup() still
    // pending returns without opening.
    basinStage_ = int(BasinStage::Done);
}

// With the last hole cleaned at 0 s, a tap at 2.95 s brings this at 3.05 s, after
// small_dirt_close_popup() has set Done at 3 s.
void bath_room_cleaning::pipe_open_popup(float) {
    // A pipe tap in the filter's last 0.1 s opened the pipe's close-up after
    // the filter had closed, to stay over the basin for good; with the filter
    // gone, and the pipe with it, it opens nothing now.
    if (basinStage_ != int(BasinStage::PickCleaner)) return;
    audio().play("pop_up_open.mp3");
    filter_.dimmer->setVisible(true);
    const auto grow = [this](Sprite& part, Vec2 design) {
        part.run(parallel(moveTo(1, frame_.at(design)), scaleTo(1, frame_.mean())));
    };
    grow(*filter_.panel, kFrameCentre);
    grow(*pipe_.back, kPipeAt);
    grow(*pipe_.front, kPipeAt);
    for (Sprite* clog : pipe_.clogs) grow(*clog, kClogAt);
    slideTray(kTrayIn, 1, 1.5f, "panel_come.mp3");
    slide(*pipe_.cleaner.thumb, kCleanerThumbRest, 1, 1.5f);
    slide(*pipe_.cleaner.inHand, kCleanerRest, 1, 1.5f);
    scheduleOnce(&bath_room_cleaning::touch_manage, 2.6f);
}

// Moves the held tool to the touch, wears down what it meets and, after the sponge's or cotton's
// last spot, sets off the tool's exit and the next stage. The exit runs on its own delays, so
// basinStage_ is by then ahead of what is on screen.
void bath_room_cleaning::movedBasin() {
    switch (BasinStage(basinStage_)) {
        case BasinStage::Sponge: {
            Sprite& sponge = *filter_.sponge.inHand;
            sponge.setPosition(touch_);
            for (Sprite* dirt : filter_.dirts) {
                // A cleaned patch has opacity 0 and is skipped, so it cannot be counted twice.
                if (!common::overlaps(sponge, *dirt) || dirt->opacity() < kCleanBelow) continue;
                filter_.spongeBubbles->setVisible(true);
                dirt->setOpacity(common::rubbedOpacity(dirt->opacity(), -1));
                common::addToBar(*bar_, kSpongeIncrement);
                filter_.spongeLoop.resume();
                // Passed once for each patch, in the move that takes it from 11 or more to 10 or
                // less.
                if (dirt->opacity() >= kCleanBelow) continue;
                ++filter_.spongeCount;
                filter_.spongeLoop.pause();
                addBurst("Back_Level_Button.plist", kParkedOut, 0.5f, 0.7f).setPosition(dirt->position());
                audio().play("coloring_selected.mp3");
                scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
                dirt->setOpacity(0);
            }
            if (filter_.spongeCount != 3) return;
            dragHint(kCottonHint, 4, cottonWork());
            // One past the total, so that this ending runs a single time.
            filter_.spongeCount = 4;
            filter_.spongeBubbles->setVisible(false);
            tray_->setVisible(true);
            bar_->setPercentage(100);
            parkBar(1);
            // The sponge waits 1 s, reaches its rest at 1.5 s and hides just as the thumb appears
            // there. Both stay until 2 s and are gone by 2.5 s; the cotton and its tray follow
            // from 3 s.
            sponge.run(sequence(delay(1), parallel(backInOut(moveTo(0.5f, frame_.at(kSpongeRest))), call([] {
                                                       audio().play("return_tool.mp3");
                                                   })),
                                hide(), delay(0.5f), backInOut(moveTo(0.5f, frame_.at(kOff, 94.800171f)))));
            filter_.sponge.thumb->run(sequence(delay(1.5f), show(), delay(0.5f),
                                               backInOut(moveTo(0.5f, frame_.at(kOff, 86.400169f)))));
            slideTray(kTrayParked, 0.5f, 2, "tool_fly_back.mp3");
            slideTray(kTrayIn, 1, 3, "panel_come.mp3");
            slide(*filter_.cotton.thumb, kCottonThumbRest, 1, 3);
            slide(*filter_.cotton.inHand, kCottonRest, 1, 3);
            bringBar(3);
            filter_.spongeLoop.stop();
            scheduleOnce(&bath_room_cleaning::touch_manage, 4.1f);
            // With the stage changed, the release that follows does not make endedBasin() send the
            // sponge back a second time.
            basinStage_ = int(BasinStage::PickCotton);
            return;
        }
        case BasinStage::Cotton: {
            Sprite& cotton = *filter_.cotton.inHand;
            cotton.setPosition(touch_);
            // The marker stands at the cotton's tip and has to be placed before the overlap tests
            // below, which use it instead of the whole sprite.
            placeMarker(kCottonTip, 0.6f);
            for (int i = 0; i < 4; ++i) {
                Sprite& hole = *filter_.holes[i];
                if (!common::overlaps(*hitMarker_, hole) || hole.opacity() < kCleanBelow) continue;
                hole.setOpacity(common::rubbedOpacity(hole.opacity(), -1));
                common::addToBar(*bar_, kCottonIncrement);
                filter_.cottonLoop.resume();
                filter_.cottonSparkles->setVisible(true);
                if (hole.opacity() >= kCleanBelow) continue;
                filter_.cottonSparkles->setVisible(false);
                ++filter_.cottonCount;
                filter_.holeRings[i]->stopAllActions();
                filter_.holeRings[i]->setVisible(false);
                filter_.cottonLoop.pause();
                addBurst("okicon.plist", kParkedOut, 0.5f).setPosition(hole.position());
                audio().play("coloring_selected.mp3");
                scheduleOnce(&bath_room_cleaning::appreciate_sound, 0.1f);
                hole.setOpacity(0);
            }
            if (filter_.cottonCount != 4) return;
            filter_.cottonCount = 5;
            for (Sprite* hole : filter_.holes) hole->setOpacity(0);
            filter_.cottonSparkles->setVisible(false);
            bar_->setPercentage(100);
            parkBar(1);
            tray_->setVisible(true);
            // The cotton reaches its leaving place at 1 s and hides as its thumb appears, then is
            // moved off unseen. The thumb stays until 2 s and is gone by 2.5 s.
            cotton.run(sequence(delay(0.5f), backInOut(moveTo(0.5f, frame_.at(kCottonLeaves))), hide(),
                                moveTo(0.5f, frame_.at(kOff, kCottonLeaves.y))));
            slideTray({kOff, kTrayLowY}, 0.5f, 2, "tool_fly_back.mp3");
            filter_.cotton.thumb->run(
                sequence(delay(1), show(), delay(1), backInOut(moveTo(0.5f, frame_.at(kOff, 70.800171f)))));
            filter_.cottonLoop.stop();
            // This delay is also the time in which FilterDone can take a tap on the pipe.
            scheduleOnce(&bath_room_cleaning::small_dirt_close_popup, 3);
            basinStage_ = int(BasinStage::FilterDone);
            return;
        }
        case BasinStage::CleanerOutside: {
            pipe_.cleaner.inHand->setPosition(touch_);
            placeMarker(kPipeCleanerTip);
            // Either mouth point inside the marker's box lets the cleaner in; until then it
            // follows the touch freely.
            const Rect tip = hitMarker_->boundingBox();
            if (!tip.containsPoint(frame_.at(kPipeMouth[0])) && !tip.containsPoint(frame_.at(kPipeMouth[1])))
                return;
            // One below the pipe's front, so that the front covers the cleaner where the two
            // overlap.
            pipe_.cleaner.inHand->setLocalZOrder(pipe_.front->localZOrder() - 1);
            basinStage_ = int(BasinStage::FirstClog);
            // Goes on in the same move, so the cleaner is held within the pipe from the moment it
            // enters.
            [[fallthrough]];
        }
        case BasinStage::FirstClog:
        case BasinStage::SecondClog:
        case BasinStage::LastClog: {
            Sprite& cleaner = *pipe_.cleaner.inHand;
            Vec2 held = touch_;
            if (held.y > kCleanerTop) held.y = kCleanerTopHeld;
            if (held.y < kCleanerBottom) held.y = kCleanerBottomHeld;
            if (held.x > kCleanerRight) held.x = kCleanerRightHeld;
            if (held.x < kCleanerLeft) held.x = kCleanerLeftHeld;
            cleaner.setPosition(held);
            placeMarker(kPipeCleanerTip);
            const Rect tip = hitMarker_->boundingBox();
            // For 0.8 s after a clog the guard blocks the next one; without it a cleaner kept on
            // the point would take all three clogs in three moves.
            if (pipe_.guard != 0) return;
            if (!tip.containsPoint(frame_.at(kClogPoints[0])) &&
                !tip.containsPoint(frame_.at(kClogPoints[1])))
                return;
            // The three stages must follow one another in BasinStage: FirstClog gives clog 0,
            // SecondClog 1 and LastClog 2.
            Sprite& clog = *pipe_.clogs[basinStage_ - int(BasinStage::FirstClog)];
            clog.run(sequence(moveTo(0.5f, frame_.at(kClogOut)), hide()));
            pipe_.guard = 1;
            run(sequence(delay(0.8f), call([this] { pipe_.guard = 0; })));
            ++basinStage_;
            return;
        }
        default:
            return;
    }
}

// Letting go of a tool returns it and steps back to its pick stage. Opacities and counts stay, so
// a second pick goes on with what is left. A cleaner already inside the pipe is not returned: its
// stages fall to the default, and the next move takes it up again.
void bath_room_cleaning::endedBasin() {
    switch (BasinStage(basinStage_)) {
        case BasinStage::Sponge:
            rearm(kSpongeHint, true, spongeWork());
            // Stopped rather than paused, as the next pick starts the loop anew.
            filter_.spongeLoop.stop();
            filter_.spongeBubbles->setVisible(false);
            sendBack(*filter_.sponge.inHand, frame_.at(kSpongeRest), filter_.sponge.thumb);
            basinStage_ = int(BasinStage::PickSponge);
            return;
        case BasinStage::Cotton:
            rearm(kCottonHint, true, cottonWork());
            filter_.cottonLoop.stop();
            filter_.cottonSparkles->setVisible(false);
            for (Sprite* ring : filter_.holeRings) {
                ring->stopAllActions();
                ring->setVisible(false);
            }
            sendBack(*filter_.cotton.inHand, frame_.at(kCottonRest), filter_.cotton.thumb);
            basinStage_ = int(BasinStage::PickCotton);
            return;
        case BasinStage::CleanerOutside:
            // The pipe cleaner has no hint: the hand is left as it is.
            sendBack(*pipe_.cleaner.inHand, frame_.at(kCleanerRest), pipe_.cleaner.thumb);
            basinStage_ = int(BasinStage::PickCleaner);
            return;
        default:
            return;
    }
}
