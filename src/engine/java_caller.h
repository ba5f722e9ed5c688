#pragma once

// Calls into the Java side of the host: static methods found by class path
// ("com/example/Thing"), method name and JNI signature.
//
// Two back ends: JniJavaCaller on a real Java VM, and StandInJavaCaller, a
// Java side of our own for hosts without one (the desktop program) and for
// tests. A call that cannot be made (a missing class or method, a signature
// that does not fit the arguments, a Java exception) fails quietly: it returns
// false or nothing, logs one line, and leaves no Java exception pending and no
// local reference behind.
//
// A Java host hands its VM in when it loads the library (JNI_OnLoad); until a
// caller is chosen, every call fails as if the class were missing.

#include <jni.h>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class JavaCaller {
public:
    virtual ~JavaCaller() = default;

    // A static void method whose arguments are all ints, e.g. "(IIII)V" with
    // four arguments. False when the call could not be made.
    virtual bool callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature, std::span<const int> args = {}) = 0;

    // A static method without arguments returning a String,
    // "()Ljava/lang/String;". The text in UTF-8 ("" for a null String), or
    // nothing when the call could not be made.
    virtual std::optional<std::string> callStaticString(const std::string& classPath,
                                                        const std::string& method,
                                                        const std::string& signature) = 0;
};

// A Java String's UTF-16 text as UTF-8: surrogate pairs make one code point,
// and a lone surrogate becomes U+FFFD.
std::string utf8FromUtf16(const jchar* text, jsize length);

// Whether a signature takes exactly `intCount` ints and returns void.
bool isIntVoidSignature(std::string_view signature, size_t intCount);

class JniJavaCaller : public JavaCaller {
public:
    // The VM stays the host's. A thread that calls without being attached to
    // the VM is attached (as a daemon, so it never holds the VM up at exit).
    explicit JniJavaCaller(JavaVM* vm) : vm_(vm) {}

    bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                        std::span<const int> args = {}) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& method,
                                                const std::string& signature) override;

private:
    JNIEnv* environment();
    JavaVM* vm_;
};

// A Java side of our own. It answers only the methods it was given; anything
// else fails as a missing method would. Every call made, answered or not, is
// kept for tests.
class StandInJavaCaller : public JavaCaller {
public:
    struct Call {
        std::string classPath;
        std::string method;
        std::string signature;
        std::vector<int> args;
        bool answered = false;
    };

    // A void method that does nothing.
    void provideVoid(const std::string& classPath, const std::string& method, const std::string& signature);
    // A String method with a fixed answer; nothing stands for a null String.
    void provideString(const std::string& classPath, const std::string& method, const std::string& signature,
                       std::optional<std::string> answer);
    void forget(const std::string& classPath, const std::string& method);

    bool callStaticVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                        std::span<const int> args = {}) override;
    std::optional<std::string> callStaticString(const std::string& classPath, const std::string& method,
                                                const std::string& signature) override;

    std::vector<Call> calls();
    // The calls of one method, in order.
    std::vector<Call> callsOf(const std::string& method);
    void clearCalls();

private:
    struct Method {
        std::string classPath;
        std::string name;
        std::string signature;
        bool returnsString = false;
        std::optional<std::string> answer;
    };
    const Method* find(const std::string& classPath, const std::string& method, const std::string& signature);

    std::mutex mutex_;
    std::vector<Method> methods_;
    std::vector<Call> calls_;
};

// The caller in use.
JavaCaller& javaCaller();
JavaCaller& useJavaCaller(std::unique_ptr<JavaCaller> caller);
template <class Caller>
Caller& useJavaCaller(std::unique_ptr<Caller> caller) {
    Caller& kept = *caller;
    useJavaCaller(std::unique_ptr<JavaCaller>(std::move(caller)));
    return kept;
}
// Chooses the JNI back end on this VM.
void useJavaVM(JavaVM* vm);

}  // namespace engine
