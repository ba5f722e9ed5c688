/*
 * Stands in for sound output by keeping time alone: a voice is a length plus the time it has
 * played, and nothing is sent to a speaker. The recording device logs each call with its time and
 * an optional tag, then passes it to the silent device, which does the voice keeping. The voices,
 * the cached lengths and the log share one mutex, and the helpers lengthOf, aliveLocked and now
 * take no lock themselves.
 */
#include <chrono>

#include "engine/audio_device.h"
#include "engine/log.h"

namespace engine {

double SilentAudioDevice::now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Expects mutex_ to be held by the caller. A failed lookup is cached too, as an empty optional, so
// a missing file is measured and reported once, however often it is asked for.
std::optional<double> SilentAudioDevice::lengthOf(const SoundFile& file) {
    const std::string& key = file.path.empty() ? file.name : file.path;
    const auto known = lengths_.find(key);
    if (known != lengths_.end()) return known->second;
    const std::optional<double> length = soundFileSeconds(file.path);
    lengths_.emplace(key, length);
    if (!length) onMissing(file);
    return length;
}

void SilentAudioDevice::onMissing(const SoundFile& file) {
    logWarning("cannot play sound \"%s\": the file is missing or is no sound", file.name.c_str());
}

void SilentAudioDevice::preload(const SoundFile& file) {
    std::lock_guard lock(mutex_);
    lengthOf(file);
}

void SilentAudioDevice::start(AudioId id, const SoundFile& file, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    const std::optional<double> length = lengthOf(file);
    if (!length) return;
    Voice voice;
    voice.length = *length;
    voice.loop = settings.loop;
    voice.runStart = now();
    // Starting an id that is already in use replaces its voice, and the time played begins again
    // at zero.
    voices_[id] = voice;
}

void SilentAudioDevice::pause(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end() || found->second.paused) return;
    // Banks the run that ends here; a second pause returns above, so no stretch is counted twice.
    found->second.played += now() - found->second.runStart;
    found->second.paused = true;
}

void SilentAudioDevice::resume(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end() || !found->second.paused) return;
    found->second.paused = false;
    found->second.runStart = now();
}

void SilentAudioDevice::stop(AudioId id) {
    std::lock_guard lock(mutex_);
    voices_.erase(id);
}

// A looping voice never runs out. Otherwise the banked time and the current run are added: with a
// length of 3 s, 2 s banked and resumed 0.5 s ago, 2.5 is below 3 and it lives; at exactly 3 it
// has ended.
bool SilentAudioDevice::aliveLocked(Voice& voice) {
    if (voice.loop) return true;
    const double played = voice.played + (voice.paused ? 0.0 : now() - voice.runStart);
    return played < voice.length;
}

bool SilentAudioDevice::alive(AudioId id) {
    std::lock_guard lock(mutex_);
    const auto found = voices_.find(id);
    if (found == voices_.end()) return false;
    if (aliveLocked(found->second)) return true;
    // Ended voices are dropped when someone asks about them, not by a timer.
    voices_.erase(found);
    return false;
}

// The recording device: every call is kept, under the same lock as the voices.

void RecordingAudioDevice::record(Call call) {
    std::lock_guard lock(mutex_);
    call.at = now();
    if (tagger_) call.tag = tagger_();
    calls_.push_back(std::move(call));
}

void RecordingAudioDevice::preload(const SoundFile& file) {
    record({Kind::Preload, kInvalidAudioId, file.name, {}});
    SilentAudioDevice::preload(file);
}

void RecordingAudioDevice::start(AudioId id, const SoundFile& file, const VoiceSettings& settings) {
    // Logged before the file is looked up, so a start whose file is missing is in the log as well.
    record({Kind::Start, id, file.name, settings});
    SilentAudioDevice::start(id, file, settings);
}

void RecordingAudioDevice::pause(AudioId id) {
    record({Kind::Pause, id, {}, {}});
    SilentAudioDevice::pause(id);
}

void RecordingAudioDevice::resume(AudioId id) {
    record({Kind::Resume, id, {}, {}});
    SilentAudioDevice::resume(id);
}

void RecordingAudioDevice::stop(AudioId id) {
    Call call{Kind::Stop, id, {}, {}};
    // Asked before the base class erases the voice, after which the answer would be false every
    // time.
    call.sounding = alive(id);
    record(std::move(call));
    SilentAudioDevice::stop(id);
}

void RecordingAudioDevice::advance(double seconds) {
    std::lock_guard lock(mutex_);
    clock_ += seconds;
}

void RecordingAudioDevice::followClock(std::function<double()> clock) {
    std::lock_guard lock(mutex_);
    followed_ = std::move(clock);
}

void RecordingAudioDevice::tagCalls(std::function<int()> tagger) {
    std::lock_guard lock(mutex_);
    tagger_ = std::move(tagger);
}

// A followed clock takes the place of clock_, so advance() does not show in the time while one is
// set.
double RecordingAudioDevice::now() { return followed_ ? followed_() : clock_; }

void RecordingAudioDevice::onMissing(const SoundFile& file) {
    missing_.push_back(file.name);
    SilentAudioDevice::onMissing(file);
}

std::vector<RecordingAudioDevice::Call> RecordingAudioDevice::calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

int RecordingAudioDevice::started(const std::string& name) {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const Call& call : calls_) {
        if (call.kind == Kind::Start && call.name == name) ++count;
    }
    return count;
}

std::vector<std::string> RecordingAudioDevice::missing() {
    std::lock_guard lock(mutex_);
    return missing_;
}

// Empties the call log only; voices, the clock and the list of missing files stay.
void RecordingAudioDevice::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

}  // namespace engine
