#pragma once
// The places and numbers that several of the bus's chores share, in design
// units.
#include <array>

#include "common/design_frame.h"
#include "engine/geometry.h"

namespace bus {
using common::kParked;  // where an effect or a hint hand waits, outside the frame
using engine::Vec2;

// A tool that works at its tip tests what it touches by a hit marker of
// this size there.
inline constexpr float kTipMarker = 0.25f;

// The work and fuel bars: work counts while a bar reads this much or less,
// and is done once it reads more.
inline constexpr float kFull = 95;

// The dustbin comes in at the lower left for the things thrown away and
// leaves again to the left. A thing dropped on it jumps to the bin's mouth,
// then spins down to its bottom, shrinking away.
inline constexpr Vec2 kDustbinIn{130, 100};
inline constexpr Vec2 kDustbinOut{-1200, 100};
inline constexpr Vec2 kIntoBin{133, 200};
inline constexpr Vec2 kBinBottom{150, 70};

// The air conditioner's four screws, where they are done up.
inline constexpr std::array kAcScrews{Vec2{161, 534}, Vec2{253, 200}, Vec2{773, 204}, Vec2{862, 531}};

// The praise voices, one picked at random for each finished step.
inline constexpr std::array kPraise{
    "you_have_got_skills.mp3",
    "excellent.mp3",
    "beautiful.mp3",
    "wonderful.mp3",
    "great.mp3",
    "fantastic.mp3",
    "welldone.mp3",
    "amazing.mp3",
    "you_are_very_telented.mp3",
    "awesome.mp3",
    "perfect.mp3",
};
inline constexpr const char* kEndCheer = "cheer.mp3";

}  // namespace bus
