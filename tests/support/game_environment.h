#pragma once

// The engine set up the way the game runs on a device, without a window: the
// design frame over a frame of the given size, a silent audio device that
// keeps every call and follows the game clock, a stand-in for the Java side
// that answers the advertising queries, and a capture of the log, so that a
// file that is asked for and missing can fail a test.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/geometry.h"
#include "engine/java_caller.h"
#include "engine/log.h"

namespace testplay {

struct EnvironmentOptions {
    engine::Size framePixels{1024, 768};
    int bannerPixels = 0;  // the top banner's height the advertising side answers
    bool iconAdLoaded = false;
    bool decodePictures = true;  // off for runs that draw nothing
    bool systemAudio =
        false;                // the machine's own sound device (decoding for real) instead of a recording one
    std::string assetFolder;  // empty: next to the program
};

class GameEnvironment {
public:
    explicit GameEnvironment(const EnvironmentOptions& options = {});
    ~GameEnvironment();
    GameEnvironment(const GameEnvironment&) = delete;
    GameEnvironment& operator=(const GameEnvironment&) = delete;

    const EnvironmentOptions& options() const { return options_; }
    // The recording audio device (not there with the system's).
    engine::RecordingAudioDevice& audio() { return *audio_; }
    engine::StandInJavaCaller& java() { return *java_; }
    // Files asked for that are missing: sounds from the audio device, and
    // every picture, particle or other file the log complained about.
    std::vector<std::string> problems() const;

private:
    EnvironmentOptions options_;
    engine::RecordingAudioDevice* audio_ = nullptr;
    engine::StandInJavaCaller* java_ = nullptr;
    std::unique_ptr<engine::LogCapture> log_;
};

// The sounds preloaded through the recording device so far, in the order
// they were asked for.
std::vector<std::string> preloadedSounds(engine::RecordingAudioDevice& audio);

}  // namespace testplay
