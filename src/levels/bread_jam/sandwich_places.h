#pragma once

// Where things are around the sandwich, in design units. Children of the
// slice plate and of the jam jar count from their parent's bottom-left corner.

#include <array>

#include "engine/geometry.h"

namespace sandwich_places {

using engine::Vec2;

inline constexpr Vec2 kCentre{512, 384};
inline constexpr Vec2 kPig{356, 168};
inline constexpr float kPigDataScale = 0.7f;
inline constexpr float kPigTimeScale = 0.6f;
inline constexpr int kPigTrack = 3;

// The corner buttons get 100 added after the placement rule.
inline constexpr float kButtonRise = 100;
inline constexpr float kButtonsParkedX = -200;
inline constexpr Vec2 kMoreRest{168.5f, 602.5f};
inline constexpr Vec2 kHomeRest{58.59f, 603.6f};
inline constexpr Vec2 kNextRest{168.5f, 602.5f};  // x and y both get the 100
inline constexpr Vec2 kIconAd{946, 690};

inline constexpr Vec2 kLoafParked{652.62f, -800};
inline constexpr Vec2 kLoafRest{652.62f, 248.4f};
inline constexpr Vec2 kSlicedLoaf{643.61f, 231.6f};
inline constexpr Vec2 kBreadKnifeParked{217.24f, -800};
inline constexpr Vec2 kBreadKnifeRest{217.24f, 160.8f};
inline constexpr Vec2 kBreadKnifeAway{217.24f, -400};
inline constexpr Vec2 kCutFrom{773.41f, 440.4f};
inline constexpr Vec2 kCutThrough{707.61f, 176.4f};
inline constexpr Vec2 kCutOut{726.54f, 145.2f};

inline constexpr Vec2 kPlateParked{713.01f, -300};
inline constexpr Vec2 kPlateRest{713.01f, 166.8f};
inline constexpr Vec2 kPlateWorking{640.85f, 148.8f};
inline constexpr Vec2 kOnSlice{228.06f, 141.6f};
inline constexpr float kSpreadScale = 0.9f;
inline constexpr Vec2 kTopSliceParked{-1000, 128.4f};
inline constexpr Vec2 kTopSliceWaits{-250, 128.4f};
inline constexpr Vec2 kTopSliceLaid{232.56f, 175.2f};
inline constexpr Vec2 kFace{228.06f, 194.4f};

inline constexpr Vec2 kBarParked{1300, 351.6f};
inline constexpr Vec2 kBarIn{963.61f, 351.6f};
inline constexpr Vec2 kBarInFrame{30.65f, 266.4f};

inline constexpr std::array kStrips{Vec2{707, 172}, Vec2{707, 172}, Vec2{709, 170}, Vec2{705, 173}};
inline constexpr float kStripDrop = 600;
inline constexpr Vec2 kCrustKnifeParked{245.18f, -400};
inline constexpr Vec2 kCrustKnifeRest{245.18f, 200.4f};

inline constexpr Vec2 kButterParked{144.23f, -400};
inline constexpr Vec2 kButterRest{144.23f, 188.4f};
inline constexpr Vec2 kButterKnifeParked{197.41f, -400};
inline constexpr Vec2 kButterKnifeRest{225.35f, 207.6f};
inline constexpr Vec2 kButterKnifeAway{225.35f, -400};

inline constexpr Vec2 kJar{182.08f, 261.6f};
inline constexpr Vec2 kJarFilling{82.93f, 159.6f};
inline constexpr Vec2 kCapClosed{84.73f, 154.8f};
inline constexpr Vec2 kCapOpen{-40, -100};
inline constexpr Vec2 kCapBurst{180.28f, 380.4f};
inline constexpr std::array kChoices{Vec2{321.8f, 318}, Vec2{532.73f, 318}, Vec2{752.68f, 318}};
inline constexpr Vec2 kJamKnifeParked{264.11f, -400};
inline constexpr Vec2 kJamKnifeRest{264.11f, 364.8f};
inline constexpr float kJamAway = 1000;

inline constexpr Vec2 kSauceParked{158.65f, -600};
inline constexpr Vec2 kSauceRest{158.65f, 265.2f};
inline constexpr Vec2 kSauceAway{-1200, 265.2f};

inline constexpr Vec2 kHintStart{208.23f, 322.8f};
inline constexpr Vec2 kHitMarker{663.44f, 424.8f};
// The bread knife's target, the hit marker at its place, is as tall as this
// about that place: from the loaf's middle to well above its top. The rule
// gave it the first hand picture's box, 200 x 100, all of it above the loaf,
// so a knife laid on the loaf did nothing and only one held in the air above
// it cut. The crust cuts take the rule's box again.
inline constexpr float kBreadKnifeTargetHeight = 400;
inline constexpr Vec2 kMarkerParkedByKnife{20000, 20000};
inline constexpr Vec2 kMarkerParkedByCut{2000, 20000};
inline constexpr float kMarkerSpreadScale = 0.25f;
// The butter and jam knives work this far from the finger, and their
// sparkle shines there.
inline constexpr Vec2 kSpreadKnifeTip{-20, 30};

// A drag hint: from P0 to P1 and P2, then back unseen. The points are the
// hand's centre; its fingertip, which the child copies, is 10 right of it
// and 96 below, so it starts on the tool and stops where the tool must go.
//
// Some hints leave the rule, which showed gestures that did nothing when a
// child copied them, or that started beside the thing to take. The bread
// knife's started at (208.23, 322.8) and the crust knife's at (295.66,
// 349.2), (287.55, 327.6), (256.9, 345.6) and (256.9, 345.6) for the four
// cuts: the fingertip then lay above the knife and took nothing. The butter
// knife's started at (179.38, 345.6), its fingertip on the blade's tip, and
// the jam knife's at (178.48, 505.2), its fingertip in the air beside the
// blade. Each starts with the fingertip on its knife (the spreading knives'
// on their middle, where the blade meets the handle). The second cut's ended
// at (877.97, 217.2), right of the slice, where the knife never meets the
// place the cut starts; it runs along the bottom crust, which that cut takes
// off, and ends with the fingertip where the cut starts (kCutTable).
struct DragHint {
    Vec2 from;
    Vec2 via;
    Vec2 to;
};
inline constexpr DragHint kBreadKnifeHint{{208.23f, 256.8f}, {652.62f, 559.2f}, {652.62f, 536.4f}};
inline constexpr std::array kCutHints{
    DragHint{{235.18f, 296.4f}, {643.61f, 308.4f}, {748.17f, 342.0f}},
    DragHint{{235.18f, 296.4f}, {609.35f, 168.0f}, {777.83f, 159.6f}},
    DragHint{{235.18f, 296.4f}, {531.83f, 294.0f}, {596.73f, 160.8f}},
    DragHint{{235.18f, 296.4f}, {784.23f, 340.8f}, {896.0f, 210.0f}},
};
inline constexpr DragHint kButterHint{{215.35f, 303.6f}, {609.35f, 313.2f}, {609.35f, 270.0f}};
inline constexpr DragHint kJamHint{{254.11f, 460.8f}, {624.68f, 320.4f}, {624.68f, 264.0f}};
// The sauce's hint leaves the rule too, which gave it the jam's way: the
// bottle squeezes 170 below the finger, so a finger where the jam knife's
// hint stops, on the slice, held the nozzle at the plate's rim, off the
// bread, and at the hint's end below the frame. It stops 170 above the face
// (713.07, 219.7), crossing it: the nozzle draws across the face.
inline constexpr DragHint kSauceHint{{178.48f, 505.2f}, {667.07f, 485.7f}, {723.07f, 485.7f}};
// The spreading hints (butter, jam, sauce) used to end with one short stroke
// and hide: they showed where to take the tool, not that it must be rubbed
// over the bread a while. Where they end, the hand now strokes this far in
// towards the middle of the slice and back, each way in this long, the
// tool's tip on the bread all the while, before it hides: as many strokes
// as a whole spread takes, 123 moves over the bread (12 x 12 frames), so
// that a child who copies it once has spread it all. Two strokes there and
// back (48 moves) left the child copying three times over, and pressing on
// the knife's place while the knife was still on its way back to it.
inline constexpr Vec2 kSpreadSwing{30, -36};
inline constexpr float kSpreadSwingSeconds = 0.2f;
inline constexpr int kSpreadHintStrokes = 12;
inline constexpr Vec2 kTopSliceHintHigh{148.73f, 289.2f};
inline constexpr Vec2 kTopSliceHintLow{148.73f, 242.4f};

// A crust cut: the knife's turn, where its target waits, and where the knife
// slides from and to; the strip that falls. The rule put the second cut's
// target where the first one's was, (787.83, 279.6), on the top crust, which
// is gone by then, while the cut takes off the bottom crust: a knife laid on
// that crust did nothing. It waits on the bottom crust, at the same x.
struct Cut {
    float rotation;
    Vec2 marker;
    Vec2 slideFrom;
    Vec2 slideTo;
    int strip;  // 1-based
};
inline constexpr std::array kCutTable{
    Cut{0, {787.83f, 279.6f}, {846.42f, 330.0f}, {343.44f, 224.4f}, 4},
    Cut{0, {787.83f, 63.6f}, {940.17f, 206.4f}, {411.94f, 80.4f}, 2},
    Cut{-90, {558.87f, 157.2f}, {475.94f, 288.0f}, {568.79f, 16.8f}, 1},
    Cut{-90, {834.7f, 234.0f}, {740.96f, 315.6f}, {886.08f, 40.8f}, 3},
};

}  // namespace sandwich_places
