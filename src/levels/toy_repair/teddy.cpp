// The teddy, seen from behind: open the zip, pop the stuffing out with three
// taps and put it in the tray, wash the dust off with the shower, soap and
// brush it, rinse it, and put the stuffing back. The sewing and the front are
// in teddy_sewing.cpp; the teddy's touches are dispatched here.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "engine/audio_engine.h"
#include "levels/toy_repair/toy_moves.h"
#include "levels/toy_repair/toy_repair.h"

using common::DesignFrame;
using common::Scaling;
using engine::Vec2;

namespace {

using Stage = toy_repearing::TeddyStage;

// Where the close-up's parts wait at scale 0. The popup moves and scales them from here, so the
// teddy seems to grow out of the shelf.
constexpr Vec2 kShelf{863.549f, 183.6f};
constexpr Vec2 kCentre{512, 384};
// Share of the layout's mean scale used by the teddy's parts. The popup multiplies it by mean(),
// while the panel around them grows to the full mean().
constexpr float kCloseUp = 0.8f;

// Resting places of the parts in the close-up. They stay in layout units and go through at() when
// used, so they can be compared with the other constants here but not directly with node
// positions.
constexpr Vec2 kBodyCutPlace{465.127f, 264};
constexpr Vec2 kOpenZipPlace{530.930f, 309.600f};
constexpr Vec2 kClosedZipPlace{520.113f, 318};
constexpr Vec2 kDustPlace{537.239f, 384};
constexpr Vec2 kFoamPlace{512.901f, 384};

// Indexed by piece, as are the tray spots below. A piece is anchored at its top middle, so these
// points are where the cotton hangs from, not its centre.
constexpr std::array kCottonStarts{Vec2{528.225f, 289.2f}, Vec2{532.732f, 290.4f}, Vec2{533.634f, 302.4f}};
constexpr std::array kCottonTraySpots{Vec2{960.902f, 98.4f}, Vec2{913.127f, 90}, Vec2{860.845f, 94.8f}};
// The column the popped stuffing forms above the opening, lowest rung first.
constexpr std::array kRungs{Vec2{545.352f, 307.2f}, Vec2{563.380f, 331.2f}, Vec2{569.690f, 366}};
// A returned piece snaps to the first point whatever the place of the drop, then sinks to the
// second, 54 units lower (325.2 to 271.2), while it shrinks to nothing.
constexpr Vec2 kCottonIntoOpening{529.127f, 325.2f};
constexpr Vec2 kCottonSunk{530.930f, 271.2f};

// An x of 1500 lies far to the right of the centre at 512. Tools and thumbnails wait there and
// slide in along their own height.
constexpr Vec2 kToolParked{1500, 57.6f};
// The shower works where its water lands, not where the finger is: washTeddy tests a marker 80
// units left of the touch and 10 above it.
constexpr Vec2 kShowerMarkerOffset{-80, 10};

// Progress for one move event that really rubs. With the finish at 95, an empty bar takes 190 such
// moves (190 x 0.5 = 95); moves off the teddy add nothing.
constexpr double kBarPerRub = 0.5;
constexpr float kWashedAt = 95;

using namespace toy_moves;

void playOnce(const char* file) { common::playOnce(file); }

// The soap's and the brush's bubbles. The shared soap bubbles rise for up to
// two seconds, 200 units and more, so that a tool at work on the teddy's head
// sent them up over the close-up's frame and the shelf behind it; here they
// live a short while and spread slowly, a lather about the tool that stays on
// the board wherever on the teddy the tool works.
constexpr float kLatherLife = 0.6f;
// With the variances set in latherIn, a bubble lives at most about 0.8 seconds and starts at no
// more than 33 units a second, so its starting speed carries it roughly 26 units.
constexpr float kLatherSpeed = 22;

// Loads the stock effect just for its description and texture, then builds a second system from an
// altered copy. The tool owns the result through addChild; the returned pointer merely observes it
// and is valid as long as the tool keeps that child.
engine::ParticleSystem* latherIn(engine::Sprite& tool, Vec2 place, std::uint64_t seed) {
    const char* file = "soap_particles_bubble.plist";
    const std::unique_ptr<engine::ParticleSystem> bubbles = engine::ParticleSystem::create(file);
    engine::ParticleDescription lather = bubbles->emitter().description();
    lather.life = kLatherLife;
    lather.lifeVariance = kLatherLife / 3;
    lather.speed = kLatherSpeed;
    lather.speedVariance = kLatherSpeed / 2;
    // Without gravity the bubbles keep no common direction and spread about the tool instead of
    // streaming away from it.
    lather.gravity = {0, 0};
    auto effect = std::make_unique<engine::ParticleSystem>(std::move(lather), bubbles->texture(), seed);
    effect->setName(file);
    const DesignFrame f = DesignFrame::current();
    effect->setPosition(f.at(place));
    common::applyScaling(*effect, Scaling::mean(), f);
    engine::ParticleSystem& fx = tool.addChild(std::move(effect));
    // The emitter has no end of its own, because washTeddy decides from move to move when it runs.
    // It starts hidden, which is also what makes the first effective rub reset it.
    fx.setDuration(engine::ParticleDescription::kEndless);
    fx.setVisible(false);
    return &fx;
}

// Start and end of the hint hand's drag, in layout units. Callers convert both points with at()
// before they hand them on.
struct HintPath {
    Vec2 start, end;
};

// The shower's drag hints, to wash and to rinse, started at (862.648, 50.4)
// and (857.240, 54), and the glue's at (832, 57.6): each with the fingertip on
// the tray below the tool, where a press takes nothing. They start on the
// tool, as it rests on the tray.
constexpr Vec2 kShowerThumbRest{905.916f, 82.8f};
constexpr Vec2 kGlueThumbRest{911.324f, 74.4f};
constexpr HintPath kShowerHint{toy_moves::handFor(kShowerThumbRest), {501.183f, 403.2f}};
constexpr HintPath kRinseHint{toy_moves::handFor(kShowerThumbRest), {487.662f, 420}};
constexpr HintPath kGlueHint{toy_moves::handFor(kGlueThumbRest), {471.437f, 426}};
// A piece of cotton out of the teddy to the tray, and back into it.
constexpr HintPath kCottonOutHint{{509.296f, 291.6f}, {843.718f, 54}};
// Used twice: as the hint after the rinse, through kRinseNext, and as the hint for the first piece
// going back.
constexpr HintPath kCottonBackHint{{808.563f, 51.6f}, {484.056f, 258}};

}  // namespace

// Creates the parts in their drawing order, so moving a line here can change what covers what.
// Nothing of the close-up shows yet: parts have scale 0 or opacity 0, are set invisible, or are
// parked to the right.
void toy_repearing::buildTeddy() {
    auto onShelf = [this](const std::string& file) -> engine::Sprite* {
        return &common::addSprite(*this, file, kShelf, 0, Scaling::mean(0));
    };
    // Thumbnails are passed as shown and working tools as hidden. Both can then slide to the tray
    // together, and picking up merely swaps their visibility.
    auto parked = [this](const std::string& file, Vec2 place, float factor, bool shown) -> engine::Sprite* {
        engine::Sprite& sprite = common::addSprite(*this, file, place, 0, Scaling::mean(factor));
        sprite.setVisible(shown);
        return &sprite;
    };
    auto effectIn = [](engine::Sprite& tool, const char* file, Vec2 place) -> engine::ParticleSystem* {
        engine::ParticleSystem& fx = common::addEffect(tool, file, place);
        fx.setDuration(engine::ParticleDescription::kEndless);
        fx.setVisible(false);
        return &fx;
    };

    teddy_.body = onShelf("teddy_back_body.png");
    // The zip is two progress bars on top of the body. unzip runs the closed one from 100 down to
    // 0 while the open one fills to 100, hence the full closed bar set below.
    teddy_.openZip = &common::addBar(*this, "zip_open.png", kShelf, {0, 1}, {0, 1}, 0, Scaling::mean(0));
    teddy_.openZip->setAnchorPoint({0.5f, 1});
    teddy_.closedZip = &common::addBar(*this, "zip_close.png", kShelf, {1, 0}, {0, 1}, 0, Scaling::mean(0));
    teddy_.closedZip->setPercentage(100);
    teddy_.closedZip->setAnchorPoint({0, 1});
    teddy_.bodyCut = onShelf("teddys_body_cut.png");
    for (int i = 0; i < 3; ++i) {
        teddy_.cotton[i] = &common::addSprite(*this, "cotton_" + std::to_string(i + 1) + ".png",
                                              kCottonStarts[i], 0, Scaling::mean(0));
        // A piece's opacity is also its state. It goes from kUntouched through kPicked to kPlaced
        // on the way out, then through kPickedBack to kBackInside. Picking and hinting search by
        // these exact values, so fading a piece for looks would break them.
        teddy_.cotton[i]->setOpacity(kUntouched);
        // Anchored at the top, a piece that grows from scale 0 unfolds downwards from its start
        // point, as stuffing hanging in the opening.
        teddy_.cotton[i]->setAnchorPoint({0.5f, 1});
    }
    teddy_.dust = onShelf("teddy_dust.png");
    teddy_.dust->setOpacity(kUntouched);
    // The parked height equals the thumbnail's resting height on the tray, 82.8, so its slide in
    // is level. The shower below matches its own rest at 57.6 in the same way.
    teddy_.showerThumb = parked("shower_thum.png", {1500, 82.8f}, 1, true);
    teddy_.shower = parked("shower_use.png", {1500, 57.6f}, 1, false);
    teddy_.shower->setGlobalZOrder(3);
    teddy_.spray = effectIn(*teddy_.shower, "spa_shower.plist", {39.662f, 138});
    // Unlike the parts on the shelf, the foam has its close-up scale and place from the start and
    // is kept unseen by opacity 0, which is the value that rubbing raises.
    teddy_.soapFoam = &common::addSprite(*this, "soap-foam.png", kShelf, 0, Scaling::mean(kCloseUp));
    teddy_.soapFoam->setPosition(at(kFoamPlace));
    teddy_.soapFoam->setOpacity(0);
    teddy_.soapThumb = parked("soap_thum.png", {1500, 72}, 1, true);
    teddy_.soap = parked("soap_use.png", {1500, 88.8f}, kCloseUp, false);
    // The soap and the brush get different seeds, so their bubbles do not follow the same random
    // pattern.
    teddy_.soapBubbles = latherIn(*teddy_.soap, {37.859f, 36}, 0x50a9);
    teddy_.brushFoam = &common::addSprite(*this, "teddy_brush_form_.png", kShelf, 0, Scaling::mean(kCloseUp));
    teddy_.brushFoam->setPosition(at(kFoamPlace));
    teddy_.brushFoam->setOpacity(0);
    teddy_.brushThumb = parked("teddy_brush_thum.png", {1500, 72}, 1, true);
    teddy_.brush = parked("teddy_brush_use.png", {1500, 88.8f}, kCloseUp, false);
    teddy_.brushBubbles = latherIn(*teddy_.brush, {37.859f, 36}, 0xb125);
    teddy_.stitches = parked("teddy_stitches_animation_1.png", kBodyCutPlace, kCloseUp, false);
    // The needle serves the ball too; it is made here, in the teddy's drawing order.
    tools_.needleThumb = parked("nidle_thumb_.png", {1500, 92.4f}, 1, true);
    tools_.needle = parked("nidle_use_.png", {1500, 102}, kCloseUp, false);
    teddy_.glueStroke = parked("Glue_applied.png", {514.704f, 442.8f}, 0, true);
    // The anchor sits a tenth in from the left end, so when the stroke is scaled up it spreads
    // mostly to the right.
    teddy_.glueStroke->setAnchorPoint({0.1f, 0.5f});
    teddy_.glueThumb = parked("Glue_thum.png", {1500, 74.4f}, 1, true);
    teddy_.glue = parked("Glue_use.png", {1500, 74.4f}, kCloseUp, false);
    teddy_.nose = parked("nose.png", {1500, 68.4f}, kCloseUp, true);
    teddy_.ribbonThumb = parked("ribbon_thum.png", {1500, 68.4f}, 1, true);
    teddy_.ribbon = parked("ribbon_use.png", {1500, 68.4f}, kCloseUp, false);
}

// One record describes a whole washing step, and the pick stage and work stage of a step give the
// same one. That lets the press, the rubbing and the let-go share their code for shower, soap,
// brush and rinse. The record is returned by value but points at the teddy's own nodes and loops.
toy_repearing::Wash toy_repearing::wash(TeddyStage stage) {
    // The hints named Next belong to the step that follows: washTeddy shows them when the current
    // one is finished. Their points equal those teddyTouchEnded uses for that following step, so a
    // change to one needs the same change to the other.
    constexpr HintPath kShowerNext{{842.817f, 60}, {467.831f, 400.8f}};
    constexpr HintPath kSoapNext{{846.423f, 60}, {474.141f, 423.6f}};
    constexpr HintPath kBrushNext = kRinseHint;
    constexpr HintPath kRinseNext = kCottonBackHint;
    constexpr Vec2 kShowerRest{912.225f, 57.6f};
    constexpr Vec2 kSoapThumbRest{908.620f, 72};
    constexpr Vec2 kSoapRest{909.521f, 88.8f};
    Teddy& t = teddy_;
    switch (stage) {
        case Stage::ShowerPick:
        case Stage::Showering:
            return {Stage::ShowerPick,
                    Stage::Showering,
                    Stage::SoapPick,
                    t.showerThumb,
                    t.shower,
                    &t.showerLoop,
                    "shower_new_1.mp3",
                    true,
                    t.dust,
                    false,
                    t.spray,
                    t.body,
                    kShowerNext.start,
                    kShowerNext.end,
                    kShowerThumbRest,
                    kShowerRest,
                    {1500, 82.8f}};
        // Soap is laid on: the foam is both what gets rubbed and what must be touched, and its
        // opacity rises. The shower's record does the reverse to the dust.
        case Stage::SoapPick:
        case Stage::Soaping:
            return {
                Stage::SoapPick,    Stage::Soaping, Stage::BrushPick, t.soapThumb, t.soap,        &t.soapLoop,
                "rubbing_soap.mp3", false,          t.soapFoam,       true,        t.soapBubbles, t.soapFoam,
                kSoapNext.start,    kSoapNext.end,  kSoapThumbRest,   kSoapRest,   {1500, 72}};
        // The brush shares the soap's rests on the tray, since one has left before the other
        // slides in. It lays its own foam over the soap's.
        case Stage::BrushPick:
        case Stage::Brushing:
            return {Stage::BrushPick, Stage::Brushing,
                    Stage::RinsePick, t.brushThumb,
                    t.brush,          &t.brushLoop,
                    "brush.mp3",      false,
                    t.brushFoam,      true,
                    t.brushBubbles,   t.brushFoam,
                    kBrushNext.start, kBrushNext.end,
                    kSoapThumbRest,   kSoapRest,
                    {1500, 72}};
        // Covers RinsePick and Rinsing, but any other stage would also get the rinse's record, so
        // callers must pass a washing stage. The target is the brush foam alone; its opacity
        // decides whether a rub counts, though both foams fade.
        default:
            return {Stage::RinsePick,
                    Stage::Rinsing,
                    Stage::CottonBackPick,
                    t.showerThumb,
                    t.shower,
                    &t.showerLoop,
                    "shower_new_1.mp3",
                    true,
                    t.brushFoam,
                    false,
                    t.spray,
                    t.body,
                    kRinseNext.start,
                    kRinseNext.end,
                    kShowerThumbRest,
                    kShowerRest,
                    {1500, 82.8f}};
    }
}

// --- opening -------------------------------------------------------------------

void toy_repearing::teddy_popup(float) {
    // The hint is timed for 1 second, when the growth below ends, and the lock is cleared a tenth
    // later, so a tap cannot reach the zip while it is still moving.
    tapHint(at({474.141f, 284.4f}), at({468.732f, 284.4f}), 1);
    playOnce("pop_up_open.mp3");
    frame_.dimmer->setVisible(true);
    // Moves and scales a part over the same second, which keeps the body, zip, cut and dust
    // aligned as they grow. The cotton is left out and stays at scale 0 until the zip opens.
    auto grow = [](engine::Node& part, Vec2 to, float scale) {
        part.run(engine::parallel(engine::scaleTo(1, scale), engine::moveTo(1, to)));
    };
    grow(*frame_.panel, at(kCentre), mean());
    grow(*teddy_.body, at(kCentre), kCloseUp * mean());
    grow(*teddy_.bodyCut, at(kBodyCutPlace), kCloseUp * mean());
    grow(*teddy_.openZip, at(kOpenZipPlace), kCloseUp * mean());
    grow(*teddy_.closedZip, at(kClosedZipPlace), kCloseUp * mean());
    grow(*teddy_.dust, at(kDustPlace), kCloseUp * mean());
    grow(*teddy_.soapFoam, at(kFoamPlace), kCloseUp * mean());
    grow(*teddy_.brushFoam, at(kFoamPlace), kCloseUp * mean());
    lockClearAt(1.1f);
}

// --- touches -------------------------------------------------------------------

void toy_repearing::teddyTouchBegan() {
    // Common pick-up for needle, glue and ribbon. A press that misses the thumbnail leaves the
    // stage alone, so the child can try again.
    auto pickFor = [this](engine::Sprite& thumb, engine::Sprite& tool, TeddyStage work) {
        if (!hits(thumb)) return;
        pickTool(thumb, tool);
        teddy_.stage = work;
    };
    // Each stage listens for its own target, and stages without a case, such as CottonPopping,
    // ignore the press. This is what keeps the steps in order.
    switch (teddy_.stage) {
        case Stage::OnShelf:
            if (!hits(*frame_.smallTeddy)) break;
            openShelfPopup(*frame_.smallTeddy);
            scheduleOnce(&toy_repearing::teddy_popup, 0.1f);
            // Moved on at once, though the popup comes 0.1 seconds later, so a second press in
            // between cannot schedule it again.
            teddy_.stage = Stage::ZipTap;
            break;
        case Stage::ZipTap:
            if (hits(*teddy_.closedZip)) unzip();
            break;
        case Stage::CottonTap:
            tapCotton();
            break;
        case Stage::CottonOutPick:
        case Stage::CottonBackPick: {
            const bool out = teddy_.stage == Stage::CottonOutPick;
            for (int i = 0; i < 3; ++i) {
                engine::Sprite& piece = *teddy_.cotton[i];
                // Going out, just the untouched pieces can be taken; going back, just those placed
                // on the tray. Where pieces overlap, the lowest index wins because the loop stops
                // at the first hit.
                if (piece.opacity() != (out ? kUntouched : kPlaced) || !hits(piece)) continue;
                hintOff();
                playOnce(kClick);
                // Remembered so that a let-go can send the piece back to where it hung or lay. It
                // must be read before the drag moves the piece.
                itemHome_ = piece.position();
                (out ? teddy_.pickedCotton : teddy_.pickedBackCotton) = i + 1;
                piece.setOpacity(out ? kPicked : kPickedBack);
                touchLock_ = 1;
                teddy_.stage = out ? Stage::CottonToTray : Stage::CottonBack;
                break;
            }
            break;
        }
        case Stage::ShowerPick:
        case Stage::SoapPick:
        case Stage::BrushPick:
        case Stage::RinsePick: {
            const Wash w = wash(teddy_.stage);
            if (!hits(*w.thumb)) break;
            hintOff();
            playOnce(kClick);
            // Started paused, so picking up the tool is silent; washTeddy resumes the loop once
            // the tool really rubs.
            w.loop->start(w.loopFile, common::WorkLoop::Start::Paused);
            frame_.tray->setVisible(false);
            w.thumb->setVisible(false);
            w.tool->setVisible(true);
            touchLock_ = 1;
            teddy_.stage = w.work;
            break;
        }
        case Stage::ZipCloseTap:
            if (hits(*teddy_.closedZip)) closeZip();
            break;
        case Stage::NeedlePick:
            pickFor(*tools_.needleThumb, *tools_.needle, Stage::Sewing);
            break;
        case Stage::TurnTap:
            if (hits(*teddy_.body)) turnTeddy();
            break;
        case Stage::GluePick:
            pickFor(*teddy_.glueThumb, *teddy_.glue, Stage::Gluing);
            break;
        case Stage::NosePick:
            if (!hits(*teddy_.nose)) break;
            // The nose is its own thumbnail: it stays in sight.
            hintOff();
            playOnce(kClick);
            frame_.tray->setVisible(false);
            touchLock_ = 1;
            teddy_.stage = Stage::NoseOn;
            break;
        case Stage::RibbonPick:
            pickFor(*teddy_.ribbonThumb, *teddy_.ribbon, Stage::RibbonOn);
            break;
        case Stage::DoneTap:
            if (!doneTapped("close_popup_2.mp3")) break;
            scheduleOnce(&toy_repearing::teddy_popup_close, 0.1f);
            teddy_.stage = Stage::Finished;
            break;
        default:
            break;
    }
}

// A step completes on contact during the drag, not on release. The called method changes the stage
// at once, so later moves of the same finger find no matching case and cannot complete it twice.
void toy_repearing::teddyTouchMoved() {
    switch (teddy_.stage) {
        case Stage::CottonToTray: {
            // The picked numbers count from 1, as the picture files do, while the array counts
            // from 0.
            engine::Sprite& piece = *teddy_.cotton[teddy_.pickedCotton - 1];
            piece.setPosition(touchPoint_);
            if (common::overlaps(piece, *frame_.tray)) cottonToTray();
            break;
        }
        case Stage::Showering:
        case Stage::Soaping:
        case Stage::Brushing:
        case Stage::Rinsing:
            washTeddy();
            break;
        case Stage::CottonBack: {
            engine::Sprite& piece = *teddy_.cotton[teddy_.pickedBackCotton - 1];
            piece.setPosition(touchPoint_);
            if (common::overlaps(piece, *teddy_.openZip)) cottonBack();
            break;
        }
        case Stage::Sewing:
            tools_.needle->setPosition(touchPoint_);
            sewTeddy();
            break;
        case Stage::Gluing:
            teddy_.glue->setPosition(touchPoint_);
            layGlue();
            break;
        case Stage::NoseOn:
            teddy_.nose->setPosition(touchPoint_);
            if (common::overlaps(*teddy_.nose, *teddy_.glueStroke)) pressNose();
            break;
        case Stage::RibbonOn:
            teddy_.ribbon->setPosition(touchPoint_);
            tieRibbon();
            break;
        default:
            break;
    }
}

// Handles a let-go in the middle of a drag. A finished step has already moved to a stage that is
// not in the table, so its release returns early; an unfinished one sends the item home and goes
// back to its pick stage.
void toy_repearing::teddyTouchEnded() {
    struct Release {
        TeddyStage work;
        HintPath hint;
    };
    // The drags that can be let go, with the hint to show again for each. A new drag stage needs a
    // row here as well as a case below, or releasing it does nothing and the item stays where it
    // was dropped.
    static constexpr std::array<Release, 10> kReleases{{
        {Stage::CottonToTray, kCottonOutHint},
        {Stage::Showering, kShowerHint},
        {Stage::Soaping, {{842.817f, 60}, {467.831f, 400.8f}}},
        {Stage::Brushing, {{846.423f, 60}, {474.141f, 423.6f}}},
        {Stage::Rinsing, kRinseHint},
        {Stage::CottonBack, kCottonBackHint},
        {Stage::Sewing, {{900, 95}, {419.155f, 235.2f}}},  // on the needle, not beside it (teddy_sewing.cpp)
        {Stage::Gluing, kGlueHint},
        {Stage::NoseOn, {{848.225f, 49.2f}, {467.831f, 427.2f}}},
        {Stage::RibbonOn, {{838.310f, 58.8f}, {467.831f, 325.2f}}},
    }};
    const Release* release = nullptr;
    for (const Release& r : kReleases)
        if (r.work == teddy_.stage) release = &r;
    if (!release) return;

    hintOff();
    // Kept in members because callhandpointer is scheduled for half a second later and cannot be
    // handed the points.
    hintStart_ = at(release->hint.start);
    hintEnd_ = at(release->hint.end);
    // A step that has made progress keeps it, and its hint stays away.
    bool hintAgain = true;
    switch (teddy_.stage) {
        case Stage::CottonToTray:
        case Stage::CottonBack:
            // The cotton has its own hint, which depends on the pieces still to be moved, so the
            // table's path is not replayed.
            hintAgain = false;
            cottonHint(teddy_.stage == Stage::CottonToTray, 0.5f);
            break;
        case Stage::Showering:
        case Stage::Soaping:
        case Stage::Brushing:
        case Stage::Rinsing:
            hintAgain = frame_.bar->percentage() == 0;
            break;
        default:
            break;
    }
    if (hintAgain) scheduleOnce(&toy_repearing::callhandpointer, 0.5f);
    playOnce(kReturn);

    switch (teddy_.stage) {
        case Stage::CottonToTray:
        case Stage::CottonBack: {
            const bool out = teddy_.stage == Stage::CottonToTray;
            engine::Sprite& piece = *teddy_.cotton[(out ? teddy_.pickedCotton : teddy_.pickedBackCotton) - 1];
            // Restores the state the piece had before the press, so that the next press can find
            // it again.
            piece.setOpacity(out ? kUntouched : kPlaced);
            piece.run(engine::backInOut(engine::moveTo(0.5f, itemHome_)));
            break;
        }
        case Stage::Showering:
        case Stage::Soaping:
        case Stage::Brushing:
        case Stage::Rinsing: {
            const Wash w = wash(teddy_.stage);
            // The loop is started anew by the next press on the thumbnail. The bar is not touched
            // here, so the rubbing done so far still counts.
            w.loop->stop();
            frame_.tray->setVisible(true);
            w.effect->setVisible(false);
            common::sendHome(*w.tool, slide(w.toolRest, 0.5f), w.thumb);
            break;
        }
        case Stage::Sewing:
            frame_.tray->setVisible(true);
            common::sendHome(*tools_.needle, slide(kNeedleRest, 0.5f), tools_.needleThumb);
            break;
        case Stage::Gluing:
            frame_.tray->setVisible(true);
            common::sendHome(*teddy_.glue,
                             engine::backInOut(engine::moveTo(0.5f, teddy_.glueThumb->position())),
                             teddy_.glueThumb);
            break;
        case Stage::NoseOn:
            frame_.tray->setVisible(true);
            teddy_.nose->run(slide({904.113f, 68.4f}, 0.5f));
            break;
        case Stage::RibbonOn:
            frame_.tray->setVisible(true);
            common::sendHome(*teddy_.ribbon,
                             engine::backInOut(engine::moveTo(0.5f, teddy_.ribbonThumb->position())),
                             teddy_.ribbonThumb);
            break;
        default:
            break;
    }
    // Slightly longer than the 0.5 second trip home, so the item cannot be taken while it is still
    // travelling.
    lockClearAt(0.6f);
    // Relies on the order of TeddyStage: each work stage in the table must directly follow its
    // pick stage. Inserting a stage between the two would send a let-go to the wrong step.
    teddy_.stage = TeddyStage(int(teddy_.stage) - 1);
}

// --- the script ----------------------------------------------------------------

void toy_repearing::unzip() {
    playOnce("zip_open.mp3");
    hintOff();
    tapHint(at({473.239f, 244.8f}), at({465.127f, 244.8f}), 1.2f);
    // The closed zip empties from 0 to 1 second and the open one fills from 0.2 to 1.2. The first
    // piece grows from 0.7 to 1.2, so everything has settled when the hint comes at 1.2 and the
    // lock clears at 1.4.
    teddy_.closedZip->run(engine::ProgressTo(1, 0));
    teddy_.openZip->run(after(0.2f, engine::ProgressTo(1, 100)));
    teddy_.cotton[0]->run(after(0.7f, engine::scaleTo(0.5f, mean())));
    praiseAt(0.9f);
    lockClearAt(1.4f);
    teddy_.stage = Stage::CottonTap;
    touchLock_ = 1;
}

void toy_repearing::tapCotton() {
    bool tapped = false;
    // A touch on one piece or on several overlapping ones counts as a single tap; which piece was
    // hit does not matter.
    for (engine::Sprite* piece : teddy_.cotton)
        if (hits(*piece)) tapped = true;
    if (!tapped) return;

    // The count drives the column: each tap lifts the popped pieces one rung and the next piece
    // follows. After three taps the first piece is on the top rung, the second on the middle one
    // and the third on the lowest.
    ++teddy_.cottonTaps;
    // Takes the hand away for the half second of the climb, then shows it again for the next tap.
    // The third tap switches it off instead.
    frame_.hintHand->run(engine::sequence(engine::hide(), engine::delay(0.5f), engine::show()));
    auto climb = [](engine::Sprite* piece, Vec2 rung) { piece->run(engine::moveTo(0.5f, at(rung))); };
    std::array<engine::Sprite*, 3>& c = teddy_.cotton;
    switch (teddy_.cottonTaps) {
        case 1:
            climb(c[0], kRungs[0]);
            c[1]->run(engine::scaleTo(0.5f, mean()));
            break;
        case 2:
            climb(c[0], kRungs[1]);
            climb(c[1], kRungs[0]);
            c[2]->run(engine::scaleTo(0.5f, mean()));
            break;
        default:
            hintOff();
            dragHint(at(kCottonOutHint.start), at(kCottonOutHint.end), 2);
            climb(c[0], kRungs[2]);
            climb(c[1], kRungs[1]);
            climb(c[2], kRungs[0]);
            trayIn(1, at(kTrayFirst));
            // Picking is allowed by stage after 0.5 seconds, but the lock holds until 2.1, by
            // which time the tray has been called in and the drag hint is due.
            callAfter(0.5f, [this] { teddy_.stage = Stage::CottonOutPick; });
            lockClearAt(2.1f);
            touchLock_ = 1;
            teddy_.stage = Stage::CottonPopping;
            return;
    }
    // CottonPopping ignores presses during the climb; the stage returns to CottonTap as the
    // half-second moves end, just before the lock clears.
    callAfter(0.5f, [this] { teddy_.stage = Stage::CottonTap; });
    lockClearAt(0.6f);
    touchLock_ = 1;
    teddy_.stage = Stage::CottonPopping;
}

// The rule shows the drag of a piece of cotton, out to the tray or back into
// the teddy, only for the first piece, and again on a let-go only while none
// is done: after it nothing showed what the next one needs, and a child who
// had copied the hand's drag did it again where no cotton was left. The hand
// shows the drag of the next piece, after each and after a let-go.
void toy_repearing::cottonHint(bool out, float seconds) {
    // Clears the running hint, then looks for the first piece still waiting in this direction,
    // judged by its opacity. If none is waiting, no new hint is started.
    hintOff();
    const int done = out ? teddy_.cottonInTray : teddy_.cottonBack;
    const HintPath rule = out ? kCottonOutHint : kCottonBackHint;
    for (const engine::Sprite* piece : teddy_.cotton) {
        if (piece->opacity() != (out ? kUntouched : kPlaced)) continue;
        // The first piece's drag starts where the rule starts it, on the
        // cotton; the others' on their middle (a piece hangs from its top).
        const Vec2 middle = piece->boundingBox().center();
        dragHint(done == 0 ? Vec2(at(rule.start)) : handPointingAt(middle), at(rule.end), seconds);
        return;
    }
}

void toy_repearing::cottonToTray() {
    const int n = teddy_.pickedCotton;
    engine::Sprite& piece = *teddy_.cotton[n - 1];
    // Counts arrivals, not which pieces arrived; that is held in their opacity. The third arrival
    // starts the change to the shower.
    ++teddy_.cottonInTray;
    playOnce(kArrival);
    // Marks the piece as done for the way out and, with the same value, as ready for the way back,
    // where CottonBackPick looks for it.
    piece.setOpacity(kPlaced);
    // The spot belongs to the piece, whatever the order of the drops.
    piece.run(engine::jumpTo(0.5f, at(kCottonTraySpots[n - 1]), 100, 1));
    callAfter(0.5f, [this] { teddy_.stage = Stage::CottonOutPick; });
    shownBurst("okicon.plist", at(kCottonTraySpots[n - 1]), 0.5f);
    common::playAfter(*this, 0.5f, kDone);
    praiseAt(0.5f);
    lockClearAt(0.6f);
    // Set at once, so further moves of this drag do not drop the piece again. The callback above
    // reopens picking when the jump has ended.
    teddy_.stage = Stage::CottonDropped;
    if (teddy_.cottonInTray != 3) {
        cottonHint(true, 0.5f);
        return;
    }

    hintOff();
    // Timed to the handover: tray and cotton leave at 2 seconds, the new tray and the shower start
    // in at 3.5, and the shower's slide ends at 4.5, when the hand appears. The lock clears at
    // 4.6.
    dragHint(at(kShowerHint.start), at(kShowerHint.end), 4.5f);
    trayOut(2);
    // The pieces leave at their own height and are parked, not removed, since the same sprites
    // slide back in after the rinse.
    for (int i = 0; i < 3; ++i) teddy_.cotton[i]->run(after(2, slide({1500, kCottonTraySpots[i].y}, 0.5f)));
    trayIn(3.5f, at(kTrayLater));
    const Wash shower = wash(Stage::ShowerPick);
    shower.thumb->run(after(3.5f, slide(shower.thumbRest, 1)));
    shower.tool->run(after(3.5f, slide(shower.toolRest, 1)));
    barIn(3.5f);
    // Due in the same frame as the drop's own write, and started after it.
    callAfter(0.5f, [this] { teddy_.stage = Stage::ShowerPick; });
    lockClearAt(4.6f);
}

// Runs for each move of a washing tool. It places the tool, checks that it touches its target with
// work left to do, changes the opacity and fills the bar. Once the bar reaches the finish it
// tidies up and brings in the next step.
void toy_repearing::washTeddy() {
    const DesignFrame f = DesignFrame::current();
    const Wash w = wash(teddy_.stage);
    w.tool->setPosition(touchPoint_);
    const engine::Node* working = w.tool;
    if (w.throughMarker) {
        frame_.hitMarker->setPosition(touchPoint_ + f.scaled(kShowerMarkerOffset));
        working = frame_.hitMarker;
    }
    const std::uint8_t amount = w.target->opacity();
    // Laying on counts up to an opacity of 244 and washing off down to 11. At 245 or at 10 the
    // target is taken as done, and rubbing neither sprays nor fills the bar.
    const bool effective = w.layingOn ? amount <= 244 : amount >= 11;
    // The effect's drops and bubbles are left where they are made: it makes
    // them only while the tool works on the teddy, afresh when it comes back
    // on, so that none are left on the tray or over the board's frame.
    engine::ParticleSystem& effect = *w.effect;
    if (!effective || !common::overlaps(*working, *w.target)) {
        effect.stop();
        return;
    }
    // Reset just when the effect was hidden or stopped; doing it on every move would keep starting
    // the particles over.
    if (!effect.isVisible() || !effect.isActive()) effect.reset();
    effect.setVisible(true);
    w.loop->resume();
    // The rinse has two layers to take off, so both foams fade together, whereas the other steps
    // change their single target.
    if (teddy_.stage == Stage::Rinsing) {
        teddy_.soapFoam->setOpacity(common::rubbedOpacity(teddy_.soapFoam->opacity(), -1));
        teddy_.brushFoam->setOpacity(common::rubbedOpacity(teddy_.brushFoam->opacity(), -1));
    } else {
        w.target->setOpacity(common::rubbedOpacity(amount, w.layingOn ? 1 : -1));
    }
    if (common::addToBar(*frame_.bar, kBarPerRub) < kWashedAt) return;

    hintOff();
    dragHint(at(w.hintStart), at(w.hintEnd), 4);
    w.loop->stop();
    // Rubbing ends at 95, so the bar and, below, the opacities are set to their final values. No
    // trace of dust or half-laid foam remains, however the rubs were spread.
    frame_.bar->setPercentage(100);
    switch (teddy_.stage) {
        case Stage::Showering:
            teddy_.dust->setOpacity(0);
            break;
        case Stage::Soaping:
            teddy_.soapFoam->setOpacity(255);
            break;
        case Stage::Brushing:
            teddy_.brushFoam->setOpacity(255);
            break;
        default:
            teddy_.soapFoam->setOpacity(0);
            teddy_.brushFoam->setOpacity(0);
            break;
    }
    w.effect->setVisible(false);
    frame_.tray->setVisible(true);
    burst("Back_Level_Button.plist", common::placedAt(*w.burstAt), 0.5f);
    playOnce(kDone);
    praiseAt(0.1f);
    barOut(1);
    // The tool rests at 1 second and hides just as its thumbnail is shown in the sequence below,
    // so the swap is not noticed. It then goes to its parking place unseen, while the thumbnail
    // leaves with the tray at 1.5.
    w.tool->run(engine::sequence(engine::delay(0.5f), slide(w.toolRest, 0.5f), engine::hide(),
                                 engine::moveTo(0.5f, at(kToolParked))));
    w.thumb->run(
        engine::sequence(engine::delay(1), engine::show(), engine::delay(0.5f), slide(w.thumbLeaves, 0.5f)));
    trayOut(1.5f);
    trayIn(3, at(kTrayLater));
    // After the rinse no tool follows: the three pieces slide back to their own tray spots and no
    // bar is called in.
    if (w.next == Stage::CottonBackPick) {
        for (int i = 0; i < 3; ++i) teddy_.cotton[i]->run(after(3, slide(kCottonTraySpots[i], 1)));
    } else {
        // The next tool slides in with its thumbnail though it is still hidden, so it is already
        // at its rest when a press makes it visible.
        const Wash next = wash(w.next);
        next.thumb->run(after(3, slide(next.thumbRest, 1)));
        next.tool->run(after(3, slide(next.toolRest, 1)));
        barIn(3);
    }
    lockClearAt(4.1f);
    // Changed at once, while the pieces for the next step arrive only by 4 seconds; the lock,
    // cleared at 4.1, covers the gap. It also ends this drag, as moves in a pick stage do nothing.
    teddy_.stage = w.next;
}

void toy_repearing::cottonBack() {
    const int n = teddy_.pickedBackCotton;
    engine::Sprite& piece = *teddy_.cotton[n - 1];
    ++teddy_.cottonBack;
    playOnce(kArrival);
    // A value that neither picking direction looks for, so a returned piece cannot be taken out
    // again or hinted at.
    piece.setOpacity(kBackInside);
    piece.setPosition(at(kCottonIntoOpening));
    // Waits 0.2 seconds in the opening, then sinks until 0.7, the moment at which the callback
    // below lets the next piece be picked.
    piece.run(after(0.2f, engine::parallel(engine::moveTo(0.5f, at(kCottonSunk)), engine::scaleTo(0.5f, 0))));
    callAfter(0.7f, [this] { teddy_.stage = Stage::CottonBackPick; });
    praiseAt(0.5f);
    lockClearAt(0.6f);
    teddy_.stage = Stage::CottonSinking;
    if (teddy_.cottonBack != 3) {
        cottonHint(false, 0.7f);
        return;
    }

    hintOff();
    tapHint(at({474.141f, 223.2f}), at({457.014f, 218.4f}), 2.5f);
    teddy_.cottonBack = 4;
    // The empty tray leaves at 2 seconds, the tap hint for the zip follows at 2.5 and the lock
    // clears at 2.6, so the zip is not closed during the change.
    trayOut(2);
    // Due in the same frame as the piece's own write, and started after it.
    callAfter(0.7f, [this] { teddy_.stage = Stage::ZipCloseTap; });
    lockClearAt(2.6f);
}
