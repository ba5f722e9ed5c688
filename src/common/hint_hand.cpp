#include "common/hint_hand.h"

namespace common {

namespace {

engine::Sequence legsOf(std::initializer_list<HintLeg> legs) {
    engine::Sequence way;
    for (const HintLeg& leg : legs) way.add(engine::moveTo(leg.seconds, leg.to));
    return way;
}

}  // namespace

engine::Repeat hintLoop(std::initializer_list<HintLeg> legs) {
    return engine::repeatForever(engine::sequence(engine::show(), legsOf(legs)));
}

engine::Repeat hintSweep(Vec2 start, std::initializer_list<HintLeg> legs, float backSeconds) {
    return engine::repeatForever(
        engine::sequence(engine::show(), legsOf(legs), engine::hide(), engine::moveTo(backSeconds, start)));
}

engine::Repeat hintBlink(float shownSeconds, float hiddenSeconds) {
    return engine::repeatForever(engine::sequence(engine::show(), engine::delay(shownSeconds), engine::hide(),
                                                  engine::delay(hiddenSeconds)));
}

void restartHint(engine::Node& hand) {
    hand.stopAllActions();
    hand.setVisible(true);
}

void dismissHint(engine::Node& hand) {
    hand.stopAllActions();
    hand.setVisible(false);
}

}  // namespace common
