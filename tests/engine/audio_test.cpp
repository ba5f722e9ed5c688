#include "engine/audio_engine.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <thread>

#include "engine/file_locator.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "sound_fixtures.h"

namespace engine {
namespace {

using engine::testing::TempFolder;
using engine::testing::writeWave;
using Kind = RecordingAudioDevice::Kind;

// How long a test waits for the real mixer to get through a sound: long
// enough that only a mixer that never gets there fails, however loaded the
// machine.
constexpr auto kLongestWait = std::chrono::seconds(60);

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeWave(folder_.file("loop.wav"), 2.0);
        writeWave(folder_.file("click.wav"), 0.25);
        writeWave(folder_.file("kid's song.wav"), 1.0);
        setAssetFolder(folder_.path().string());
        device_ = &useAudioDevice(std::make_unique<RecordingAudioDevice>());
    }
    void TearDown() override { closeAudioDevice(); }

    TempFolder folder_;
    RecordingAudioDevice* device_ = nullptr;
};

TEST_F(AudioEngineTest, IdsAreFreshAndPlayIsRecordedWithItsSettings) {
    const AudioId music = audio().play("loop.wav", true, 0.2f);
    const AudioId click = audio().play("click.wav");
    const AudioId effect = effects().playEffect("kid's song.wav", false, 1.0f, -0.5f, 0.8f);
    EXPECT_GT(music, 0);
    EXPECT_NE(music, click);
    EXPECT_NE(click, effect);
    EXPECT_NE(music, effect);

    const auto calls = device_->calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, Kind::Start);
    EXPECT_EQ(calls[0].name, "loop.wav");
    EXPECT_TRUE(calls[0].settings.loop);
    EXPECT_FLOAT_EQ(calls[0].settings.volume, 0.2f);
    EXPECT_FALSE(calls[1].settings.loop);
    EXPECT_FLOAT_EQ(calls[2].settings.pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[2].settings.volume, 0.8f);
    EXPECT_EQ(device_->started("click.wav"), 1);
    EXPECT_TRUE(device_->missing().empty());
}

TEST_F(AudioEngineTest, LoopingAnswersFollowTheVoicesLife) {
    const AudioId music = audio().play("loop.wav", true, 0.2f);
    const AudioId click = audio().play("click.wav");
    EXPECT_TRUE(audio().isLooping(music));
    EXPECT_FALSE(audio().isLooping(click));  // a one-shot never loops
    EXPECT_FALSE(audio().isLooping(0));
    EXPECT_FALSE(audio().isLooping(kInvalidAudioId));

    audio().pause(music);
    device_->advance(60);
    EXPECT_TRUE(audio().isLooping(music)) << "a paused voice still counts as looping";
    audio().resume(music);
    device_->advance(60);
    EXPECT_TRUE(audio().isLooping(music)) << "a loop plays past its length";
    EXPECT_EQ(audio().voiceCount(), 1) << "the one-shot has ended";

    audio().stop(music);
    EXPECT_FALSE(audio().isLooping(music));
    audio().resume(music);  // an ended voice stays ended
    EXPECT_FALSE(audio().isLooping(music));

    const AudioId again = audio().play("loop.wav", true, 0.2f);
    EXPECT_GT(again, music);
    audio().stopAll();
    EXPECT_FALSE(audio().isLooping(again));
}

TEST_F(AudioEngineTest, OneShotEndsAfterItsLengthNotCountingPauses) {
    const AudioId click = audio().play("click.wav");
    device_->advance(0.2);
    audio().pause(click);
    device_->advance(10);
    EXPECT_EQ(audio().voiceCount(), 1) << "paused with 0.05 s left";
    audio().resume(click);
    device_->advance(0.04);
    EXPECT_EQ(audio().voiceCount(), 1);
    device_->advance(0.02);
    EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioEngineTest, RecordingClockCanFollowTheGame) {
    double gameTime = 10;
    device_->followClock([&gameTime] { return gameTime; });
    audio().play("click.wav");
    gameTime += 0.2;
    EXPECT_EQ(audio().voiceCount(), 1);
    gameTime += 0.1;
    EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioEngineTest, ResumeAllResumesOnlyWhatPauseAllPaused) {
    const AudioId music = audio().play("loop.wav", true, 0.2f);
    const AudioId tool = audio().play("loop.wav", true);
    audio().pause(tool);  // a work loop paused by its level
    device_->clear();

    audio().pauseAll();
    audio().resumeAll();
    const auto calls = device_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Kind::Pause);
    EXPECT_EQ(calls[0].id, music);
    EXPECT_EQ(calls[1].kind, Kind::Resume);
    EXPECT_EQ(calls[1].id, music);
    EXPECT_TRUE(audio().isLooping(tool));

    // A voice resumed by hand while everything is paused is not resumed twice.
    audio().pauseAll();
    audio().resume(music);
    device_->clear();
    audio().resumeAll();
    EXPECT_TRUE(device_->calls().empty());
}

TEST_F(AudioEngineTest, EffectsAndEngineVoicesStopApart) {
    const AudioId music = audio().play("loop.wav", true);
    const AudioId effect = effects().playEffect("loop.wav", true);
    effects().stopAllEffects();
    EXPECT_TRUE(audio().isLooping(music));
    effects().playEffect("loop.wav", true);
    audio().stopAll();
    EXPECT_FALSE(audio().isLooping(music));
    const auto calls = device_->calls();
    int stops = 0;
    for (const auto& call : calls) stops += call.kind == Kind::Stop;
    EXPECT_EQ(stops, 2);  // the first effect, then the music
    EXPECT_EQ(calls[2].id, effect);
}

TEST_F(AudioEngineTest, NoCapOnVoices) {
    std::vector<AudioId> loops;
    for (int i = 0; i < 500; ++i) {
        loops.push_back(audio().play("loop.wav", true));
        audio().pause(loops.back());
    }
    for (AudioId id : loops) ASSERT_TRUE(audio().isLooping(id));
    EXPECT_EQ(audio().voiceCount(), 500);
}

TEST_F(AudioEngineTest, MissingSoundPlaysNothingIsLoggedOnceAndRecorded) {
    LogCapture log;
    const AudioId id = audio().play("no such sound.mp3", true);
    audio().play("no such sound.mp3");
    audio().preload("no such sound.mp3");
    audio().preload("../loop.wav");
    EXPECT_GT(id, 0);
    EXPECT_FALSE(audio().isLooping(id));
    EXPECT_EQ(log.count("no such sound.mp3"), 1);
    EXPECT_EQ(device_->missing(), (std::vector<std::string>{"no such sound.mp3", "../loop.wav"}));
}

// A file that is neither WAV nor MP3 is no sound at all.
TEST_F(AudioEngineTest, DamagedSoundCountsAsMissing) {
    engine::testing::writeFile(folder_.file("broken.mp3"), {'n', 'o', 't', ' ', 'a', 'u', 'd', 'i', 'o'});
    audio().preload("broken.mp3");
    EXPECT_EQ(device_->missing(), std::vector<std::string>{"broken.mp3"});
}

TEST(SoundLength, ReadsWaveAndMpegHeaders) {
    TempFolder folder;
    writeWave(folder.file("a.wav"), 0.5);
    EXPECT_NEAR(*soundFileSeconds(folder.file("a.wav")), 0.5, 1e-9);

    // An ID3 tag, some stray bytes, then ten MPEG-1 layer III frames of
    // 128 kbit/s at 44.1 kHz (417 bytes each) and a trailing tag.
    std::vector<uint8_t> mp3 = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5, 0xFF, 0x00};
    for (int frame = 0; frame < 10; ++frame) {
        std::vector<uint8_t> bytes(417, 0);
        bytes[0] = 0xFF;
        bytes[1] = 0xFB;
        bytes[2] = 0x90;
        bytes[3] = 0x64;
        mp3.insert(mp3.end(), bytes.begin(), bytes.end());
    }
    for (char c : std::string("TAG\0\0\0", 6)) mp3.push_back(uint8_t(c));
    engine::testing::writeFile(folder.file("a.mp3"), mp3);
    EXPECT_NEAR(*soundFileSeconds(folder.file("a.mp3")), 10 * 1152 / 44100.0, 1e-9);

    EXPECT_FALSE(soundFileSeconds(folder.file("none.mp3")));
    EXPECT_FALSE(soundFileSeconds(""));
}

// With no sound device at all: nothing plays, but the clock runs.
TEST(SilentAudioDevice, LoopsStayLoopingAndOneShotsEndInRealTime) {
    TempFolder folder;
    writeWave(folder.file("loop.wav"), 0.05);
    writeWave(folder.file("blip.wav"), 0.05);
    setAssetFolder(folder.path().string());
    useAudioDevice(std::make_unique<SilentAudioDevice>());
    const AudioId loop = audio().play("loop.wav", true);
    audio().play("blip.wav");
    EXPECT_EQ(audio().voiceCount(), 2);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_TRUE(audio().isLooping(loop));
    EXPECT_EQ(audio().voiceCount(), 1);
    closeAudioDevice();
}

// Everything written to the standard error while `body` runs.
template <class Body>
std::string standardErrorDuring(Body body) {
    std::fflush(stderr);
    FILE* capture = std::tmpfile();
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(capture), STDERR_FILENO);
    body();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text(size_t(std::ftell(capture)), '\0');
    std::rewind(capture);
    text.resize(std::fread(text.data(), 1, text.size(), capture));
    std::fclose(capture);
    return text;
}

// A machine without sound: ALSA with no device at all, which complains on the
// standard error when SDL asks it for one. The game says so in one line of its
// own and plays on the dummy driver.
TEST(MixerAudioDevice, WithoutASoundDeviceSaysSoInOneLineOfItsOwn) {
    TempFolder folder;
    engine::testing::writeFile(folder.file("no-devices.conf"), {});
    setenv("ALSA_CONFIG_PATH", folder.file("no-devices.conf").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    engine::LogCapture log;
    const std::string printed = standardErrorDuring([] { useAudioDevice(openSystemAudioDevice()); });
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("ALSA_CONFIG_PATH");
    EXPECT_EQ(printed, "") << "the sound library's own complaints";
    ASSERT_EQ(log.count("sound:"), 1);
    EXPECT_TRUE(log.contains("sound: no sound device (")) << log.lines()[0].text;
    EXPECT_TRUE(log.contains("the game plays on without sound"));
    EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
    closeAudioDevice();
}

// The real mixer on SDL's dummy driver: it keeps time like a sound card, so
// the decoding thread, the channels and the ends of one-shots are all real.
TEST(MixerAudioDevice, PlaysDecodedFilesOnTheDummyDriver) {
    TempFolder folder;
    writeWave(folder.file("loop.wav"), 1.0);
    writeWave(folder.file("blip.wav"), 0.1);
    setAssetFolder(folder.path().string());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    useAudioDevice(openSystemAudioDevice());

    audio().preload("blip.wav");
    const AudioId loop = audio().play("loop.wav", true, 0.5f);
    const AudioId missing = audio().play("absent.wav", true);
    std::vector<AudioId> blips;
    for (int i = 0; i < 40; ++i) blips.push_back(audio().play("blip.wav"));  // more than the first channels
    EXPECT_TRUE(audio().isLooping(loop)) << "looping while it waits for its file";
    audioDevice().finishLoading();
    EXPECT_FALSE(audio().isLooping(missing));
    EXPECT_TRUE(audio().isLooping(loop));
    EXPECT_EQ(audio().voiceCount(), 41);

    audio().pause(loop);
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    while (audio().voiceCount() > 1 && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(audio().voiceCount(), 1) << "the blips end after their length";
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_TRUE(audio().isLooping(loop)) << "paused past its length, still looping";
    audio().resume(loop);
    EXPECT_TRUE(audio().isLooping(loop));
    audio().stop(loop);
    EXPECT_FALSE(audio().isLooping(loop));
    closeAudioDevice();
    unsetenv("SDL_AUDIODRIVER");
}

// Releases as the scene manager asks for them, one list a scene change. A
// file the test says is still playing is kept.
class ReleaseRecorder : public RecordingAudioDevice {
public:
    bool release(const SoundFile& file) override {
        if (changes.empty() || changes.back().first != SceneManager::instance().frame()) {
            changes.push_back({SceneManager::instance().frame(), {}});
        }
        if (playing.count(file.name)) return false;
        changes.back().second.insert(file.name);
        return true;
    }
    std::set<std::string> releasedAtLastChange() {
        return changes.empty() || changes.back().first != SceneManager::instance().frame()
                   ? std::set<std::string>{}
                   : changes.back().second;
    }
    std::set<std::string> playing;
    std::vector<std::pair<std::uint64_t, std::set<std::string>>> changes;
};

// Each scene preloads its sounds while the one before it still runs; what
// neither the scene that has gone nor the one entering asked for is released.
TEST(SoundsAndScenes, ASceneChangeReleasesWhatNoSceneStillAsksFor) {
    TempFolder folder;
    for (const char* name : {"splash.wav", "music.wav", "click.wav", "b.wav", "c.wav"}) {
        writeWave(folder.file(name), 0.1);
    }
    setAssetFolder(folder.path().string());
    ReleaseRecorder& device = useAudioDevice(std::make_unique<ReleaseRecorder>());
    SceneManager& manager = SceneManager::instance();
    auto changeScene = [&manager] {
        manager.replaceScene(Scene::create());
        manager.stepFrame();
    };

    // What earlier scenes asked for is let go first.
    changeScene();
    changeScene();

    // The launch: the first scene's sound, and music that plays on.
    audio().preload("splash.wav");
    audio().play("music.wav", true);
    device.playing.insert("music.wav");
    manager.runFirstScene(Scene::create());
    manager.stepFrame();

    audio().play("click.wav");
    audio().preload("b.wav");  // the next scene is made
    changeScene();
    EXPECT_EQ(device.releasedAtLastChange(), std::set<std::string>{"splash.wav"});

    audio().play("b.wav");
    effects().playEffect("c.wav");  // the effect player counts too
    changeScene();
    EXPECT_EQ(device.releasedAtLastChange(), std::set<std::string>{"click.wav"})
        << "the music is still playing, the entering scene asked for c.wav";

    audio().play("click.wav");  // released before, asked for again: kept again
    device.playing.clear();
    changeScene();
    EXPECT_EQ(device.releasedAtLastChange(), (std::set<std::string>{"music.wav", "b.wav", "c.wav"}))
        << "the music has stopped since the last change";

    changeScene();
    EXPECT_EQ(device.releasedAtLastChange(), std::set<std::string>{"click.wav"});
    changeScene();
    EXPECT_EQ(device.releasedAtLastChange(), std::set<std::string>{}) << "each file is released once";
    manager.end();
    closeAudioDevice();
}

// The real mixer: a released file keeps its samples while a voice plays them
// and comes back when it is asked for again.
TEST(MixerAudioDevice, ReleasedSoundsLeaveTheirVoicesAloneAndPlayAgain) {
    TempFolder folder;
    writeWave(folder.file("loop.wav"), 0.3);
    writeWave(folder.file("tune.wav"), 0.8);
    writeWave(folder.file("late.wav"), 0.5);
    setAssetFolder(folder.path().string());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice& device = useAudioDevice(openSystemAudioDevice());
    const auto file = [](const char* name) { return SoundFile{name, fullPathOf(name)}; };

    const AudioId loop = audio().play("loop.wav", true);
    const AudioId paused = audio().play("tune.wav", true);
    audio().pause(paused);
    audio().play("late.wav");
    EXPECT_FALSE(device.release(file("late.wav"))) << "a voice waits for it";
    device.finishLoading();
    const long long all = device.decodedBytes();
    EXPECT_GT(all, 0);

    EXPECT_FALSE(device.release(file("loop.wav")));
    EXPECT_FALSE(device.release(file("tune.wav"))) << "a paused voice keeps its file";
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_TRUE(audio().isLooping(loop)) << "a release request does not cut a voice";
    EXPECT_EQ(device.decodedBytes(), all);

    // late.wav has played out by now.
    const auto until = std::chrono::steady_clock::now() + kLongestWait;
    while (!device.release(file("late.wav")) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const long long withoutLate = device.decodedBytes();
    EXPECT_LT(withoutLate, all);
    EXPECT_TRUE(device.release(file("late.wav"))) << "releasing twice is harmless";

    audio().play("late.wav");
    device.finishLoading();
    EXPECT_EQ(audio().voiceCount(), 3) << "the released file plays when asked for again";
    EXPECT_EQ(device.decodedBytes(), all);

    audio().stop(loop);
    audio().stop(paused);
    EXPECT_TRUE(device.release(file("loop.wav")));
    EXPECT_TRUE(device.release(file("tune.wav")));
    EXPECT_TRUE(device.release(file("missing.wav"))) << "nothing was ever decoded of it";
    EXPECT_LT(device.decodedBytes(), withoutLate);
    closeAudioDevice();
    unsetenv("SDL_AUDIODRIVER");
}

// A long file, such as the music, plays from the file as it goes: nothing of
// it is decoded ahead, and one plays at a time.
TEST(MixerAudioDevice, LongFilesStreamOneAtATime) {
    TempFolder folder;
    writeWave(folder.file("music.wav"), 21);
    writeWave(folder.file("other music.wav"), 21);
    setAssetFolder(folder.path().string());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioDevice& device = useAudioDevice(openSystemAudioDevice());
    const SoundFile music{"music.wav", fullPathOf("music.wav")};

    const AudioId first = audio().play("music.wav", true, 0.2f);
    device.finishLoading();
    EXPECT_EQ(device.decodedBytes(), 0);
    EXPECT_TRUE(audio().isLooping(first));
    audio().pause(first);
    EXPECT_TRUE(audio().isLooping(first)) << "paused, still looping";
    EXPECT_FALSE(device.release(music)) << "a paused voice keeps its stream";
    const AudioId second = audio().play("other music.wav", true);
    device.finishLoading();
    EXPECT_TRUE(audio().isLooping(second));
    EXPECT_FALSE(Mix_PausedMusic()) << "the stream plays the other file";
    EXPECT_FALSE(audio().isLooping(first)) << "the stream went to the other file";
    EXPECT_TRUE(device.release(music));

    const AudioId again = audio().play("music.wav", true);
    device.finishLoading();
    EXPECT_TRUE(audio().isLooping(again)) << "a released stream opens again";
    EXPECT_FALSE(audio().isLooping(second));
    audio().stop(again);
    EXPECT_FALSE(audio().isLooping(again));
    EXPECT_TRUE(device.release(music));
    closeAudioDevice();
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace engine
