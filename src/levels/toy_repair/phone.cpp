// The phone: wipe four dust spots with the towel, take the cracked screen off
// and put the new one on, swap two cracked keys for new ones, peel off two
// cracked labels and stick new ones on, fill two cracks in the body with
// cream, then tap the call key: it rings.

#include <array>
#include <string>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/toy_repair/toy_moves.h"
#include "levels/toy_repair/toy_repair.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

using Stage = toy_repearing::PhoneStage;

constexpr Vec2 kShelf{642.704f, 150.8f};
constexpr Vec2 kCentre{512, 384};
constexpr float kCloseUp = 0.8f;

constexpr std::array kCrackPlaces{Vec2{616, 521}, Vec2{390, 317}};
constexpr std::array kTopKeyPlaces{Vec2{436.006f, 376.832f}, Vec2{582.621f, 372.736f},
                                   Vec2{510.465f, 363.52f}};
constexpr std::array kKeyPlaces{Vec2{437.541f, 331.776f}, Vec2{509.697f, 319.488f}, Vec2{579.55f, 329.728f},
                                Vec2{439.076f, 290.816f}, Vec2{506.627f, 278.528f}, Vec2{572.642f, 285.696f},
                                Vec2{449.823f, 249.856f}, Vec2{502.789f, 239.616f}, Vec2{555.754f, 245.76f}};
constexpr std::array kCreamStripPlaces{Vec2{612, 523}, Vec2{374, 318}};

// Where the towel's hint takes the towel on the tray (its hand's place).
constexpr Vec2 kTowelHintStart{819.38f, 64.8f};
constexpr Vec2 kScreenSlot{905.916f, 72};
constexpr std::array kSlots{Vec2{952.789f, 72}, Vec2{880.676f, 66}};
// The drag hint of the cracked label on key 8 started at (536.338 - 20,
// 182.4 + 50) after the first label's drop and at (536.338, 182.4 + 50)
// after a let-go, with the fingertip beside the label's corner, where it
// takes nothing. It starts on the label.
constexpr Vec2 kSecondLabelHint{495.754f, 245.76f};
constexpr std::array kLabelSlots{Vec2{945.578f, 70.8f}, Vec2{884.282f, 68.4f}};
constexpr std::array kOutOfFrame{Vec2{1500, 72}, Vec2{1500, 66}};
constexpr Vec2 kTubeRest{901.409f, 73.2f};

// The new keys go where the cracked keys were, the stickers onto keys 3 and 8.
constexpr std::array kNewKeyHomes{2, 4};
constexpr std::array kStickerHomes{3, 8};
constexpr std::array kNewKeyBursts{Vec2{589.521f, 297.6f}, Vec2{512.901f, 249.6f}};
constexpr std::array kStickerBursts{Vec2{439.887f, 249.6f}, Vec2{589.521f, 200.4f}};

// Where the tube lays each crack's cream: the tube's start and its slide.
constexpr std::array<std::array<Vec2, 2>, 2> kCreamStrokes{{
    {Vec2{690.855f, 563.2f}, Vec2{711.58f, 540.672f}},
    {Vec2{452.894f, 353.28f}, Vec2{475.154f, 331.776f}},
}};

// When a pair's second items have slid onto the tray after the first pair's last drop.
constexpr float kItemsArrived = 4.5f;
// Where the tube works, from the finger: its nozzle.
constexpr Vec2 kTubeTip{-90, -35};
constexpr double kTowelBar = 0.085;

using common::playOnce;
using namespace toy_moves;

// The screen's place, written as the rule does: a design point times the
// factors, then an offset.
common::Placed screenPlace() { return at({510.197f, 471.6f}, {2, -2}); }

}  // namespace

void toy_repearing::buildPhone() {
    auto onShelf = [this](const std::string& file, bool shown = true) -> engine::Sprite* {
        engine::Sprite& sprite = common::addSprite(*this, file, kShelf, 0, Scaling::mean(0));
        sprite.setVisible(shown);
        return &sprite;
    };
    auto parked = [this](const std::string& file, Vec2 place, float factor, bool shown) -> engine::Sprite* {
        engine::Sprite& sprite = common::addSprite(*this, file, place, 0, Scaling::mean(factor));
        sprite.setVisible(shown);
        return &sprite;
    };
    phone_.body = onShelf("phone_body.png");
    for (int i = 0; i < 2; ++i) phone_.cracks[i] = onShelf("body_crack_" + std::to_string(i) + ".png");
    for (int i = 0; i < 3; ++i) phone_.topKeys[i] = onShelf("New_B_11" + std::to_string(i + 2) + "_M.png");
    for (int i = 0; i < 9; ++i)
        phone_.keys[i] = onShelf("button_" + std::to_string(i) + ".png", i != 2 && i != 4);
    for (int i = 0; i < 9; ++i)
        phone_.labels[i] = onShelf("no_" + std::to_string(i) + ".png", i != 2 && i != 3 && i != 4 && i != 8);
    for (int i = 0; i < 3; ++i) phone_.topLabels[i] = onShelf("no_other_" + std::to_string(i) + ".png");
    phone_.crackedScreen = onShelf("pnone_display_crack.png");
    phone_.crackedScreenThumb = parked("pnone_display_crack_thum.png", {1500, 72}, 1, false);
    phone_.newScreen = onShelf("pnone_display.png", false);
    phone_.newScreenThumb = parked("pnone_display_thum.png", {1500, 72}, 1, true);
    for (int i = 0; i < 4; ++i) {
        phone_.dust[i] = onShelf("phene_dust_" + std::to_string(i) + ".png");
        phone_.dust[i]->setOpacity(kUntouched);
    }
    for (int i = 0; i < 2; ++i)
        phone_.crackedKeys[i] = onShelf("thum_crack_button_" + std::to_string(i) + ".png");
    for (int i = 0; i < 2; ++i) {
        phone_.rings[i] = parked("white_ring.png", kKeyPlaces[kNewKeyHomes[i]], 0.6f, false);
        phone_.rings[i]->run(engine::repeatForever(engine::rotateTo(3, 720)));
    }
    for (int i = 0; i < 2; ++i)
        phone_.newKeys[i] =
            parked("thum_new_button_" + std::to_string(i + 1) + ".png", {1500, 66}, kCloseUp, true);
    for (int i = 0; i < 2; ++i) phone_.crackedLabels[i] = onShelf("crash_no_" + std::to_string(i) + ".png");
    for (int i = 0; i < 2; ++i)
        phone_.stickers[i] = parked("no_steeker_" + std::to_string(i) + ".png", {1500, 66}, kCloseUp, true);
    for (int i = 0; i < 2; ++i) {
        phone_.creamStrips[i] = parked("solution_tube_cream.png", kCreamStripPlaces[i], 0, true);
        phone_.creamStrips[i]->setOpacity(kUntouched);
        phone_.creamStrips[i]->setAnchorPoint({0.1f, 0.5f});
    }
    phone_.tubeThumb = parked("phone_solution_tube_thum.png", {1500, 74.4f}, 1, true);
    phone_.tube = parked("phone_solution_tube.png", {1500, 92.4f}, 1, false);
}

// --- opening and closing ---------------------------------------------------

void toy_repearing::phone_popup(float) {
    hintOff();
    playOnce("pop_up_open.mp3");
    frame_.dimmer->setVisible(true);
    frame_.panel->run(engine::parallel(engine::scaleTo(1, mean()), engine::moveTo(1, at(kCentre))));
    auto grow = [](engine::Sprite* part, Vec2 to) {
        part->run(engine::parallel(engine::moveTo(1, to), engine::scaleTo(1, kCloseUp * mean())));
    };
    grow(phone_.body, at(kCentre));
    for (int i = 0; i < 2; ++i) grow(phone_.cracks[i], at(kCrackPlaces[i]));
    for (int i = 0; i < 3; ++i) grow(phone_.topKeys[i], at(kTopKeyPlaces[i]));
    for (int i = 0; i < 9; ++i) grow(phone_.keys[i], at(kKeyPlaces[i]));
    for (int i = 0; i < 9; ++i) grow(phone_.labels[i], at(kKeyPlaces[i]));
    for (int i = 0; i < 3; ++i) grow(phone_.topLabels[i], at(kTopKeyPlaces[i]));
    grow(phone_.crackedLabels[0], at(kKeyPlaces[3]));
    grow(phone_.crackedLabels[1], at(kKeyPlaces[8]));
    const std::array dustPlaces{at({608.451f, 422.4f}), at({419.155f, 470.4f}), at({524.62f, 204}, {0, 50}),
                                at({435.38f, 324})};
    for (int i = 0; i < 4; ++i) grow(phone_.dust[i], dustPlaces[i]);
    const std::array<Point, 4> dustPoints{dustPlaces[0], dustPlaces[1], dustPlaces[2], dustPlaces[3]};
    towelHint(phone_.dust, at(kTowelHintStart), 2.5f, dustPoints);
    grow(phone_.crackedKeys[0], at(kKeyPlaces[2]));
    grow(phone_.crackedKeys[1], at(kKeyPlaces[4]));
    grow(phone_.crackedScreen, screenPlace());
    grow(phone_.newScreen, screenPlace());

    trayIn(1.5f, at(kTrayFirst));
    tools_.towelThumb->run(after(1.5f, slide(towelThumbRest(), 1)));
    tools_.towel->run(after(1.5f, slide(towelRest(), 1)));
    barIn(1.5f);
    lockClearAt(2.6f);
}

void toy_repearing::phone_popup_close(float) {
    common::playAfter(*this, 1, "cheer.mp3");
    frame_.cleanPhone->setVisible(true);
    frame_.smallPhone->setVisible(false);
    tapHint(at({802.254f, 156}), at({790.535f, 156}), 3);
    playOnce("close_popup_2.mp3");
    frame_.dimmer->setVisible(false);
    const Vec2 shelf = frame_.smallPhone->position();
    auto shrink = [shelf](engine::Sprite* part) {
        part->run(engine::parallel(engine::scaleTo(1, 0), engine::moveTo(1, shelf)));
    };
    shrink(frame_.panel);
    shrink(phone_.body);
    for (engine::Sprite* part : phone_.topKeys) shrink(part);
    for (engine::Sprite* part : phone_.keys) shrink(part);
    for (engine::Sprite* part : phone_.labels) shrink(part);
    for (engine::Sprite* part : phone_.topLabels) shrink(part);
    shrink(phone_.newScreen);
    teddy_.stage = TeddyStage::OnShelf;
    lockClearAt(4.1f);
}

// --- touches -------------------------------------------------------------------

void toy_repearing::pickPaired(std::array<engine::Sprite*, 2>& items, int& picked, PhoneStage work) {
    for (int i = 0; i < 2; ++i) {
        engine::Sprite& item = *items[i];
        if (item.opacity() != kUntouched || !hits(item)) continue;
        hintOff();
        playOnce(kClick);
        touchLock_ = 1;
        itemHome_ = item.position();
        picked = i + 1;
        item.setOpacity(kPicked);
        switch (work) {
            case Stage::CrackedKeyOut:
                phone_.rings[i]->setVisible(false);
                break;
            case Stage::NewKeyIn:
                // Only the ring the key in hand fits stays (the other is not tested).
                phone_.rings[i]->setVisible(true);
                phone_.rings[1 - i]->setVisible(false);
                break;
            case Stage::CrackedLabelOut:
                item.setScale(mean());
                break;
            case Stage::StickerOn:
                phone_.rings[0]->setPosition(phone_.keys[kStickerHomes[0]]->position());
                phone_.rings[1]->setPosition(phone_.keys[kStickerHomes[1]]->position());
                phone_.rings[i]->setVisible(true);
                phone_.rings[1 - i]->setVisible(false);
                break;
            default:
                break;
        }
        phone_.stage = work;
        return;
    }
}

void toy_repearing::phoneTouchBegan() {
    auto accept = [this](bool click) {
        hintOff();
        if (click) playOnce(kClick);
        touchLock_ = 1;
    };
    switch (phone_.stage) {
        case Stage::OnShelf:
            if (!hits(*frame_.smallPhone)) break;
            openShelfPopup(*frame_.smallPhone);
            scheduleOnce(&toy_repearing::phone_popup, 0.1f);
            phone_.stage = Stage::TowelPick;
            break;
        case Stage::TowelPick:
            if (!hits(*tools_.towelThumb)) break;
            // The pick-up cue, then the work loop, as for every tool that has one.
            pickTool(*tools_.towelThumb, *tools_.towel);
            tools_.towelLoop.start("towel_use.mp3", common::WorkLoop::Start::Paused);
            phone_.stage = Stage::TowelRub;
            break;
        case Stage::CrackedScreenPick:
            if (!hits(*phone_.crackedScreen)) break;
            accept(true);
            phone_.stage = Stage::CrackedScreenOut;
            break;
        case Stage::NewScreenPick:
            if (!hits(*phone_.newScreenThumb)) break;
            accept(true);
            phone_.stage = Stage::NewScreenIn;
            break;
        case Stage::CrackedKeyPick:
            pickPaired(phone_.crackedKeys, phone_.pickedCrackedKey, Stage::CrackedKeyOut);
            break;
        case Stage::NewKeyPick:
            pickPaired(phone_.newKeys, phone_.pickedNewKey, Stage::NewKeyIn);
            break;
        case Stage::CrackedLabelPick:
            pickPaired(phone_.crackedLabels, phone_.pickedCrackedLabel, Stage::CrackedLabelOut);
            break;
        case Stage::StickerPick:
            pickPaired(phone_.stickers, phone_.pickedSticker, Stage::StickerOn);
            break;
        case Stage::TubePick:
            if (!hits(*phone_.tubeThumb)) break;
            pickTool(*phone_.tubeThumb, *phone_.tube);
            phone_.stage = Stage::TubeCream;
            break;
        case Stage::CallTap:
            if (!hits(*phone_.topKeys[2])) break;
            accept(false);
            ringPhone();
            break;
        case Stage::DoneTap:
            if (!doneTapped(kClick)) break;
            scheduleOnce(&toy_repearing::phone_popup_close, 0.1f);
            phone_.stage = Stage::Repaired;
            break;
        default:
            break;
    }
}

void toy_repearing::phoneTouchMoved() {
    auto heldItem = [](std::array<engine::Sprite*, 2>& items, int picked) { return items[picked - 1]; };
    switch (phone_.stage) {
        case Stage::TowelRub:
            rubPhone();
            break;
        case Stage::CrackedScreenOut:
            phone_.crackedScreen->setPosition(touchPoint_);
            if (common::overlaps(*phone_.crackedScreen, *phone_.crackedScreenThumb)) crackedScreenOut();
            break;
        case Stage::NewScreenIn:
            phone_.newScreenThumb->setPosition(touchPoint_);
            if (common::overlaps(*phone_.newScreenThumb, *phone_.newScreen)) newScreenIn();
            break;
        case Stage::CrackedKeyOut: {
            engine::Sprite* key = heldItem(phone_.crackedKeys, phone_.pickedCrackedKey);
            key->setPosition(touchPoint_);
            if (common::overlaps(*key, *frame_.tray)) crackedKeyOut();
            break;
        }
        case Stage::NewKeyIn: {
            engine::Sprite* key = heldItem(phone_.newKeys, phone_.pickedNewKey);
            key->setPosition(touchPoint_);
            if (common::overlaps(*key, *phone_.rings[phone_.pickedNewKey - 1])) newKeyIn();
            break;
        }
        case Stage::CrackedLabelOut: {
            engine::Sprite* label = heldItem(phone_.crackedLabels, phone_.pickedCrackedLabel);
            label->setPosition(touchPoint_);
            if (common::overlaps(*label, *frame_.tray)) crackedLabelOut();
            break;
        }
        case Stage::StickerOn: {
            engine::Sprite* sticker = heldItem(phone_.stickers, phone_.pickedSticker);
            sticker->setPosition(touchPoint_);
            if (common::overlaps(*sticker, *phone_.rings[phone_.pickedSticker - 1])) stickerOn();
            break;
        }
        case Stage::TubeCream:
            creamPhone();
            break;
        default:
            break;
    }
}

// The rule shows a new key's or a sticker's ring only once it is held, so
// nothing showed where the two on the tray go. While they wait there, each
// one's ring turns at its place; a held one shows only its own.
// The rule bobs a tap hint beside the new keys and the stickers on the tray,
// the hand's middle at (797.747, 55.2) or (804.056, 45.6) or (911, 63): its
// fingertip lay on the tray's rim, and a tap shows nothing of the drag each
// needs. The hand shows the drag instead: from the first one still on the
// tray, its fingertip on it, to where it goes.
void toy_repearing::dragItemHint(const std::array<engine::Sprite*, 2>& items, const std::array<int, 2>& homes,
                                 float seconds) {
    hintOff();
    for (int i = 0; i < 2; ++i) {
        if (items[i]->opacity() != kUntouched) continue;
        dragHint(handPointingAt(at(kSlots[i])), handPointingAt(phone_.keys[homes[i]]->position()), seconds);
        return;
    }
}

// The rule shows the drag of a cracked key, a new key and the tube only for
// the first of the two, and again on a let-go only while neither is done: once
// one was done, nothing showed what the other needs, and a child who had
// copied the hand's drag did it again where nothing was left. The hand shows
// the drag of the one still to do, after the first and after a let-go.
void toy_repearing::crackedKeyHint(float seconds) {
    hintOff();
    for (int i = 0; i < 2; ++i) {
        const engine::Sprite& key = *phone_.crackedKeys[i];
        if (key.opacity() != kUntouched) continue;
        // The first key's drag starts where the rule starts it, with the fingertip on the key.
        const Vec2 start = i == 0 ? Vec2(at({530.93f, 282}, {0, 50})) : handPointingAt(key.position());
        dragHint(start, at({850.93f, 43.2f}), seconds);
        return;
    }
}

// The tube works at its hit marker, kTubeTip from the finger: its hint drags
// it from the tray to where the marker lies on the crack still to fill.
void toy_repearing::creamHint(float seconds, int creamed) {
    hintOff();
    for (int i = 0; i < 2; ++i) {
        if (i == creamed || phone_.creamStrips[i]->scaleX() != 0) continue;
        const Vec2 end =
            i == 0 ? Vec2(at({601.24f, 450}, {0, 80}))
                   : handPointingAt(phone_.cracks[i]->position() - DesignFrame::current().scaled(kTubeTip));
        dragHint(at({823.887f, 60}), end, seconds);
        return;
    }
}

void toy_repearing::showWhereItemsGo(const std::array<engine::Sprite*, 2>& items) {
    for (int i = 0; i < 2; ++i) phone_.rings[i]->setVisible(items[i]->opacity() == kUntouched);
}

void toy_repearing::returnPairedItem(engine::Sprite& item, PhoneStage pick) {
    playOnce(kReturn);
    item.run(slideBack(itemHome_, 0.5f));
    lockClearAt(0.6f);
    phone_.stage = pick;
}

void toy_repearing::phoneTouchEnded() {
    switch (phone_.stage) {
        case Stage::TowelRub:
            // The towel keeps what it wiped, and its hint rubs the spots left.
            towelHint(phone_.dust, at(kTowelHintStart), 0.5f);
            tools_.towelLoop.stop();
            returnTool(*tools_.towelThumb, *tools_.towel, at(kTowelReturn));
            phone_.stage = Stage::TowelPick;
            break;
        case Stage::CrackedScreenOut:
            hintOff();
            dragHint(at({451.606f, 445.2f}), at({851.831f, 51.6f}), 0.5f);
            playOnce(kReturn);
            phone_.crackedScreen->run(slide(screenPlace(), 0.5f));
            lockClearAt(0.6f);
            phone_.stage = Stage::CrackedScreenPick;
            break;
        case Stage::NewScreenIn:
            hintOff();
            dragHint(at({825.69f, 56.4f}), at({444.394f, 448.8f}), 0.5f);
            playOnce(kReturn);
            phone_.newScreenThumb->run(slide(kScreenSlot, 0.5f));
            lockClearAt(0.6f);
            phone_.stage = Stage::NewScreenPick;
            break;
        case Stage::CrackedKeyOut: {
            engine::Sprite& key = *phone_.crackedKeys[phone_.pickedCrackedKey - 1];
            returnPairedItem(key, Stage::CrackedKeyPick);
            key.setOpacity(kUntouched);
            crackedKeyHint(0.5f);
            for (int i = 0; i < 2; ++i)
                if (phone_.crackedKeys[i]->opacity() == kUntouched)
                    phone_.rings[i]->run(after(0.5f, engine::show()));
            break;
        }
        case Stage::NewKeyIn: {
            engine::Sprite& key = *phone_.newKeys[phone_.pickedNewKey - 1];
            // Back on the tray before the hint picks the key it shows.
            key.setOpacity(kUntouched);
            dragItemHint(phone_.newKeys, kNewKeyHomes, 0.5f);
            returnPairedItem(key, Stage::NewKeyPick);
            showWhereItemsGo(phone_.newKeys);
            break;
        }
        case Stage::CrackedLabelOut: {
            engine::Sprite& label = *phone_.crackedLabels[phone_.pickedCrackedLabel - 1];
            label.setOpacity(kUntouched);
            if (phone_.crackedLabels[1]->opacity() == kUntouched) {
                hintOff();
                hintStart_ = at(kSecondLabelHint);
            }
            if (phone_.crackedLabels[0]->opacity() == kUntouched) {
                hintOff();
                hintStart_ = at({536.338f, 182.4f}, {-150, 100});
            }
            hintEnd_ = at({813.972f, 50.4f});
            scheduleOnce(&toy_repearing::callhandpointer, 0.5f);
            returnPairedItem(label, Stage::CrackedLabelPick);
            label.run(engine::scaleTo(0.5f, kCloseUp * mean()));
            break;
        }
        case Stage::StickerOn: {
            engine::Sprite& sticker = *phone_.stickers[phone_.pickedSticker - 1];
            sticker.setOpacity(kUntouched);
            dragItemHint(phone_.stickers, kStickerHomes, 0.5f);
            returnPairedItem(sticker, Stage::StickerPick);
            showWhereItemsGo(phone_.stickers);
            break;
        }
        case Stage::TubeCream:
            creamHint(0.5f);
            returnTool(*phone_.tubeThumb, *phone_.tube, phone_.tubeThumb->position());
            phone_.stage = Stage::TubePick;
            break;
        default:
            break;
    }
}

// --- the script ----------------------------------------------------------------

void toy_repearing::rubPhone() {
    engine::Sprite& towel = *tools_.towel;
    towel.setPosition(touchPoint_);
    towel.setLocalZOrder(5);
    phone_.wipedDust += wipeDust(phone_.dust, kTowelBar);
    if (phone_.wipedDust != 4) return;

    for (engine::Sprite* spot : phone_.dust) spot->setOpacity(0);
    hintOff();
    dragHint(at({451.606f, 445.2f}), at({851.831f, 51.6f}), 4);
    phone_.wipedDust = 5;
    frame_.bar->setPercentage(100);
    barOut(1);
    frame_.tray->setVisible(true);
    towelLeaves();
    trayOut(2);
    trayIn(3, at(kTrayLater));
    phone_.crackedScreenThumb->run(after(3, slide(kScreenSlot, 1)));
    lockClearAt(4.1f);
    phone_.stage = Stage::CrackedScreenPick;
}

void toy_repearing::crackedScreenOut() {
    hintOff();
    dragHint(at({825.69f, 56.4f}), at({444.394f, 448.8f}), 4.5f);
    common::playAfter(*this, 0.2f, kArrival);
    const common::Placed slot = common::placedAt(*phone_.crackedScreenThumb);
    phone_.crackedScreen->run(after(0.2f, engine::parallel(hop(slot), engine::scaleTo(0.5f, 0))));
    phone_.crackedScreenThumb->run(after(0.7f, engine::show()));
    shownBurst("okicon.plist", slot, 0.7f);
    common::playAfter(*this, 0.7f, kDone);
    praiseAt(0.6f);
    trayOut(2);
    phone_.crackedScreenThumb->run(after(2, slide({1500, 72}, 0.5f)));
    trayIn(3.5f, at(kTrayLater));
    phone_.newScreenThumb->run(after(3.5f, slide(kScreenSlot, 1)));
    lockClearAt(4.6f);
    phone_.stage = Stage::NewScreenPick;
}

void toy_repearing::newScreenIn() {
    hintOff();
    dragHint(at({530.93f, 282}, {0, 50}), at({850.93f, 43.2f}), 4.5f);
    common::playAfter(*this, 0.2f, kArrival);
    const common::Placed place = common::placedAt(*phone_.newScreen);
    phone_.newScreenThumb->run(after(0.2f, engine::parallel(hop(place), engine::scaleTo(0.5f, 0))));
    phone_.newScreen->run(after(0.7f, engine::show()));
    shownBurst("Back_Level_Button.plist", place, 0.7f);
    common::playAfter(*this, 0.7f, kDone);
    praiseAt(0.6f);
    trayOut(2);
    trayIn(3.5f, at(kTrayLater));
    for (int i = 0; i < 2; ++i)
        if (phone_.crackedKeys[i]->opacity() == kUntouched) phone_.rings[i]->run(after(4, engine::show()));
    lockClearAt(4.6f);
    phone_.stage = Stage::CrackedKeyPick;
}

// Every drop or placement of a paired item counts and plays the cue; then
// its burst, the done cue and the praise come 0.5 s later, when the stage,
// waiting meanwhile, comes back to the same pick. The second item ends the
// step in the same move: a later write of the next pick stage, due in the
// same frame, is the one that stays.
void toy_repearing::phoneItemDone(common::Placed burst, Stage meanwhile, Stage next) {
    shownBurst("okicon.plist", burst, 0.5f);
    callAfter(0.5f, [this, next] { phone_.stage = next; });
    common::playAfter(*this, 0.5f, kDone);
    praiseAt(0.5f);
    lockClearAt(0.6f);
    phone_.stage = meanwhile;
}

void toy_repearing::crackedKeyOut() {
    const int n = phone_.pickedCrackedKey;
    engine::Sprite& key = *phone_.crackedKeys[n - 1];
    ++phone_.crackedKeysOut;
    playOnce(kArrival);
    key.setOpacity(kPlaced);
    key.run(hop(at(kSlots[n - 1])));
    phoneItemDone(at(kSlots[n - 1]), Stage::CrackedKeyDropped, Stage::CrackedKeyPick);
    if (phone_.crackedKeysOut != 2) {
        crackedKeyHint(0.5f);
        return;
    }

    phone_.crackedKeysOut = 3;
    callAfter(0.5f, [this] { phone_.stage = Stage::NewKeyPick; });
    dragItemHint(phone_.newKeys, kNewKeyHomes, 4.5f);
    trayOut(2);
    for (int i = 0; i < 2; ++i) {
        phone_.crackedKeys[i]->run(after(2, slide(kOutOfFrame[i], 0.5f)));
        phone_.newKeys[i]->run(after(3.5f, slide(kSlots[i], 1)));
    }
    trayIn(3.5f, at(kTrayLater));
    callAfter(kItemsArrived, [this] { showWhereItemsGo(phone_.newKeys); });
    lockClearAt(4.6f);
}

void toy_repearing::newKeyIn() {
    const int n = phone_.pickedNewKey;
    engine::Sprite& key = *phone_.newKeys[n - 1];
    ++phone_.newKeysIn;
    playOnce(kArrival);
    key.setOpacity(kPlaced);
    for (engine::Sprite* ring : phone_.rings) ring->setVisible(false);
    const int home = kNewKeyHomes[n - 1];
    key.run(engine::sequence(hop(phone_.keys[home]->position()), engine::hide()));
    phone_.keys[home]->run(after(0.5f, engine::show()));
    phone_.labels[home]->run(after(0.5f, engine::show()));
    phone_.rings[n - 1]->setPosition(at(common::kParked));
    phoneItemDone(at(kNewKeyBursts[n - 1]), Stage::NewKeyPlaced, Stage::NewKeyPick);
    if (phone_.newKeysIn != 2) {
        callAfter(0.5f, [this] { showWhereItemsGo(phone_.newKeys); });
        dragItemHint(phone_.newKeys, kNewKeyHomes, 0.5f);
        return;
    }

    phone_.newKeysIn = 3;
    callAfter(0.5f, [this] { phone_.stage = Stage::CrackedLabelPick; });
    hintOff();
    dragHint(at({536.338f, 182.4f}, {-150, 100}), at({813.972f, 50.4f}), 4.5f);
    trayOut(2);
    trayIn(3.5f, at(kTrayLater));
    lockClearAt(4.6f);
}

void toy_repearing::crackedLabelOut() {
    const int n = phone_.pickedCrackedLabel;
    engine::Sprite& label = *phone_.crackedLabels[n - 1];
    ++phone_.crackedLabelsOut;
    playOnce(kArrival);
    label.setOpacity(kOnTray);
    label.run(hop(at(kLabelSlots[n - 1])));
    hintOff();
    hintStart_ = n == 1 ? at(kSecondLabelHint) : at({536.338f, 182.4f}, {-150, 100});
    hintEnd_ = at({813.972f, 50.4f});
    if (phone_.crackedLabelsOut != 2) scheduleOnce(&toy_repearing::callhandpointer, 0.5f);
    phoneItemDone(at(kLabelSlots[n - 1]), Stage::CrackedLabelDropped, Stage::CrackedLabelPick);
    if (phone_.crackedLabelsOut != 2) return;

    phone_.crackedLabelsOut = 3;
    callAfter(0.5f, [this] { phone_.stage = Stage::StickerPick; });
    dragItemHint(phone_.stickers, kStickerHomes, 4.5f);
    trayOut(2);
    for (int i = 0; i < 2; ++i) {
        phone_.crackedLabels[i]->run(after(2, slide(kOutOfFrame[i], 0.5f)));
        phone_.stickers[i]->run(after(3.5f, slide(kSlots[i], 1)));
        phone_.rings[i]->setPosition(phone_.keys[kStickerHomes[i]]->position());
    }
    trayIn(3.5f, at(kTrayLater));
    callAfter(kItemsArrived, [this] { showWhereItemsGo(phone_.stickers); });
    lockClearAt(4.6f);
}

void toy_repearing::stickerOn() {
    const int n = phone_.pickedSticker;
    engine::Sprite& sticker = *phone_.stickers[n - 1];
    ++phone_.stickersOn;
    playOnce(kArrival);
    sticker.setOpacity(kPlaced);
    for (engine::Sprite* ring : phone_.rings) ring->setVisible(false);
    const int home = kStickerHomes[n - 1];
    sticker.run(engine::sequence(engine::parallel(hop(phone_.keys[home]->position()), engine::scaleTo(1, 0)),
                                 engine::hide()));
    phone_.labels[home]->run(after(0.5f, engine::show()));
    phone_.rings[n - 1]->setPosition(at(common::kParked));
    if (phone_.stickersOn != 2) dragItemHint(phone_.stickers, kStickerHomes, 0.5f);
    phoneItemDone(at(kStickerBursts[n - 1]), Stage::StickerPlaced, Stage::StickerPick);
    if (phone_.stickersOn != 2) {
        callAfter(0.5f, [this] { showWhereItemsGo(phone_.stickers); });
        return;
    }

    phone_.stickersOn = 3;
    callAfter(0.5f, [this] { phone_.stage = Stage::TubePick; });
    hintOff();
    creamHint(4.5f);
    trayOut(2);
    trayIn(3.5f, at(kTrayLater));
    phone_.tubeThumb->run(after(3.5f, slide(kTubeRest, 1)));
    phone_.tube->run(after(3.5f, slide(kTubeRest, 1)));
    lockClearAt(4.6f);
}

void toy_repearing::creamPhone() {
    const DesignFrame f = DesignFrame::current();
    engine::Sprite& tube = *phone_.tube;
    engine::Sprite& marker = *frame_.hitMarker;
    tube.setPosition(touchPoint_);
    marker.setPosition(touchPoint_ + f.scaled(kTubeTip));
    marker.setScale(0.7f * f.mean());
    for (int i = 0; i < 2; ++i) {
        engine::Sprite& strip = *phone_.creamStrips[i];
        if (strip.scaleX() != 0 || !common::overlaps(marker, *phone_.cracks[i])) continue;
        playOnce("cream.mp3");
        ++phone_.creamedCracks;
        tube.setPosition(at(kCreamStrokes[i][0]));
        strip.run(after(0.3f, engine::scaleTo(1, mean())));
        tube.run(after(0.2f, engine::moveTo(1, at(kCreamStrokes[i][1]))));
        frame_.tray->setVisible(true);
        tube.run(engine::sequence(engine::delay(1.4f), engine::moveTo(0.5f, phone_.tubeThumb->position()),
                                  engine::hide(), engine::place(at({50000, 3000}))));
        phone_.tubeThumb->run(after(1.9f, engine::show()));
        callAfter(1.9f, [this] { phone_.stage = Stage::TubePick; });
        praiseAt(1.4f);
        lockClearAt(2.1f);
        phone_.stage = Stage::Creaming;
        // Shown once the tube is back on the tray, before the lock lets it be taken.
        if (phone_.creamedCracks == 1) creamHint(2, i);
    }
    if (phone_.creamedCracks != 2) return;

    // The tap hint points at the call key.
    engine::Sprite& hand = *frame_.hintHand;
    hintOff();
    hand.setPosition(at({450.704f, 326.4f}, {0, 100}));
    hand.run(engine::repeatForever(engine::sequence(engine::moveTo(0.5f, at({450.704f, 326.4f}, {0, 40})),
                                                    engine::moveTo(0.5f, at({438.986f, 328.8f}, {0, 40})))));
    hand.run(after(4.8f, engine::show()));
    phone_.creamedCracks = 3;
    callAfter(1.9f, [this] { phone_.stage = Stage::CallTap; });
    for (int i = 0; i < 2; ++i) {
        phone_.cracks[i]->run(after(2, engine::fadeTo(2, 0)));
        phone_.creamStrips[i]->run(after(2, engine::fadeTo(2, 0)));
    }
    trayOut(4.2f);
    phone_.tubeThumb->run(after(4.2f, slide({1500, 73.2f}, 0.5f)));
    tube.run(after(4.2f, slide({1500, 73.2f}, 0.5f)));
    lockClearAt(5);
}

void toy_repearing::ringPhone() {
    playOnce("phonering.mp3");
    frame_.doneButton->run(after(5, engine::show()));
    // The rule gives the tick no hint: the hand bobs on it soon after it shows.
    tapHintOn(*frame_.doneButton, 5 + kTickHintAfter);
    frame_.doneButton->run(engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 0.9f * mean()), engine::scaleTo(0.5f, mean()))));
    phone_.stage = Stage::DoneTap;
    lockClearAt(1);
}
