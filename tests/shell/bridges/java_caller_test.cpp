// The JNI back end of the Java method caller on a real Java VM.

#include "engine/java_caller.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "counting_jni.h"
#include "engine/log.h"
#include "java_vm.h"

namespace {

using tavrelo::testing::CountingJni;
using tavrelo::testing::javaEnv;
using tavrelo::testing::javaVm;
using tavrelo::testing::leavesNothingBehind;

constexpr const char* kProbe = "tavrelo/probe/JavaProbe";
constexpr const char* kText = "()Ljava/lang/String;";

class JniJavaCallerTest : public ::testing::Test {
protected:
    // The class has to be on the class path before a test first looks it up.
    static void SetUpTestSuite() { tavrelo::testing::provideJavaClass(kProbe); }
    // The tests share the thread's JNI environment, so an exception left pending would spill into
    // the next test, where few JNI calls are allowed until it is cleared.
    void TearDown() override { EXPECT_FALSE(javaEnv()->ExceptionCheck()) << "an exception was left pending"; }

    int lastSum() {
        JNIEnv* env = javaEnv();
        jclass probe = env->FindClass(kProbe);
        const int sum = env->GetStaticIntField(probe, env->GetStaticFieldID(probe, "lastSum", "I"));
        // No Java method returns here to free local references, so the class is given back by
        // hand.
        env->DeleteLocalRef(probe);
        return sum;
    }

    engine::JniJavaCaller caller_{javaVm()};
};

TEST_F(JniJavaCallerTest, CallsVoidMethodsWithIntArguments) {
    const int args[] = {1, 20, 300};
    EXPECT_TRUE(caller_.callStaticVoid(kProbe, "add", "(III)V", args));
    // 1 + 20 + 300: each argument fills its own decimal digit, so one lost or passed twice would
    // show in the sum.
    EXPECT_EQ(lastSum(), 321);
}

TEST_F(JniJavaCallerTest, ConvertsStringResultsToUtf8) {
    EXPECT_EQ(caller_.callStaticString(kProbe, "empty", kText), "");
    EXPECT_EQ(caller_.callStaticString(kProbe, "nothing", kText), "") << "a null String is the empty text";
    // The length of 23 is given because the text holds a NUL, at which a plain C string would end.
    // The pig is one four-byte sequence, not the two encoded surrogates of JNI's modified UTF-8.
    // The literal is split before the "e", which would otherwise be read as part of the hex
    // escape.
    EXPECT_EQ(caller_.callStaticString(kProbe, "unicode", kText),
              std::string("Gr\xC3\xBC\xC3\x9F"
                          "e \xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x90\xB7 a\0b",
                          23));
    // Half a surrogate pair has no UTF-8 form; U+FFFD takes its place and the letters around it
    // survive.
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
    // All cases pass the same three ints, so the last two fail on the signature: one has a long
    // among its parameters, the other has no parameters at all.
    const std::vector<Case> cases = {
        {"missing class", "tavrelo/probe/Nowhere", "add", "(III)V", "class tavrelo/probe/Nowhere not found"},
        {"malformed class path", "no such/class;", "add", "(III)V", "not found"},
        {"missing method", kProbe, "subtract", "(III)V", "static method tavrelo/probe/JavaProbe.subtract"},
        {"other signature", kProbe, "add", "(IIJ)V", "does not take 3 ints"},
        {"arguments that do not fit", kProbe, "fail", "()V", "does not take 3 ints"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged by an earlier case could satisfy the check; "not found" and
        // "does not take 3 ints" both fit more than one case.
        log.clear();
        EXPECT_FALSE(caller_.callStaticVoid(c.classPath, c.method, c.signature, three));
        EXPECT_FALSE(javaEnv()->ExceptionCheck());
        EXPECT_TRUE(log.contains(c.expectedLine)) << log.lines().size();
    }

    log.clear();
    // Here the arguments fit, so the method does run and throws; the caller has to log that and
    // clear the exception.
    EXPECT_FALSE(caller_.callStaticVoid(kProbe, "fail", "()V"));
    EXPECT_TRUE(log.contains("JavaProbe.fail threw"));
    EXPECT_FALSE(javaEnv()->ExceptionCheck());

    // A failed call answers nullopt, which keeps it apart from a null String, answered as the
    // empty text.
    EXPECT_EQ(caller_.callStaticString(kProbe, "failing", kText), std::nullopt);
    EXPECT_EQ(caller_.callStaticString(kProbe, "notAString", kText), std::nullopt);
    EXPECT_EQ(caller_.callStaticString(kProbe, "notAString", "()I"), std::nullopt);
    EXPECT_EQ(caller_.callStaticString("tavrelo/probe/Nowhere", "empty", kText), std::nullopt);
    EXPECT_FALSE(javaEnv()->ExceptionCheck());
}

TEST_F(JniJavaCallerTest, LeavesNoReferenceBehind) {
    CountingJni jni(javaVm());
    // This caller gets the counting VM, so on this thread the environment it asks for is the
    // counting one. The fixture's caller_ would go straight to the real VM and leave nothing to
    // count.
    engine::JniJavaCaller counted(jni.vm());
    engine::LogCapture quiet;  // hundreds of "not found" lines
    const int three[] = {1, 2, 3};
    // Each round mixes calls that succeed, throw and find no method or class, because every one of
    // those ways out has to free what it had taken by then.
    const auto calls = [&] {
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(counted.callStaticVoid(kProbe, "add", "(III)V", three));
            EXPECT_EQ(counted.callStaticString(kProbe, "empty", kText), "");
            EXPECT_EQ(counted.callStaticString(kProbe, "nothing", kText), "");
            EXPECT_TRUE(counted.callStaticString(kProbe, "unicode", kText));
            EXPECT_FALSE(counted.callStaticString(kProbe, "failing", kText));
            EXPECT_FALSE(counted.callStaticVoid(kProbe, "fail", "()V"));
            EXPECT_FALSE(counted.callStaticVoid(kProbe, "missing", "()V"));
            EXPECT_FALSE(counted.callStaticVoid("tavrelo/probe/Nowhere", "missing", "()V"));
        }
    };
    EXPECT_TRUE(leavesNothingBehind(jni, calls));
    // Guards against a check that passes because little was counted: 200 rounds must have made at
    // least 1000 references.
    EXPECT_GE(jni.counts().made, 200 * 5) << "a class and a result a call, at least";
}

// The check above fails on every kind of leak, and where it could not see.
TEST_F(JniJavaCallerTest, TheLeakCheckSeesEveryKindOfLeak) {
    CountingJni jni(javaVm());
    JNIEnv* env = jni.env();
    // The same thread's real environment: what is done through it stays out of the counts, which
    // lets the test clean up after a leak and stage calls the counter misses.
    JNIEnv* uncounted = javaEnv();
    jstring keptText = nullptr;
    const jchar* keptChars = nullptr;
    jobject keptGlobal = nullptr;
    // Makes two local references, the class and the text, and deletes the class. The caller owns
    // the text; dropping it gives "1 left of 2 made".
    const auto probeText = [&] {
        jclass probe = env->FindClass(kProbe);
        auto text = static_cast<jstring>(
            env->CallStaticObjectMethod(probe, env->GetStaticMethodID(probe, "unicode", kText)));
        EXPECT_FALSE(env->ExceptionCheck());
        env->DeleteLocalRef(probe);
        return text;
    };
    struct Case {
        const char* what;
        std::function<void()> body;
        const char* complaint;  // empty: the body leaves nothing behind
    };
    const std::vector<Case> cases = {
        {"a class deleted", [&] { env->DeleteLocalRef(env->FindClass(kProbe)); }, ""},
        {"a frame popped",
         [&] {
             env->PushLocalFrame(4);
             env->FindClass(kProbe);
             // The class is never deleted by name; popping its frame frees it, and the count must
             // credit that.
             env->PopLocalFrame(nullptr);
         },
         ""},
        {"a frame's survivor deleted",
         [&] {
             env->PushLocalFrame(4);
             // PopLocalFrame hands the survivor back as a new reference in the outer frame. So two
             // are made, one goes with the frame and one is deleted, which leaves 2 - 1 - 1 = 0.
             env->DeleteLocalRef(env->PopLocalFrame(env->FindClass(kProbe)));
         },
         ""},
        {"a class kept", [&] { env->FindClass(kProbe); }, "1 local references left of 1 made"},
        {"a result kept", [&] { probeText(); }, "1 local references left of 2 made"},
        {"a frame's survivor kept",
         [&] {
             env->PushLocalFrame(4);
             env->PopLocalFrame(env->FindClass(kProbe));
         },
         "1 local references left of 2 made"},
        {"a frame left open",
         [&] {
             env->PushLocalFrame(4);
             // A reference made and deleted keeps the counts level, so that the open frame is what
             // is left to complain of.
             env->DeleteLocalRef(env->FindClass(kProbe));
         },
         "1 local frames left open"},
        {"a frame popped twice",
         [&] {
             // Pushed past the counter, this gives the counted pop below a real frame to remove:
             // the VM's frames stay balanced while the counter sees a pop without a push.
             uncounted->PushLocalFrame(4);
             env->DeleteLocalRef(env->FindClass(kProbe));
             env->PopLocalFrame(nullptr);
         },
         "1 local frames popped that were not pushed"},
        {"characters kept",
         [&] {
             // The text is kept along with its characters, since it is needed to release them
             // after the check.
             keptText = probeText();
             keptChars = env->GetStringChars(keptText, nullptr);
         },
         "1 strings' characters not given back"},
        {"a global kept",
         [&] {
             jclass probe = env->FindClass(kProbe);
             keptGlobal = env->NewGlobalRef(probe);
             // With the local reference gone, only the global one is left behind.
             env->DeleteLocalRef(probe);
         },
         "1 global references left"},
        {"calls past the counter", [&] { uncounted->DeleteLocalRef(uncounted->FindClass(kProbe)); },
         "no local reference was made through the counting environment"},
        {"a function it does not follow",
         [&] {
             env->DeleteLocalRef(env->FindClass(kProbe));
             // The counter answers 0 for a function it does not follow, so no array is made and
             // there is none to free.
             EXPECT_EQ(env->NewIntArray(3), nullptr);
         },
         "JNI functions the counter does not follow were called"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whatever a case keeps is freed with this frame.
        ASSERT_EQ(uncounted->PushLocalFrame(16), 0);
        const ::testing::AssertionResult result = leavesNothingBehind(jni, c.body);
        if (std::string(c.complaint).empty()) {
            EXPECT_TRUE(result);
        } else {
            EXPECT_FALSE(result);
            // A body can earn several complaints at once, as the kept characters do with their
            // kept text, so the expected one is searched for within the message.
            EXPECT_NE(std::string(result.message()).find(c.complaint), std::string::npos) << result.message();
        }
        // Has to come before the frames are popped: keptText is a local reference and dies with
        // them.
        if (keptChars) uncounted->ReleaseStringChars(keptText, keptChars);
        if (keptGlobal) uncounted->DeleteGlobalRef(keptGlobal);
        // Cleared so that the next case does not release the same things again.
        keptChars = nullptr;
        keptGlobal = nullptr;
        // Runs framesOpen + 1 times: once for the frame pushed above, and once more for each the
        // body left open. After "a frame left open" that is two pops, otherwise one.
        for (int open = jni.counts().framesOpen; open >= 0; --open) uncounted->PopLocalFrame(nullptr);
    }
    EXPECT_FALSE(uncounted->ExceptionCheck());
}

TEST_F(JniJavaCallerTest, AttachesAThreadThatIsNotAttached) {
    javaVm();
    std::optional<std::string> answer;
    std::thread other([&] {
        // caller_ was built on the test's thread, but a JNIEnv belongs to a single thread, so the
        // call has to attach this one and use its own.
        answer = caller_.callStaticString(kProbe, "empty", kText);
        // A thread attached to the VM must detach before it ends.
        javaVm()->DetachCurrentThread();
    });
    other.join();
    EXPECT_EQ(answer, "");
}

TEST(StandInJavaCaller, AnswersOnlyWhatItWasGivenAndKeepsEveryCall) {
    engine::StandInJavaCaller standIn;
    standIn.provideString("a/B", "query", kText, "YES");
    // A String provided as nullopt stands for a Java null: the call is answered, with the empty
    // text, unlike a method that was never provided.
    standIn.provideString("a/B", "nothing", kText, std::nullopt);
    standIn.provideVoid("a/B", "place", "(II)V");
    const int two[] = {4, 5};
    EXPECT_EQ(standIn.callStaticString("a/B", "query", kText), "YES");
    EXPECT_EQ(standIn.callStaticString("a/B", "nothing", kText), "");
    EXPECT_EQ(standIn.callStaticString("a/B", "other", kText), std::nullopt);
    EXPECT_EQ(standIn.callStaticString("a/C", "query", kText), std::nullopt);
    EXPECT_TRUE(standIn.callStaticVoid("a/B", "place", "(II)V", two));
    // Same name, other signature: refused, yet still recorded, as the second "place" call below
    // shows.
    EXPECT_FALSE(standIn.callStaticVoid("a/B", "place", "(I)V", two));
    EXPECT_FALSE(standIn.callStaticVoid("a/B", "query", kText));
    // Providing a method again replaces its answer.
    standIn.provideString("a/B", "query", kText, "NO");
    EXPECT_EQ(standIn.callStaticString("a/B", "query", kText), "NO");

    const auto places = standIn.callsOf("place");
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0].args, (std::vector<int>{4, 5}));
    EXPECT_TRUE(places[0].answered);
    EXPECT_FALSE(places[1].answered);
    // Five string calls and three void ones; the refused are counted too.
    EXPECT_EQ(standIn.calls().size(), 8u);
}

TEST(JavaSignatures, OnlyIntArgumentsAndVoid) {
    EXPECT_TRUE(engine::isIntVoidSignature("()V", 0));
    EXPECT_TRUE(engine::isIntVoidSignature("(IIII)V", 4));
    EXPECT_FALSE(engine::isIntVoidSignature("(IIII)V", 3));
    EXPECT_FALSE(engine::isIntVoidSignature("(IIIJ)V", 4));
    EXPECT_FALSE(engine::isIntVoidSignature("(I)I", 1));
    EXPECT_FALSE(engine::isIntVoidSignature("", 0));
    // Text after the return type spoils the signature, even when what comes before it fits.
    EXPECT_FALSE(engine::isIntVoidSignature("(I)V)", 1));
}

}  // namespace
