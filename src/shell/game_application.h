#pragma once

// The application object: the engine asks it for the GL context, launches the
// game through it and tells it about moving to the background and back.
// Exactly one exists; the library's entry makes it.

#include "engine/application.h"
#include "engine/node.h"

class GameApplication : public engine::Application {
public:
    GameApplication() = default;
    ~GameApplication() override;

    // Fixes the frame rate and the design frame, records the device's frame
    // size, starts the music and runs the splash.
    bool onLaunch() override;
    // The frame loop stops in the background and starts again in the
    // foreground; sound is left alone both ways.
    void onEnterBackground() override;
    void onEnterForeground() override;
    void chooseGLContextAttributes() override;

    // The banner fit, called by every level with its own layer at set-up and
    // then once a second. It brings the background music back when it is no
    // longer looping, and, the first time it finds a banner, squashes the
    // layer towards its bottom edge so that the top strip of the screen is left
    // to the banner. A layer whose y scale is no longer exactly 1 is left as
    // it is.
    static void GetBannerHeight(engine::Node* node);
};

// The music that plays from launch and that the banner fit brings back.
inline constexpr const char* kBackgroundMusic = "bg_new_one.mp3";
inline constexpr float kBackgroundMusicVolume = 0.2f;
