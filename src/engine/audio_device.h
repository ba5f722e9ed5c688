#pragma once

// The device under the audio engine and the effect player. The engine keeps the
// ids, loop flags and pause states; a device plays the voices it is told of.
//
// Back ends: the SDL mixer (openSystemAudioDevice), a silent device for a
// machine without sound (voices are timed by the clock, so a looping voice
// stays looping and a one-shot ends after its length), and RecordingAudioDevice
// for tests, which is silent too and keeps every call.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using AudioId = int;
constexpr AudioId kInvalidAudioId = -1;

struct VoiceSettings {
    bool loop = false;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    float pan = 0.0f;  // -1 left .. 1 right
};

// A sound file as the engine asks for it: the name the game gave and the full
// path the file locator made of it (empty for a refused name).
struct SoundFile {
    std::string name;
    std::string path;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Starts readying a file so that a later start plays at once. Never waits
    // for decoding.
    virtual void preload(const SoundFile& file) = 0;
    // Starts a voice. A file that is not ready yet plays as soon as it is; a
    // file that cannot be read plays nothing (and says so once in the log).
    virtual void start(AudioId id, const SoundFile& file, const VoiceSettings& settings) = 0;
    virtual void pause(AudioId id) = 0;
    virtual void resume(AudioId id) = 0;
    virtual void stop(AudioId id) = 0;
    // True while the voice plays, is paused or waits for its file; false once a
    // one-shot has played to its end, after a stop, or when its file is missing.
    virtual bool alive(AudioId id) = 0;
    // Waits until every file asked for so far is ready or known to be missing.
    virtual void finishLoading() {}
    // Nothing asks for the file any more: its decoded samples go, unless a
    // voice still plays them or waits for them. True once the device holds
    // none of them; false while a voice keeps them, and the caller asks again
    // later. A later preload or start readies the file again.
    virtual bool release(const SoundFile& file) {
        (void)file;
        return true;
    }
    // Bytes of decoded samples held now, for measuring.
    virtual long long decodedBytes() { return 0; }
};

// The mixer on the machine's sound device; without one, the mixer on SDL's
// dummy driver (it keeps time but plays nothing); failing that, a silent device.
std::unique_ptr<AudioDevice> openSystemAudioDevice();

// The length in seconds of an MP3 or WAV file, read from its headers without
// decoding; nothing for a file that cannot be read or is of neither kind.
std::optional<double> soundFileSeconds(const std::string& path);
// The same for the bytes of a file already read.
std::optional<double> soundSeconds(const std::vector<std::uint8_t>& bytes);

// Plays nothing; times each voice by its file's length on a clock.
class SilentAudioDevice : public AudioDevice {
public:
    void preload(const SoundFile& file) override;
    void start(AudioId id, const SoundFile& file, const VoiceSettings& settings) override;
    void pause(AudioId id) override;
    void resume(AudioId id) override;
    void stop(AudioId id) override;
    bool alive(AudioId id) override;

protected:
    // Seconds on the device's clock: the steady clock here.
    virtual double now();
    // The file's length, nothing for a missing or unreadable file; read once per path.
    std::optional<double> lengthOf(const SoundFile& file);
    // Called the first time a file turns out to be missing.
    virtual void onMissing(const SoundFile& file);

    std::mutex mutex_;

private:
    struct Voice {
        double length = 0;
        bool loop = false;
        bool paused = false;
        double played = 0;    // seconds played before the current run
        double runStart = 0;  // clock time the current run started
    };
    bool aliveLocked(Voice& voice);

    std::unordered_map<std::string, std::optional<double>> lengths_;
    std::unordered_map<AudioId, Voice> voices_;
};

// A silent device that keeps every call, for tests and the soak run. Its clock
// stands still until advance() moves it (or follows a clock it is given), so
// one-shots end when a test says so.
class RecordingAudioDevice : public SilentAudioDevice {
public:
    enum class Kind { Preload, Start, Pause, Resume, Stop };
    struct Call {
        Kind kind;
        AudioId id = kInvalidAudioId;  // for Preload: kInvalidAudioId
        std::string name;              // the file's name, for Preload and Start
        VoiceSettings settings;        // for Start
        double at = 0;                 // the device's clock when the call came
        bool sounding = false;         // for Stop: the voice was still playing or paused, not ended
        int tag = -1;                  // what the tagger said when the call came
    };

    void preload(const SoundFile& file) override;
    void start(AudioId id, const SoundFile& file, const VoiceSettings& settings) override;
    void pause(AudioId id) override;
    void resume(AudioId id) override;
    void stop(AudioId id) override;

    void advance(double seconds);
    // Reads the time from another clock instead, such as the game's time in
    // seconds, so that one-shots end as the game steps.
    void followClock(std::function<double()> clock);
    // Marks each call from now on with what `tagger` answers, such as the
    // step a level is at; none (-1) without one.
    void tagCalls(std::function<int()> tagger);

    std::vector<Call> calls();
    // Voices started of this file name.
    int started(const std::string& name);
    // Every file name asked for (preloaded or played) that does not exist, once each.
    std::vector<std::string> missing();
    void clear();

protected:
    double now() override;
    void onMissing(const SoundFile& file) override;

private:
    void record(Call call);

    double clock_ = 0;
    std::function<double()> followed_;
    std::function<int()> tagger_;
    std::vector<Call> calls_;
    std::vector<std::string> missing_;
};

}  // namespace engine
