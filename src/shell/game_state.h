#pragma once

// The game's shared state: the few values that the screens and the levels
// hand to one another. They live as long as the library, start at zero and
// are never saved; only the frame-loop thread touches them.

#include "engine/geometry.h"

// The level being played (1..8), then the level to open next; 0 before any
// level is chosen. Set by the level select and by each level's Next button,
// read by the between-levels screen.
extern int LEVELNO;

// 1 while the exit popup is up, else 0. A level opens no second popup while
// it is not 0.
extern int open_check;

// Design position of the icon ad that the running scene shows, so that the
// exit popup can bring it back. StoreiconadX of 0 or less (as a rule -20000)
// means there is none.
extern float StoreiconadX;
extern float StoreiconadY;
inline constexpr float kNoIconAd = -20000;

// The device frame in pixels, read at launch before the design resolution is
// set; its height turns a banner height in pixels into a part of the screen.
extern float Device_Resosultion_Height;
extern engine::Size ResolutionSize;

// Audio id of the looping background music.
extern int soundbg;

// True from the second run of the game on: the between-levels screen may
// then ask for a rating.
extern bool RateUsManage;
