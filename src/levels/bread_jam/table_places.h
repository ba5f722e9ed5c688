#pragma once

// Where things are on the dining table, in design units.

#include <array>
#include <cstdint>

#include "engine/geometry.h"

namespace table_places {

using engine::Vec2;

// Actions of a released item on its way back carry this tag.
inline constexpr int kReturnTag = 51;
inline constexpr int kHopTag = 52;

inline constexpr Vec2 kCentre{512, 384};
inline constexpr Vec2 kMoreRest{168.5f, 702.5f};
inline constexpr Vec2 kHomeRest{58.59f, 703.6f};
inline constexpr Vec2 kIconAd{938, 652};

inline constexpr std::array kChairs{Vec2{851.83f, 187.2f}, Vec2{250.59f, 134.4f}};
inline constexpr Vec2 kTable{576.9f, 158.4f};
inline constexpr Vec2 kClothRest{575.1f, 138.0f};
inline constexpr float kNewClothStartScale = 0.4f;
inline constexpr Vec2 kNewClothWaits{127.1f, 230.4f};
inline constexpr float kNewClothWaitScale = 0.3f;
// While the small new cloth waits it asks to be tapped, once a beat: it lifts
// by kClothLift, tilts to and fro by kClothTilt degrees and settles, while
// its faint shadow on the table comes up to kClothShadowOpacity and goes,
// darkened by kClothShadowTint so that it reads as where the cloth will lie
// and not as the cloth already lying there.
inline constexpr float kClothLift = 24;
inline constexpr float kClothTilt = 8;
inline constexpr std::uint8_t kClothShadowOpacity = 75;
inline constexpr engine::Color3B kClothShadowTint{150, 105, 95};
inline constexpr float kOldClothDrop = 600;

inline constexpr Vec2 kTowelledStain{585.92f, 273.6f};
inline constexpr Vec2 kSpongedStain{637.3f, 240.0f};

inline constexpr std::array kDishes{Vec2{431.77f, 300.0f}, Vec2{495.77f, 277.2f}, Vec2{530.03f, 288.0f},
                                    Vec2{603.04f, 252.0f}, Vec2{699.49f, 273.6f}};
inline constexpr std::array kDusts{Vec2{618.37f, 318.0f}, Vec2{647.21f, 246.0f}, Vec2{377.69f, 308.4f},
                                   Vec2{791.44f, 266.4f}, Vec2{471.44f, 246.0f}};

inline constexpr Vec2 kDustHint{616.56f, 421.2f};
inline constexpr Vec2 kDishHint{518.31f, 357.6f};
inline constexpr Vec2 kOldClothHint{537.24f, 388.8f};
inline constexpr Vec2 kDropHint{93.75f, 275.4f};
// The drop hint's drag from the thing in hand to the bin, one way.
inline constexpr float kDropHintSeconds = 1;
inline constexpr Vec2 kDropZone{95.55f, 187.2f};
inline constexpr Vec2 kHintParked{2000, 20000};

inline constexpr Vec2 kDustbinRest{94.65f, 78.0f};
inline constexpr Vec2 kDustbinLid{99.45f, 146.6f};
inline constexpr Vec2 kDustbinExit{-400, 121.2f};
inline constexpr Vec2 kDustDropStart{91.94f, 285.4f};
inline constexpr Vec2 kDustDropBounce{91.94f, 275.4f};
inline constexpr Vec2 kDustDropEnd{91.94f, 195.4f};
inline constexpr Vec2 kDustDropBurst{94.65f, 192.0f};

inline constexpr Vec2 kBasketRest{109.97f, 50};
inline constexpr Vec2 kBasketExit{-400, 50};
inline constexpr Vec2 kBasketFront{109.07f, 110.4f};
inline constexpr std::array kBasketDishes{Vec2{49.58f, 150.0f}, Vec2{79.58f, 150.0f}, Vec2{109.58f, 150.0f},
                                          Vec2{139.58f, 150.0f}, Vec2{169.58f, 150.0f}};
inline constexpr Vec2 kDishDropStart{93.75f, 214.8f};

inline constexpr Vec2 kToolRest{100, 120.0f};
inline constexpr Vec2 kToolExit{-300, 120.0f};
inline constexpr float kTowelScale = 0.7f;
inline constexpr Vec2 kFoamStart{88.34f, -300};
inline constexpr Vec2 kBarIn{30.65f, 270};
inline constexpr Vec2 kBarOut{-300.65f, 270};
inline constexpr Vec2 kBarInFrame{30.65f, 266.4f};
// The bar is drawn over the spray, the sponge and the towel, which slide
// over it as they come and go; a tool in hand is drawn over the bar.
inline constexpr int kBarZ = 1;
inline constexpr int kToolInHandZ = 2;
inline constexpr int kToolZ = 0;

inline constexpr float kSpotHintScale = 0.7f;
// The spot hints point up from below, with the fingertip where the finger
// goes to spray the spot (see spotHintFingertip); the hand picture points up.
inline constexpr float kSpotHintRotation = 0;

// A spray spot: where it is, where its spray burst plays, where the spray is
// held while it sprays, and how long the spot takes to fade.
struct SpraySpot {
    Vec2 place;
    Vec2 burst;
    Vec2 spraying;
    float fadeSeconds;
};
inline constexpr std::array kSpots{
    SpraySpot{{343.44f, 286.8f}, {406.54f, 307.2f}, {434.48f, 225.6f}, 0.8f},
    SpraySpot{{576.9f, 291.6f}, {634.59f, 301.2f}, {665.24f, 220.8f}, 2},
    SpraySpot{{699.49f, 312.0f}, {747.27f, 314.4f}, {779.72f, 235.2f}, 1},
    SpraySpot{{743.66f, 240.0f}, {788.73f, 248.4f}, {817.58f, 169.2f}, 1},
};

// A tool's working tip: the drop zone, rescaled and placed at this offset
// from the finger on every move.
struct Tip {
    float scale;
    Vec2 offset;
};
inline constexpr Tip kSprayTip{0.3f, {-20, 80}};
inline constexpr Tip kSpongeTip{0.3f, {-20, 20}};
inline constexpr Tip kTowelTip{0.4f, {10, 30}};

// Where the finger goes to work with `tip` on `target`: the tip follows one
// unit left of and below the finger, plus its offset.
constexpr Vec2 fingerFor(Vec2 target, const Tip& tip) { return target - tip.offset + Vec2{1, 1}; }

// Where a spot hint's fingertip rests: where the finger sprays the spot. The
// rule bobbed each hint just above its spot, at (325.41, 379.2), (557.97,
// 390.0), (689.58, 400.8) and (756.45, 314.8), fingertip on the spot; but
// the spray works 80 above the finger, so a finger put there sprayed the
// cloth above the spot and did nothing.
constexpr Vec2 spotHintFingertip(const SpraySpot& spot) { return fingerFor(spot.place, kSprayTip); }

// The rubbing hints: the hand's start, then the points of its loop.
inline constexpr std::array kSpongeHint{Vec2{403.83f, 316.8f}, Vec2{487.66f, 324.0f}, Vec2{777.92f, 336.0f},
                                        Vec2{840.11f, 337.2f}};
inline constexpr std::array kTowelHint{Vec2{400.23f, 360.0f}, Vec2{505.69f, 385.2f}, Vec2{601.24f, 320.4f},
                                       Vec2{747.27f, 342.0f}};

}  // namespace table_places
