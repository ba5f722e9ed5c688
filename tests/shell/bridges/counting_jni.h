#pragma once

// A JNI environment of the test's own, wrapped around the real VM's: every
// call goes through to the VM, and on the way each local and global
// reference made and deleted, each local frame pushed and popped and each
// string's characters taken and given back is counted. The leak check reads
// those counts, not what a VM happens to print about them, so it works the
// same on any JDK.
//
// Only the functions whose references it knows how to count are let
// through; any other JNI function called through it is noted and answers 0,
// so that the check fails instead of passing over references it could not
// see. The environment stands for the thread that made it; other threads
// get the real VM's.

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tavrelo::testing {

class CountingJni {
public:
    explicit CountingJni(JavaVM* real);
    ~CountingJni();
    CountingJni(const CountingJni&) = delete;
    CountingJni& operator=(const CountingJni&) = delete;

    // The VM to hand to the code under test; on this thread its GetEnv and
    // AttachCurrentThread answer env().
    JavaVM* vm() { return &vm_.vm; }
    JNIEnv* env() { return &env_.env; }

    struct Counts {
        int made = 0;                       // local references handed out
        int deleted = 0;                    // by DeleteLocalRef
        int freedByFrames = 0;              // by PopLocalFrame
        int framesOpen = 0;                 // pushed and not yet popped
        int strayPops = 0;                  // frames popped that were not pushed here
        int pinnedStrings = 0;              // characters taken and not given back
        int globals = 0;                    // global references alive
        std::vector<int> unknownFunctions;  // slots of the functions not followed, once each

        int live() const { return made - deleted - freedByFrames; }
    };
    const Counts& counts() const { return counts_; }
    void reset();

    // Implementation: the counting functions reach their counter from the
    // environment they are called with.
    static CountingJni& of(JNIEnv* env);
    static CountingJni& of(JavaVM* vm);
    JNIEnv* real() const { return realEnv_; }
    JavaVM* realVm() const { return realVm_; }
    bool owns(std::thread::id thread) const { return thread == thread_; }
    void madeLocal(jobject ref);
    void deletedLocal(jobject ref);
    void pushedFrame();
    void poppedFrame(jobject survivor);
    void pinned(int change) { counts_.pinnedStrings += change; }
    void globalMade(jobject ref) { counts_.globals += ref ? 1 : 0; }
    void globalDeleted(jobject ref) { counts_.globals -= ref ? 1 : 0; }
    void unknownFunction(int slot);

private:
    // Kept first, so that a JNIEnv* or JavaVM* handed out leads back here.
    struct Env {
        JNIEnv env;
        CountingJni* owner;
    };
    struct Vm {
        JavaVM vm;
        CountingJni* owner;
    };

    Env env_;
    Vm vm_;
    JNINativeInterface_ functions_{};
    JNIInvokeInterface_ invokeFunctions_{};
    JavaVM* realVm_;
    JNIEnv* realEnv_ = nullptr;
    std::thread::id thread_ = std::this_thread::get_id();
    // The local references alive in each frame pushed here; the first holds
    // those made outside any of them.
    std::vector<std::vector<jobject>> frames_{1};
    Counts counts_;
};

// Runs `body` and passes when it left no local or global reference, no frame
// and no string's characters behind, called no JNI function the counter
// cannot follow, and made at least one reference through `jni` (a body whose
// calls never reached it proves nothing).
::testing::AssertionResult leavesNothingBehind(CountingJni& jni, const std::function<void()>& body);

}  // namespace tavrelo::testing
