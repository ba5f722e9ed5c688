// Rules of the bus level that a playthrough would not notice.
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bus_player.h"
#include "engine/input.h"
#include "shell/exit_popup_ad_view.h"
#include "shell/game_state.h"

using engine::Vec2;

namespace bus_test {
namespace {

class BusRules : public BusTest {
protected:
    // Plays on until the level waits at `step` for a touch.
    bool playUntil(int target, double limitSeconds = 600) {
        const double end = scenes().time() + limitSeconds;
        while (scenes().time() < end && level()) {
            if (level()->step() == target && !level()->busy()) return true;
            if (level()->busy() || !playStep(false)) scenes().stepFrame();
        }
        return false;
    }
    // Takes the tool on the tray and puts it on `at` in one move.
    void takeTo(const engine::Sprite& thumb, Vec2 at) {
        down(pickPoint(thumb));
        moveTo(at);
    }
};

// Once the first wire is joined, and again once the second wire's end has
// been taken, let go and gone home, a finger with nothing held carries no
// wire end: at no frame of a move over the first wire's socket does the
// joined end follow or join again.
TEST_F(BusRules, AFingerWithNothingHeldCannotJoinAWireAgain) {
    openLevel();
    ASSERT_TRUE(playUntil(busView::PickFirstWireEnd + 1));
    const auto& box = level()->wireBox();
    ASSERT_EQ(level()->wireSelection(), 1);
    ASSERT_TRUE(box.fixedWires[0]->isVisible());

    const Vec2 joinedEnd = box.endMarkers[0]->position();
    const auto overTheFirstSocket = [&](const char* after) {
        // Down on empty board, then over the first wire's socket.
        down({620, 690});
        for (int f = 1; f <= 20; ++f) {
            moveTo(Vec2{620, 690} + (box.sockets[0]->position() - Vec2{620, 690}) * (f / 20.0f));
            ASSERT_EQ(level()->step(), busView::PickFirstWireEnd + 1) << after << ", frame " << f;
            EXPECT_EQ(box.endMarkers[0]->position(), joinedEnd) << after << ", frame " << f;
            EXPECT_EQ(level()->wireSelection(), 1) << after << ", frame " << f;
        }
        up();
        step(1);
        EXPECT_EQ(level()->step(), busView::PickFirstWireEnd + 1) << after;
        EXPECT_EQ(level()->wireSelection(), 1) << after;
        EXPECT_FALSE(box.fixedWires[1]->isVisible()) << after;
    };
    overTheFirstSocket("the first wire joined");
    // The second wire's end taken, moved a little and let go.
    down(pickPoint(*box.looseWires[1]));
    ASSERT_EQ(level()->step(), busView::PickFirstWireEnd + 2);
    moveTo(pickPoint(*box.looseWires[1]) + Vec2{20, 0});
    up();
    ASSERT_TRUE(waitReady());
    overTheFirstSocket("the second wire's end let go");

    // The second wire is still the next to join, and joins.
    EXPECT_TRUE(playStep(false));
    step(1);
    EXPECT_TRUE(box.fixedWires[1]->isVisible());
    EXPECT_EQ(level()->wireSelection(), 3);
}

// The level asks for its sounds in the rules' order: its cues, then the
// praise voices in the order the pick counts them, then the cheer.
TEST_F(BusRules, PreloadsItsSoundsInTheRulesOrder) {
    openLevel();
    const std::vector<std::string> expected{
        "pick_up_tool.mp3",
        "put_price.mp3",
        "light_on.mp3",
        "cable_repair.mp3",
        "cleaningSpray.mp3",
        "drop_oil 2.mp3",
        "welding 4.mp3",
        "airBlowerWorks 2.mp3",
        "Screw Fitting.mp3",
        "rubbing_cream.mp3",
        "towel.mp3",
        "dryer 2.mp3",
        "pop_up_open.mp3",
        "pop_up_close.mp3",
        "item_dust 11.mp3",
        "water pouring sound.mp3",
        "tool_come.mp3",
        "tool_back.mp3",
        "tool_back_to_place.mp3",
        "ParticleSound.mp3",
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
        "cheer.mp3",
    };
    const std::vector<std::string> preloaded = testplay::preloadedSounds(env_->audio());
    EXPECT_NE(std::search(preloaded.begin(), preloaded.end(), expected.begin(), expected.end()),
              preloaded.end())
        << ::testing::PrintToString(preloaded);
}

TEST_F(BusRules, GlueTakesNinetySixStrokesAndKeepsThemThroughALetGo) {
    openLevel();
    ASSERT_TRUE(playUntil(busView::PickGlue));
    const auto& glue = *level()->inside().steeringGlue;
    const Vec2 rub = glue.position() - Vec2{110, -101};
    takeTo(*level()->tools().glue.thumb, rub);  // the first stroke
    for (int n = 2; n <= 40; ++n) moveTo(rub + Vec2{float(n % 2) * 4, 0});
    EXPECT_EQ(glue.opacity(), 80);
    up();
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(level()->step(), busView::PickGlue);
    EXPECT_FLOAT_EQ(level()->bars().work->percentage(), 40);

    takeTo(*level()->tools().glue.thumb, rub);  // stroke 41
    for (int n = 42; n <= 95; ++n) moveTo(rub + Vec2{float(n % 2) * 4, 0});
    EXPECT_EQ(level()->step(), busView::RubGlue);
    EXPECT_EQ(glue.opacity(), 190);
    moveTo(rub);  // stroke 96
    EXPECT_EQ(level()->step(), busView::PickCover);
    EXPECT_EQ(glue.opacity(), 255);
    EXPECT_FLOAT_EQ(level()->bars().work->percentage(), 100);
    up();
}

TEST_F(BusRules, TheTowelWipesInHalfStepsAndTurnsDirty) {
    openLevel();
    ASSERT_TRUE(playUntil(busView::PickTowel));
    const auto& dust = *level()->lightBoard().chipDust;
    const Vec2 rub = dust.position();
    takeTo(*level()->tools().towel.thumb, rub);
    for (int n = 2; n <= 190; ++n) moveTo(rub + Vec2{float(n % 2) * 4, 0});
    EXPECT_EQ(level()->step(), busView::WipeChip);
    EXPECT_EQ(dust.opacity(), 255 - 190);
    EXPECT_FLOAT_EQ(level()->bars().work->percentage(), 95);
    moveTo(rub);
    EXPECT_EQ(level()->step(), busView::TapYellowWire1);
    EXPECT_EQ(dust.opacity(), 0);
    up();
}

TEST_F(BusRules, ScrewsComeOutOnlyInTheirOrder) {
    openLevel();
    ASSERT_TRUE(playUntil(busView::PickScrewdriverForLid));
    const auto& gb = level()->gearBox();
    // Screw 3 first does nothing.
    takeTo(*level()->tools().screwdriver.thumb, gb.screws[2]->position());
    moveTo(gb.screws[2]->position() + Vec2{2, 0});
    EXPECT_EQ(level()->step(), busView::UnscrewLid);
    EXPECT_EQ(gb.looseScrews[2]->opacity(), 255);
    EXPECT_TRUE(gb.indicators[0]->isVisible());
    // Let go: only the current screw's indicator hides, and nothing is undone.
    up();
    EXPECT_FALSE(gb.indicators[0]->isVisible());
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(level()->step(), busView::PickScrewdriverForLid);
    EXPECT_EQ(level()->screwIndex(), 0);
}

TEST_F(BusRules, ATapWhereHomeMeetsNextOpensOnlyTheExitPopup) {
    openLevel();
    // The last screw goes in: the level ends and Next slides in.
    for (int guard = 0;
         guard < 100000 && !(level()->step() == busView::Finished && level()->screwIndex() == 4); ++guard) {
        if (level()->busy() || !playStep(false)) scenes().stepFrame();
    }
    ASSERT_EQ(level()->screwIndex(), 4);
    step(8);
    const auto& corner = level()->corner();
    // The buttons, 72 wide, 85 apart, no longer meet; Next, drawn half as
    // big again, reaches over home's edge as it once did.
    corner.next->setScale(corner.next->scaleX() * 1.5f);
    const engine::Rect home = corner.home->boundingBox();
    const engine::Rect next = corner.next->boundingBox();
    ASSERT_TRUE(home.intersectsRect(next));
    const Vec2 seam{home.origin.x + home.size.width - 1, 700};
    ASSERT_TRUE(next.containsPoint(seam));
    tap(seam);
    step(0.5);
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(LEVELNO, 8);
}

// A restless child: random taps, drags, early lets-go, double taps and the
// exit popup answered with No, all through the level; then it must still be
// possible to finish it.
class RestlessChild : public BusRules, public ::testing::WithParamInterface<int> {
protected:
    // The exit popup, when it is up, is answered with No.
    void answerNo() {
        if (!open_check || !level()) return;
        for (const auto& child : level()->children()) {
            auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child.get());
            if (!popup || popup->noButton().position().x > 5000) continue;
            const engine::Node& no = popup->noButton();
            const Vec2 at = no.parent()->toWorld(no.position());
            scenes().input().touchDown(0, scenes().convertToView(at));
            scenes().input().touchUp(0, scenes().convertToView(at));
            scenes().stepFrame();
        }
    }
};

TEST_P(RestlessChild, CanStillFinish) {
    openLevel();
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<float> x(0, 1024), y(0, 768);
    std::uniform_int_distribution<int> kind(0, 9);
    const auto randomPoint = [&] {
        const Vec2 w{x(random), y(random)};
        return level() ? level()->toLocal(w) : w;
    };
    // Random play mixed into the script, in bursts, until the end.
    for (int burst = 0; burst < 60 && level() && !atBetweenLevels(); ++burst) {
        for (int i = 0; i < 6; ++i) {
            const Vec2 p = randomPoint();
            switch (kind(random)) {
                case 0:
                case 1:
                    tap(p);
                    break;
                case 2:
                    tap(p);
                    answerNo();
                    tap(p);
                    break;
                case 3:
                case 4: {
                    down(p);
                    const Vec2 q = randomPoint();
                    for (int f = 1; f <= 12; ++f) moveTo(p + (q - p) * (f / 12.0f));
                    up();
                    break;
                }
                case 5:
                    engine::SceneManager::instance().input().keyDown(4);
                    engine::SceneManager::instance().input().keyUp(4);
                    step(0.3);
                    break;
                default:
                    step(0.2);
                    break;
            }
            answerNo();
            if (!level()) break;
        }
        if (!level() || atBetweenLevels()) break;
        // Then a little of the script, letting go early now and then.
        for (int s = 0; s < 4 && level() && !atBetweenLevels(); ++s) {
            if (!waitReady(6)) break;
            playStep(kind(random) == 0);
        }
    }
    answerNo();
    if (open_check) ADD_FAILURE() << "level " << (level() != nullptr) << " between " << atBetweenLevels();
    if (open_check && level()) {
        for (const auto& child : level()->children())
            if (auto* popup = dynamic_cast<Exit_PopUp_Ad_View*>(child.get()))
                ADD_FAILURE() << "popup no at " << popup->noButton().position().x << " "
                              << popup->noButton().position().y << " paused " << scenes().isPaused()
                              << " touching " << touching_;
    }
    ASSERT_EQ(open_check, 0);
    ASSERT_TRUE(playToEnd(false)) << "seed " << GetParam() << " stuck at step "
                                  << (level() ? level()->step() : -1);
}

// A dozen seeds in the test run; BUS_SOAK_RUNS=200 for a long soak.
int soakRuns() {
    const char* runs = std::getenv("BUS_SOAK_RUNS");
    return runs ? std::max(1, std::atoi(runs)) : 12;
}
INSTANTIATE_TEST_SUITE_P(Seeds, RestlessChild, ::testing::Range(1, 1 + soakRuns()));

// What waits for the child, and the hand that shows it, lies wholly in the
// frame: the music unit's cover set aside, and the tap hints at the edge.
TEST_F(BusRules, ThingsSetAsideAndTheirHintsStayInTheFrame) {
    const engine::Rect frame{{0, 0}, {1024, 768}};
    const auto inFrame = [&](const engine::Node& node) {
        const engine::Rect box = node.boundingBox();
        return box.minX() >= frame.minX() && box.maxX() <= frame.maxX() && box.minY() >= frame.minY() &&
               box.maxY() <= frame.maxY();
    };
    openLevel();
    ASSERT_TRUE(playUntil(busView::TapOpenLid));
    step(1);
    EXPECT_TRUE(inFrame(level()->tapHand())) << "the hint to close the gear box lid";
    ASSERT_TRUE(playUntil(busView::PickOldShale));
    EXPECT_TRUE(inFrame(*level()->musicUnit().coverPart));
    ASSERT_TRUE(playUntil(busView::TapCoverPartBack));
    step(1);
    EXPECT_TRUE(inFrame(*level()->musicUnit().coverPart));
    EXPECT_TRUE(inFrame(level()->tapHand())) << "the hint to put the cover back";
}

}  // namespace
}  // namespace bus_test
