#pragma once
// The bathroom's places, in design units.
#include <array>

#include "engine/geometry.h"

namespace bathroom {
using engine::Vec2;

// A drag hint's way: from the tool to its work. A tool that rubs has the
// hand scrub to and fro there, this far each way, before it goes.
struct HintPoints {
    Vec2 from;
    Vec2 to;
    float scrub = 0;
};

inline constexpr Vec2 kFrameCentre{512, 384};
inline constexpr float kOff = 1500;  // tools wait this far right, outside the frame
inline constexpr Vec2 kParkedOut{1500, 1500};

// The room.
inline constexpr Vec2 kBasinInRoom{595.831055f, 414.000336f};
inline constexpr Vec2 kTubInRoom{347.042175f, 212.400208f};
inline constexpr Vec2 kTubWaterInRoom{346, 279};
inline constexpr std::array kPuddles{Vec2{390.309814f, 52.800156f}, Vec2{895.098694f, 250.800247f}};
inline constexpr Vec2 kSoapBox{210.028046f, 597.600403f};

// The shelf: each thing's place on the floor and on the shelf. Three stand
// on the top board, 6 units higher after the factor.
struct ShelfThing {
    Vec2 floor;
    Vec2 shelf;
    bool raised;
};
inline constexpr std::array<ShelfThing, 7> kShelfThings{{
    {{832.901611f, 136.800186f}, {340.73233f, 580.800415f}, true},
    {{723.831116f, 284.400299f}, {338.028137f, 691.200439f}, true},
    {{955.493164f, 57.60017f}, {198.309769f, 714.000488f}, false},
    {{667.943787f, 168.000214f}, {210.929459f, 606.000366f}, false},
    {{941.070557f, 200.400208f}, {263.211182f, 714.000488f}, false},
    {{70.3097f, 141.600204f}, {273.126678f, 618.000427f}, false},
    {{805.859253f, 54.000183f}, {367.774628f, 598.800415f}, true},
}};
inline constexpr Vec2 kTubTapHintA{137.013947f, 194.400192f};
inline constexpr Vec2 kTubTapHintB{94.64772f, 192.000244f};

// Shared tools and markers.
inline constexpr Vec2 kTrayParked{kOff, 66.000191f};
inline constexpr float kTrayLowY = 123.600204f;
inline constexpr Vec2 kTrayIn{862.648071f, 66.000191f};
inline constexpr Vec2 kTrayInLiquid{904.112793f, 66};
inline constexpr Vec2 kTrayInBrush{905.915649f, 66.000191f};
inline constexpr Vec2 kHitMarkerStart{905.915649f, 66.000191f};
inline constexpr Vec2 kHandStart{768.000061f, 132.000214f};
inline constexpr float kBarX = 23.436409f;
inline constexpr float kBarParkedX = -100;
inline constexpr float kBarY = 418.800354f;

// Where each held tool works: its hit marker's offset from the finger. Each
// tool's picture draws its working tip there.
inline constexpr Vec2 kLiquidTip{0, 0};
inline constexpr Vec2 kBrushTip{-30, 20};
inline constexpr Vec2 kTubeTip{-90, -35};
inline constexpr Vec2 kShowerTip{-110, 50};
inline constexpr Vec2 kCottonTip{-130, 70};
inline constexpr Vec2 kPipeCleanerTip{80, 150};
inline constexpr Vec2 kFloorLiquidTip{-40, 90};
inline constexpr Vec2 kMopTip{0, -90};

// The drag hints, from the tray to the work. The hand is turned a quarter to
// point right, its fingertip (common::kHandFingertip, turned) 58 right of
// its centre; a child copies a hint by touching where the fingertip starts
// and letting go where it stops.
inline constexpr HintPoints kShelfHint{{756.281799f, 129.600204f}, {251.492859f, 567.600403f}};
// The tub's liquid and brush hints started at (831.098694, 105.600189) and
// (805.859253, 84.000191), with the fingertip at the very edge of the
// thumbnail, or off it: a child touching there could miss the tool. They
// start now with the fingertip on it.
inline constexpr HintPoints kTubLiquidHint{{864.324097f, 150.200256f}, {448.901367f, 225.60025f}};
// The brushes' hints ended at (433.577423, 242.400223) and (443.49292,
// 243.600266), and the cotton's at (452.50705, 219.60025): there the
// fingertip lay on a spot or a hole, but the tool works at its tip, so a
// child who let go where the hand stopped left the brush's bristles beside
// the spot and the cotton's tip 150 units off, in the filter's plain middle.
// They end now where the fingertip puts the tool's tip on the first spot or
// on the lowest hole.
inline constexpr HintPoints kTubBrushHint{{850.718445f, 89.000198f}, {495.901428f, 237.000275f}, 24};
// The tube's hint ended at (782.422607, 440.40033): the fingertip stopped at
// (829, 447), where the tube's tip, 90 left of and 35 below the finger,
// reaches neither crack, so copying it sealed nothing. It ends now where the
// fingertip puts the tip on the first crack.
inline constexpr HintPoints kTubeHint{{779.718445f, 58.800159f}, {872.295898f, 494.800354f}};
inline constexpr HintPoints kPlugHint{{812.169128f, 56.400143f}, {680.563416f, 285.60025f}};
// The shower's hint ended at (437.183075, 364.800293), with the fingertip
// at x 484; but the held shower goes no further left than 630, so a child
// copying it saw the shower stop 150 units from the finger. It ends now
// where the shower follows the finger, its spray in the tub's middle.
inline constexpr HintPoints kShowerHint{{783.324036f, 62.400146f}, {653.183075f, 364.800293f}, 40};
inline constexpr HintPoints kSpongeHint{{774.309998f, 74.400154f}, {466.028168f, 266.400269f}, 24};
inline constexpr HintPoints kCottonHint{{794.140991f, 60.000191f}, {593.197174f, 159.400208f}, 8};
inline constexpr HintPoints kOilHint{{801.352234f, 111.600197f}, {545.352112f, 572.400391f}};
inline constexpr HintPoints kBasinLiquidHint{{847.324036f, 135.60022f}, {442.591522f, 241.200287f}};
inline constexpr HintPoints kBasinBrushHint{{817.577515f, 80.400162f}, {500.408447f, 238.200256f}, 24};
// The sweeper's and the mop's hints started at x 762.591675 and 769.802917:
// the fingertip then lay left of the thumbnail on the tray, so a child
// touching there picked nothing up. They start now with the fingertip on
// the thumbnail.
inline constexpr HintPoints kSweeperHint{{829.169128f, 68.400154f}, {265.915405f, 62.400146f}, 40};
// The floor liquid's and the mop's hints ended at (269.521027, 64.800163)
// and (268.619629, 52.800156), by the first spot's old place: there the
// bottle's spout and the mop's head, 90 above and 90 below the finger,
// reached neither spot (the mop's lay below the frame). They end now where
// the fingertip puts each tool's tip on the first spot.
inline constexpr HintPoints kFloorLiquidHint{{806.760681f, 123.600204f}, {383.309814f, 17.000183f}};
inline constexpr HintPoints kMopHint{{818.352234f, 75.600189f}, {343.309814f, 166.400208f}, 28};

// The tub close-up.
inline constexpr std::array kTubSpots{Vec2{483.154907f, 243.600266f}, Vec2{497.577454f, 536.400391f},
                                      Vec2{198.309769f, 388.800323f}};
inline constexpr std::array kTubLiquidSpots{Vec2{512.901428f, 264.000275f}, Vec2{501.183105f, 505.200348f},
                                            Vec2{231.66188f, 378.000305f}};
inline constexpr std::array kTubPourPoints{Vec2{647.211304f, 391.200287f}, Vec2{637.295837f, 627.600403f},
                                           Vec2{361.464722f, 508.800385f}};
inline constexpr Vec2 kTubLiquidReturn{858.140991f, 117.600204f};
inline constexpr Vec2 kFirstPlugAt{723, 322};
inline constexpr std::array kGermsAt{Vec2{325.408356f, 414.000336f}, Vec2{511.098602f, 463.200348f},
                                     Vec2{553.464844f, 307.200256f}, Vec2{414.647858f, 270.000275f}};
inline constexpr std::array kCracksAt{Vec2{829.295898f, 466.800354f}, Vec2{704.000061f, 534.000427f}};
inline constexpr std::array kStrips{Vec2{822.084717f, 460.800323f}, Vec2{687.774719f, 535.200378f}};
inline constexpr Vec2 kDirtyWaterAt{756.281799f, 285.60025f};  // + 10, - 20 after the factor
inline constexpr Vec2 kCleanWater{502.084503f, 387.600342f};   // - 10 after the factor
inline constexpr Vec2 kPlugTapHintA{678.760681f, 285.60025f};
inline constexpr Vec2 kPlugTapHintB{664.338074f, 284.400299f};
// The germs' tap hint wiggled between (564.281677, 349.200287) and
// (555.267578, 349.200287), where no wandering germ ever passes under the
// fingertip, so tapping where it points caught none. It wiggles now 40
// units to the left, the fingertip on the fourth germ's turning point.
inline constexpr Vec2 kGermTapHintA{524.281677f, 349.200287f};
inline constexpr Vec2 kGermTapHintB{515.267578f, 349.200287f};
inline constexpr Vec2 kBasinTapHintA{502.985901f, 414.000336f};
inline constexpr Vec2 kBasinTapHintB{486.760559f, 412.800323f};
inline constexpr Vec2 kLiquidThumbRest{911.324097f, 157.200256f};
inline constexpr Vec2 kLiquidBottleRest{858.140991f, 108.000206f};
inline constexpr Vec2 kBrushRest{907.718445f, 96.000198f};
inline constexpr Vec2 kTubeRest{848.225464f, 73.200211f};
inline constexpr Vec2 kSecondPlugRest{865.352234f, 75.600189f};
inline constexpr Vec2 kShowerThumbRest{848.225464f, 73.200211f};
inline constexpr Vec2 kShowerRest{896.000183f, 15.600156f};
inline constexpr std::array kDrainPoints{Vec2{722.028259f, 308.400299f}, Vec2{739.154968f, 298.800262f}};
// Where the tube squeezes along each crack. The rules had it from
// (909.521301, 492.000366) to (940.169189, 502.800385) for the first crack
// and from (777.014221, 574.800415) to (813.971863, 571.200378) for the
// second, each shifted by (-20, -40) after the factor: the tube's nozzle,
// where it works, then squeezed 45 units below the crack while the paste
// spread along it. The nozzle now starts at the paste's left end and moves
// as far and the same way as the rules moved the tube.
inline constexpr std::array kSqueezeNozzleStarts{Vec2{815.084717f, 460.800323f},
                                                 Vec2{680.774719f, 535.200378f}};
inline constexpr std::array kSqueezeWays{Vec2{30.647888f, 10.800019f}, Vec2{36.957642f, -3.600037f}};

// The basin close-up.
inline constexpr std::array kBasinSpots{Vec2{444.394348f, 508.800385f}, Vec2{286.647797f, 373.200287f},
                                        Vec2{507.49292f, 278.400299f}, Vec2{757.183228f, 409.200317f}};
inline constexpr std::array kBasinLiquidSpots{Vec2{418.25351f, 499.200348f}, Vec2{301.070343f, 375.600311f},
                                              Vec2{517.408447f, 265.200256f}, Vec2{741.859253f, 408.000336f}};
inline constexpr std::array kBasinPourPoints{Vec2{548.957764f, 610.800415f}, Vec2{434.478882f, 507.600372f},
                                             Vec2{650.816956f, 382.800323f}, Vec2{879.77478f, 532.800415f}};
inline constexpr Vec2 kBasinTapAt{507.49292f, 529.200378f};
inline constexpr Vec2 kFaucetBodyAt{613.859131f, 588.000427f};
inline constexpr Vec2 kFaucetHeadAt{615.662048f, 589.200378f};
inline constexpr Vec2 kFaucetHeadOff{672.450745f, 590.400452f};
inline constexpr Vec2 kDrainFilterAt{516.507019f, 402.000336f};
inline constexpr Vec2 kFilterTapHintA{454.309814f, 385.200287f};
inline constexpr Vec2 kFilterTapHintB{439.887329f, 385.200287f};
inline constexpr std::array kFilterDirtsAt{Vec2{422.760529f, 366.000305f}, Vec2{524.61969f, 284.400299f},
                                           Vec2{605.746521f, 435.600342f}};
inline constexpr std::array kFilterHolesAt{Vec2{509.295776f, 499.200348f}, Vec2{437.183075f, 510.000397f},
                                           Vec2{605.746521f, 321.600281f}, Vec2{510.197174f, 236.400208f}};
inline constexpr Vec2 kSpongeThumbRest{859.943787f, 86.400169f};
inline constexpr Vec2 kSpongeRest{859.943787f, 94.800171f};
inline constexpr Vec2 kCottonThumbRest{861.746582f, 70.800171f};
inline constexpr Vec2 kCottonRest{849.126953f, 76.800156f};
inline constexpr Vec2 kCottonLeaves{844.619812f, 84.000191f};
inline constexpr Vec2 kFaucetTapHintA{548.056396f, 571.200378f};
inline constexpr Vec2 kFaucetTapHintB{537.239441f, 571.200378f};
inline constexpr Vec2 kPipeTapArea{865.352234f, 367.200287f};
inline constexpr Vec2 kPipeAt{510.197174f, 399.600372f};
inline constexpr Vec2 kClogAt{716.619812f, 469.200317f};
inline constexpr Vec2 kClogOut{775.211304f, 426.000305f};
inline constexpr Vec2 kCleanerThumbRest{865.352234f, 76.800156f};
inline constexpr Vec2 kCleanerRest{878.873352f, 106.800179f};
inline constexpr std::array kPipeMouth{Vec2{297.464722f, 312.000305f}, Vec2{268.619629f, 330.000305f}};
inline constexpr std::array kClogPoints{Vec2{409.23941f, 412.800323f}, Vec2{417.352081f, 388.800323f}};

// The faucet.
inline constexpr Vec2 kOilDropInBottle{3.605418f, 16.800125f};
inline constexpr Vec2 kOilRest{858.140991f, 140.400177f};
inline constexpr Vec2 kOilOnFaucet{677.859253f, 675.600403f};
inline constexpr Vec2 kHeadTapHintA{612.056396f, 576.000427f};
inline constexpr Vec2 kHeadTapHintB{599.436707f, 576.000427f};

// The floor.
inline constexpr Vec2 kFloorDropInBottle{-5, 45.600182f};
// The first spot stood at (330.816833, 54.000183): left of its puddle, and
// so low that its ring was cut by the frame's bottom edge. It lies now on
// the middle of the puddle, its ring whole.
inline constexpr std::array kFloorLiquidSpots{Vec2{390.309814f, 83.400183f}, Vec2{886.084717f, 248.400223f}};
// The bottle pours its drops 103 left of and 93 below where it stands. The
// first spot's pour point moved with the spot from (430.87323, 172.800201).
inline constexpr std::array kFloorPourPoints{Vec2{493.309814f, 176.800183f}, Vec2{988.845276f, 342.000336f}};
inline constexpr Vec2 kSweeperRest{876.169128f, 73.200211f};
inline constexpr Vec2 kFloorLiquidRest{861.746582f, 157.200256f};
inline constexpr Vec2 kMopThumbRest{865.352234f, 86.400169f};
inline constexpr Vec2 kMopRest{849.126953f, 172.800201f};
inline constexpr float kFloorToolsLeaveY = 84.000191f;

// Corner buttons.
inline constexpr Vec2 kHomeButton{970.817139f, 651.600403f};
inline constexpr Vec2 kNextButton{970.817139f, 410.40033f};
}  // namespace bathroom
