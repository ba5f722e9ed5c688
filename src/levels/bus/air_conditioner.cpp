// The air conditioner, close up: a tissue wipes it, four screws come out,
// the front and the cover come off, and the net is blown, washed and dried
// in its own close-up. Then the net goes back, the screws go in, and the
// level ends.
#include "common/rubbing.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/bus/bus.h"
#include "levels/bus/places.h"

using namespace engine;
using namespace bus;

namespace {

// In design units; frame_.at turns it into a screen position when the next button slides in.
constexpr Vec2 kNextIn{225, 700};

// A rubbing tool on the net or the air conditioner: the step it works at,
// what it must be over, what each rub wipes away and what it lays on in its
// place, and how it works.
struct Rubbing {
    // Matched against step_ on each move, so at most one row is at work.
    int step;
    busView::Tool* tool;
    // Not always the layer being wiped: the dryer works anywhere over the net, while the drops on
    // it fade.
    const Node* over;
    Sprite* wipes;
    Sprite* laysOn;  // none for the tissue and the dryer
    Vec2 offset;     // from the tool to its working box; none for the tissue
    float factor;    // of the hit marker
    // When false, the tool's own picture is the working box, and offset and factor have no effect.
    bool usesMarker;
    const char* sound;
    float hold;
};

}  // namespace

// Handles a touch according to the step the level has reached: opening the close-up, picking a
// tool or the net, or taking off the front and the cover.
void busView::beganAirConditioner() {
    if (ready(TapSmallAirConditioner) && tapped(*inside_.smallAc)) {
        tapPart(PickTissue);
        openPopup(*airConditioner_.layer);
        scheduleOnce(&busView::PlateCome, 1.5f);
    }
    const std::array<std::pair<int, Tool*>, 4> rubbingTools{{{PickTissue, &tools_.tissue},
                                                             {PickBlower, &tools_.blower},
                                                             {PickWaterTool, &tools_.waterTool},
                                                             {PickDryer, &tools_.dryer}}};
    for (const auto& [pick, tool] : rubbingTools) {
        if (!ready(pick) || !tapped(*tool->thumb)) continue;
        // The working step is taken as the pick step plus one, so the step list must keep each
        // pair together: PickBlower directly before Blow, PickDryer directly before Dry. A step
        // put between them would leave the tool in hand with no matching row in
        // movedAirConditioner.
        pickTool(*tool, pick + 1);
        bringWorkBar();
    }
    pickScrewdriver(airConditioner_, kAcFrontScrews);
    if (ready(TapAcFront) && tapped(*airConditioner_.front)) {
        tapPart(TapAcCover);
        Sprite& front = *airConditioner_.front;
        // Copied before the animation starts, since all three legs are measured from the place
        // where the front was touched: 50 down, out to x = -1200, then 50 above its old height.
        // The front stays out there until the net is fitted.
        const Vec2 at = front.position();
        front.run(sequence(
            moveTo(0.2f, {at.x, at.y - 50 * frame_.sy}),
            parallel(moveTo(0.5f, {-1200 * frame_.sx, at.y}), call([] { audio().play("tool_back.mp3"); })),
            moveTo(0.2f, {-1200 * frame_.sx, at.y + 50 * frame_.sy})));
        tapHintAfter(*tapHand_, 1, 23);
    }
    if (ready(TapAcCover) && tapped(*airConditioner_.cover)) {
        tapPart(PickBlower);
        // The net's close-up is shown in the same touch that hides the cover, and the next tool's
        // step is already set by then.
        net_.layer->setVisible(true);
        airConditioner_.cover->setVisible(false);
        scheduleOnce(&busView::PlateCome, 0.5f);
    }
    if (ready(PickNet) && tapped(*tools_.net)) pickObject(*tools_.net, FitNet);
}

// Drives whatever is in hand. The rubbing tools share one table and one loop; the screws and the
// net come after it, and are reached only when no rubbing step is on.
void busView::movedAirConditioner() {
    const std::array<Rubbing, 4> rubbing{{
        {WipeAirConditioner,
         &tools_.tissue,
         airConditioner_.dirt,
         airConditioner_.dirt,
         nullptr,
         {0, 0},
         1,
         false,
         "towel.mp3",
         0.65f},
        {Blow, &tools_.blower, net_.dust, net_.dust, net_.waterDirt, kBlowerMouth, 1, true,
         "airBlowerWorks 2.mp3", 4.91f},
        {WashNet, &tools_.waterTool, net_.waterDirt, net_.waterDirt, net_.waterDrops, kWaterToolNozzle,
         kTipMarker, true, "cleaningSpray.mp3", 0.84f},
        {Dry, &tools_.dryer, net_.bigNet, net_.waterDrops, nullptr, kDryerNozzle, kTipMarker, true,
         "dryer 2.mp3", 5.46f},
    }};
    // The layers hand over from row to row: the blower fades the dust and brings up the wet dirt,
    // the water fades that and brings up the drops, and the dryer fades the drops.
    for (const Rubbing& r : rubbing) {
        if (step_ != r.step) continue;
        Tool& tool = *r.tool;
        Sprite& inHand = *tool.inHand;
        inHand.setPosition(touch_);
        const Vec2 tip = touch_ + frame_.scaled(r.offset);
        // Placed before the overlap test, because the marker is the box being tested; otherwise
        // the test would use the previous move's position.
        if (r.usesMarker) placeHitMarker(tip, r.factor);
        const Node& working = r.usesMarker ? static_cast<const Node&>(*hitMarker_) : inHand;
        if (r.step == Blow) effects_.blowerDust->setPosition(tip);
        if (r.step == Dry) tools_.dryerAir->setPosition(tip);
        const bool on = overlaps(working, *r.over);
        // Set on each move, so the blown dust goes as soon as the mouth leaves the net; the
        // water's picture and the dryer's air follow the same rule.
        if (r.step == Blow) effects_.blowerDust->setVisible(on);
        if (r.step == WashNet)
            inHand.setTexture(on ? "water_tool_use_2_orvek.png" : "water_tool_use_1_orvek.png");
        if (r.step == Dry) tools_.dryerAir->setVisible(on);
        if (on) {
            workSound(inHand, r.sound, r.hold);
            // The layers change by one only when the work bar accepts the rub, so the picture does
            // not run ahead of the bar.
            if (rubOnWorkBar(0.5)) {
                r.wipes->setOpacity(common::rubbedOpacity(r.wipes->opacity(), -1));
                if (r.laysOn) r.laysOn->setOpacity(common::rubbedOpacity(r.laysOn->opacity(), 1));
            }
        }
        // The bar, not the opacity, ends the work. A layer at 255 needs 255 accepted rubs to
        // vanish, so rubbingToolDone sets the final opacities itself.
        if (workBarFull()) rubbingToolDone(tool);
        // Keeps the screw and net code below from running on a step that rubbingToolDone may just
        // have changed.
        return;
    }

    driveScrews(airConditioner_, kAcFrontScrews);

    if (step_ == FitNet) {
        Sprite& net = *tools_.net;
        net.setPosition(touch_);
        if (overlaps(net, *airConditioner_.inside)) {
            // Changed at the first contact, so further moves of the same touch cannot schedule the
            // whole reassembly again.
            step_ = PickScrewdriverForAcAgain;
            // The net in hand is swapped for the one drawn inside the air conditioner, so it seems
            // to snap into place.
            net.setVisible(false);
            airConditioner_.inside->setVisible(true);
            scheduleOnce(&busView::toolComplete, 0.5f);
            scheduleOnce(&busView::PlateOut, 0.7f);
            const Vec2 frontPlace = frame_.at(512, 384);
            airConditioner_.front->run(sequence(
                delay(2), parallel(moveTo(0.5f, frontPlace), call([] { audio().play("tool_come.mp3"); }))));
            // The screws come one by one behind the front, which lands at 2.5 s. Screw k starts at
            // 2.5 + 0.5k seconds and flies for 0.5 s, so the last one, k = 3, starts at 4 s and
            // lands at 4.5 s, just when PlateCome is due.
            for (int k = 0; k < 4; ++k) {
                Sprite& loose = *airConditioner_.looseScrews[k];
                loose.run(sequence(delay(2.5f + 0.5f * float(k)), show(),
                                   parallel(moveTo(0.5f, frame_.at(kAcScrews[k])),
                                            call([] { audio().play("tool_come.mp3"); }))));
            }
            scheduleOnce(&busView::PlateCome, 4.5f);
        }
    }
}

// Ends a rubbing tool's work: sets the next pick step and brings the layers to their exact end
// values. It reads the working step from step_, so it must be called before that changes.
void busView::rubbingToolDone(Tool& tool) {
    switch (step_) {
        case WipeAirConditioner:
            step_ = PickScrewdriverForAc;
            airConditioner_.dirt->setOpacity(0);
            break;
        case Blow:
            step_ = PickWaterTool;
            effects_.blowerDust->setVisible(false);
            net_.dust->setOpacity(0);
            net_.waterDirt->setOpacity(255);
            break;
        case WashNet:
            // The bar usually fills while the water is on the net, so the picture has to be put
            // back to the idle one here.
            tool.inHand->setTexture("water_tool_use_1_orvek.png");
            step_ = PickDryer;
            net_.waterDirt->setOpacity(0);
            net_.waterDrops->setOpacity(255);
            break;
        // Stands for Dry. Any other step arriving here would be treated as the dryer's end and
        // jump to PickNet.
        default:
            tools_.dryerAir->setVisible(false);
            step_ = PickNet;
            net_.waterDrops->setOpacity(0);
            break;
    }
    putRubbingToolAway(tool);
    // step_ already holds the next step here, so this is true only after the dryer. The close-up
    // then stays for 2 s with the dry net and is hidden half a second before PlateCome.
    if (step_ == PickNet) {
        delayRunner_->run(sequence(delay(2), call([this] { net_.layer->setVisible(false); })));
        scheduleOnce(&busView::PlateCome, 2.5f);
    } else {
        scheduleOnce(&busView::PlateCome, 2);
    }
}

// The front screwed back on: the bus is mended.
void busView::levelEnd() {
    // Hidden on a delay, while the closing of the close-ups is set up below.
    delayRunner_->run(sequence(delay(2.5f), call([this] { inside_.smallAcDust->setVisible(false); })));
    closePopup(*airConditioner_.layer, 3, "pop_up_open.mp3");
    closePopup(*inside_.layer, 5, "pop_up_open.mp3");
    scheduleOnce(&busView::viewComplete, 6);
    // Waits until half a second after viewComplete's burst, so the button arrives at 7 s, once the
    // celebration has begun.
    corner_.next->run(sequence(delay(6.5f), backOut(moveTo(0.5f, frame_.at(kNextIn)))));
    // Runs alongside the slide without disturbing it, one changing the scale and the other the
    // position. A pulse takes 2 s, down to 0.9 of the normal size and back.
    corner_.next->run(repeatForever(sequence(scaleTo(1, 0.9f * frame_.mean()), scaleTo(1, frame_.mean()))));
}

void busView::viewComplete(float) {
    ParticleSystem& burst = addChild(ParticleSystem::create("success.plist"));
    burst.setPosition(frame_.at(512, 384));
    burst.setScale(frame_.mean());
    // The burst is a child of this view; only its address is kept here, so it must not be used
    // once the child is removed.
    effects_.endBurst = &burst;
    audio().play(kEndCheer);
}
