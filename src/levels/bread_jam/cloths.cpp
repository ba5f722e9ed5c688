// The old tablecloth is tapped away; the new one comes small, is tapped and
// spreads over the table. Then the finale, and on to the sandwich.

#include "common/design_frame.h"
#include "common/hint_hand.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/scene_manager.h"
#include "levels/bread_jam/bread_jam_view.h"
#include "levels/bread_jam/bread_jam_view2.h"
#include "levels/bread_jam/kitchen.h"
#include "levels/bread_jam/table_places.h"

using common::DesignFrame;
using engine::Vec2;
using namespace table_places;

namespace {

constexpr float kFinaleBurstSeconds = 2;
constexpr float kFinaleSeconds = 3;
constexpr int kTakeMeTag = 54;

}  // namespace

void Bread_Jam_View::clothsTouchBegan(Point point) {
    const DesignFrame f = DesignFrame::current();
    if (step_ == Step::OldClothTap && table_.oldCloth->boundingBox().containsPoint(point)) {
        step_ = Step::OldClothSliding;
        common::playOnce("rating_close_sound.mp3");
        common::dismissHint(*frame_.hintHand);
        const Vec2 at = table_.oldCloth->position();
        table_.oldCloth->run(engine::sequence(engine::moveTo(0.8f, {at.x, at.y - kOldClothDrop * f.sy}),
                                              engine::call([this] { tool_completed(0); })));
    } else if (step_ == Step::NewClothTap && table_.newCloth->boundingBox().containsPoint(point)) {
        cue(4, 0.6f);
        step_ = Step::NewClothSpreading;
        engine::Sprite& cloth = *table_.newCloth;
        table_.newClothWaits = false;
        cloth.stopAllActions();
        cloth.setRotation(0);
        table_.clothShadow->stopAllActions();
        table_.clothShadow->run(engine::fadeTo(1, 0));
        cloth.run(engine::sequence(
            engine::delay(0),
            engine::parallel(engine::scaleTo(1, f.mean()), engine::moveTo(1, f.at(kClothRest))),
            engine::call([this] { tool_completed(0); })));
    }
}

void Bread_Jam_View::clothsCompleted() {
    const DesignFrame f = DesignFrame::current();
    switch (step_) {
        case Step::TowelBarLeaving: {
            step_ = Step::OldClothTap;
            engine::Sprite& hand = *frame_.hintHand;
            hand.setRotation(kitchen::kHintTurn);
            hand.stopAllActions();
            hand.setVisible(true);
            hand.setPosition(f.at(kitchen::handOver(kOldClothHint)));
            hand.run(bob(f.at(kitchen::handOver(kOldClothHint))));
            break;
        }
        case Step::OldClothSliding:
            starBurst();
            praiseNow();
            cue(2, 0.5f);
            step_ = Step::NewClothTap;
            table_.newCloth->run(
                engine::sequence(engine::delay(0),
                                 engine::parallel(engine::scaleTo(0.8f, kNewClothWaitScale * f.mean()),
                                                  engine::moveTo(1, f.at(kNewClothWaits))),
                                 engine::call([this] {
                                     table_.newClothWaits = true;
                                     effect_random(0);
                                 })));
            break;
        case Step::NewClothSpreading:
            step_ = Step::Finale;
            // Every timer stops; the actions (the banner fit among them) go on.
            unscheduleAll();
            common::playOnce("cheer.mp3");
            starBurst(kFinaleBurstSeconds);
            run(engine::sequence(engine::delay(kFinaleSeconds), engine::call([this] { tool_completed(0); })));
            break;
        case Step::Finale:
            step_ = Step::HandedOver;
            engine::SceneManager::instance().replaceScene(bread_jam_view2::createScene());
            break;
        default:
            break;
    }
}

// The small new cloth's "take me". The rule's wiggle is a tilt of 5 degrees
// towards the screen, too little to see, and no hand points at the cloth. So
// once a beat it lifts, tilts to and fro in the picture's plane and settles,
// and its shadow shows on the table where a tap will spread it. One beat is
// 2 s. The rule's wiggle sets the turn in the plane too, to 0, every frame:
// asked again after it, at every call of the attention timer, the beat comes
// after the wiggle and its tilt is the one seen. Its moves are to fixed
// places, so that a beat cut short leaves the cloth where it waits.
void Bread_Jam_View::newClothAsksToBeTaken() {
    if (!table_.newClothWaits) return;
    const DesignFrame f = DesignFrame::current();
    const Vec2 rest = f.at(kNewClothWaits);
    const Vec2 lifted = rest + Vec2{0, kClothLift * f.sy};
    engine::Sprite& cloth = *table_.newCloth;
    cloth.stopActionsByTag(kTakeMeTag);
    cloth.run(
        engine::tagged(kTakeMeTag, engine::repeatForever(engine::sequence(
                                       engine::moveTo(0.25f, lifted), engine::rotateTo(0.15f, kClothTilt),
                                       engine::rotateTo(0.3f, -kClothTilt), engine::rotateTo(0.15f, 0),
                                       engine::moveTo(0.25f, rest), engine::delay(0.9f)))));
    engine::Sprite& shadow = *table_.clothShadow;
    shadow.stopActionsByTag(kTakeMeTag);
    shadow.run(engine::tagged(kTakeMeTag, engine::repeatForever(engine::sequence(
                                              engine::fadeTo(0.4f, kClothShadowOpacity), engine::delay(0.5f),
                                              engine::fadeTo(0.4f, 0), engine::delay(0.7f)))));
}
