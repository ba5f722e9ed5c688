/*
 * Calls static Java methods by name, through JNI or against a table in memory, with one slot
 * holding the caller in use. A JNI call checks the signature, gets the thread's environment, opens
 * a local frame with the class and method looked up, makes the call and clears any exception. The
 * signature check has to come first, because JNI reads as many arguments as the signature names,
 * whatever was passed. The table applies the same signature rules under a mutex and records each
 * call. Loading the library from Java puts the JNI caller in the slot.
 */
#include "engine/java_caller.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {
namespace {

// Room for the class, the result and a spare in each call's local frame.
constexpr jint kLocalFrameSize = 4;

constexpr std::string_view kStringResult = "()Ljava/lang/String;";

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    // Few JNI functions may be called while an exception is pending, so this has to follow each
    // step that can throw, before the next one.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// One call's local frame, with the class and method looked up in it. The
// frame is popped whatever happens, which frees every local reference made in
// it; a failed lookup leaves no exception behind.
class StaticMethod {
public:
    // Has no way to report failure but found(): the method id is set only when the frame, the
    // class and the method all succeeded.
    StaticMethod(JNIEnv* env, const std::string& classPath, const std::string& method,
                 const std::string& signature)
        : env_(env) {
        if (env_->PushLocalFrame(kLocalFrameSize) != 0) {
            // A failed push leaves an OutOfMemoryError pending. The frame flag stays false, so the
            // destructor does not pop a frame that belongs to the caller.
            clearException(env_);
            log("java: no room for a call to %s.%s", classPath.c_str(), method.c_str());
            return;
        }
        framed_ = true;
        class_ = env_->FindClass(classPath.c_str());
        // The exception test stands first so that it runs even when the class is null; the other
        // way round, the short circuit would leave the exception pending.
        if (clearException(env_) || !class_) {
            class_ = nullptr;
            log("java: class %s not found", classPath.c_str());
            return;
        }
        // This lookup can initialise the class, so an exception here may come from its static
        // initialiser as well as from a missing method.
        id_ = env_->GetStaticMethodID(class_, method.c_str(), signature.c_str());
        if (clearException(env_) || !id_) {
            id_ = nullptr;
            log("java: static method %s.%s%s not found", classPath.c_str(), method.c_str(),
                signature.c_str());
        }
    }
    ~StaticMethod() {
        // Null means no reference is carried out of the frame. A String returned by the call dies
        // here too, so its text must be copied while the StaticMethod still lives.
        if (framed_) env_->PopLocalFrame(nullptr);
    }
    StaticMethod(const StaticMethod&) = delete;
    StaticMethod& operator=(const StaticMethod&) = delete;

    bool found() const { return id_ != nullptr; }
    jclass javaClass() const { return class_; }
    jmethodID id() const { return id_; }

private:
    JNIEnv* env_;
    bool framed_ = false;
    jclass class_ = nullptr;
    jmethodID id_ = nullptr;
};

std::unique_ptr<JavaCaller>& callerSlot() {
    // Built on first use, so it is ready however early the first call comes.
    static std::unique_ptr<JavaCaller> caller = std::make_unique<StandInJavaCaller>();
    return caller;
}

}  // namespace

// Gives standard UTF-8, unlike JNI's own GetStringUTFChars, whose modified form writes a surrogate
// pair as two three-byte groups and U+0000 as two bytes. Here a zero unit becomes one zero byte
// inside the string.
std::string utf8FromUtf16(const jchar* text, jsize length) {
    std::string out;
    out.reserve(size_t(length));
    for (jsize i = 0; i < length; ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits. For D83D DE00, 0x3D shifted by ten is 0xF400, plus 0x200
            // and 0x10000 makes U+1F600, written as F0 9F 98 80. The extra step of i skips the low
            // half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            // Only the lone half is replaced; the unit after it is read on its own, so D800 0041
            // gives U+FFFD and then "A".
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            // U+00E9 becomes C3 A9: the top bits 3 go into the lead byte, the low six bits 0x29
            // into the second.
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

bool isIntVoidSignature(std::string_view signature, size_t intCount) {
    // The three extra characters are the two brackets and the V: "(II)V" has 5 for two ints, "()V"
    // has 3 for none. Passing this test also guarantees that front() and substr() below stay
    // within the text.
    if (signature.size() != intCount + 3) return false;
    if (signature.front() != '(' || signature.substr(intCount + 1) != ")V") return false;
    return std::all_of(signature.begin() + 1, signature.begin() + 1 + long(intCount),
                       [](char c) { return c == 'I'; });
}

// A JNIEnv belongs to one thread, so it is asked for on each call and not kept in the object. Null
// means the call cannot be made; a null VM gives it without a log line.
JNIEnv* JniJavaCaller::environment() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    // Attaching happens once per thread; after it, GetEnv succeeds directly.
    if (state == JNI_EDETACHED &&
        vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) {
        return env;
    }
    log("java: this thread cannot reach the Java VM");
    return nullptr;
}

bool JniJavaCaller::callStaticVoid(const std::string& classPath, const std::string& method,
                                   const std::string& signature, std::span<const int> args) {
    if (!isIntVoidSignature(signature, args.size())) {
        log("java: %s.%s%s does not take %zu ints", classPath.c_str(), method.c_str(), signature.c_str(),
            args.size());
        return false;
    }
    JNIEnv* env = environment();
    if (!env) return false;
    const StaticMethod target(env, classPath, method, signature);
    if (!target.found()) return false;
    std::vector<jvalue> values(args.size());
    for (size_t i = 0; i < args.size(); ++i) values[i].i = args[i];
    env->CallStaticVoidMethodA(target.javaClass(), target.id(), values.data());
    // The method may have run partway before it threw, so false does not prove that it had no
    // effect.
    if (clearException(env)) {
        log("java: %s.%s threw", classPath.c_str(), method.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> JniJavaCaller::callStaticString(const std::string& classPath,
                                                           const std::string& method,
                                                           const std::string& signature) {
    if (signature != kStringResult) {
        log("java: %s.%s%s is not a String query", classPath.c_str(), method.c_str(), signature.c_str());
        return std::nullopt;
    }
    JNIEnv* env = environment();
    if (!env) return std::nullopt;
    const StaticMethod target(env, classPath, method, signature);
    if (!target.found()) return std::nullopt;
    const auto text =
        static_cast<jstring>(env->CallStaticObjectMethodA(target.javaClass(), target.id(), nullptr));
    // Has to come before the result is looked at, which means nothing after an exception.
    if (clearException(env)) {
        log("java: %s.%s threw", classPath.c_str(), method.c_str());
        return std::nullopt;
    }
    // A null String counts as an answer, so it gives empty text and not the nothing of a failed
    // call.
    if (!text) return std::string();
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (clearException(env) || !chars) return std::nullopt;
    // The length counts UTF-16 units and the characters need not end in a zero, so both are
    // passed. The copy is made before the characters are released.
    std::string result = utf8FromUtf16(chars, length);
    env->ReleaseStringChars(text, chars);
    return result;
}

void StandInJavaCaller::provideVoid(const std::string& classPath, const std::string& method,
                                    const std::string& signature) {
    // Takes the mutex itself, so it must finish before the lock below; std::mutex cannot be locked
    // twice by one thread.
    forget(classPath, method);
    std::lock_guard lock(mutex_);
    methods_.push_back({classPath, method, signature, false, std::nullopt});
}

void StandInJavaCaller::provideString(const std::string& classPath, const std::string& method,
                                      const std::string& signature, std::optional<std::string> answer) {
    forget(classPath, method);
    std::lock_guard lock(mutex_);
    methods_.push_back({classPath, method, signature, true, std::move(answer)});
}

void StandInJavaCaller::forget(const std::string& classPath, const std::string& method) {
    std::lock_guard lock(mutex_);
    // The signature is not compared, so a class and method name hold one entry: providing the same
    // name with another signature replaces the first.
    std::erase_if(methods_, [&](const Method& m) { return m.classPath == classPath && m.name == method; });
}

// Call with the mutex held, and use the pointer only while it stays held, since it points into
// methods_.
const StandInJavaCaller::Method* StandInJavaCaller::find(const std::string& classPath,
                                                         const std::string& method,
                                                         const std::string& signature) {
    for (const Method& m : methods_) {
        if (m.classPath == classPath && m.name == method && m.signature == signature) return &m;
    }
    return nullptr;
}

bool StandInJavaCaller::callStaticVoid(const std::string& classPath, const std::string& method,
                                       const std::string& signature, std::span<const int> args) {
    std::lock_guard lock(mutex_);
    const Method* found = find(classPath, method, signature);
    // A method provided with a signature that is not all ints and void is still refused here, as
    // the JNI caller would refuse it.
    const bool answered = found && !found->returnsString && isIntVoidSignature(signature, args.size());
    calls_.push_back({classPath, method, signature, std::vector<int>(args.begin(), args.end()), answered});
    return answered;
}

std::optional<std::string> StandInJavaCaller::callStaticString(const std::string& classPath,
                                                               const std::string& method,
                                                               const std::string& signature) {
    std::lock_guard lock(mutex_);
    const Method* found = find(classPath, method, signature);
    const bool answered = found && found->returnsString && signature == kStringResult;
    calls_.push_back({classPath, method, signature, {}, answered});
    if (!answered) return std::nullopt;
    // A method provided without an answer gives empty text, matching a null String through JNI.
    return found->answer.value_or("");
}

std::vector<StandInJavaCaller::Call> StandInJavaCaller::calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<StandInJavaCaller::Call> StandInJavaCaller::callsOf(const std::string& method) {
    std::lock_guard lock(mutex_);
    std::vector<Call> found;
    for (const Call& call : calls_) {
        if (call.method == method) found.push_back(call);
    }
    return found;
}

void StandInJavaCaller::clearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

JavaCaller& javaCaller() { return *callerSlot(); }

JavaCaller& useJavaCaller(std::unique_ptr<JavaCaller> caller) {
    callerSlot() = caller ? std::move(caller) : std::make_unique<StandInJavaCaller>();
    return *callerSlot();
}

void useJavaVM(JavaVM* vm) { useJavaCaller(std::make_unique<JniJavaCaller>(vm)); }

}  // namespace engine

// A Java host loads the library with System.loadLibrary, which hands the VM
// in here; from then on calls go through JNI.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::useJavaVM(vm);
    // Tells the VM which JNI version the library needs, the same one environment() asks for.
    return JNI_VERSION_1_6;
}
