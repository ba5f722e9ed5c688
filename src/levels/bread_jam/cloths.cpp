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
        cloth.stopAllActions();
        cloth.setRotation(0);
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
                                 engine::call([this] { effect_random(0); })));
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
