/*
 * Moves each thing's flag along as the finger picks, carries and drops: InPlace to InHand in
 * takeToBin, then to Binned in carryToBin or back to InPlace in letGoOfBin. Flags and grips are
 * the level's own arrays, written through the spans and matched to the things by index. The
 * level's callbacks run after the flag has changed.
 */
#include "common/dustbin.h"

#include "common/rubbing.h"
#include "common/tool_motion.h"

namespace common {

void takeToBin(const BinChore& chore, Vec2 point, const std::function<void(int)>& taken) {
    for (std::size_t i = 0; i < chore.things.size(); ++i) {
        engine::Sprite& thing = *chore.things[i];
        if (chore.flags[i] != Carried::InPlace || !thing.boundingBox().containsPoint(point)) continue;
        chore.flags[i] = Carried::InHand;
        takeInHand({&thing});
        // A finger at (310, 190) on a thing at (300, 200) stores (-10, 10); carryToBin adds it
        // back, so the thing does not jump to the finger.
        if (!chore.grips.empty()) chore.grips[i] = thing.position() - point;
        if (chore.raiseFirst) thing.setLocalZOrder(chore.heldZ);
        // When one touch takes two things, the later one's pass sets the earlier to 0, so only the
        // last taken keeps heldZ.
        for (engine::Sprite* other : chore.things) {
            if (other != &thing)
                other->setLocalZOrder(0);
            else if (!chore.raiseFirst)
                other->setLocalZOrder(chore.heldZ);
        }
        playOnce("button_touch123k.mp3");
        taken(int(i));
    }
}

void carryToBin(const BinChore& chore, Vec2 point, const engine::Node& binFront,
                const std::function<void(int)>& binned) {
    for (std::size_t i = 0; i < chore.things.size(); ++i) {
        if (chore.flags[i] != Carried::InHand) continue;
        engine::Sprite& thing = *chore.things[i];
        thing.setPosition(chore.grips.empty() ? point : point + chore.grips[i]);
        if (!overlaps(thing, binFront)) continue;
        chore.flags[i] = Carried::Binned;
        binned(int(i));
    }
}

bool allBinnedNow(std::span<Carried> flags) {
    for (Carried flag : flags) {
        if (flag != Carried::Binned) return false;
    }
    // The next call then finds no Binned flag and returns false, so the finish is reported once;
    // an empty span gives true on each call.
    for (Carried& flag : flags) flag = Carried::AllBinned;
    return true;
}

void letGoOfBin(const BinChore& chore, const std::function<Vec2(int)>& rest,
                const std::function<void(int)>& released) {
    const DesignFrame f = DesignFrame::current();
    for (std::size_t i = 0; i < chore.things.size(); ++i) {
        if (chore.flags[i] != Carried::InHand) continue;
        // In place from the start of the glide, so a touch can take the thing again before it
        // arrives.
        chore.flags[i] = Carried::InPlace;
        playOnce("general_tools_back_to_place123k.mp3");
        chore.things[i]->run(engine::moveTo(0.5f, f.at(rest(int(i)))));
        released(int(i));
    }
}

engine::JumpTo jumpIntoBin(Vec2 landing, float height) { return engine::jumpTo(1, landing, height, 1); }

engine::Sequence binShake() {
    // The delay matches the 1 s of jumpIntoBin, and the turns are absolute, so the bin ends at 0.
    return engine::sequence(engine::delay(1), engine::rotateTo(0.1f, -5), engine::rotateTo(0.1f, 5),
                            engine::rotateTo(0.1f, 0));
}

engine::Sequence binLeaves(Vec2 by) {
    return engine::sequence(engine::delay(1), engine::backIn(engine::moveBy(1, by)));
}

engine::Repeat thingPulse(float rest, float grown) {
    return engine::repeatForever(engine::sequence(engine::scaleTo(0.5f, grown), engine::scaleTo(0.5f, rest)));
}

}  // namespace common
