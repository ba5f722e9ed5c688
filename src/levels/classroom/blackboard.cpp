// Steps 6 to 12: the blackboard. The duster wipes off the chalk (bar 3); the
// spray bottle covers the three stains with foam (bar 4); the sponge scrubs
// stains and foam away (bar 5). Then a tap hint points at the broken desk.

#include <array>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/classroom/classroom.h"

using common::DesignFrame;
using engine::Vec2;

namespace {

constexpr std::array kStainPlaces{Vec2{378.43f, 482.30f}, Vec2{489.74f, 550.91f}, Vec2{622.54f, 534.53f}};
constexpr std::array kDropPlaces{
    Vec2{356.17f, 468.99f}, Vec2{375.36f, 493.57f}, Vec2{395.32f, 474.11f},
    Vec2{483.60f, 548.86f}, Vec2{611.02f, 530.43f}, Vec2{631.75f, 527.36f},
};
// Each stain's drops, as a range of the drops: the first stands for the stain's spray.
struct DropRange {
    int first;
    int end;
};
constexpr std::array kStainDrops{DropRange{0, 3}, DropRange{3, 4}, DropRange{4, 6}};
constexpr std::array kStainPointers{Vec2{318.56f, 474.11f}, Vec2{437.54f, 543.74f}, Vec2{566.50f, 532.48f}};

constexpr Vec2 kBottleStart{-545.97f, 76.80f};
constexpr Vec2 kBottleRest{45.97f, 76.80f};
// The spray bottle, and after it the sponge, fly in from the left once the
// step before is done: they wait 2 s, then take 1 s to their rest.
constexpr float kToolWaits = 2;
constexpr float kToolFlies = 1;
// Their hints show as the tool comes to rest. They used to show at 2.4 s
// (the spray's) and 2.5 s (the sponge's), while the tool was still flying
// in: its back-out carries it up to 59 units past its rest, so in 17 of the
// 18 frames that the hand first rests on the tool's place it pointed at bare
// floor beside the tool (25 units left of the sponge's picture as the hand
// came).
constexpr float kToolHint = kToolWaits + kToolFlies;
constexpr Vec2 kMistRest{76.62f, 183.60f};
constexpr Vec2 kChalkPlace{502.79f, 540.67f};
constexpr Vec2 kDusterHook{647, 390};
constexpr float kDusterReach = 20;  // the duster in hand sits this far right of the finger
constexpr Vec2 kSprayTip{40, 100};
constexpr Vec2 kMistAtTip{27, 105};
constexpr Vec2 kMarkerAway{-1000, 0};
constexpr Vec2 kLeaveLeft{-500, 0};
constexpr Vec2 kBoardBurst{535.44f, 493.20f};

constexpr std::uint8_t kChalkLeft = 11;  // rubbed while at least this much is left
constexpr double kDusterBar = 0.5;
constexpr std::uint8_t kSprayFull = 249;  // sprayed while at most this much
constexpr std::uint8_t kSprayDone = 251;
constexpr double kSprayStep = 3.83;
constexpr double kSprayBar = 0.5;
constexpr std::uint8_t kStainLeft = 21;  // scrubbed while at least this much is left
// 705 rubs fill the bar: 235 for each stain, from 255 down to 20.
constexpr double kSpongeBar = 100.0 / 705;
constexpr Vec2 kStainParked{5000, 5000};

engine::Repeat bob() {
    const DesignFrame f = DesignFrame::current();
    const Vec2 by{-10 * f.sx, 10 * f.sy};
    return engine::repeatForever(
        engine::sequence(engine::moveBy(0.5f, by), engine::moveBy(0.5f, by * -1.0f)));
}

}  // namespace

void Classroom_Cleaning::buildBlackboard() {
    for (std::size_t i = 0; i < kStainPlaces.size(); ++i) {
        board_.stains[i] =
            &common::addSprite(*this, "darkdust" + std::to_string(i + 1) + "k.png", kStainPlaces[i]);
    }
    for (std::size_t i = 0; i < kDropPlaces.size(); ++i) {
        board_.drops[i] = &common::addSprite(*this, "spray_dropk.png", kDropPlaces[i]);
        board_.drops[i]->setOpacity(0);
    }
    for (auto* pointers : {&board_.sprayPointers, &board_.spongePointers}) {
        for (std::size_t i = 0; i < kStainPointers.size(); ++i) {
            engine::Sprite& pointer = common::addSprite(*this, "Pointerk.png", kStainPointers[i]);
            pointer.setVisible(false);
            pointer.run(bob());
            (*pointers)[i] = &pointer;
        }
    }
    board_.spray = &common::addSprite(*this, "board_sprayk.png", kBottleStart);
    board_.spray->setAnchorPoint({0, 0.1f});
    board_.mist = &common::addEffect(*this, "cleaningSprayk.plist", kMistRest);
    board_.mist->setVisible(false);
    board_.bubbles =
        &common::addEffect(*this, "BrushBubblek.plist", kBottleRest, 0, common::Scaling::mean(0.5f));
    board_.bubbles->setAnchorPoint({0.5f, 0.1f});
    board_.bubbles->setVisible(false);
    board_.sponge = &common::addSprite(*this, "spongek.png", kBottleStart);
    board_.sponge->setAnchorPoint({0, 0.1f});
    board_.chalk = &common::addSprite(*this, "Dustk.png", kChalkPlace);
    board_.duster = &common::addSprite(*this, "Duster1k.png", kDusterHook);
    board_.duster->setAnchorPoint({1, 0.5f});
    board_.dusterInHand = &common::addSprite(*this, "Duster_usek.png", kDusterHook);
    board_.dusterInHand->setAnchorPoint({1, 0.5f});
    board_.dusterInHand->setVisible(false);
}

void Classroom_Cleaning::boardTouchBegan(Point point) {
    if (step_ == Step::DusterPick && board_.duster->boundingBox().containsPoint(point)) {
        step_ = Step::Dusting;
        // A pick while the last try is still going back to the hook takes
        // the duster from where it is, so the one on the hook cannot come
        // back into view while the child dusts with it.
        common::takeInHand(*board_.duster, *board_.dusterInHand, DesignFrame::current().at(kDusterHook));
        board_.dusterLoop.start("Rubber_Squezk.mp3", common::WorkLoop::Start::Paused);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
    if (step_ == Step::SprayPick && board_.spray->boundingBox().containsPoint(point)) {
        step_ = Step::Spraying;
        // Taken while it still slides (in, or back from the last try): the
        // slide used to go on moving it for up to a second, after the
        // finger's move in each frame, so the tool floated away from the
        // finger. It stops where it is.
        common::takeInHand({board_.spray, board_.sprayMarker, board_.mist});
        board_.sprayLoop.start("cleaningSprayk.mp3", common::WorkLoop::Start::Playing);
        board_.mist->run(engine::repeatForever(
            engine::sequence(engine::show(), engine::delay(0.2f), engine::hide(), engine::delay(0.2f))));
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
    if (step_ == Step::SpongePick && board_.sponge->boundingBox().containsPoint(point)) {
        step_ = Step::Scrubbing;
        common::takeInHand({board_.sponge, board_.bubbles});
        board_.spongeLoop.start("ointment_rubbingk.mp3", common::WorkLoop::Start::Paused);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
}

void Classroom_Cleaning::boardTouchMoved(Point point) {
    if (step_ == Step::Dusting) dustBoard(point);
    if (step_ == Step::Spraying) sprayStains(point);
    if (step_ == Step::Scrubbing) scrubStains(point);
}

void Classroom_Cleaning::dustBoard(Point point) {
    const DesignFrame f = DesignFrame::current();
    board_.dusterInHand->setPosition({point.x + kDusterReach, point.y});
    engine::ProgressBar& bar = *frame_.bars[2];
    if (common::overlaps(*board_.dusterInHand, *board_.chalk) && board_.chalk->opacity() >= kChalkLeft) {
        board_.chalk->setOpacity(board_.chalk->opacity() - 1);
        common::addToBar(bar, kDusterBar);
        board_.dusterLoop.resume();
    }
    if (bar.percentage() != 100) return;

    bar.setPercentage(99);
    step_ = Step::SprayPick;
    board_.chalk->setOpacity(0);
    board_.dusterLoop.stop();
    board_.dusterInHand->stopAllActions();
    board_.dusterInHand->run(engine::sequence(engine::moveTo(1, f.at(kDusterHook)), engine::hide()));
    board_.duster->run(engine::sequence(engine::delay(1), engine::show()));
    board_.spray->run(engine::sequence(engine::delay(kToolWaits),
                                       engine::backOut(engine::moveTo(kToolFlies, f.at(kBottleRest)))));
    for (engine::Sprite* pointer : board_.sprayPointers)
        pointer->run(engine::sequence(engine::delay(3), engine::show()));
    swapBars(bar, true);
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, kToolHint);
}

void Classroom_Cleaning::sprayStains(Point point) {
    const DesignFrame f = DesignFrame::current();
    board_.spray->setPosition(point);
    board_.sprayMarker->setPosition(point + Vec2{kSprayTip.x * f.sx, kSprayTip.y * f.sy});
    board_.mist->setPosition(point + Vec2{kMistAtTip.x * f.sx, kMistAtTip.y * f.sy});
    engine::ProgressBar& bar = *frame_.bars[3];
    for (std::size_t s = 0; s < board_.stains.size(); ++s) {
        const DropRange drops = kStainDrops[s];
        if (!common::overlaps(*board_.sprayMarker, *board_.stains[s]) ||
            board_.drops[drops.first]->opacity() > kSprayFull) {
            continue;
        }
        for (int d = drops.first; d < drops.end; ++d) {
            board_.drops[d]->setOpacity(common::rubbedOpacity(board_.drops[d]->opacity(), kSprayStep));
        }
        common::addToBar(bar, kSprayBar);
    }
    for (std::size_t s = 0; s < board_.stains.size(); ++s) {
        const DropRange drops = kStainDrops[s];
        if (board_.drops[drops.first]->opacity() < kSprayDone) continue;
        for (int d = drops.first; d < drops.end; ++d) board_.drops[d]->setOpacity(255);
        board_.sprayPointers[s]->setVisible(false);
    }
    if (bar.percentage() != 100) return;

    bar.setPercentage(99);
    step_ = Step::SpongePick;
    for (engine::Sprite* drop : board_.drops) drop->setOpacity(255);
    for (engine::Sprite* pointer : board_.sprayPointers) pointer->setVisible(false);
    board_.sprayLoop.stop();
    board_.sprayMarker->run(engine::moveTo(0.01f, f.at(kMarkerAway)));
    const Vec2 left{kLeaveLeft.x * f.sx, 0};
    board_.spray->run(engine::sequence(engine::moveTo(1, f.at(kBottleRest)), engine::moveBy(1, left)));
    board_.mist->stopAllActions();
    board_.mist->setVisible(false);
    board_.mist->run(engine::sequence(engine::moveTo(1, f.at(kMistRest)), engine::moveBy(1, left)));
    board_.sponge->run(engine::sequence(engine::delay(kToolWaits),
                                        engine::backOut(engine::moveTo(kToolFlies, f.at(kBottleRest)))));
    board_.bubbles->run(engine::sequence(engine::delay(3), engine::show()));
    for (engine::Sprite* pointer : board_.spongePointers)
        pointer->run(engine::sequence(engine::delay(3), engine::show()));
    swapBars(bar, true);
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, kToolHint);
}

void Classroom_Cleaning::scrubStains(Point point) {
    const DesignFrame f = DesignFrame::current();
    board_.sponge->setPosition(point);
    board_.bubbles->setPosition(point);
    engine::ProgressBar& bar = *frame_.bars[4];
    for (std::size_t s = 0; s < board_.stains.size(); ++s) {
        engine::Sprite& stain = *board_.stains[s];
        if (!common::overlaps(*board_.sponge, stain)) continue;
        const DropRange drops = kStainDrops[s];
        if (stain.opacity() >= kStainLeft) {
            stain.setOpacity(stain.opacity() - 1);
            for (int d = drops.first; d < drops.end; ++d) {
                if (board_.drops[d]->opacity() > 0)
                    board_.drops[d]->setOpacity(board_.drops[d]->opacity() - 1);
            }
            common::addToBar(bar, kSpongeBar);
            board_.spongeLoop.resume();
        } else {
            stain.setPosition(f.at(kStainParked));
            stain.setOpacity(0);
            for (int d = drops.first; d < drops.end; ++d) board_.drops[d]->setOpacity(0);
            board_.spongePointers[s]->setVisible(false);
        }
    }
    if (bar.percentage() != 100) return;

    bar.setPercentage(99);
    step_ = Step::BoardDone;
    for (engine::Sprite* drop : board_.drops) drop->setOpacity(0);
    // A stain scrubbed down but not passed over again used to be left in
    // place at 21, a grey shadow on a board the bar and the praise call
    // clean; it is put away with the others.
    for (engine::Sprite* stain : board_.stains) {
        stain->setOpacity(kStainLeft);
        stain->setPosition(f.at(kStainParked));
    }
    for (engine::Sprite* pointer : board_.spongePointers) pointer->setVisible(false);
    const Vec2 left{kLeaveLeft.x * f.sx, 0};
    board_.sponge->run(engine::sequence(engine::moveTo(1, f.at(kBottleRest)), engine::moveBy(1, left)));
    board_.bubbles->run(engine::sequence(engine::moveTo(1, f.at(kBottleRest)), engine::moveBy(1, left)));
    board_.spongeLoop.stop();
    swapBars(bar, false);
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 1.9f);
    scheduleOnce(&Classroom_Cleaning::GenVar_13, 2);
}

void Classroom_Cleaning::boardTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::Dusting) {
        step_ = Step::DusterPick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        board_.dusterInHand->run(engine::sequence(engine::moveTo(0.5f, f.at(kDusterHook)), engine::hide()));
        board_.duster->run(engine::sequence(engine::delay(0.5f), engine::show()));
        board_.dusterLoop.stop();
    }
    if (step_ == Step::Spraying) {
        step_ = Step::SprayPick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        board_.spray->run(engine::moveTo(0.5f, f.at(kBottleRest)));
        board_.mist->stopAllActions();
        board_.mist->setVisible(false);
        board_.mist->run(engine::moveTo(0.5f, f.at(kMistRest)));
        board_.sprayLoop.stop();
    }
    if (step_ == Step::Scrubbing) {
        step_ = Step::SpongePick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        board_.sponge->run(engine::moveTo(0.5f, f.at(kBottleRest)));
        board_.bubbles->run(engine::moveTo(0.5f, f.at(kBottleRest)));
        board_.spongeLoop.stop();
    }
}

void Classroom_Cleaning::boardReward() {
    if (step_ == Step::SprayPick) {
        rewardBurstOverFrame("Gen_Park.plist", kBoardBurst);
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolBack_Sound, 1);
    }
    if (step_ == Step::SpongePick) {
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolBack_Sound, 1);
        scheduleOnce(&Classroom_Cleaning::ToolCome_Sound, 2);
    }
    if (step_ == Step::BoardDone) {
        common::playOnce("Clapingk.mp3");
        rewardBurstOverFrame("Gen_Park.plist", kBoardBurst);
        praiseSoon();
        scheduleOnce(&Classroom_Cleaning::ToolBack_Sound, 1);
    }
}
