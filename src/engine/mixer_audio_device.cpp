// The audio device on the SDL mixer. Files are decoded whole on a worker
// thread of the device's own, so neither a preload nor a first play waits for
// decoding; a voice asked for before its file is ready starts when it is, and
// its file is decoded ahead of those only preloaded. Every voice has a mixer
// channel of its own while it lives, and the channel count grows whenever all
// are taken. A released file keeps its samples while a voice plays them.
//
// A long file (the music) is not decoded whole but streamed from the file as
// it plays, through the mixer's one music stream, which loops it without a
// gap just as a looping channel would. One long file plays at a time: a voice
// of another takes the stream over, and the voice that had it ends, as if
// stopped. A streamed voice plays at its own volume but always in the middle.

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>

#include "engine/audio_device.h"
#include "engine/log.h"

namespace engine {
namespace {

constexpr int kFirstChannelCount = 32;
// Files longer than this are streamed, in seconds. The game's music lasts a
// minute (11 MiB decoded); its longest other sound a few seconds.
constexpr double kStreamedPast = 20;
// A voice's channel before it starts, and while it plays on the stream.
constexpr int kNotStarted = -1;
constexpr int kOnTheStream = -2;

class MixerAudioDevice : public AudioDevice {
public:
    // The mixer on an SDL audio driver (null: SDL's choice), or null with the
    // reason in whyNot.
    static std::unique_ptr<AudioDevice> open(const char* driver, std::string& whyNot);
    ~MixerAudioDevice() override;

    void preload(const SoundFile& file) override;
    void start(AudioId id, const SoundFile& file, const VoiceSettings& settings) override;
    void pause(AudioId id) override;
    void resume(AudioId id) override;
    void stop(AudioId id) override;
    bool alive(AudioId id) override;
    void finishLoading() override;
    bool release(const SoundFile& file) override;
    long long decodedBytes() override;

private:
    enum class Readiness { Loading, Ready, Missing };
    struct Sound {
        Readiness readiness = Readiness::Loading;
        Mix_Chunk* chunk = nullptr;   // decoded whole
        Mix_Music* stream = nullptr;  // or, for a long file, read as it plays
    };
    struct Voice {
        std::string key;
        VoiceSettings settings;
        int channel = kNotStarted;  // a mixer channel, or kOnTheStream
        bool paused = false;
    };

    MixerAudioDevice();
    static std::string keyOf(const SoundFile& file) { return file.path.empty() ? file.name : file.path; }
    // Asks for a file to be decoded unless it has been already; returns its entry.
    Sound& request(const SoundFile& file);
    // Moves a file still waiting for the decoder to the front of its queue.
    void hurry(const std::string& key);
    // Starts a voice whose file is ready; false when the mixer refuses it.
    bool startVoice(AudioId id, Voice& voice, const Sound& sound);
    bool startOnStream(AudioId id, Voice& voice, Mix_Music* stream);
    int takeChannel();
    // Whether a started voice has played to its end.
    bool ended(const Voice& voice);
    // Forgets a voice, and the channel or the stream it had.
    void forget(AudioId id, const Voice& voice);
    // Whether a voice plays the file, is paused in it or waits for it; voices
    // found to have ended on the way are let go.
    bool inUse(const std::string& key);
    void decodeFiles();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<SoundFile> queue_;
    int decoding_ = 0;
    bool quitting_ = false;
    std::unordered_map<std::string, Sound> sounds_;
    std::unordered_map<AudioId, Voice> voices_;
    std::vector<AudioId> channelVoices_;
    AudioId streamVoice_ = kInvalidAudioId;
    long long decodedBytes_ = 0;
    SDL_Thread* worker_ = nullptr;
};

namespace {

// Keeps what the sound libraries print on the standard error while a device
// is tried. On a machine without sound the system's library writes a screen of
// its own complaints before SDL gives up; what went wrong is in SDL's error
// text, which the caller puts into one line of its own.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) ::dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) ::close(nowhere);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<AudioDevice> MixerAudioDevice::open(const char* driver, std::string& whyNot) {
    const QuietStandardError quiet;
    // Over whatever SDL_AUDIODRIVER says, since that one has just failed.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        whyNot = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    if (!device->worker_) {
        whyNot = std::string("no decoding thread: ") + SDL_GetError();
        return nullptr;  // the destructor closes the mixer again
    }
    return device;
}

MixerAudioDevice::MixerAudioDevice() {
    Mix_AllocateChannels(kFirstChannelCount);
    channelVoices_.assign(kFirstChannelCount, kInvalidAudioId);
    // An SDL thread, so that SDL frees what it keeps for the thread (its error
    // text, say) when the thread ends.
    worker_ = SDL_CreateThread(
        [](void* device) {
            static_cast<MixerAudioDevice*>(device)->decodeFiles();
            return 0;
        },
        "sound decoder", this);
}

MixerAudioDevice::~MixerAudioDevice() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_) SDL_WaitThread(worker_, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& entry : sounds_) {
        if (entry.second.chunk) Mix_FreeChunk(entry.second.chunk);
        if (entry.second.stream) Mix_FreeMusic(entry.second.stream);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // With nothing else of SDL in use, let it free what it keeps for itself.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void MixerAudioDevice::decodeFiles() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || !queue_.empty(); });
        if (quitting_) return;
        const SoundFile file = std::move(queue_.front());
        queue_.pop_front();
        ++decoding_;
        lock.unlock();
        Mix_Chunk* chunk = nullptr;
        Mix_Music* stream = nullptr;
        if (!file.path.empty()) {
            const std::optional<double> length = soundFileSeconds(file.path);
            if (length && *length > kStreamedPast) {
                stream = Mix_LoadMUS(file.path.c_str());
            } else {
                chunk = Mix_LoadWAV(file.path.c_str());
            }
        }
        const bool ready = chunk || stream;
        if (!ready) {
            std::error_code error;
            const bool exists = !file.path.empty() && std::filesystem::exists(file.path, error);
            logWarning("cannot play sound \"%s\": %s", file.name.c_str(),
                       exists ? Mix_GetError() : "no such file");
        }
        lock.lock();
        --decoding_;
        Sound& sound = sounds_[keyOf(file)];
        sound.chunk = chunk;
        sound.stream = stream;
        sound.readiness = ready ? Readiness::Ready : Readiness::Missing;
        if (chunk) decodedBytes_ += chunk->alen;
        const std::string key = keyOf(file);
        for (auto entry = voices_.begin(); entry != voices_.end();) {
            Voice& voice = entry->second;
            if (voice.key != key || voice.channel != kNotStarted || (ready && voice.paused)) {
                ++entry;
            } else if (!ready || !startVoice(entry->first, voice, sound)) {
                entry = voices_.erase(entry);
            } else {
                ++entry;
            }
        }
        if (queue_.empty() && decoding_ == 0) idle_.notify_all();
    }
}

MixerAudioDevice::Sound& MixerAudioDevice::request(const SoundFile& file) {
    const auto [entry, added] = sounds_.try_emplace(keyOf(file));
    if (added) {
        queue_.push_back(file);
        wake_.notify_one();
    }
    return entry->second;
}

void MixerAudioDevice::hurry(const std::string& key) {
    const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                     [&key](const SoundFile& file) { return keyOf(file) == key; });
    if (queued == queue_.begin() || queued == queue_.end()) return;
    SoundFile file = std::move(*queued);
    queue_.erase(queued);
    queue_.push_front(std::move(file));
}

void MixerAudioDevice::preload(const SoundFile& file) {
    std::lock_guard lock(mutex_);
    request(file);
}

int MixerAudioDevice::takeChannel() {
    for (size_t channel = 0; channel < channelVoices_.size(); ++channel) {
        const AudioId owner = channelVoices_[channel];
        if (owner == kInvalidAudioId) return int(channel);
        // A one-shot that has played out leaves its channel to the next voice.
        if (!Mix_Playing(int(channel))) {
            voices_.erase(owner);
            channelVoices_[channel] = kInvalidAudioId;
            return int(channel);
        }
    }
    const size_t grown = channelVoices_.size() * 2;
    Mix_AllocateChannels(int(grown));
    const int first = int(channelVoices_.size());
    channelVoices_.resize(grown, kInvalidAudioId);
    return first;
}

bool MixerAudioDevice::startVoice(AudioId id, Voice& voice, const Sound& sound) {
    if (sound.stream) return startOnStream(id, voice, sound.stream);
    const int channel = takeChannel();
    Mix_Volume(channel, int(voice.settings.volume * MIX_MAX_VOLUME + 0.5f));
    if (Mix_PlayChannel(channel, sound.chunk, voice.settings.loop ? -1 : 0) < 0) {
        log("sound: cannot start \"%s\": %s", voice.key.c_str(), Mix_GetError());
        return false;
    }
    const float pan = voice.settings.pan;
    if (pan != 0.0f) {
        Mix_SetPanning(channel, Uint8(255 * (pan > 0 ? 1 - pan : 1)), Uint8(255 * (pan < 0 ? 1 + pan : 1)));
    }
    voice.channel = channel;
    channelVoices_[size_t(channel)] = id;
    return true;
}

bool MixerAudioDevice::startOnStream(AudioId id, Voice& voice, Mix_Music* stream) {
    if (streamVoice_ != kInvalidAudioId) {
        const auto before = voices_.find(streamVoice_);
        if (before != voices_.end()) voices_.erase(before);
        streamVoice_ = kInvalidAudioId;
    }
    Mix_VolumeMusic(int(voice.settings.volume * MIX_MAX_VOLUME + 0.5f));
    // The mixer counts plays: once, or for ever.
    if (Mix_PlayMusic(stream, voice.settings.loop ? -1 : 1) < 0) {
        log("sound: cannot start \"%s\": %s", voice.key.c_str(), Mix_GetError());
        return false;
    }
    voice.channel = kOnTheStream;
    streamVoice_ = id;
    return true;
}

bool MixerAudioDevice::ended(const Voice& voice) {
    if (voice.channel == kOnTheStream) return !Mix_PlayingMusic();
    return voice.channel != kNotStarted && !Mix_Playing(voice.channel);
}

void MixerAudioDevice::forget(AudioId id, const Voice& voice) {
    if (voice.channel == kOnTheStream) {
        streamVoice_ = kInvalidAudioId;
    } else if (voice.channel != kNotStarted) {
        channelVoices_[size_t(voice.channel)] = kInvalidAudioId;
    }
    voices_.erase(id);
}

void MixerAudioDevice::start(AudioId id, const SoundFile& file, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    Sound& sound = request(file);
    if (sound.readiness == Readiness::Missing) return;
    Voice& voice = voices_[id];
    voice.key = keyOf(file);
    voice.settings = settings;
    if (sound.readiness != Readiness::Ready) {
        hurry(voice.key);
    } else if (!startVoice(id, voice, sound)) {
        voices_.erase(id);
    }
}

void MixerAudioDevice::pause(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end()) return;
    found->second.paused = true;
    if (found->second.channel == kOnTheStream) {
        Mix_PauseMusic();
    } else if (found->second.channel != kNotStarted) {
        Mix_Pause(found->second.channel);
    }
}

void MixerAudioDevice::resume(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end() || !found->second.paused) return;
    Voice& voice = found->second;
    voice.paused = false;
    if (voice.channel == kOnTheStream) {
        Mix_ResumeMusic();
        return;
    }
    if (voice.channel != kNotStarted) {
        Mix_Resume(voice.channel);
        return;
    }
    // Paused before its file was ready: it starts now if the file is.
    const Sound& sound = sounds_[voice.key];
    if (sound.readiness == Readiness::Ready && !startVoice(id, voice, sound)) voices_.erase(found);
}

void MixerAudioDevice::stop(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end()) return;
    if (found->second.channel == kOnTheStream) {
        Mix_HaltMusic();
    } else if (found->second.channel != kNotStarted) {
        Mix_HaltChannel(found->second.channel);
    }
    forget(id, found->second);
}

bool MixerAudioDevice::alive(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end()) return false;
    if (!ended(found->second)) return true;
    forget(id, found->second);
    return false;
}

bool MixerAudioDevice::inUse(const std::string& key) {
    bool used = false;
    for (auto entry = voices_.begin(); entry != voices_.end();) {
        const Voice& voice = entry->second;
        if (voice.key != key) {
            ++entry;
        } else if (ended(voice)) {
            const AudioId id = entry->first;
            ++entry;
            forget(id, voice);
        } else {
            used = true;
            ++entry;
        }
    }
    return used;
}

bool MixerAudioDevice::release(const SoundFile& file) {
    std::lock_guard lock(mutex_);
    const std::string key = keyOf(file);
    const auto found = sounds_.find(key);
    // A missing file stays known as missing, so that it is reported only once.
    if (found == sounds_.end() || found->second.readiness == Readiness::Missing) return true;
    if (inUse(key)) return false;
    Sound& sound = found->second;
    if (sound.readiness == Readiness::Loading) {
        const auto queued = std::find_if(queue_.begin(), queue_.end(),
                                         [&key](const SoundFile& waiting) { return keyOf(waiting) == key; });
        // Being decoded right now: it is let go at a later release.
        if (queued == queue_.end()) return false;
        queue_.erase(queued);
        if (queue_.empty() && decoding_ == 0) idle_.notify_all();
    } else if (sound.stream) {
        Mix_FreeMusic(sound.stream);
    } else {
        decodedBytes_ -= sound.chunk->alen;
        Mix_FreeChunk(sound.chunk);
    }
    sounds_.erase(found);
    return true;
}

long long MixerAudioDevice::decodedBytes() {
    std::lock_guard lock(mutex_);
    return decodedBytes_;
}

void MixerAudioDevice::finishLoading() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return quitting_ || (queue_.empty() && decoding_ == 0); });
}

}  // namespace

std::unique_ptr<AudioDevice> openSystemAudioDevice() {
    std::string whyNot, whyNotDummy;
    if (auto device = MixerAudioDevice::open(nullptr, whyNot)) {
        log("sound: playing through the \"%s\" audio driver", SDL_GetCurrentAudioDriver());
        return device;
    }
    // One line, whichever way the game goes on without sound.
    if (auto device = MixerAudioDevice::open("dummy", whyNotDummy)) {
        log("sound: no sound device (%s); the game plays on without sound", whyNot.c_str());
        return device;
    }
    log("sound: no sound device (%s), nor SDL's dummy one (%s); the game plays on without sound",
        whyNot.c_str(), whyNotDummy.c_str());
    return std::make_unique<SilentAudioDevice>();
}

}  // namespace engine
