// Lifting the finger before the work is done: the held thing goes back to
// where it was taken, the script goes back to the pick, and what was already
// done stays done.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

constexpr int kNoHint = -1;

}  // namespace

void busView::release() {
    if (busy_ != 1) return;

    // What goes back, and how the level carries on once it is home.
    Sprite* held = nullptr;
    Sprite* thumb = nullptr;  // null: the object itself was held
    int hint = kNoHint;
    const auto stopClip = [this] { audio().stop(clipId_); };
    const auto parkEffect = [](ParticleSystem& effect) {
        effect.setVisible(false);
        effect.setPosition(kParked);
    };
    const auto tool = [&](Tool& t, int path) {
        held = t.inHand;
        thumb = t.thumb;
        hint = path;
    };

    switch (step_) {
        case DragNozzle:
            tool(tools_.nozzle, 0);
            break;
        case DripOil:
            tool(tools_.oil, kNoHint);
            break;
        case LoosenNut:
            tool(tools_.wrench, 1);
            break;
        case FitNewWheel:
            held = outside_.newWheel;
            hint = 1;
            break;
        case FitNut:
            tool(tools_.nut, NutPath);
            break;
        case TightenNut:
            tool(tools_.wrench, 1);
            break;
        case PullHorn:
            tool(tools_.picker, 2);
            break;
        case UnscrewSteering:
            tool(tools_.screwdriver, 2);
            break;
        case FitSteeringWheel:
            tool(tools_.steeringWheel, 2);
            break;
        case ScrewSteering:
            tool(tools_.screwdriver, 2);
            break;
        case FitHorn:
            tool(tools_.horn, 2);
            break;
        case RubGlue:
            stopClip();
            tool(tools_.glue, GluePath);
            break;
        case FitCover:
            tool(tools_.cover, 2);
            break;
        case BinGlassPiece:
            held = inside_.crackedGlass[glassIndex_ - 1];
            hint = 3;
            break;
        case WipeChip:
            stopClip();
            tool(tools_.towel, 2);
            break;
        case Weld:
            parkEffect(*effects_.doneSparkle);
            stopClip();
            for (Sprite* spot : lightBoard_.weldSpots) spot->setVisible(false);
            tool(tools_.welder, kNoHint);
            break;
        case FitNewGlass:
            tool(tools_.glass, 4);
            break;
        case UnscrewLid:
        case ScrewLid:
        case UnscrewAc:
        case ScrewAc:
            tool(tools_.screwdriver, kNoHint);
            break;
        case BinOldWire:
            held = gearBox_.oldPieces[oldWireIndex_ - 1];
            held->setGlobalZOrder(0);
            hint = 6;
            break;
        case FitYellowWire:
            held = tools_.yellowWire;
            hint = 7;
            break;
        case FitGreenWire:
            held = tools_.greenWire;
            hint = GreenWirePath;
            break;
        case FitRedWire:
            held = tools_.redWire;
            hint = RedWirePath;
            break;
        case BinOldShale:
            held = musicUnit_.oldShale;
            hint = 8;
            break;
        case FitShale:
            tool(tools_.shale, 9);
            break;
        case FitKnob:
            tool(tools_.knob, 10);
            break;
        case WipeAirConditioner:
            stopClip();
            tool(tools_.tissue, 11);
            break;
        case Blow:
            parkEffect(*effects_.blowerDust);
            stopClip();
            tool(tools_.blower, 11);
            break;
        case WashNet:
            tools_.waterTool.inHand->setTexture("water_tool_use_1_orvek.png");
            stopClip();
            tool(tools_.waterTool, 11);
            break;
        case Dry:
            tools_.dryerAir->setVisible(false);
            stopClip();
            tool(tools_.dryer, 11);
            break;
        case FitNet:
            held = tools_.net;
            hint = 11;
            break;
        default:
            break;
    }

    // The wire puzzle: a wire end goes back only while it is the one held.
    const int wire = step_ - PickFirstWireEnd;  // 1..6 while wire end `wire` is dragged
    const bool wireEnd = wire >= 1 && wire <= 6 && !held;
    if (wireEnd) {
        if (wireSelection_ != 2 * (wire - 1)) return;
        stopClip();
        parkEffect(*effects_.wireSpark);
        parkEffect(*effects_.doneSparkle);
        held = wireBox_.endMarkers[wire - 1];
    }
    if (!held) return;

    step_ -= 1;
    audio().play("tool_back_to_place.mp3");
    using Covered = std::pair<FourScrews*, const ScrewWork*>;
    for (const auto& [cover, work] :
         {Covered{&gearBox_, &kLidScrews}, Covered{&airConditioner_, &kAcFrontScrews}}) {
        if ((step_ == work->pickOut || step_ == work->pickIn) && screwIndex_ < 4)
            cover->indicators[screwIndex_]->setVisible(false);
    }
    if (step_ == PickOil) {
        for (Sprite* marker : outside_.dropMarkers) marker->setVisible(false);
    }

    Sprite& back = *held;
    if (wireEnd) {
        // Home again, the selection is what it was before the pick: the wire
        // before this one joined (none before the first). It was 0, the first
        // wire's end in hand, so that at the second wire's pick a finger with
        // nothing held carried the first wire's joined end again.
        back.run(sequence(moveTo(0.5f, home_), call([this, wire] {
                              busy_ = 0;
                              wireSelection_ = wire == 1 ? 0 : 2 * wire - 3;
                              HandWireWay(wire - 1);
                          })));
        return;
    }
    back.run(sequence(moveTo(0.5f, home_), call([this, &back, thumb, hint] {
                          if (thumb) {
                              back.setVisible(false);
                              thumb->setVisible(true);
                          }
                          busy_ = 0;
                          if (hint != kNoHint) HandOneWay(hint);
                      })));
}
