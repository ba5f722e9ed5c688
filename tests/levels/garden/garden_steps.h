/*
 * Sorts steps by a fixed list alone, asking nothing of the level or the finger: PullerPick gives
 * false, PullerCarry true.
 */
#pragma once

// The garden's steps at which the child holds a tool or a thing.

#include "levels/garden/garden.h"

namespace testplay {

inline bool toolInHand(Garden_Cleaning::Step step) {
    using Step = Garden_Cleaning::Step;
    switch (step) {
        case Step::Sawing:
        case Step::PullerCarry:
        case Step::FirstLoadCarry:
        case Step::SecondLoadCarry:
        case Step::ThirdLoadCarry:
        case Step::Smoothing:
        case Step::Digging:
        case Step::FlowerCarry:
        case Step::Refilling:
        case Step::Raking:
        case Step::FirstFurrowPlough:
        case Step::SecondFurrowPlough:
        case Step::ThirdFurrowPlough:
        case Step::Sowing:
        case Step::FirstPipeCarry:
        case Step::SecondPipeCarry:
        case Step::ThirdPipeCarry:
            return true;
        // The default also takes any step added later, so the compiler won't warn of it: a new
        // holding step counts as empty-handed until listed above.
        default:
            return false;
    }
}

}  // namespace testplay
