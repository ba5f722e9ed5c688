#pragma once

// Where everything of the piano room stands, in design units, and the files
// it is drawn from.

#include <array>
#include <cstdint>

#include "common/hint_hand.h"
#include "engine/geometry.h"

namespace piano {

using engine::Vec2;

// Each tool and each piece to fit waits this far right of its rest place and
// slides in by the opposite move.
inline constexpr Vec2 kSlideIn{-500, 0};
inline constexpr Vec2 kSlideOut{500, 0};
inline constexpr float kSlideSeconds = 1;
// Tap areas that have served are left here, far outside the frame.
inline constexpr Vec2 kTapAreaParked{-5000, 5000};
// A piece that fits, and the spanner that goes onto a bolt, jump this high.
inline constexpr float kJumpHeight = 100;

inline constexpr Vec2 kCentre{512, 384};
inline constexpr Vec2 kPianoPlace{519.21f, 316.80f};
inline constexpr Vec2 kKeyboardPlace{525.52f, 315.60f};

inline constexpr Vec2 kLevelButton{900, 700};
inline constexpr Vec2 kMoreButton{975, 700};
inline constexpr Vec2 kNextButton{900, 600};
inline constexpr float kIconAdX = 75;
inline constexpr float kIconAdY = 101;

// Rest places; every tool starts 500 units to the right of its own.
inline constexpr Vec2 kBroomRest{952.79f, 180.00f};
inline constexpr Vec2 kBlowerRest{916.73f, 87.60f};
inline constexpr Vec2 kBlowerAirRest{816.68f, 96.00f};
inline constexpr Vec2 kTowelRest{936.56f, 80.40f};
inline constexpr Vec2 kWrenchRest{880, 90};
inline constexpr Vec2 kNewStringRest{825, 100};
inline constexpr Vec2 kKeySetButtonRest{950.08f, 164.40f};
inline constexpr Vec2 kCoverButtonRest{951.89f, 75.60f};
inline constexpr Vec2 kBarPlace{1000, 384};

// Working tips, from the touch point.
inline constexpr Vec2 kBroomTip{0, -140};
inline constexpr Vec2 kBlowerAir{-75, 50};
inline constexpr Vec2 kBlowerTip{-70, 50};
inline constexpr Vec2 kWrenchTip{60, 30};
// A puff of dust rises this far from the broom's centre.
inline constexpr Vec2 kBroomDust{-20, -140};

// Invisible sprites start where nothing reaches them.
inline constexpr std::array kCoverHitMarkersAtStart{Vec2{3282.00f, 391.21f}, Vec2{3387.60f, 549.86f},
                                                    Vec2{3516.00f, 411.94f}, Vec2{3516.00f, 411.94f}};
inline constexpr Vec2 kToolHitMarkerAtStart{3509.30f, 553.20f};
inline constexpr Vec2 kWrenchHitMarkerAtStart{3601.24f, 363.60f};
inline constexpr Vec2 kKeyboardTapArea{364.17f, 296.40f};
inline constexpr Vec2 kCoverTapArea{577.80f, 484.80f};
inline constexpr Vec2 kStringBoxTapArea{601.24f, 363.60f};
inline constexpr Vec2 kHintHandAtStart{2227.15f, 319.20f};
// The hint hand is turned this far, and its fingertip is here in its
// unturned picture, from the picture's centre.
inline constexpr float kHintTurn = -45;
inline constexpr Vec2 kHintFingertip = common::kHandFingertip;

// The dirt.
inline constexpr std::array kFloorDust{Vec2{203, 150}, Vec2{252, 51}, Vec2{537, 49}, Vec2{785, 79},
                                       Vec2{741, 163}};
inline constexpr std::array kLidDust{Vec2{550.38f, 432.13f}, Vec2{478.99f, 432.13f}};
inline constexpr std::array kStains{Vec2{356, 281}, Vec2{703, 310}, Vec2{705, 238}};
inline constexpr std::array kKeyboardDirt{Vec2{235.66f, 453.63f}, Vec2{363.85f, 443.39f},
                                          Vec2{499.72f, 433.15f}, Vec2{660.15f, 436.22f}};
inline constexpr Vec2 kFloorIndicator{25, 0};
inline constexpr std::array kLidIndicator{Vec2{50, 10}, Vec2{10, 10}};
inline constexpr Vec2 kStainIndicator{0, 10};
inline constexpr Vec2 kKeyboardIndicator{10, 10};

// The keyboard close-up.
inline constexpr std::array<std::array<Vec2, 2>, 3> kCableEnds{{
    {Vec2{244.28f, 406.80f}, Vec2{334.34f, 375.60f}},
    {Vec2{470.55f, 440.32f}, Vec2{360.01f, 433.15f}},
    {Vec2{518.14f, 433.15f}, Vec2{615.63f, 460.80f}},
}};
inline constexpr std::array kJoinedCables{Vec2{286.65f, 450.00f}, Vec2{408.34f, 418.80f},
                                          Vec2{573.41f, 407.55f}};
inline constexpr std::array kSocketMarkers{Vec2{276.34f, 453.63f}, Vec2{409.14f, 417.79f},
                                           Vec2{582.62f, 406.53f}};
inline constexpr std::array kCableNames{"blue", "purple", "red"};
inline constexpr std::array kFittedKeySets{Vec2{273.27f, 381.95f}, Vec2{405.30f, 421.89f},
                                           Vec2{578.02f, 419.84f}, Vec2{790.64f, 381.95f},
                                           Vec2{834.40f, 423.94f}};

// The lid close-up.
inline constexpr Vec2 kCoverFrame{510.20f, 384.00f};
inline constexpr std::array kCoverOutlines{Vec2{706.21f, 280.58f}, Vec2{655.54f, 291.84f},
                                           Vec2{690.09f, 515.07f}, Vec2{353.10f, 516.10f},
                                           Vec2{352.34f, 365.57f}, Vec2{350.80f, 229.38f}};

// The string close-up.
inline constexpr std::array kBrokenStrings{Vec2{455.20f, 424.96f}, Vec2{502.02f, 420.86f},
                                           Vec2{541.17f, 419.84f}};
inline constexpr std::array kBoltMarkers{Vec2{416.05f, 387.07f}, Vec2{402.23f, 391.17f},
                                         Vec2{371.53f, 394.24f}};
inline constexpr std::array kStringMarkers{Vec2{388.41f, 393.22f}, Vec2{346.96f, 400.38f},
                                           Vec2{328.54f, 409.60f}};
// Where each new string goes is the whole length its fitted picture shows,
// from its ring (the marker above, in reverse order: new string 1 goes onto
// the last ring) to its far end on the hitch pin rail. A string laid along
// there, its middle within kStringPlaceReach of that line, fits; the faint
// string drawn there while it waits shows the same place.
// Each is on the line from its ring to where the old strings, carried on,
// meet far to the left, at (-303.2, 404.0), so that the new ones fan out as
// the old ones do.
inline constexpr std::array kStringEnds{Vec2{724.0f, 413.1f}, Vec2{724.0f, 398.3f}, Vec2{724.0f, 388.0f}};
inline constexpr float kStringPlaceReach = 32;
inline constexpr std::uint8_t kStringPlaceOpacity = 110;
inline constexpr std::array kWrenchTurns{Vec2{357.71f, 347.14f}, Vec2{336.22f, 354.30f},
                                         Vec2{307.81f, 359.42f}};
inline constexpr Vec2 kWrenchDone{880, 75};
// A snapped string falls this far once its bolt is undone.
inline constexpr Vec2 kSnappedStringFalls{0, -500};
inline constexpr Vec2 kWrenchReturn{740.96f, 186.00f};

// Bursts.
inline constexpr Vec2 kKeyboardBurst{358.76f, 298.80f};
inline constexpr Vec2 kCoverBurst{564.28f, 486.00f};
inline constexpr Vec2 kLevelEndBurst{384, 512};

// Sounds.
inline constexpr const char* kClick = "kbutton_touch123.mp3";
inline constexpr const char* kToolComes = "ktool_aayu.mp3";
inline constexpr const char* kToolGoes = "kPachhu_gayu.mp3";
inline constexpr const char* kToolReturns = "kgeneral_tools_back_to_place.mp3";
inline constexpr const char* kPieceFits = "kopen_the_popup.mp3";
inline constexpr const char* kBurstCue = "kparticles_sound.mp3";
inline constexpr const char* kBlowerSwitch = "kmachine_button.mp3";
inline constexpr const char* kCablesSpark = "kElectric.mp3";
inline constexpr const char* kBroomLoop = "kclean_floor.mp3";
inline constexpr const char* kBlowerLoop = "kdryer1.mp3";
inline constexpr const char* kTowelLoop = "ktowel.mp3";
inline constexpr const char* kBurst = "kGen_Par.plist";

}  // namespace piano
