#pragma once

// What every level does with the shell in the same way, each with its own
// numbers: the banner fit and the icon-ad block of its set-up, and the exit
// request of its home button and keys; and the icon ad of the shell's own
// screens.

#include <string>

#include "engine/node.h"
#include "engine/sprite.h"

namespace shell {

// The icon ad is shown only over a banner at least this many pixels high.
inline constexpr int kMinBannerForIconAd = 21;

// The icon-ad block, run once in a level's set-up after its first banner fit.
// When the icon ad is loaded and the banner is at least 21 pixels high, adds
// the frame picture to `layer` at (x, y - 10) with z order `z`, shows the
// 100 x 100 icon ad where design point (x, y) lands once the level is squashed
// under the banner, stores (x, y) for the exit popup and returns the frame.
// Otherwise hides the icon ad, stores nothing and returns null.
engine::Sprite* runIconAdBlock(engine::Node& layer, const std::string& frameImage, float x, float y, int z);

// The screens' own icon ad, with no banner to wait for: adds the frame
// picture to `screen` at design point (x, y) with z order `z` (kept 10000 to
// the right while no icon ad is loaded), and when one is, shows the 100 x 100
// icon ad 10 above the frame's middle and stores that point. Returns the frame.
engine::Sprite& showScreenIconAd(engine::Node& screen, const std::string& frameImage, float x, float y,
                                 int z);

// Where the icon ad's centre lands on the screen, in window points, for a
// design point (x, y) of a level squashed under a banner `bannerHeight` pixels
// high on a device `deviceHeight` pixels high. The product of the banner
// height and y is taken as a whole number, in 64 bits, so that no height the
// advertising side may answer can overflow it.
float iconAdScreenY(float y, int bannerHeight, float deviceHeight, float yFactor);

// The banner fit: fits `layer` under the banner now and once a second for as
// long as the layer runs.
void keepFitUnderBanner(engine::Node& layer);

// Lets any key's release make the exit request (see below) on `layer`, with
// the popup at z order `z`.
void exitOnKeyRelease(engine::Node& layer, int z = 100);

// The exit request: while no exit popup is up, pauses all sound and the game
// clock and adds a new exit popup to the level's layer at z order `z` (100 as
// a rule). While one is up, does nothing.
void requestExit(engine::Node& levelLayer, int z = 100);

}  // namespace shell
