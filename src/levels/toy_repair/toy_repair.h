#pragma once

// Level 4, toy repair: a shelf of three broken toys, mended in a fixed order,
// each in its own close-up that grows out of the toy. The ball is wiped, sewn,
// pumped up, held under water to find its leak, and patched; the phone is
// wiped and gets a new screen, new keys, new labels and cream in its cracks,
// then rings; the teddy is unzipped, its stuffing taken out, washed, soaped,
// brushed and rinsed, stuffed again, zipped, sewn, turned round and given a
// nose and a ribbon. Closing the teddy's close-up ends the level.
//
// Each toy keeps a stage of its own (50 while it cannot be reached yet). The
// touch handlers run the ball's, the phone's and the teddy's block in turn,
// each acting only in its own stages; a touch lock, cleared by touch_manage,
// keeps new picks and taps out while an animation runs. Each toy has its own
// source file and its own members, grouped below.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "common/design_frame.h"
#include "common/touches.h"
#include "common/work_loop.h"
#include "engine/input.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/scene.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"

class toy_repearing : public engine::Layer {
public:
    using Point = engine::Vec2;

    enum class BallStage : int {
        OnShelf = 0,
        TowelPick = 1,
        TowelRub = 2,
        NeedlePick = 3,
        Sewing = 4,
        PumpPick = 5,
        PumpToValve = 6,
        PumpTap = 7,
        Pumping = 8,
        TubPick = 9,
        TubUnderBall = 10,
        FirstSplash = 11,
        SecondSplash = 12,
        MarkerPick = 13,
        MarkerRing = 14,
        KnifePick = 15,
        KnifeCut = 16,
        PatchPick = 17,
        PatchOn = 18,
        TubePick = 19,
        TubeCream = 20,
        Creaming = 21,
        FinalTap = 22,
        DoneTap = 23,
        Repaired = 24,
    };

    enum class PhoneStage : int {
        OnShelf = 0,
        TowelPick = 1,
        TowelRub = 2,
        CrackedScreenPick = 3,
        CrackedScreenOut = 4,
        NewScreenPick = 5,
        NewScreenIn = 6,
        CrackedKeyPick = 7,
        CrackedKeyOut = 8,
        CrackedKeyDropped = 9,
        NewKeyPick = 10,
        NewKeyIn = 11,
        NewKeyPlaced = 12,
        CrackedLabelPick = 13,
        CrackedLabelOut = 14,
        CrackedLabelDropped = 15,
        StickerPick = 16,
        StickerOn = 17,
        StickerPlaced = 18,
        TubePick = 19,
        TubeCream = 20,
        Creaming = 21,
        CallTap = 22,
        DoneTap = 23,
        Repaired = 24,
        Unavailable = 50,
    };

    enum class TeddyStage : int {
        OnShelf = 0,
        ZipTap = 1,
        CottonTap = 2,
        CottonPopping = 3,
        CottonOutPick = 4,
        CottonToTray = 5,
        CottonDropped = 6,
        ShowerPick = 7,
        Showering = 8,
        SoapPick = 9,
        Soaping = 10,
        BrushPick = 11,
        Brushing = 12,
        RinsePick = 13,
        Rinsing = 14,
        CottonBackPick = 15,
        CottonBack = 16,
        CottonSinking = 17,
        ZipCloseTap = 18,
        NeedlePick = 19,
        Sewing = 20,
        TurnTap = 21,
        GluePick = 22,
        Gluing = 23,
        NosePick = 24,
        NoseOn = 25,
        RibbonPick = 26,
        RibbonOn = 27,
        DoneTap = 28,
        Finished = 29,
        Unavailable = 50,
    };

    // Opacity marks: 255 untouched, then picked, placed, and so on.
    static constexpr std::uint8_t kUntouched = 255;
    static constexpr std::uint8_t kPicked = 254;
    static constexpr std::uint8_t kPlaced = 253;
    static constexpr std::uint8_t kOnTray = 252;
    static constexpr std::uint8_t kPickedBack = 252;
    static constexpr std::uint8_t kBackInside = 251;

    // What the whole level shares.
    struct Frame {
        engine::Sprite* background = nullptr;
        engine::SkeletonAnimation* pig = nullptr;
        engine::Sprite* smallBall = nullptr;
        engine::Sprite* smallPhone = nullptr;
        engine::Sprite* smallTeddy = nullptr;
        engine::Sprite* cleanBall = nullptr;
        engine::Sprite* cleanPhone = nullptr;
        engine::Sprite* cleanTeddy = nullptr;
        engine::Sprite* dimmer = nullptr;
        engine::Sprite* panel = nullptr;
        engine::Sprite* tray = nullptr;
        engine::Sprite* barFrame = nullptr;
        engine::ProgressBar* bar = nullptr;
        engine::Sprite* doneButton = nullptr;
        engine::Sprite* hitMarker = nullptr;
        engine::Sprite* homeButton = nullptr;
        engine::Sprite* moreButton = nullptr;
        engine::Sprite* nextButton = nullptr;
        engine::Sprite* iconAdFrame = nullptr;
        engine::Sprite* hintHand = nullptr;
        engine::ParticleSystem* finaleBurst = nullptr;
        engine::ParticleSystem* finaleStars = nullptr;
        engine::ParticleSystem* finaleSparkles = nullptr;
    };

    // Tools that more than one toy uses: the towel (ball and phone) and the
    // needle (ball and teddy).
    struct SharedTools {
        engine::Sprite* towelThumb = nullptr;
        engine::Sprite* towel = nullptr;
        common::WorkLoop towelLoop;
        engine::Sprite* needleThumb = nullptr;
        engine::Sprite* needle = nullptr;
    };

    struct Ball {
        BallStage stage = BallStage::OnShelf;
        engine::Sprite* popupBall = nullptr;
        engine::Sprite* damage = nullptr;
        engine::Sprite* waterTub = nullptr;
        engine::ParticleSystem* bubbles = nullptr;
        engine::Sprite* tubWater = nullptr;
        engine::Sprite* stitches = nullptr;
        std::array<engine::Sprite*, 5> dust{};
        engine::Sprite* pumpThumb = nullptr;
        engine::Sprite* pump = nullptr;
        engine::Sprite* inflated = nullptr;
        engine::Sprite* tubThumb = nullptr;
        engine::Sprite* markerThumb = nullptr;
        engine::Sprite* cutLine = nullptr;
        engine::Sprite* markerRing = nullptr;
        engine::Sprite* marker = nullptr;
        engine::Sprite* knifeThumb = nullptr;
        engine::Sprite* cutOpening = nullptr;
        engine::Sprite* knife = nullptr;
        engine::Sprite* patchThumb = nullptr;
        engine::Sprite* patch = nullptr;
        engine::Sprite* tubeThumb = nullptr;
        std::array<engine::Sprite*, 2> creamSpots{};
        std::array<engine::Sprite*, 2> creamTargets{};
        engine::Sprite* tube = nullptr;
        int wipedDust = 0;
        int pumpTaps = 0;
        int creamSpotsDone = 0;
    };

    struct Phone {
        PhoneStage stage = PhoneStage::Unavailable;
        engine::Sprite* body = nullptr;
        std::array<engine::Sprite*, 2> cracks{};
        std::array<engine::Sprite*, 3> topKeys{};
        std::array<engine::Sprite*, 9> keys{};
        std::array<engine::Sprite*, 9> labels{};
        std::array<engine::Sprite*, 3> topLabels{};
        engine::Sprite* crackedScreen = nullptr;
        engine::Sprite* crackedScreenThumb = nullptr;
        engine::Sprite* newScreen = nullptr;
        engine::Sprite* newScreenThumb = nullptr;
        std::array<engine::Sprite*, 4> dust{};
        std::array<engine::Sprite*, 2> crackedKeys{};
        std::array<engine::Sprite*, 2> rings{};
        std::array<engine::Sprite*, 2> newKeys{};
        std::array<engine::Sprite*, 2> crackedLabels{};
        std::array<engine::Sprite*, 2> stickers{};
        std::array<engine::Sprite*, 2> creamStrips{};
        engine::Sprite* tubeThumb = nullptr;
        engine::Sprite* tube = nullptr;
        int wipedDust = 0;
        int pickedCrackedKey = 0;
        int crackedKeysOut = 0;
        int pickedNewKey = 0;
        int newKeysIn = 0;
        int pickedCrackedLabel = 0;
        int crackedLabelsOut = 0;
        int pickedSticker = 0;
        int stickersOn = 0;
        int creamedCracks = 0;
    };

    struct Teddy {
        TeddyStage stage = TeddyStage::Unavailable;
        engine::Sprite* body = nullptr;
        engine::ProgressBar* openZip = nullptr;
        engine::ProgressBar* closedZip = nullptr;
        engine::Sprite* bodyCut = nullptr;
        std::array<engine::Sprite*, 3> cotton{};
        engine::Sprite* dust = nullptr;
        engine::Sprite* showerThumb = nullptr;
        engine::Sprite* shower = nullptr;
        engine::ParticleSystem* spray = nullptr;
        engine::Sprite* soapFoam = nullptr;
        engine::Sprite* soapThumb = nullptr;
        engine::Sprite* soap = nullptr;
        engine::ParticleSystem* soapBubbles = nullptr;
        engine::Sprite* brushFoam = nullptr;
        engine::Sprite* brushThumb = nullptr;
        engine::Sprite* brush = nullptr;
        engine::ParticleSystem* brushBubbles = nullptr;
        engine::Sprite* stitches = nullptr;
        engine::Sprite* glueStroke = nullptr;
        engine::Sprite* glueThumb = nullptr;
        engine::Sprite* glue = nullptr;
        engine::Sprite* nose = nullptr;
        engine::Sprite* ribbonThumb = nullptr;
        engine::Sprite* ribbon = nullptr;
        common::WorkLoop showerLoop;
        common::WorkLoop soapLoop;
        common::WorkLoop brushLoop;
        int cottonTaps = 0;
        int cottonInTray = 0;
        int pickedCotton = 0;
        int cottonBack = 0;
        int pickedBackCotton = 0;
    };

    // A finger takes or taps a thing anywhere in its box, grown about its
    // middle to at least kSmallestTap each way: the keys, labels and stickers,
    // the thinner tools on the tray, the nose and the zip are smaller than a
    // child's fingertip.
    static constexpr float kSmallestTap = 64;
    static engine::Rect tapBox(const engine::Node& node);

    static std::unique_ptr<engine::Scene> createScene();
    static std::unique_ptr<toy_repearing> create();
    bool init();

    // The frame's timers.
    void touch_manage(float);
    void callhandpointer(float);
    void appreciate_sound(float);
    void end_particle(float);
    // The close-ups.
    void ball_popup_close(float);
    void phone_popup(float);
    void phone_popup_close(float);
    void teddy_popup(float);
    void teddy_popup_close(float);

    const Frame& frame() const { return frame_; }
    const SharedTools& sharedTools() const { return tools_; }
    const Ball& ball() const { return ball_; }
    const Phone& phone() const { return phone_; }
    const Teddy& teddy() const { return teddy_; }
    int touchLock() const { return touchLock_; }
    Point hintStart() const { return hintStart_; }
    Point hintEnd() const { return hintEnd_; }

private:
    template <class Layer>
    friend void common::listenForTouches(Layer&, common::Swallow);
    bool touchBegan(const engine::Touch& touch);
    void touchMoved(const engine::Touch& touch);
    void touchEnded(const engine::Touch& touch);
    void cornerButtons();

    // Shared mechanics, filled with each toy's numbers.
    void callAfter(float seconds, std::function<void()> fn);
    void hintOff();
    void dragHint(Point start, Point end, float seconds);
    void tapHint(Point a, Point b, float showAfter);
    // A tap hint with the hand's fingertip bobbing on `thing`'s middle.
    void tapHintOn(const engine::Node& thing, float showAfter);
    void tapHintOn(Point middle, float showAfter);
    Point handPointingAt(Point fingertip) const;
    void lockClearAt(float seconds) { scheduleOnce(&toy_repearing::touch_manage, seconds); }
    void praiseAt(float seconds) { scheduleOnce(&toy_repearing::appreciate_sound, seconds); }
    void trayIn(float after, Point rest);
    void trayOut(float after);
    void barIn(float after);
    void barOut(float after);
    void pickTool(engine::Sprite& thumb, engine::Sprite& inHand);
    void returnTool(engine::Sprite& thumb, engine::Sprite& inHand, Point rest);
    engine::ParticleSystem& burst(const char* effect, common::Placed at, float duration);
    void shownBurst(const char* effect, common::Placed at, float showAfter);
    void openShelfPopup(engine::Sprite& smallToy);
    bool doneTapped(const char* click);
    // The towel rubbing the dust spots under it: each rub takes a step off a
    // spot and adds `barPerRub` to the bar; a spot rubbed down to the wiped
    // mark bursts, is praised and goes. Gives the spots wiped by this rub.
    int wipeDust(std::span<engine::Sprite* const> spots, double barPerRub);
    // The towel's hint, from the towel, its hand at `start`, over the spots
    // still dusty: where they are, or at `places` while they grow there.
    void towelHint(std::span<engine::Sprite* const> dust, Point start, float showAfter,
                   std::span<const Point> places = {});
    // The towel, its dust all wiped, going back to the tray and off with it.
    void towelLeaves();
    bool hits(const engine::Node& node) const;

    void buildFrame();
    void buildPig();
    void buildShelf();
    void buildBallFirstParts();
    void buildBarAndTray();
    void buildBallTools();
    void buildPhone();
    void buildTeddy();
    void buildCornerButtons();
    void buildHintHand();

    void ballTouchBegan();
    void ballTouchMoved();
    void ballTouchEnded();
    void openBall();
    void rubBall();
    void sewBall();
    void pumpIntoValve();
    void tapPump();
    void tubUnderBall();
    void splash();
    void drawRing();
    void cutRing();
    void layPatch();
    void creamBall();
    void finishBall();

    void phoneTouchBegan();
    void phoneTouchMoved();
    void phoneTouchEnded();
    void rubPhone();
    void crackedScreenOut();
    void newScreenIn();
    void pickPaired(std::array<engine::Sprite*, 2>& items, int& picked, PhoneStage work);
    void phoneItemDone(common::Placed burst, PhoneStage meanwhile, PhoneStage next);
    void crackedKeyOut();
    void newKeyIn();
    void crackedLabelOut();
    void stickerOn();
    void creamPhone();
    void ringPhone();
    void returnPairedItem(engine::Sprite& item, PhoneStage pick);
    void crackedKeyHint(float seconds);
    // The tube's drag to the crack still to fill, besides `creamed`, being filled now.
    void creamHint(float seconds, int creamed = -1);
    void showWhereItemsGo(const std::array<engine::Sprite*, 2>& items);
    void dragItemHint(const std::array<engine::Sprite*, 2>& items, const std::array<int, 2>& homes,
                      float seconds);

    // The four washing steps of the teddy differ only in these.
    struct Wash {
        TeddyStage pick, work, next;
        engine::Sprite* thumb;
        engine::Sprite* tool;
        common::WorkLoop* loop;
        const char* loopFile;
        bool throughMarker;  // the shower works at the hit marker, the others with their own box
        engine::Sprite* target;
        bool layingOn;  // soap and brush lay foam on; the shower and the rinse wash off
        engine::ParticleSystem* effect;
        engine::Sprite* burstAt;
        Point hintStart, hintEnd;
        Point thumbRest, toolRest, thumbLeaves;
    };
    Wash wash(TeddyStage stage);

    void teddyTouchBegan();
    void teddyTouchMoved();
    void teddyTouchEnded();
    void unzip();
    void tapCotton();
    void cottonHint(bool out, float seconds);
    void cottonToTray();
    void washTeddy();
    void cottonBack();
    void closeZip();
    void sewTeddy();
    void turnTeddy();
    void layGlue();
    void pressNose();
    void tieRibbon();

    Frame frame_;
    SharedTools tools_;
    Ball ball_;
    Phone phone_;
    Teddy teddy_;
    Point touchPoint_{};
    Point hintStart_{};
    Point hintEnd_{};
    Point itemHome_{};
    int touchLock_ = 0;
};
