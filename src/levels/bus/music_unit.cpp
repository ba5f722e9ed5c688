// The music unit, close up: the cover slides aside, the dirty speaker
// grille goes into the dustbin and a new one goes in, the cover comes back,
// the knob comes off, six wires are joined in the wire box, and a new knob
// makes the music play.
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

// The cover part was set aside to (0, 272), half of it out of the frame
// while the child works and then taps it back; it is set down on the unit,
// wholly in the frame, above the unit's corner screw and the dustbin's rim.
constexpr Vec2 kCoverAside{175, 330};
constexpr Vec2 kCoverBack{515, 272};
constexpr Vec2 kNewShaleFit{520, 265};
constexpr int kWires = 6;

}  // namespace

void busView::beganMusicUnit() {
    if (ready(TapMusicUnit) && tapped(*inside_.smallMusicUnit)) {
        tapPart(TapCoverPart);
        openPopup(*musicUnit_.layer);
        tapHintAfter(*tapHand_, 0.5f, 13);
    }
    // The cover can be tapped while the close-up still grows.
    if (ready(TapCoverPart) && tappedAsDrawn(*musicUnit_.coverPart)) {
        tapPart(PickOldShale);
        musicUnit_.coverPart->run(moveTo(0.5f, frame_.at(kCoverAside)));
        bringDustbin(1);
        dragHintAfter(*delayRunner_, 1.5f, 8);
    }
    if (ready(PickOldShale) && tapped(*musicUnit_.oldShale)) pickObject(*musicUnit_.oldShale, BinOldShale);
    if (ready(PickShale) && tapped(*tools_.shale.thumb)) pickTool(tools_.shale, FitShale);
    if (ready(TapCoverPartBack) && tapped(*musicUnit_.coverPart)) {
        tapPart(TapKnob);
        musicUnit_.coverPart->run(moveTo(0.5f, frame_.at(kCoverBack)));
        tapHintAfter(*tapHand_, 1, 15);
    }
    if (ready(TapKnob) && tapped(*musicUnit_.knob)) {
        // The wire box opens at once for the first wire; the busy flag stays clear.
        audio().play("pick_up_tool.mp3");
        HandIndicationHide();
        step_ = PickFirstWireEnd;
        musicUnit_.knob->setVisible(false);
        openPopup(*wireBox_.layer, 0.5f);
        tapHand_->run(sequence(delay(2), call([this] {
                                   busy_ = 0;
                                   HandWireWay(0);
                               })));
    }
    // The first wire can be taken while the wire box still grows. Tested
    // against its full-size box, a press on the wire as it was drawn missed
    // until the box was nearly full size.
    for (int n = 1; n <= kWires; ++n) {
        if (!ready(PickFirstWireEnd + n - 1) || !tappedAsDrawn(*wireBox_.looseWires[n - 1])) continue;
        wireSelection_ = 2 * (n - 1);
        audio().play("pick_up_tool.mp3");
        HandIndicationHide();
        HandHide();
        busy_ = 1;
        step_ = PickFirstWireEnd + n;
        wireBox_.sockets[n - 1]->setVisible(true);
        home_ = wireBox_.endMarkers[n - 1]->position();
        for (ParticleSystem* effect : {effects_.wireSpark, effects_.doneSparkle}) {
            effect->setVisible(true);
            effect->setPosition(touch_);
        }
        clipId_ = audio().play("cable_repair.mp3", true);
    }
    if (ready(PickKnob) && tapped(*tools_.knob.thumb)) pickTool(tools_.knob, FitKnob);
}

void busView::movedMusicUnit() {
    if (step_ == BinOldShale) {
        Sprite& shale = *musicUnit_.oldShale;
        shale.setPosition(touch_);
        if (overlaps(shale, *dustbinFront_)) {
            shale.setGlobalZOrder(1);
            step_ = PickShale;
            dropIntoBin(shale);
            sendDustbinAway(2);
            shale.run(sequence(delay(2), moveTo(0.5f, frame_.at(kDustbinOut))));
            scheduleOnce(&busView::PlateCome, 2.5f);
        }
    }
    if (step_ == FitShale) {
        Sprite& shale = *tools_.shale.inHand;
        shale.setPosition(touch_);
        if (overlaps(shale, *musicUnit_.newShale)) {
            step_ = TapCoverPartBack;
            shale.setVisible(false);
            setInPlace(*musicUnit_.newShale, kNewShaleFit, 0.4f);
            scheduleOnce(&busView::PlateOut, 0.5f);
            scheduleOnce(&busView::toolComplete, 0.5f);
            tapHintAfter(*tapHand_, 1.5f, 14);
        }
    }

    // A wire end follows the finger only while it is the one held: once a wire
    // is joined its drag step is also the next wire's pick step, and a finger
    // moving with nothing held must not carry the joined end again.
    const int n = step_ - PickFirstWireEnd;
    if (n >= 1 && n <= kWires && wireSelection_ == 2 * (n - 1)) {
        Sprite& end = *wireBox_.endMarkers[n - 1];
        end.setPosition(touch_);
        effects_.wireSpark->setPosition(touch_);
        effects_.doneSparkle->setPosition(touch_);
        if (overlaps(end, *wireBox_.sockets[n - 1])) {
            wireSelection_ = 2 * n - 1;
            audio().stop(clipId_);
            for (ParticleSystem* effect : {effects_.wireSpark, effects_.doneSparkle}) {
                effect->setVisible(false);
                effect->setPosition(kParked);
            }
            wireBox_.sockets[n - 1]->setVisible(false);
            step_ = WireJoined;
            end.setPosition(kParked);
            wireBox_.looseWires[n - 1]->setVisible(false);
            wireBox_.fixedWires[n - 1]->setVisible(true);
            if (n < kWires) {
                tapHand_->run(sequence(delay(0.5f), call([this, n] {
                                           busy_ = 0;
                                           HandWireWay(n);
                                           step_ = PickFirstWireEnd + n;
                                       })));
            } else {
                delayRunner_->run(sequence(delay(1), call([this] {
                                               musicUnit_.brokenWire->setVisible(false);
                                               step_ = PickKnob;
                                           })));
                closePopup(*wireBox_.layer, 1, "pop_up_open.mp3");
                scheduleOnce(&busView::PlateCome, 2.5f);
            }
        }
    }

    if (step_ == FitKnob) {
        Sprite& knob = *tools_.knob.inHand;
        knob.setPosition(touch_);
        if (overlaps(knob, *musicUnit_.knob)) {
            step_ = TapSmallAirConditioner;
            musicUnit_.notes->setVisible(true);
            knob.setVisible(false);
            musicUnit_.knob->setVisible(true);
            scheduleOnce(&busView::PlateOut, 0.5f);
            scheduleOnce(&busView::toolComplete, 0.5f);
            closePopup(*musicUnit_.layer, 1.5f, "pop_up_open.mp3");
            tapHintAfter(*tapHand_, 2.5f, 22);
        }
    }
}
