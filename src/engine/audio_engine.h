#pragma once

// The audio engine and the effect player.
//
// audio() plays voices by file name and hands back an id for each: pause,
// resume and stop it by that id, or all voices at once. A looping voice counts
// as looping until it is stopped, paused or not; a one-shot is never looping.
// There is no cap on voices. Decoding never happens on the caller's thread: a
// voice whose file is not decoded yet starts as soon as it is. A missing file
// plays nothing and is logged once.
//
// pauseAll() pauses the voices that are playing, and resumeAll() resumes
// exactly those; a voice that was paused on its own before stays paused.
//
// effects() is the simpler effect player with its own voices: stopAll() of the
// audio engine leaves them alone, and stopAllEffects() leaves the engine's.
// Its pan and gain are played; the mixer has no pitch shift, so an effect
// always plays at its own pitch (the recording device keeps the value asked for).
//
// Decoded sounds follow the scenes. Each file asked for through either player
// (played or preloaded) is marked with the life of the scene running at the
// time; a scene preloads while the scene before it still runs, since it is
// made before it enters. When a replaced scene has gone, the scene manager
// calls releaseSoundsOfGoneScenes(): every file asked for neither during that
// scene's life nor since is released (AudioDevice::release), so what is kept
// is what the entering scene preloaded and what the scene before it played,
// the sounds that every screen plays among them. A file that a voice still
// plays is kept until a later scene change finds it silent. A released file
// asked for again is decoded again, ahead of those only preloaded.
//
// Both run on the frame-loop thread. Until a device is chosen, the first use
// opens the system's (openSystemAudioDevice); tests choose a recording one.

#include <map>
#include <memory>
#include <string>

#include "engine/audio_device.h"

namespace engine {

class AudioEngine {
public:
    AudioId play(const std::string& file, bool loop = false, float volume = 1.0f);
    void pause(AudioId id);
    void resume(AudioId id);
    void stop(AudioId id);
    void pauseAll();
    void resumeAll();
    void stopAll();
    // False for an id that names no voice (ended, stopped or never played).
    bool isLooping(AudioId id);
    void preload(const std::string& file);

    // Voices still alive (playing, paused or waiting for their file).
    int voiceCount();

private:
    friend class EffectPlayer;
    enum class State { Playing, Paused };
    struct Voice {
        bool loop = false;
        State state = State::Playing;
        bool pausedByPauseAll = false;
    };

    AudioId startVoice(const std::string& file, const VoiceSettings& settings);
    void sweepEnded();

    std::map<AudioId, Voice> voices_;  // by id: in the order the voices started
    size_t sweepAt_ = 64;
};

class EffectPlayer {
public:
    AudioId playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                       float gain = 1.0f);
    void stopAllEffects();

private:
    AudioEngine voices_;
};

AudioEngine& audio();
EffectPlayer& effects();

// Chooses the device for both; voices on the old one are stopped first.
// Returns the device, which stays owned by the engine.
AudioDevice& useAudioDevice(std::unique_ptr<AudioDevice> device);
template <class Device>
Device& useAudioDevice(std::unique_ptr<Device> device) {
    Device& kept = *device;
    useAudioDevice(std::unique_ptr<AudioDevice>(std::move(device)));
    return kept;
}
AudioDevice& audioDevice();
// See above: called by the scene manager once a replaced scene has gone.
void releaseSoundsOfGoneScenes();
// Stops every voice and closes the device; the desktop program calls it before
// shutting SDL down. A later use opens a device again.
void closeAudioDevice();

}  // namespace engine
