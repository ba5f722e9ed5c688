/*
 * Checks that log lines reach the current sink whole, tagged and printable, and that a LogCapture
 * puts the earlier sink back when it goes. Quoted text is escaped and cut to a maximum length, and
 * lines logged from several threads at once are all counted.
 */
#include "engine/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(Log, CaptureSeesFormattedLinesWithTagsAndRestoresTheSink) {
    std::vector<LogLine> outer;
    // This sink stands in for the one that was there before the capture. It refers to a local
    // vector, so the old sink must be put back before the test returns.
    LogSink before = setLogSink([&outer](const LogLine& line) { outer.push_back(line); });
    {
        LogCapture capture;
        log("Character_AnimationName-->%s", "walk");
        logWarning("cannot open picture \"%s\"", "tub dirt's 1.png");
        platformLog(LogPriority::Debug, "main", "%s", "entry");

        const auto lines = capture.lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].text, "Character_AnimationName-->walk");
        EXPECT_EQ(lines[0].tag, "engine");
        EXPECT_EQ(lines[1].priority, LogPriority::Warning);
        EXPECT_TRUE(capture.contains("tub dirt's 1.png"));
        EXPECT_EQ(lines[2].tag, "main");
        EXPECT_EQ(lines[2].priority, LogPriority::Debug);
    }
    log("after");
    setLogSink(std::move(before));
    // One line in the outer sink shows both that it was restored and that the three captured lines
    // never reached it.
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].text, "after");
}

TEST(Log, ALineIsOneLineOfPrintableTextWhateverItQuotes) {
    LogCapture capture;
    logWarning("cannot use \"%s\"", "a\nb\x1b[2J\xc3\xa9\x7f");
    log("%s", std::string(2 * kMaxLineLength, 'x').c_str());
    const auto lines = capture.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "cannot use \"a\\x0ab\\x1b[2J\\xc3\\xa9\\x7f\"");
    // The closing dots count towards the limit.
    EXPECT_EQ(lines[1].text.size(), kMaxLineLength);
    EXPECT_TRUE(lines[1].text.ends_with("..."));

    EXPECT_EQ(printable("tub dirt's 1.png"), "tub dirt's 1.png");
    // Escaping makes the last byte four characters, 54 in all. That is over 52, so 49 are kept and
    // three dots added. Exactly 52, as in the next check, stays uncut.
    EXPECT_EQ(printable(std::string(50, 'y') + "\x01", 52), std::string(49, 'y') + "...");
    EXPECT_EQ(printable(std::string(52, 'y'), 52), std::string(52, 'y'));
}

TEST(Log, LinesFromManyThreadsAreAllKept) {
    LogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 250; ++i) log("thread %d line %d", t, i);
        });
    }
    // Every thread is joined before counting: 4 threads of 250 lines make 1000.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(capture.count("thread "), 1000);
}

}  // namespace
}  // namespace engine
