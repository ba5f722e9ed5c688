// What the window makes of SDL's events: the left button or one finger is
// the touch, in window pixels; keys, focus, minimising and quitting pass on.

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/window.h"

namespace engine {
namespace {

using Type = WindowEvent::Type;

// Queues hand-made SDL events and checks what a 400 x 300 offscreen window's poll() turns them
// into. The static helpers only push; the window sees nothing until events() or types() polls it
// dry, so a test queues a whole sequence and then reads it once. The window remembers which button
// or finger is down from one event to the next, so the order of the pushes matters. SetUp drains
// whatever opening the window left behind, which would otherwise be counted in the results.
class WindowEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowOptions options;
        options.width = 400;
        options.height = 300;
        options.offscreen = true;
        std::string error;
        window = Window::open(options, error);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the window
        // without checking it.
        ASSERT_TRUE(window) << error;
        WindowEvent drained;
        while (window->poll(drained)) {
        }
    }

    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that fits the type is filled. A motion leaves
        // its held-button mask at zero: the window has to know from the earlier press that a drag
        // is on.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y, e.motion.which = which;
        } else {
            e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
        }
        SDL_PushEvent(&e);
    }
    static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's
        // pixels.
        e.tfinger.x = x, e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    std::vector<WindowEvent> events() {
        std::vector<WindowEvent> out;
        WindowEvent e;
        while (window->poll(e)) out.push_back(e);
        return out;
    }
    std::vector<Type> types() {
        std::vector<Type> out;
        for (const WindowEvent& e : events()) out.push_back(e.type);
        return out;
    }

    std::unique_ptr<Window> window;
};

TEST_F(WindowEventsTest, TheLeftButtonIsTheTouch) {
    mouse(SDL_MOUSEMOTION, 5, 5);  // no button down: nothing
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    mouse(SDL_MOUSEMOTION, 30, 40);
    // SDL can report a finger a second time as a mouse, marked with this id; taking both would
    // count one touch twice.
    mouse(SDL_MOUSEMOTION, 31, 41, 0, SDL_TOUCH_MOUSEID);  // made from a finger: ignored
    mouse(SDL_MOUSEBUTTONUP, 50, 60);
    const auto got = events();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].type, Type::TouchBegan);
    EXPECT_EQ(got[0].point, (Vec2{10, 20}));
    EXPECT_EQ(got[1].type, Type::TouchMoved);
    EXPECT_EQ(got[1].point, (Vec2{30, 40}));
    EXPECT_EQ(got[2].type, Type::TouchEnded);
}

TEST_F(WindowEventsTest, OneFingerAtATimeInWindowPixels) {
    finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // a second finger is ignored
    finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f);
    finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f);
    // Lifting the ignored finger must not end the touch that finger 7 still holds.
    finger(SDL_FINGERUP, 8, 0.2f, 0.2f);
    finger(SDL_FINGERUP, 7, 0.75f, 0.5f);
    finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f);  // free again
    const auto got = events();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].type, Type::TouchBegan);
    // 0.5 x 400 = 200 and 0.25 x 300 = 75.
    EXPECT_EQ(got[0].point, (Vec2{200, 75}));
    EXPECT_EQ(got[1].type, Type::TouchMoved);
    EXPECT_EQ(got[1].point, (Vec2{300, 150}));
    EXPECT_EQ(got[2].type, Type::TouchEnded);
    EXPECT_EQ(got[3].type, Type::TouchBegan);
}

TEST_F(WindowEventsTest, LosingFocusEndsTheTouchForTheWindowToo) {
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    mouse(SDL_MOUSEMOTION, 30, 40);  // the button came up elsewhere
    mouse(SDL_MOUSEBUTTONUP, 30, 40);
    // FocusLost stands in for the end of the touch: no TouchEnded comes with it, and the later
    // move and release yield nothing.
    EXPECT_EQ(types(), (std::vector{Type::TouchBegan, Type::FocusLost}));
}

TEST_F(WindowEventsTest, KeysMinimisingAndQuitting) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    // SDL_PushEvent copies the event into the queue, so the same struct can be changed and pushed
    // again.
    key.key.repeat = 1;  // held down: not a new press
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    SDL_PushEvent(&key);
    windowEvent(SDL_WINDOWEVENT_RESTORED);  // not minimised: nothing to restore
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // Polled once and kept, since both the types and the key are checked and a second poll would
    // find the queue empty. Seven events went in; the repeat and the first restore drop out,
    // leaving five.
    const auto got = events();
    std::vector<Type> kinds;
    for (const WindowEvent& e : got) kinds.push_back(e.type);
    EXPECT_EQ(kinds, (std::vector{Type::KeyPressed, Type::KeyReleased, Type::Minimized, Type::Restored,
                                  Type::Quit}));
    EXPECT_EQ(got[1].key, SDLK_ESCAPE);
}

}  // namespace
}  // namespace engine
