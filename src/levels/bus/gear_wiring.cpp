// Inside the open gear box: six old wire pieces go into the dustbin, then
// three new wires go in, and the big gear steps through its gate with each.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

constexpr int kPieces = 6;

// The big gear's path through the gate after each new wire.
constexpr std::array kYellowGearPath{Vec2{578, 385}, Vec2{578, 300}, Vec2{578, 385}, Vec2{668, 385},
                                     Vec2{668, 470}};
// Carries on from the yellow path's end at (668, 470) and stops at (758, 470), from where the red
// wire's two moves take the gear through (758, 385) to (758, 300).
constexpr std::array kGreenGearPath{Vec2{668, 385}, Vec2{668, 300}, Vec2{668, 385}, Vec2{758, 385},
                                    Vec2{758, 470}};

}  // namespace

void busView::beganGearWiring() {
    if (step_ == PickOldWire) {
        // One touch takes one piece: the first hit sets busy_, so the loop skips the rest even
        // where pieces overlap under the finger. oldWireIndex_ counts from 1, and its readers
        // subtract 1.
        for (loopIndex_ = 1; loopIndex_ <= kPieces; ++loopIndex_) {
            Sprite& piece = *gearBox_.oldPieces[loopIndex_ - 1];
            if (busy_ != 0 || !tapped(piece)) continue;
            audio().play("pick_up_tool.mp3");
            HandHide();
            busy_ = 1;
            step_ = BinOldWire;
            oldWireIndex_ = loopIndex_;
            piece.setGlobalZOrder(1);
            home_ = piece.position();
        }
    }
    const std::array<std::pair<int, Sprite*>, 3> picks{{{PickYellowWire, tools_.yellowWire},
                                                        {PickGreenWire, tools_.greenWire},
                                                        {PickRedWire, tools_.redWire}}};
    for (const auto& [pick, thumb] : picks) {
        // pick + 1 relies on each wire's fit step being numbered right after its pick step.
        if (ready(pick) && tapped(*thumb)) pickObject(*thumb, pick + 1);
    }
}

void busView::movedGearWiring() {
    if (step_ == BinOldWire) {
        Sprite& piece = *gearBox_.oldPieces[oldWireIndex_ - 1];
        piece.setPosition(touch_);
        // Opacity 255 marks a piece not yet binned; 254 looks almost the same but marks it as
        // done, and HandOneWay reads the same mark to start its hint on the next piece left.
        if (overlaps(piece, *dustbinFront_) && piece.opacity() == 255) {
            ++oldWireCount_;
            piece.setOpacity(254);
            step_ = OldWireFalling;
            dropIntoBin(piece, [this] {
                // The count already includes this piece: at 1 to 5 the next one can be picked as
                // this one starts to fall, and at 6 the new wires begin.
                if (oldWireCount_ <= kPieces - 1) {
                    busy_ = 0;
                    step_ = PickOldWire;
                    HandOneWay(6);
                } else {
                    wireMove();
                }
            });
        }
    }

    struct NewWire {
        int step;
        Sprite* thumb;
        Sprite* fixed;
    };
    // fixedWires is not in fitting order: yellow takes entry 2, green 0 and red 1.
    const std::array<NewWire, 3> wires{{{FitYellowWire, tools_.yellowWire, gearBox_.fixedWires[2]},
                                        {FitGreenWire, tools_.greenWire, gearBox_.fixedWires[0]},
                                        {FitRedWire, tools_.redWire, gearBox_.fixedWires[1]}}};
    for (const NewWire& w : wires) {
        if (step_ != w.step) continue;
        w.thumb->setPosition(touch_);
        if (!overlaps(*w.thumb, *w.fixed)) continue;
        step_ = w.step + 1;
        w.thumb->setVisible(false);
        w.thumb->run(moveTo(0.5f, home_));
        const Vec2 place = w.fixed->position();
        // A jump by {0, 0} ends where it began, so the wire hops and comes to rest at its own
        // place.
        w.fixed->run(sequence(show(), moveTo(0.1f, place), jumpBy(0.4f, {0, 0}, 10, 2)));
        Sprite& gear = *gearBox_.bigGear;
        const auto to = [this](Vec2 p, float t) { return moveTo(t, frame_.at(p.x, p.y)); };
        scheduleOnce(&busView::PlateOut, 0.5f);
        if (w.step == FitRedWire) {
            gear.run(sequence(to({758, 385}, 0.5f), to({758, 300}, 0.5f)));
            scheduleOnce(&busView::toolComplete, 0.5f);
            tapHintAfter(*tapHand_, 1.5f, 11);
        } else {
            const auto& path = w.step == FitYellowWire ? kYellowGearPath : kGreenGearPath;
            // Five legs of 0.2 seconds make 1 second, so toolComplete comes as the gear stops.
            gear.run(sequence(to(path[0], 0.2f), to(path[1], 0.2f), to(path[2], 0.2f), to(path[3], 0.2f),
                              to(path[4], 0.2f)));
            scheduleOnce(&busView::toolComplete, 1);
            scheduleOnce(&busView::PlateCome, 2);
        }
    }
}

void busView::wireMove() {
    step_ = PickYellowWire;
    sendDustbinAway(0.5f);
    for (loopIndex_ = 1; loopIndex_ <= kPieces; ++loopIndex_) {
        // The sixth piece has just begun its fall of kDrop, 0.5 seconds, when this runs; the equal
        // delay lets it finish, and then the pieces leave together with the bin.
        gearBox_.oldPieces[loopIndex_ - 1]->run(sequence(delay(0.5f), moveTo(0.5f, frame_.at(kDustbinOut))));
    }
    scheduleOnce(&busView::toolComplete, 0.5f);
    scheduleOnce(&busView::PlateCome, 2);
}
