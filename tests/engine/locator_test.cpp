/*
 * Checks three small helpers: finding asset files by name, filling printf-style patterns, and
 * drawing random numbers. The asset folder and the seeded random source are global to the process,
 * so a test that depends on either sets it first. File names are tried both against a real
 * temporary folder and as strings that have to be refused.
 */
#include "engine/file_locator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/string_format.h"
#include "sound_fixtures.h"

namespace engine {
namespace {

using engine::testing::TempFolder;

TEST(FileLocator, JoinsPlainNamesWithSpacesAndApostrophes) {
    TempFolder folder;
    std::ofstream(folder.file("ARCO for OSX.ttf")) << "x";
    std::ofstream(folder.file("kid's hand.png")) << "x";
    setAssetFolder(folder.path().string());
    EXPECT_EQ(fullPathOf("ARCO for OSX.ttf"), folder.file("ARCO for OSX.ttf"));
    EXPECT_TRUE(assetExists("ARCO for OSX.ttf"));
    EXPECT_TRUE(assetExists("kid's hand.png"));
    EXPECT_FALSE(assetExists("kid's foot.png"));
    // A path is built whether or not the file exists; only assetExists looks at the disk.
    EXPECT_EQ(fullPathOf("kid's foot.png"), folder.file("kid's foot.png"));
    // Two dots inside a longer name are no step to the parent folder, so a plain search for ".."
    // would refuse too much.
    EXPECT_EQ(fullPathOf("..name..png"), folder.file("..name..png"));
}

TEST(FileLocator, RefusesNamesThatLeaveTheFolder) {
    setAssetFolder("/srv/assets");
    // The explicit length 3 keeps the zero byte inside the name; otherwise it would be just "a".
    // The name "sub/.." is refused although it leads no further than the folder itself.
    const std::vector<std::string> refused = {
        "../secret", "a/../../b", "..", "/etc/passwd", "", std::string("a\0b", 3), "sub/..", "../"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        LogCapture log;
        EXPECT_FALSE(isSafeAssetName(name));
        EXPECT_EQ(fullPathOf(name), "");
        EXPECT_FALSE(assetExists(name));
        EXPECT_EQ(log.lines().size(), 2u);  // once for each lookup
    }
}

TEST(FileLocator, FindsAssetsBesideTheProgram) {
    // The test program lives in the build folder, beside the built assets.
    const auto found = findAssetFolder();
    if (!std::filesystem::is_directory(TAVRELO_ASSET_DIR)) GTEST_SKIP() << "assets not built";
    ASSERT_TRUE(found);
    // This asks whether both paths lead to the same folder, so a link or another spelling passes.
    EXPECT_TRUE(std::filesystem::equivalent(*found, TAVRELO_ASSET_DIR));
}

TEST(StringFormat, FillsNumberAndTextPatterns) {
    EXPECT_EQ(formatString("tub_dirt_%d.png", 3), "tub_dirt_3.png");
    EXPECT_EQ(formatString("%d %%", 37), "37 %");
    EXPECT_EQ(formatString("Character_AnimationName-->%s", "Normal"), "Character_AnimationName-->Normal");
    EXPECT_EQ(formatString("LV_popup_%d.png", -1), "LV_popup_-1.png");
    EXPECT_EQ(formatString("%s", ""), "");
    const std::string longName(5000, 'x');
    // 5000 characters and the 4 of ".png" must all arrive, so no fixed buffer may cut the result.
    EXPECT_EQ(formatString("%s.png", longName.c_str()).size(), 5004u);
}

TEST(Random, SeededSourceReplays) {
    seedRandom(42);
    std::vector<uint32_t> first;
    for (int i = 0; i < 100; ++i) first.push_back(randomValue());
    seedRandom(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(randomValue(), first[size_t(i)]);
    // Up to four repeats among the 100 values are tolerated.
    EXPECT_GT(std::set<uint32_t>(first.begin(), first.end()).size(), 95u);
    // Uniform over 32 bits: the high bit is set about half the time.
    int high = 0;
    for (int i = 0; i < 10000; ++i) high += randomValue() >> 31;
    // The standard deviation is 50, so 300 allows six of them; the fixed seed also makes the count
    // the same in every run.
    EXPECT_NEAR(high, 5000, 300);
}

TEST(Random, PlainGeneratorIsTheClassicSequenceAndIndependent) {
    PlainRandom plain;
    // The classic C library example generator from seed 1.
    const int expected[] = {16838, 5758, 10113, 17515, 31051};
    seedRandom(7);
    // The first value after seed 7 is noted and the source is seeded again. If the plain generator
    // drew from it, the later comparison would see a different value.
    const uint32_t untouched = randomValue();
    seedRandom(7);
    for (int value : expected) EXPECT_EQ(plain.next(), value);
    EXPECT_EQ(randomValue(), untouched) << "drawing from the plain generator leaves the other alone";
    for (int i = 0; i < 1000; ++i) {
        const int value = plain.next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, PlainRandom::kMax);
    }
    plain.seed(1);
    EXPECT_EQ(plain.next(), 16838);
}

}  // namespace
}  // namespace engine
