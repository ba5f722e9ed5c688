// The JNI back end of the Java method caller on a real Java VM.

#include "engine/java_caller.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/log.h"
#include "java_vm.h"

namespace {

using tavrelo::testing::javaEnv;
using tavrelo::testing::javaVm;

constexpr const char* kProbe = "tavrelo/probe/JavaProbe";
constexpr const char* kText = "()Ljava/lang/String;";

class JniJavaCallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tavrelo::testing::provideJavaClass(kProbe); }
    void TearDown() override { EXPECT_FALSE(javaEnv()->ExceptionCheck()) << "an exception was left pending"; }

    int lastSum() {
        JNIEnv* env = javaEnv();
        jclass probe = env->FindClass(kProbe);
        const int sum = env->GetStaticIntField(probe, env->GetStaticFieldID(probe, "lastSum", "I"));
        env->DeleteLocalRef(probe);
        return sum;
    }

    engine::JniJavaCaller caller_{javaVm()};
};

TEST_F(JniJavaCallerTest, CallsVoidMethodsWithIntArguments) {
    const int args[] = {1, 20, 300};
    EXPECT_TRUE(caller_.callStaticVoid(kProbe, "add", "(III)V", args));
    EXPECT_EQ(lastSum(), 321);
}

TEST_F(JniJavaCallerTest, ConvertsStringResultsToUtf8) {
    EXPECT_EQ(caller_.callStaticString(kProbe, "empty", kText), "");
    EXPECT_EQ(caller_.callStaticString(kProbe, "nothing", kText), "") << "a null String is the empty text";
    EXPECT_EQ(caller_.callStaticString(kProbe, "unicode", kText),
              std::string("Gr\xC3\xBC\xC3\x9F"
                          "e \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x90\xB7 a\0b",
                          23));
    EXPECT_EQ(caller_.callStaticString(kProbe, "loneSurrogate", kText), "x\xEF\xBF\xBDy");
}

TEST_F(JniJavaCallerTest, FailsQuietlyWhereTheCallCannotBeMade) {
    engine::LogCapture log;
    const int three[] = {1, 2, 3};
    struct Case {
        const char* what;
        const char* classPath;
        const char* method;
        const char* signature;
        std::string expectedLine;
    };
    const std::vector<Case> cases = {
        {"missing class", "tavrelo/probe/Nowhere", "add", "(III)V", "class tavrelo/probe/Nowhere not found"},
        {"malformed class path", "no such/class;", "add", "(III)V", "not found"},
        {"missing method", kProbe, "subtract", "(III)V", "static method tavrelo/probe/JavaProbe.subtract"},
        {"other signature", kProbe, "add", "(IIJ)V", "does not take 3 ints"},
        {"arguments that do not fit", kProbe, "fail", "()V", "does not take 3 ints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        EXPECT_FALSE(caller_.callStaticVoid(c.classPath, c.method, c.signature, three));
        EXPECT_FALSE(javaEnv()->ExceptionCheck());
        EXPECT_TRUE(log.contains(c.expectedLine)) << log.lines().size();
    }

    log.clear();
    EXPECT_FALSE(caller_.callStaticVoid(kProbe, "fail", "()V"));
    EXPECT_TRUE(log.contains("JavaProbe.fail threw"));
    EXPECT_FALSE(javaEnv()->ExceptionCheck());

    EXPECT_EQ(caller_.callStaticString(kProbe, "failing", kText), std::nullopt);
    EXPECT_EQ(caller_.callStaticString(kProbe, "notAString", kText), std::nullopt);
    EXPECT_EQ(caller_.callStaticString(kProbe, "notAString", "()I"), std::nullopt);
    EXPECT_EQ(caller_.callStaticString("tavrelo/probe/Nowhere", "empty", kText), std::nullopt);
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
}

TEST_F(JniJavaCallerTest, LeavesNoLocalReferenceBehind) {
    JNIEnv* env = javaEnv();
    engine::LogCapture quiet;  // thousands of "not found" lines
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    const int three[] = {1, 2, 3};
    const std::string output = tavrelo::testing::vmOutputDuring([&] {
        for (int i = 0; i < 3000; ++i) {
            caller_.callStaticVoid(kProbe, "add", "(III)V", three);
            caller_.callStaticString(kProbe, "unicode", kText);
            caller_.callStaticString(kProbe, "failing", kText);
            caller_.callStaticVoid(kProbe, "missing", "()V");
            caller_.callStaticVoid("tavrelo/probe/Nowhere", "missing", "()V");
        }
    });
    env->PopLocalFrame(nullptr);
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output.substr(0, 2000);
}

// The check above would see a leak: a reference kept by each call soon passes
// the frame's capacity (with the checker's margin of 32) and the VM warns.
TEST_F(JniJavaCallerTest, TheLeakCheckSeesALeak) {
    JNIEnv* env = javaEnv();
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    const std::string output = tavrelo::testing::vmOutputDuring([&] {
        for (int i = 0; i < 100; ++i) env->FindClass(kProbe);
        env->FindClass(kProbe);  // the check runs as a JNI function is entered
    });
    env->PopLocalFrame(nullptr);
    EXPECT_NE(output.find("WARNING"), std::string::npos);
}

TEST_F(JniJavaCallerTest, AttachesAThreadThatIsNotAttached) {
    javaVm();
    std::optional<std::string> answer;
    std::thread other([&] {
        answer = caller_.callStaticString(kProbe, "empty", kText);
        javaVm()->DetachCurrentThread();
    });
    other.join();
    EXPECT_EQ(answer, "");
}

TEST(StandInJavaCaller, AnswersOnlyWhatItWasGivenAndKeepsEveryCall) {
    engine::StandInJavaCaller standIn;
    standIn.provideString("a/B", "query", kText, "YES");
    standIn.provideString("a/B", "nothing", kText, std::nullopt);
    standIn.provideVoid("a/B", "place", "(II)V");
    const int two[] = {4, 5};
    EXPECT_EQ(standIn.callStaticString("a/B", "query", kText), "YES");
    EXPECT_EQ(standIn.callStaticString("a/B", "nothing", kText), "");
    EXPECT_EQ(standIn.callStaticString("a/B", "other", kText), std::nullopt);
    EXPECT_EQ(standIn.callStaticString("a/C", "query", kText), std::nullopt);
    EXPECT_TRUE(standIn.callStaticVoid("a/B", "place", "(II)V", two));
    EXPECT_FALSE(standIn.callStaticVoid("a/B", "place", "(I)V", two));
    EXPECT_FALSE(standIn.callStaticVoid("a/B", "query", kText));
    standIn.provideString("a/B", "query", kText, "NO");
    EXPECT_EQ(standIn.callStaticString("a/B", "query", kText), "NO");

    const auto places = standIn.callsOf("place");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].args, (std::vector<int>{4, 5}));
    EXPECT_TRUE(places[0].answered);
    EXPECT_FALSE(places[1].answered);
    EXPECT_EQ(standIn.calls().size(), 8u);
}

TEST(JavaSignatures, OnlyIntArgumentsAndVoid) {
    EXPECT_TRUE(engine::isIntVoidSignature("()V", 0));
    EXPECT_TRUE(engine::isIntVoidSignature("(IIII)V", 4));
    EXPECT_FALSE(engine::isIntVoidSignature("(IIII)V", 3));
    EXPECT_FALSE(engine::isIntVoidSignature("(IIIJ)V", 4));
    EXPECT_FALSE(engine::isIntVoidSignature("(I)I", 1));
    EXPECT_FALSE(engine::isIntVoidSignature("", 0));
    EXPECT_FALSE(engine::isIntVoidSignature("(I)V)", 1));
}

}  // namespace
