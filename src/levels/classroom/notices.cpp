// Steps 25 to 32: the notice board. A tap brings a close-up of the board with
// four old, torn sheets, and a paper bin; the child bins the sheets, puts up a
// bright new picture and pins it. The room shows the new board, the finale
// plays and the Next button comes in.

#include <array>

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/classroom/classroom.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;
using Carried = Classroom_Cleaning::Carried;

namespace {

constexpr Vec2 kClockOnWall{234.37f, 613.20f};
constexpr Vec2 kBoardOnWall{237.97f, 445.20f};
constexpr Vec2 kCloseUp{512, 384};
constexpr float kFrameWidth = 1024;
constexpr Vec2 kBinStart{-1000, 64.40f};
constexpr Vec2 kBinRest{268.62f, 64.40f};
constexpr int kBinFrontZ = 6;
constexpr int kHeldZ = 5;
constexpr Vec2 kSheetParking{200000, 20000};
constexpr std::array kSheetsOnBoard{Vec2{911.32f, 127.20f}, Vec2{820.28f, 255.60f}, Vec2{898.70f, 500.40f},
                                    Vec2{756.28f, 508.80f}};
constexpr Vec2 kSheetInBin{340.55f, 14.80f};
// The hint's drag ends where a sheet held by its middle lies over the bin.
constexpr Vec2 kIntoBinHint{259.61f, 417.60f};
constexpr float kThrowHeight = 250;
// The new picture is placed by its middle, and carried where the finger
// took it. It used to hang from the finger by the middle of its right edge,
// 110 units right of the picture's middle; its places below are those of
// its middle, 110 left of where its right edge went.
constexpr Vec2 kPaperAnchor{0.5f, 0.5f};
constexpr float kPaperEdgeToMiddle = 110;
constexpr Vec2 kPaperStart{-594.87f - kPaperEdgeToMiddle, 397.20f};
constexpr Vec2 kPaperRest{494.87f - kPaperEdgeToMiddle, 397.20f};
constexpr Vec2 kPaperUp{894.20f - kPaperEdgeToMiddle, 427.20f};
constexpr Vec2 kPaperRing{777.01f, 561.20f};
constexpr float kRingScale = 0.5f;
constexpr float kRingTurnSeconds = 2.5f;
constexpr Vec2 kPinStart{-553.35f, 423.60f};
constexpr Vec2 kPinArrives{353.35f, 443.60f};
// A pin let go comes back 20 units lower than where it arrived.
constexpr Vec2 kPinRest{353.35f, 423.60f};
constexpr Vec2 kPinIn{758.08f, 569.60f};
constexpr float kPinThrowHeight = 100;
constexpr Vec2 kPinnedPin{753.08f, 579.60f};
constexpr Vec2 kAwayRight{1500, 0};
constexpr float kNextInX = 859.92f;
constexpr float kNextY = 644.40f;
constexpr float kNextDrop = 130;

}  // namespace

void Classroom_Cleaning::buildWallBoards() {
    clock_.tapArea = &common::addSprite(*this, "watchk.png", kClockOnWall);
    clock_.tapArea->setVisible(false);
    notices_.oldBoard = &common::addSprite(*this, "Board_cheatsk.png", kBoardOnWall);
    notices_.newBoard = &common::addSprite(*this, "Board_usek.png", kBoardOnWall);
    notices_.newBoard->setVisible(false);
}

void Classroom_Cleaning::buildNoticeCloseUp() {
    const DesignFrame f = DesignFrame::current();
    auto layer = engine::Layer::create();
    layer->setPosition(f.at(kFrameWidth, 0));
    notices_.noticeLayer = &addChild(std::move(layer));
    notices_.closeUp = &common::addSprite(*notices_.noticeLayer, "Bg_noticek.png", kCloseUp);

    notices_.binBack = &common::addSprite(*this, "backk.png", kBinStart);
    for (std::size_t i = 0; i < notices_.sheets.size(); ++i) {
        engine::Sprite& sheet =
            common::addSprite(*this, "Cheat" + std::to_string(i + 1) + "k.png", kSheetParking);
        sheet.setAnchorPoint({1, 0.5f});
        sheet.setPosition(f.at(kSheetsOnBoard[i] + Vec2{kFrameWidth, 0}));
        notices_.sheets[i] = &sheet;
    }
    notices_.binFront = &common::addSprite(*this, "Dustbin_upk.png", kBinStart, kBinFrontZ);
    notices_.paper = &common::addSprite(*this, "paperk.png", kPaperStart);
    notices_.paper->setAnchorPoint(kPaperAnchor);
    notices_.paperRing = &common::addSprite(*this, "Roundk.png", kPaperRing, 0, Scaling::mean(kRingScale));
    notices_.paperRing->setVisible(false);
    notices_.paperRing->run(engine::repeatForever(engine::rotateBy(kRingTurnSeconds, 360)));
    for (int i = 1; i <= 2; ++i) {
        engine::Sprite& pin = common::addSprite(*this, "pin_" + std::to_string(i) + "k.png", kSheetParking);
        pin.setAnchorPoint({0, 1});
        (i == 1 ? notices_.pin : notices_.pinnedPin) = &pin;
    }
    notices_.pin->setPosition(f.at(kPinStart));
    notices_.pinnedPin->setPosition(f.at(kPinnedPin));
    notices_.pinnedPin->setVisible(false);
}

std::optional<Classroom_Cleaning::HintDrag> Classroom_Cleaning::nextSheetDrag() const {
    for (std::size_t k = notices_.sheets.size(); k-- > 0;) {
        if (notices_.flags[k] != Carried::InPlace) continue;
        // Placed by its right-hand middle: its middle lies half its width left.
        const Vec2 middle{kSheetsOnBoard[k].x - notices_.sheets[k]->contentSize().width / 2,
                          kSheetsOnBoard[k].y};
        return HintDrag{common::hintPlaceOver(middle), kIntoBinHint};
    }
    return std::nullopt;
}

common::BinChore Classroom_Cleaning::sheetsChore() {
    return {.things = notices_.sheets,
            .flags = notices_.flags,
            .grips = notices_.sheetGrips,
            .heldZ = kHeldZ,
            .raiseFirst = true};
}

void Classroom_Cleaning::noticesTouchBegan(Point point) {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::NoticeBoardTap && notices_.oldBoard->boundingBox().containsPoint(point)) {
        step_ = Step::NoticeOpening;
        notices_.noticeLayer->run(engine::sequence(engine::delay(1), engine::moveTo(1, {0, 0})));
        for (std::size_t i = 0; i < notices_.sheets.size(); ++i) {
            notices_.sheets[i]->run(
                engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kSheetsOnBoard[i]))));
        }
        notices_.binBack->run(engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kBinRest))));
        notices_.binFront->run(engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kBinRest))));
        common::playOnce("button_touch_Woodk.mp3");
        common::playOnce("tool_aayuk.mp3");
        hintOff();
        // Both at 2 s, in this order: the hint first, then the step.
        scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 2);
        scheduleOnce(&Classroom_Cleaning::GenVar_27, 2);
    }
    if (step_ == Step::Sheets) common::takeToBin(sheetsChore(), point, [this](int) { hintOff(); });
    if (step_ == Step::PaperPick && notices_.paper->boundingBox().containsPoint(point)) {
        step_ = Step::PaperCarry;
        // Taken while it still slides (in, or back from the last try): the
        // slide used to go on moving it for up to a second, after the
        // finger's move in each frame, so the tool floated away from the
        // finger. It stops where it is.
        common::takeInHand({notices_.paper});
        notices_.paperGrip = gripOf(*notices_.paper, point);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
    if (step_ == Step::PinPick && notices_.pin->boundingBox().containsPoint(point)) {
        step_ = Step::PinCarry;
        common::takeInHand({notices_.pin});
        notices_.pinGrip = gripOf(*notices_.pin, point);
        common::playOnce("button_touch123k.mp3");
        hintOff();
    }
}

void Classroom_Cleaning::noticesTouchMoved(Point point) {
    const DesignFrame f = DesignFrame::current();
    common::carryToBin(sheetsChore(), point, *notices_.binFront, [this](int i) { binSheet(i); });
    if (common::allBinnedNow(notices_.flags)) finishSheets();

    if (step_ == Step::PaperCarry) {
        notices_.paper->setPosition(point + notices_.paperGrip);
        // It goes up once its middle is over the place it goes up to, the
        // board's middle. It used to go up only when its box touched the
        // pin's ring, at the top of that place: put on the board's middle,
        // its top stayed 50 below the ring, and it flew back.
        const engine::Size size = notices_.paper->boundingBox().size;
        const Vec2 up = f.at(kPaperUp);
        const engine::Rect place{{up.x - size.width * kPaperAnchor.x, up.y - size.height * kPaperAnchor.y},
                                 size};
        if (place.containsPoint(notices_.paper->boundingBox().center())) {
            step_ = Step::PinPick;
            notices_.paper->run(engine::moveTo(1, f.at(kPaperUp)));
            notices_.pin->run(engine::sequence(engine::delay(1), engine::moveTo(1, f.at(kPinArrives))));
            notices_.paperRing->run(engine::sequence(engine::delay(2), engine::show()));
            scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
            hintOff();
            scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 2);
        }
    }
    if (step_ == Step::PinCarry) {
        notices_.pin->setPosition(point + notices_.pinGrip);
        if (common::overlaps(*notices_.pin, *notices_.paperRing)) {
            step_ = Step::Finished;
            const Vec2 away{kAwayRight.x * f.sx, 0};
            notices_.pin->run(
                engine::sequence(engine::jumpTo(1, f.at(kPinIn), kPinThrowHeight * f.sy, 1), engine::hide()));
            notices_.pinnedPin->run(engine::sequence(engine::delay(1), engine::show(), engine::delay(1),
                                                     engine::moveBy(1, away)));
            notices_.paper->run(engine::sequence(engine::delay(2), engine::moveBy(1, away)));
            notices_.paperRing->setVisible(false);
            notices_.oldBoard->setVisible(false);
            notices_.newBoard->setVisible(true);
            notices_.closeUp->run(engine::sequence(engine::delay(2), engine::moveBy(1, away)));
            frame_.nextButton->run(engine::sequence(
                engine::delay(3), engine::moveTo(1, f.at(kNextInX, kNextY).movedBy({0, -kNextDrop}))));
            scheduleOnce(&Classroom_Cleaning::Etc_Method, 3);
            hintOff();
        }
    }
}

void Classroom_Cleaning::binSheet(int i) {
    const DesignFrame f = DesignFrame::current();
    notices_.sheets[i]->run(common::jumpIntoBin(f.at(kSheetInBin), kThrowHeight * f.sy));
    scheduleOnce(&Classroom_Cleaning::ThrowTrash_Sound, 0.5f);
    scheduleOnce(&Classroom_Cleaning::PaperRecycle_Sound, 1);
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 1);
    // As the trash's: the hint comes back for the next sheet once this one
    // has landed, where it used to go at the first pick for good.
    scheduleOnce(&Classroom_Cleaning::hintNextThing, 1);
}

void Classroom_Cleaning::finishSheets() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::PaperPick;
    const auto leave = common::binLeaves({-1000 * f.sx, 0});
    notices_.binBack->run(leave);
    notices_.binFront->run(leave);
    for (engine::Sprite* sheet : notices_.sheets) sheet->run(leave);
    notices_.paper->run(
        engine::sequence(engine::delay(2), engine::backOut(engine::moveTo(1, f.at(kPaperRest)))));
    scheduleOnce(&Classroom_Cleaning::Etc_Method, 2);
    hintOff();
    scheduleOnce(&Classroom_Cleaning::GenRightPointer_Method, 3);
}

void Classroom_Cleaning::noticesTouchEnded() {
    const DesignFrame f = DesignFrame::current();
    common::letGoOfBin(
        sheetsChore(), [](int i) { return kSheetsOnBoard[i]; },
        [this](int) {
            scheduleOnce(&Classroom_Cleaning::CheatZorder_Decrease, 0.5f);
            scheduleOnce(&Classroom_Cleaning::hintNextThing, 0.5f);
        });
    if (step_ == Step::PaperCarry) {
        step_ = Step::PaperPick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        notices_.paper->run(engine::moveTo(0.5f, f.at(kPaperRest)));
    }
    if (step_ == Step::PinCarry) {
        step_ = Step::PinPick;
        common::playOnce("general_tools_back_to_place123k.mp3");
        notices_.pin->run(engine::moveTo(0.5f, f.at(kPinRest)));
    }
}

void Classroom_Cleaning::noticesReward() {
    for (Carried flag : notices_.flags) {
        if (flag == Carried::Binned) {
            praiseSoon();
            break;
        }
    }
    if (step_ == Step::PaperPick || step_ == Step::PinPick) praiseSoon();
    if (step_ == Step::Finished) {
        rewardBurst("View_Endk.plist", kCloseUp, 1);
        common::playOnce("cheerk.mp3");
        praiseSoon();
    }
}

void Classroom_Cleaning::CheatZorder_Decrease(float) {
    // Only the stored value: the sheets keep their drawing order until the
    // layer next sorts its children.
    for (engine::Sprite* sheet : notices_.sheets) sheet->setZOrderValue(0);
}
