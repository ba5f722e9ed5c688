// Files that once hung or crashed the game, each put where the game reads
// it: every one gives at most one printable log line naming the file, and
// play goes on with an empty node, silence or the defaults.

#include <gtest/gtest.h>
#include <libdeflate.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/picture_decoder.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include "engine/user_settings.h"
#include "picture_files.h"

namespace engine {
namespace {

// Exactly one line, naming the file, in printable characters only.
void expectOneClearLineNaming(const LogCapture& log, const std::string& file) {
    // The fatal ASSERT leaves this helper before lines[0] is read, so an empty log fails the test
    // instead of indexing past the end. A caller carries on after it.
    const std::vector<LogLine> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(file), std::string::npos) << lines[0].text;
    EXPECT_LE(lines[0].text.size(), kMaxLineLength);
    for (const char c : lines[0].text) {
        // A byte of 0x80 or more fails whether char is signed or not: signed it is negative and
        // below 0x20, unsigned it is above 0x7e.
        EXPECT_TRUE(c >= 0x20 && c < 0x7f)
            << "byte " << int(static_cast<unsigned char>(c)) << " in " << lines[0].text;
    }
}

// All openings come first, then all closings: nested("[", "]", 3) is "[[[]]]". A depth of 200,000
// gives 400,000 characters, hence the reserve.
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    text.reserve((open.size() + close.size()) * std::size_t(depth));
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// The texture cache is shared by the whole process, so each test starts and ends with it empty.
// Decoding is off during a test and must be turned on again in TearDown, or later tests in the
// same program would find it off. The folder is a member, so its files exist before SetUp and last
// until after TearDown.
class HostileFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(false);
        pictures.solid("spark.png", 8, 8, {255, 255, 255, 255});
        pictures.solid("flag.png", 64, 64, {255, 255, 255, 255});
    }
    void TearDown() override {
        TextureCache::shared().clear();
        TextureCache::shared().setDecoding(true);
    }
    testing::PictureFolder pictures;
};

// The value 10001 stands close to the limit, beside two that are far beyond it. The refused effect
// is still an object: create is dereferenced without a null check, and updating it must emit
// nothing.
TEST_F(HostileFilesTest, AnEmissionRateBeyondTheLimitIsRefusedWhereTheFileIsRead) {
    for (const char* rate : {"1e10", "1.1e33", "10001"}) {
        SCOPED_TRACE(rate);
        // Each pass overwrites the same file, so the rate is the only thing that differs between
        // the cases.
        pictures.bytes("fast.plist",
                       std::string("<plist><dict><key>texture</key><string>spark.png</string>") +
                           "<key>emissionRate</key><real>" + rate + "</real></dict></plist>");
        LogCapture log;
        std::unique_ptr<ParticleSystem> effect = ParticleSystem::create("fast.plist");
        EXPECT_FALSE(effect->isLoaded());
        expectOneClearLineNaming(log, "fast.plist");
        EXPECT_TRUE(log.contains("emissionRate"));
        effect->update(1.0f / 60);
        EXPECT_EQ(effect->particleCount(), 0);
    }
}

TEST_F(HostileFilesTest, AnyRateCostsAnUpdateNoMoreThanAFullPool) {
    // Given in code, past the reader: once the debt passed 2^24 counting it
    // off one by one never ended.
    for (const float rate : {1e9f, 1.1e33f}) {
        // At 1e9 a frame of 1/60 s adds about 16.7 million particles of debt, so two frames
        // together pass 2^24 = 16,777,216. From there floats lie 2 or more apart, and subtracting
        // 1 can round back to the same value.
        SCOPED_TRACE(rate);
        ParticleDescription d;
        d.texture = "spark.png";
        d.maxParticles = 300;
        d.emissionRate = rate;
        ParticleEmitter emitter(d, 1);
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < 60; ++frame) emitter.update(1.0f / 60);
        // The time bound covers all 60 updates together. The count after it shows that the pool
        // did fill to maxParticles, so the speed does not come from emitting nothing.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
        EXPECT_EQ(emitter.particleCount(), 300);
    }
}

TEST_F(HostileFilesTest, ASkeletonNestedFarTooDeepIsDamaged) {
    // The unknown curve's message once printed the whole value, recursively.
    pictures.bytes(
        "deep.json",
        R"({"bones": [{"name": "root"}], "animations": [{"name": "a", "bones": {"root": {"rotate": [)"
        R"({"time": 0, "curve": )" +
            nested("[", "]", 200000) + "}]}}}]}");
    // The atlas is sound, so the single line in the log has to be about the skeleton.
    pictures.bytes("flag.atlas", "page flag.png\nsize 64 64\nregion flag 0 0 10 10 0 0\n");
    LogCapture log;
    auto figure = SkeletonAnimation::create("deep.json", "flag.atlas", 1);
    EXPECT_TRUE(figure->isEmpty());
    expectOneClearLineNaming(log, "deep.json");
    EXPECT_TRUE(log.contains("nested more than"));
}

// The right edge is 2147483000 + 2000 = 2147485000, which is 1353 past the largest 32-bit int.
// Wrapped, it would be -2147482296 and would pass a check against the page width of 64.
TEST_F(HostileFilesTest, AnAtlasRegionPastTheIntRangeReachesBeyondThePage) {
    pictures.bytes("flag.json", R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
                                    "attachment": "flag"}]})");
    pictures.bytes("far.atlas", "page flag.png\nsize 64 64\nregion flag 2147483000 0 2000 10 0 0\n");
    LogCapture log;
    auto figure = SkeletonAnimation::create("flag.json", "far.atlas", 1);
    EXPECT_TRUE(figure->isEmpty());
    expectOneClearLineNaming(log, "far.atlas");
    EXPECT_TRUE(log.contains("reaches beyond the page"));
}

TEST_F(HostileFilesTest, ADamagedAtlasIsQuotedInPrintableCharacters) {
    pictures.bytes("flag.json", R"({"bones": [{"name": "root"}]})");
    // The line holds a terminal escape sequence, a bell and two bytes that are not valid UTF-8.
    // They stand before the 5000 x's, so their escaped forms are still in the message when the end
    // of the quote is cut off.
    pictures.bytes("raw.atlas",
                   "page flag.png\nsize 64 64\n\x1b[2J\x07\xff\xfe" + std::string(5000, 'x') + "\n");
    LogCapture log;
    auto figure = SkeletonAnimation::create("flag.json", "raw.atlas", 1);
    EXPECT_TRUE(figure->isEmpty());
    expectOneClearLineNaming(log, "raw.atlas");
    EXPECT_TRUE(log.contains("\\x1b[2J\\x07\\xff\\xfe"));
}

// A PNG of the given header over a few bytes of pixel data.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // PNG numbers go most significant byte first: 2048 is written as 00 00 08 00.
    auto put32 = [&png](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += char(v >> shift);
    };
    // The length counts the data alone, while the checksum covers the type and the data. Both are
    // right here, so that a reader has only the dimensions or the amount of pixel data to object
    // to.
    auto chunk = [&](const char* type, const std::string& data) {
        put32(std::uint32_t(data.size()));
        const std::string typed = std::string(type, 4) + data;
        png += typed;
        put32(libdeflate_crc32(0, typed.data(), typed.size()));
    };
    std::string header;
    for (const std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += char(v >> shift);
    // The explicit length keeps the zero bytes; without it the string would end after the second
    // byte.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    chunk("IHDR", header);
    chunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    chunk("IEND", "");
    return png;
}

// At four bytes a texel, 16384 x 16384 would take 1 GiB, asked for by a file of 66 bytes. The
// refusal has to come from the header, as the fixture has turned decoding off.
TEST_F(HostileFilesTest, APictureHeaderLargerThanAnyPictureIsRefusedBeforeDecoding) {
    const std::string huge = pngHeaderOnly(16384, 16384);
    ASSERT_LT(huge.size(), 80u);
    pictures.bytes("huge.png", huge);
    LogCapture log;
    Sprite sprite("huge.png");
    EXPECT_EQ(sprite.texture(), nullptr);
    EXPECT_EQ(sprite.contentSize(), Size{});
    expectOneClearLineNaming(log, "huge.png");
    EXPECT_TRUE(log.contains("larger than a picture may be"));
}

TEST_F(HostileFilesTest, PixelDataTooShortToFillItsPictureIsRefusedBeforeTheRowsAreAllocated) {
    // Within the limits, but 9 bytes cannot inflate to 2048 x 2048 texels.
    pictures.bytes("short.png", pngHeaderOnly(2048, 2048));
    // The decoder is called directly, because the cache does not decode in this fixture. Deflate
    // expands data at most about 1032 times, so 9 bytes yield under 10 KB, against the 16 MiB that
    // the rows would need.
    PictureDecoder decoder;
    std::string problem;
    EXPECT_FALSE(decoder.decode(pictures.path("short.png"), problem));
    EXPECT_EQ(problem, "too little pixel data for 2048 x 2048");
}

// The size bytes are little-endian 0xfffffff8, which is 2^32 - 8. Adding the 8 bytes of the
// chunk's own header gives 0 in 32 bits, so a wrapped sum would never move forward.
TEST_F(HostileFilesTest, ASoundChunkOfNearly4GiBEndsTheWalkOverTheChunks) {
    // Its size once wrapped the walk back to the chunk itself.
    std::string wave = std::string("RIFF\0\0\0\0WAVE", 12) + "LIST" + std::string("\xf8\xff\xff\xff", 4);
    pictures.bytes("loop.wav", wave);
    EXPECT_EQ(soundFileSeconds(pictures.path("loop.wav")), std::nullopt);
}

// Each case starts a fresh folder with one bad file, loads it, writes one flag, and then reads the
// folder with a second object. Only that second object proves that the file on disk was replaced,
// since the first could answer from memory.
TEST(HostileSettingsFile, NestedDeepOrTooLargeIsReplacedByASoundOneAtTheNextWrite) {
    // The 30,000 case is about 60,000 bytes and tests the depth check by itself. In the last case
    // the padding alone fills kMaxFileBytes, so the braces and the key push the file over the
    // limit.
    const std::vector<std::pair<std::string, std::string>> files = {
        // Kept beside the flag, and written back with it, it once crashed every start.
        {"nested 200,000 deep", "{\"Toys\": " + nested("[", "]", 200000) + "}"},
        {"nested 30,000 deep, within the size limit", "{\"Toys\": " + nested("[", "]", 30000) + "}"},
        {"too large", "{\"padding\": \"" + std::string(UserSettings::kMaxFileBytes, ' ') + "\"}"},
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        engine::testing::PictureFolder folder;
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before setFolder reads it.
        std::ofstream(folder.path("settings.json"), std::ios::binary) << text;
        LogCapture log;
        UserSettings settings;
        settings.setFolder(folder.folder());
        EXPECT_FALSE(settings.getBool("FirstTimeRateUs"));
        expectOneClearLineNaming(log, "settings.json");
        EXPECT_TRUE(settings.setBool("FirstTimeRateUs", true));
        UserSettings next;  // the next start
        next.setFolder(folder.folder());
        EXPECT_TRUE(next.getBool("FirstTimeRateUs"));
    }
}

}  // namespace
}  // namespace engine
