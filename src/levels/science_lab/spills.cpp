// Three spills on the floor, each ringed. The child soaks them with the
// cleaning spray, which dissolves their dirt into clean foam, then wipes the
// foam away with the wiper; each wiped spill gives a small burst.

#include <array>

#include "common/design_frame.h"
#include "common/rubbing.h"
#include "common/tool_motion.h"
#include "engine/action.h"
#include "levels/science_lab/science_lab.h"

using common::DesignFrame;
using common::Easing;
using common::Scaling;
using engine::Vec2;

namespace {

constexpr std::array kSpillPlaces{Vec2{361.46f, 220.80f}, Vec2{769.80f, 160.80f}, Vec2{549.86f, 206.40f}};
constexpr std::uint8_t kFaint = 100;
constexpr std::uint8_t kSoakedAbove = 244;  // a spill past this is soaked and loses its ring
constexpr std::uint8_t kFull = 255;
constexpr std::uint8_t kWipedFrom = 11;  // a spill at 10 or less is wiped away
constexpr std::uint8_t kGone = 11;
constexpr float kRingTurnSeconds = 5;

constexpr Vec2 kSprayStart{-568.51f, 114};
constexpr Vec2 kSprayRest{68.51f, 114};
constexpr Vec2 kSprayAnchor{0.1f, 0.5f};
constexpr Vec2 kWiperStart{-481.18f, 216};
constexpr Vec2 kWiperRest{181.18f, 216};
constexpr Vec2 kWiperAnchor{0.7f, 0.6f};
// Once the spills are soaked the wiper slides in from the left, and its
// hint starts as it comes to rest, not before: a hint at 2 s would point for
// a second at the empty floor where the wiper is still to come.
constexpr float kWiperComesAfter = 2;
constexpr float kWiperSlide = 1;
constexpr Vec2 kMistStart{181, 192};
constexpr Vec2 kMistRest{118.08f, 183.60f};
constexpr Vec2 kBoxRest{173.07f, 198};
constexpr Vec2 kSprayBoxFromTouch{110, 65};
constexpr Vec2 kMistFromTouch{50, 75};
constexpr Vec2 kWiperBoxFromTouch{-70, -150};

constexpr double kSprayBarStep = 0.239885057471264;
constexpr double kWipeBarStep = 0.272108843537415;
constexpr int kWipeStep = 2;
constexpr float kSpillBurstScale = 0.4f;

// The dirt over a spill: all of it while the spill is as faint as it starts,
// none once the spill is soaked.
std::uint8_t dirtLeft(std::uint8_t soaked) {
    if (soaked <= kFaint) return kFull;
    if (soaked > kSoakedAbove) return 0;
    return std::uint8_t(kFull * (kSoakedAbove + 1 - soaked) / (kSoakedAbove + 1 - kFaint));
}

}  // namespace

void ScienceLab_View::buildSpills() {
    for (std::size_t k = 0; k < kSpillPlaces.size(); ++k) {
        spills_.spills[k] =
            &common::addSprite(*this, "liqet_" + std::to_string(k + 1) + "k.png", kSpillPlaces[k]);
        spills_.spills[k]->setOpacity(kFaint);
        engine::Sprite& spill = *spills_.spills[k];
        const engine::Size size = spill.contentSize();
        spills_.dirt[k] =
            &spill.addChild(engine::Sprite::create("liqet_dirt_" + std::to_string(k + 1) + "k.png"));
        spills_.dirt[k]->setPosition({size.width / 2, size.height / 2});
        spills_.dirt[k]->setOpacity(dirtLeft(kFaint));
    }
    for (std::size_t k = 0; k < kSpillPlaces.size(); ++k) {
        spills_.rings[k] = &common::addSprite(*this, "round1k.png", kSpillPlaces[k]);
        spills_.rings[k]->run(engine::repeatForever(engine::rotateBy(kRingTurnSeconds, 360)));
        spills_.rings[k]->setVisible(false);
    }
    spills_.spray = &common::addSprite(*this, "sprayk.png", kSprayStart);
    spills_.spray->setAnchorPoint(kSprayAnchor);
    spills_.wiper = &common::addSprite(*this, "viperk.png", kWiperStart);
    spills_.wiper->setAnchorPoint(kWiperAnchor);
    spills_.mist = &common::addEffect(*this, "OrangeSprayk.plist", kMistStart);
    spills_.mist->setVisible(false);
}

void ScienceLab_View::pickSpray(Point point) {
    if (!spills_.spray->boundingBox().containsPoint(point)) return;
    step_ = Step::Spraying;
    // Taken while it still slides (in, or back from the last try): the
    // slide used to go on moving it for up to a second, after the finger's
    // move in each frame, so the tool floated away from the finger. It stops
    // where it is.
    common::takeInHand({spills_.spray, spills_.sprayBox, spills_.mist});
    spills_.sprayLoop.start("cleaningSprayk.mp3", common::WorkLoop::Start::Playing);
    spills_.mist->run(engine::repeatForever(
        engine::sequence(engine::show(), engine::delay(0.2f), engine::hide(), engine::delay(0.2f))));
    common::playOnce("button_touch123k.mp3");
    hintOff();
}

void ScienceLab_View::spray(Point point) {
    const DesignFrame f = DesignFrame::current();
    spills_.spray->setPosition(point);
    spills_.sprayBox->setPosition(point + f.scaled(kSprayBoxFromTouch));
    spills_.mist->setPosition(point + f.scaled(kMistFromTouch));
    for (std::size_t k = 0; k < spills_.spills.size(); ++k) {
        engine::Sprite* spill = spills_.spills[k];
        if (!common::overlaps(*spills_.sprayBox, *spill) || spill->opacity() > kSoakedAbove) continue;
        spill->setOpacity(std::uint8_t(spill->opacity() + 1));
        spills_.dirt[k]->setOpacity(dirtLeft(spill->opacity()));
        common::addToBar(*frame_.sprayBar, kSprayBarStep);
    }
}

void ScienceLab_View::spillRings() {
    for (std::size_t k = 0; k < spills_.spills.size(); ++k) {
        if (spills_.spills[k]->opacity() > kSoakedAbove) spills_.rings[k]->setVisible(false);
    }
}

void ScienceLab_View::sprayBarCompletion() {
    if (frame_.sprayBar->percentage() != 100) return;
    const DesignFrame f = DesignFrame::current();
    frame_.sprayBar->setPercentage(99);
    step_ = Step::WiperPick;
    for (engine::Sprite* spill : spills_.spills) spill->setOpacity(kFull);
    for (engine::Sprite* dirt : spills_.dirt) dirt->setOpacity(0);
    for (engine::Sprite* ring : spills_.rings) ring->setVisible(false);
    spills_.sprayLoop.stop();

    const Vec2 offLeft = f.scaled(kOffLeft);
    spills_.spray->run(engine::sequence(engine::moveTo(1, f.at(kSprayRest)), engine::moveBy(1, offLeft)));
    spills_.mist->stopAllActions();
    spills_.mist->setVisible(false);
    spills_.mist->run(engine::sequence(engine::moveTo(1, f.at(kMistRest)), engine::moveBy(1, offLeft)));
    spills_.sprayBox->setVisible(false);
    spills_.sprayBox->run(engine::sequence(engine::moveTo(1, f.at(kBoxRest)), engine::moveBy(1, offLeft)));

    spills_.wiper->run(engine::sequence(engine::delay(kWiperComesAfter),
                                        common::slideTo(f.at(kWiperRest), kWiperSlide, Easing::BackOut)));
    const Vec2 aside = f.scaled(kBarFrameAside);
    frame_.barFrame->run(engine::sequence(engine::delay(1), engine::moveBy(1, aside),
                                          engine::moveBy(1, Vec2{-aside.x, -aside.y})));
    frame_.sprayBar->run(engine::sequence(engine::delay(1), engine::moveBy(1, aside)));

    choreDone(1, kWiperComesAfter + kWiperSlide);
}

void ScienceLab_View::releaseSpray() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::SprayPick;
    common::playOnce("general_tools_back_to_place123k.mp3");
    spills_.spray->run(engine::moveTo(0.5f, f.at(kSprayRest)));
    spills_.mist->stopAllActions();
    spills_.mist->setVisible(false);
    spills_.mist->run(engine::moveTo(0.5f, f.at(kMistRest)));
    spills_.sprayLoop.stop();
}

void ScienceLab_View::pickWiper(Point point) {
    if (!spills_.wiper->boundingBox().containsPoint(point)) return;
    step_ = Step::Wiping;
    common::takeInHand({spills_.wiper, spills_.wiperBox});
    spills_.wiperLoop.start("ointment_rubbingk.mp3", common::WorkLoop::Start::Paused);
    common::playOnce("button_touch123k.mp3");
    hintOff();
}

void ScienceLab_View::wipe(Point point) {
    const DesignFrame f = DesignFrame::current();
    spills_.wiper->setPosition(point);
    spills_.wiperBox->setPosition(point + f.scaled(kWiperBoxFromTouch));
    for (engine::Sprite* spill : spills_.spills) {
        if (!common::overlaps(*spills_.wiperBox, *spill) || spill->opacity() < kWipedFrom) continue;
        spill->setOpacity(std::uint8_t(spill->opacity() - kWipeStep));
        common::addToBar(*frame_.wipeBar, kWipeBarStep);
        spills_.wiperLoop.resume();
    }
}

void ScienceLab_View::finishedSpills() {
    for (std::size_t k = 0; k < spills_.spills.size(); ++k) {
        engine::Sprite& spill = *spills_.spills[k];
        if (spill.opacity() >= kWipedFrom) continue;
        common::addEffect(*this, "Gen_Park.plist", kSpillPlaces[k], kBurstZ, Scaling::mean(kSpillBurstScale))
            .setVisible(true);
        common::playOnce("particles_soundk.mp3");
        scheduleOnce(&ScienceLab_View::rendomsound, 0.01f);
        spill.setOpacity(kGone);
        spill.setPosition(common::kParked);
    }
}

void ScienceLab_View::wipeBarCompletion() {
    if (frame_.wipeBar->percentage() != 100) return;
    const DesignFrame f = DesignFrame::current();
    frame_.wipeBar->setPercentage(99);
    step_ = Step::SpillsDone;
    // The bar fills one rub before the last spill is wiped away. The level
    // used to set all three to 11 and leave that spill where it lay, a faint
    // stain on the floor the child has just been praised for cleaning; now
    // it is set to 11 and parked like the other two.
    for (engine::Sprite* spill : spills_.spills) {
        spill->setOpacity(kGone);
        spill->setPosition(common::kParked);
    }
    spills_.wiperLoop.stop();

    const Vec2 offLeft = f.scaled(kOffLeft);
    spills_.wiper->run(engine::sequence(engine::moveTo(0.5f, f.at(kWiperRest)), engine::moveBy(1, offLeft)));
    spills_.wiperBox->setVisible(false);
    spills_.wiperBox->run(engine::sequence(engine::moveTo(0.5f, f.at(kBoxRest)), engine::moveBy(1, offLeft)));
    barAside(*frame_.wipeBar);

    scheduleOnce(&ScienceLab_View::GenVar_9, 2.1f);
    choreDone(1, 2);
}

void ScienceLab_View::releaseWiper() {
    const DesignFrame f = DesignFrame::current();
    step_ = Step::WiperPick;
    spills_.wiperLoop.stop();
    common::playOnce("general_tools_back_to_place123k.mp3");
    spills_.wiper->run(engine::moveTo(0.5f, f.at(kWiperRest)));
}
