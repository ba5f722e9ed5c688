/*
 * Keeps the book of voices by id (loop flag, pause state) and passes each start, pause, resume and
 * stop to one shared audio device, which is opened on first use. Music and effects both start
 * through startVoice(), which also notes the file as asked for in the current scene life.
 * releaseSoundsOfGoneScenes() uses those notes to let the device drop samples that later scenes no
 * longer ask for. A one-shot that ends by itself stays in the book until a sweep or isLooping()
 * finds it dead.
 */
#include "engine/audio_engine.h"

#include <algorithm>
#include <unordered_map>

#include "engine/file_locator.h"

namespace engine {
namespace {

// Ids count up from 1 across the engine and the effect player, so that no two
// voices ever share one and a zero-initialised id names no voice.
AudioId nextId = 1;

// Reaches the slot without opening a device, which audioDevice() would do.
std::unique_ptr<AudioDevice>& deviceSlot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}

SoundFile soundFile(const std::string& name) { return {name, fullPathOf(name)}; }

// Which scene's life each file was last asked for in, by file name. Lives are
// counted by the scene changes.
struct SceneLives {
    unsigned current = 0;
    std::unordered_map<std::string, unsigned> lastAsked;
};
SceneLives& sceneLives() {
    static SceneLives lives;
    return lives;
}
void markAsked(const std::string& file) { sceneLives().lastAsked[file] = sceneLives().current; }

}  // namespace

AudioDevice& audioDevice() {
    std::unique_ptr<AudioDevice>& device = deviceSlot();
    if (!device) device = openSystemAudioDevice();
    return *device;
}

AudioId AudioEngine::startVoice(const std::string& file, const VoiceSettings& settings) {
    // Sweeping only at a threshold spares most starts a walk over all voices. If 100 are still
    // alive after a sweep, the next comes at 200; if 10 are, at 64.
    if (voices_.size() >= sweepAt_) {
        sweepEnded();
        sweepAt_ = std::max<size_t>(64, voices_.size() * 2);
    }
    const AudioId id = nextId++;
    markAsked(file);
    audioDevice().start(id, soundFile(file), settings);
    voices_[id] = Voice{settings.loop, State::Playing, false};
    return id;
}

AudioId AudioEngine::play(const std::string& file, bool loop, float volume) {
    VoiceSettings settings;
    settings.loop = loop;
    settings.volume = std::clamp(volume, 0.0f, 1.0f);
    return startVoice(file, settings);
}

void AudioEngine::sweepEnded() {
    AudioDevice& device = audioDevice();
    std::erase_if(voices_, [&device](const auto& entry) { return !device.alive(entry.first); });
}

void AudioEngine::pause(AudioId id) {
    const auto found = voices_.find(id);
    if (found == voices_.end()) return;
    Voice& voice = found->second;
    // A voice that pauseAll() already paused is not paused again on the device, but it loses its
    // mark below, so resumeAll() will leave it paused.
    if (voice.state == State::Playing) audioDevice().pause(id);
    voice.state = State::Paused;
    voice.pausedByPauseAll = false;
}

void AudioEngine::resume(AudioId id) {
    const auto found = voices_.find(id);
    if (found == voices_.end() || found->second.state != State::Paused) return;
    audioDevice().resume(id);
    found->second.state = State::Playing;
    found->second.pausedByPauseAll = false;
}

void AudioEngine::stop(AudioId id) {
    const auto found = voices_.find(id);
    if (found == voices_.end()) return;
    audioDevice().stop(id);
    voices_.erase(found);
}

void AudioEngine::pauseAll() {
    AudioDevice& device = audioDevice();
    for (auto& [id, voice] : voices_) {
        // Voices paused one by one stay unmarked, so resumeAll() does not wake them.
        if (voice.state != State::Playing) continue;
        device.pause(id);
        voice.state = State::Paused;
        voice.pausedByPauseAll = true;
    }
}

void AudioEngine::resumeAll() {
    AudioDevice& device = audioDevice();
    for (auto& [id, voice] : voices_) {
        if (!voice.pausedByPauseAll) continue;
        device.resume(id);
        voice.state = State::Playing;
        voice.pausedByPauseAll = false;
    }
}

void AudioEngine::stopAll() {
    AudioDevice& device = audioDevice();
    for (const auto& entry : voices_) device.stop(entry.first);
    voices_.clear();
}

bool AudioEngine::isLooping(AudioId id) {
    const auto found = voices_.find(id);
    if (found == voices_.end()) return false;
    // The device is asked first, because a voice that has ended or whose file is missing may still
    // be in the book.
    if (!audioDevice().alive(id)) {
        voices_.erase(found);
        return false;
    }
    return found->second.loop;
}

void AudioEngine::preload(const std::string& file) {
    markAsked(file);
    audioDevice().preload(soundFile(file));
}

int AudioEngine::voiceCount() {
    sweepEnded();
    return static_cast<int>(voices_.size());
}

AudioId EffectPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    VoiceSettings settings;
    settings.loop = loop;
    settings.pitch = pitch;
    settings.pan = std::clamp(pan, -1.0f, 1.0f);
    settings.volume = std::clamp(gain, 0.0f, 1.0f);
    return voices_.startVoice(file, settings);
}

void EffectPlayer::stopAllEffects() { voices_.stopAll(); }

AudioEngine& audio() {
    static AudioEngine engine;
    return engine;
}

EffectPlayer& effects() {
    static EffectPlayer player;
    return player;
}

AudioDevice& useAudioDevice(std::unique_ptr<AudioDevice> device) {
    // Voices are stopped while their own device is still in the slot. With an empty slot this is
    // skipped, since stopAll() would open the system device.
    if (deviceSlot()) {
        audio().stopAll();
        effects().stopAllEffects();
    }
    deviceSlot() = std::move(device);
    return *deviceSlot();
}

void releaseSoundsOfGoneScenes() {
    SceneLives& lives = sceneLives();
    AudioDevice* device = deviceSlot().get();
    std::erase_if(lives.lastAsked, [&](const auto& entry) {
        const auto& [file, life] = entry;
        // A file last asked for in life 3 is kept by the call that ends life 3 and released by the
        // one that ends life 4, unless it was asked for again. If a voice still holds it,
        // release() returns false and the entry stays for the next call. Without a device the old
        // entry is just forgotten.
        return life < lives.current && (!device || device->release(soundFile(file)));
    });
    ++lives.current;
}

// Does nothing when no device is open; a later audioDevice() call opens the system device anew.
void closeAudioDevice() {
    if (!deviceSlot()) return;
    audio().stopAll();
    effects().stopAllEffects();
    deviceSlot().reset();
}

}  // namespace engine
