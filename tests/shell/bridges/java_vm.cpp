/*
 * Starts a single Java VM on first use and gives tests the means to put classes before it and to
 * set and read their static members. The VM, its class folder and the provided flag sit in one
 * shared state that start() fills once. The other helpers reach it through javaVm() or javaEnv(),
 * so no test has to start it first.
 */
#include "java_vm.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

// The VM uses SIGSEGV on purpose (null checks, safepoints); the address
// sanitizer must leave those to it. Its own allocations live until exit.
extern "C" const char* __asan_default_options() {
    // The sanitizer's runtime finds this function by its name, hence the C linkage.
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace tavrelo::testing {
namespace {

namespace fs = std::filesystem;

struct Vm {
    std::once_flag started;
    JavaVM* vm = nullptr;
    fs::path classPath;
    bool provided = false;
};

Vm& state() {
    static Vm instance;
    return instance;
}

void start() {
    Vm& vm = state();
    std::string pattern = (fs::temp_directory_path() / "tavrelo-classes-XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so the path is stored only afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    vm.classPath = pattern;
    // Registered after state() built its static object, so it runs before that object is destroyed
    // and classPath is still valid.
    std::atexit([] {
        std::error_code ignored;
        fs::remove_all(state().classPath, ignored);
    });

    // The option below points into this string, which must therefore live until the VM is created.
    std::string classPathOption = "-Djava.class.path=" + vm.classPath.string();
    std::vector<JavaVMOption> options = {
        {classPathOption.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = jint(options.size());
    args.options = options.data();
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm.vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot start the Java VM\n");
        std::abort();
    }
}

}  // namespace

JavaVM* javaVm() {
    // Threads that arrive during the start wait for it. start() must not call javaVm() itself, or
    // it would wait on its own call_once.
    std::call_once(state().started, start);
    return state().vm;
}

JNIEnv* javaEnv() {
    JNIEnv* env = nullptr;
    JavaVM* vm = javaVm();
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        // Reached on a thread the VM does not know yet; as a daemon it does not hold up the VM's
        // shutdown.
        vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

void provideJavaClass(const std::string& classPath) {
    // Called for its effect: the class folder does not exist until the VM has been started.
    javaVm();
    const fs::path from = fs::path(TAVRELO_BRIDGE_CLASSES) / (classPath + ".class");
    const fs::path to = state().classPath / (classPath + ".class");
    fs::create_directories(to.parent_path());
    // Throws if the compiled class is missing.
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    state().provided = true;
}

bool anyJavaClassProvided() { return state().provided; }

void setStaticString(const char* classPath, const char* field, const char* value) {
    JNIEnv* env = javaEnv();
    env->PushLocalFrame(4);
    jclass cls = env->FindClass(classPath);
    jfieldID id = env->GetStaticFieldID(cls, field, "Ljava/lang/String;");
    env->SetStaticObjectField(cls, id, value ? env->NewStringUTF(value) : nullptr);
    // Frees the class and the new string together.
    env->PopLocalFrame(nullptr);
}

void setStaticBool(const char* classPath, const char* field, bool value) {
    JNIEnv* env = javaEnv();
    env->PushLocalFrame(4);
    jclass cls = env->FindClass(classPath);
    env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, field, "Z"), value ? JNI_TRUE : JNI_FALSE);
    env->PopLocalFrame(nullptr);
}

std::string callStaticText(const char* classPath, const char* method) {
    JNIEnv* env = javaEnv();
    env->PushLocalFrame(4);
    jclass cls = env->FindClass(classPath);
    auto text = static_cast<jstring>(
        env->CallStaticObjectMethod(cls, env->GetStaticMethodID(cls, method, "()Ljava/lang/String;")));
    std::string result;
    // Checked before any other JNI call, few of which are allowed while an exception is pending.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        std::abort();
    }
    if (text) {
        const char* chars = env->GetStringUTFChars(text, nullptr);
        // Copied before the release, after which chars is no longer valid.
        result = chars;
        env->ReleaseStringUTFChars(text, chars);
    }
    env->PopLocalFrame(nullptr);
    return result;
}

}  // namespace tavrelo::testing
