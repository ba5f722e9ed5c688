/*
 * Checks the settings store against real files in temporary folders. A second UserSettings on the
 * same folder plays the next run of the game, so a value it returns must have come from disk and
 * not from the first object's memory. Log lines are captured where a bad file or folder has to be
 * reported. The last test changes environment variables of the whole process and restores them at
 * its end.
 */
#include "engine/user_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "sound_fixtures.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;

// Returns the whole file, or an empty string if it cannot be opened.
std::string readText(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(UserSettings, RoundTripAcrossRunsKeepingOtherKeys) {
    TempFolder folder;
    const fs::path data = folder.path() / "nested" / "tavrelo";
    {
        std::error_code ignored;
        fs::create_directories(data, ignored);
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // settings read it.
        std::ofstream(data / "settings.json") << R"({"Volume": 3, "Other": true})";
    }
    UserSettings first;
    first.setFolder(data.string());
    EXPECT_FALSE(first.getBool("FirstTimeRateUs"));
    EXPECT_TRUE(first.getBool("Missing", true));
    EXPECT_TRUE(first.setBool("FirstTimeRateUs", true));

    UserSettings second;  // the next run
    second.setFolder(data.string());
    EXPECT_TRUE(second.getBool("FirstTimeRateUs"));
    EXPECT_TRUE(second.getBool("Other"));
    // The number was never touched through the settings, yet it has to survive the write of
    // another key. The search relies on one space after the colon in the written file.
    EXPECT_NE(readText(data / "settings.json").find("\"Volume\": 3"), std::string::npos);
}

TEST(UserSettings, CreatesItsFolderOnFirstWrite) {
    TempFolder folder;
    UserSettings settings;
    settings.setFolder((folder.path() / "a" / "b").string());
    EXPECT_TRUE(settings.setBool("FirstTimeRateUs", true));
    EXPECT_TRUE(fs::exists(folder.path() / "a" / "b" / "settings.json"));
}

TEST(UserSettings, DamagedFileGivesDefaultsAndOneLogLineThenIsReplaced) {
    // Text cut off inside a word, valid JSON of the wrong kind, and bytes that are no text. The
    // last needs its length given, because its first byte is a zero, which would end a plain C
    // string at once.
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"truncated", R"({"FirstTimeRateUs": tr)"},
        {"not an object", "[true]"},
        {"binary", std::string("\0\xff\x01", 3)},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        TempFolder folder;
        std::ofstream(folder.file("settings.json"), std::ios::binary) << text;
        // Made anew for each case, so the count below starts at zero.
        LogCapture log;
        UserSettings settings;
        settings.setFolder(folder.path().string());
        // Asked with both defaults, so the answer can only be the default and not a value saved
        // from the broken text.
        EXPECT_TRUE(settings.getBool("FirstTimeRateUs", true));
        EXPECT_FALSE(settings.getBool("FirstTimeRateUs", false));
        // One line for two reads: the damage is not reported again each time a key is asked for.
        EXPECT_EQ(log.count("damaged"), 1);
        EXPECT_TRUE(settings.setBool("FirstTimeRateUs", true));
        UserSettings next;
        next.setFolder(folder.path().string());
        EXPECT_TRUE(next.getBool("FirstTimeRateUs"));
    }
}

TEST(UserSettings, WrongTypeGivesTheDefault) {
    TempFolder folder;
    // The file itself is sound here; only the value has the wrong type, and a string is not turned
    // into a bool.
    std::ofstream(folder.file("settings.json")) << R"({"FirstTimeRateUs": "yes"})";
    LogCapture log;
    UserSettings settings;
    settings.setFolder(folder.path().string());
    EXPECT_FALSE(settings.getBool("FirstTimeRateUs"));
    EXPECT_TRUE(log.contains("not a bool"));
    EXPECT_TRUE(log.contains(folder.file("settings.json"))) << "the line names the file as well as the key";
}

TEST(UserSettings, UnwritableFolderKeepsTheValueForTheRun) {
    // A folder under a plain file cannot be made, whoever runs the test.
    TempFolder folder;
    std::ofstream(folder.file("plain file")) << "x";
    LogCapture log;
    UserSettings settings;
    settings.setFolder((folder.path() / "plain file" / "tavrelo").string());
    // The result tells of the failed write, while the same object goes on returning the new value.
    EXPECT_FALSE(settings.setBool("FirstTimeRateUs", true));
    EXPECT_TRUE(settings.getBool("FirstTimeRateUs")) << "the game goes on with the value";
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST(UserSettings, WriteReplacesTheFileAndLeavesNoTemporaryBehind) {
    TempFolder folder;
    UserSettings settings;
    settings.setFolder(folder.path().string());
    ASSERT_TRUE(settings.setBool("A", true));
    const fs::path file = folder.path() / "settings.json";
    // A reader holding the old file keeps seeing it whole: the write makes a
    // new file and renames it over the old one instead of rewriting in place.
    std::ifstream held(file);
    // The inode number tells the two ways of writing apart: rewriting in place would keep it, a
    // renamed new file brings its own.
    struct stat oldStat {};
    ::stat(file.c_str(), &oldStat);
    ASSERT_TRUE(settings.setBool("B", false));
    struct stat newStat {};
    ::stat(file.c_str(), &newStat);
    EXPECT_NE(oldStat.st_ino, newStat.st_ino);
    // Opened before the second write but read only now, so it shows whether the old file was left
    // alone.
    const std::string oldText(std::istreambuf_iterator<char>(held), {});
    EXPECT_EQ(oldText.find("\"B\""), std::string::npos);
    EXPECT_NE(readText(file).find("\"B\": false"), std::string::npos);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path())) ++entries;
    // Only settings.json itself; a leftover temporary file would make it 2.
    EXPECT_EQ(entries, 1);
}

TEST(UserSettings, DefaultFolderFollowsXdg) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied into strings, because setenv may invalidate what getenv returned. The old pointer is
    // later only tested for null, to tell a variable that was unset from an empty one.
    const std::string keepXdg = savedXdg ? savedXdg : "";
    const std::string keepHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/child", 1);
    setenv("XDG_DATA_HOME", "/data/here", 1);
    // These checks do not end the test when they fail, so the variables are restored either way.
    EXPECT_EQ(UserSettings::defaultFolder(), "/data/here/tavrelo");
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(UserSettings::defaultFolder(), "/home/child/.local/share/tavrelo");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserSettings::defaultFolder(), "/home/child/.local/share/tavrelo");
    setenv("HOME", keepHome.c_str(), 1);
    if (savedXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
}

}  // namespace
}  // namespace engine
