/*
 * Builds tool moves as sequences on the moving node, so that stopping the node's actions also
 * drops whatever was to follow the move.
 */
#include "common/tool_motion.h"

#include "engine/audio_engine.h"

namespace common {

engine::Sequence slideTo(Vec2 to, float seconds, Easing easing, std::function<void()> then) {
    engine::Sequence slide;
    const engine::MoveTo move = engine::moveTo(seconds, to);
    switch (easing) {
        case Easing::None:
            slide.add(move);
            break;
        case Easing::BackOut:
            slide.add(engine::backOut(move));
            break;
        case Easing::BackIn:
            slide.add(engine::backIn(move));
            break;
        case Easing::BounceOut:
            slide.add(engine::bounceOut(move));
            break;
    }
    // An empty `then` adds no step, so the sequence ends with the move itself.
    if (then) slide.add(engine::call(std::move(then)));
    return slide;
}

void takeInHand(std::initializer_list<engine::Node*> parts) {
    for (engine::Node* part : parts) part->stopAllActions();
}

void takeInHand(engine::Sprite& atRest, engine::Sprite& inHand, Vec2 restPlace) {
    takeInHand({&atRest, &inHand});
    // The rest picture's position must be read before it is sent to `restPlace` below. A visible
    // in-hand picture is still on its way home and keeps its own position.
    if (!inHand.isVisible()) inHand.setPosition(atRest.position());
    inHand.setVisible(true);
    atRest.setVisible(false);
    atRest.setPosition(restPlace);
}

void sendHome(engine::Sprite& inHand, const engine::Action& way, engine::Sprite* atRest) {
    engine::Sequence home;
    home.add(way);
    home.add(engine::hide());
    // The call keeps a bare pointer, so the rest picture must live until this sequence ends or is
    // stopped.
    if (atRest) home.add(engine::call([atRest] { atRest->setVisible(true); }));
    inHand.run(home);
}

void playOnce(const std::string& file) { engine::audio().play(file, false, 1.0f); }

void playAfter(engine::Node& runner, float seconds, std::string file) {
    runner.run(
        engine::sequence(engine::delay(seconds), engine::call([file = std::move(file)] { playOnce(file); })));
}

}  // namespace common
