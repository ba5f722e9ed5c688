/*
 * Puts look-alike JNI and VM tables in front of the real ones, so that a test can see whether code
 * gives back the references, frames and string characters it takes. A wrapper finds its
 * CountingJni through the owner pointer stored beside the table, forwards to the real environment
 * and updates the counts. Local references are kept as a stack of frames that follows
 * PushLocalFrame and PopLocalFrame. That stack is changed without a lock, so GetEnv and the attach
 * calls give the counting environment to its own thread only. leavesNothingBehind resets the
 * counts, runs a body and turns the balance into one assertion result.
 */
#include "counting_jni.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <sstream>
#include <utility>

namespace tavrelo::testing {
namespace {

CountingJni& counter(JNIEnv* env) { return CountingJni::of(env); }
// Wrappers must forward through this: the same call made on env would land in the wrapper again
// and never end.
JNIEnv* real(JNIEnv* env) { return counter(env).real(); }

// Hands the reference back in its own type, so a wrapper can count and return in one expression. A
// null from a failed call passes through uncounted.
template <class Ref>
Ref made(JNIEnv* env, Ref ref) {
    counter(env).madeLocal(ref);
    return ref;
}

// --- references and frames ------------------------------------------------------------

jclass JNICALL findClass(JNIEnv* env, const char* name) { return made(env, real(env)->FindClass(name)); }
jclass JNICALL getObjectClass(JNIEnv* env, jobject object) {
    return made(env, real(env)->GetObjectClass(object));
}
jobject JNICALL newLocalRef(JNIEnv* env, jobject ref) { return made(env, real(env)->NewLocalRef(ref)); }
void JNICALL deleteLocalRef(JNIEnv* env, jobject ref) {
    counter(env).deletedLocal(ref);
    real(env)->DeleteLocalRef(ref);
}
jint JNICALL pushLocalFrame(JNIEnv* env, jint capacity) {
    const jint result = real(env)->PushLocalFrame(capacity);
    // A failed push opens no frame, so counting it would leave framesOpen one too high with no pop
    // owed.
    if (result == 0) counter(env).pushedFrame();
    return result;
}
jobject JNICALL popLocalFrame(JNIEnv* env, jobject result) {
    // The real pop comes first because it makes the survivor: a new local reference, valid in the
    // outer frame, that replaces result. With a null result there is none.
    jobject survivor = real(env)->PopLocalFrame(result);
    counter(env).poppedFrame(survivor);
    return survivor;
}
jint JNICALL ensureLocalCapacity(JNIEnv* env, jint capacity) {
    return real(env)->EnsureLocalCapacity(capacity);
}
jobject JNICALL newGlobalRef(JNIEnv* env, jobject ref) {
    jobject global = real(env)->NewGlobalRef(ref);
    counter(env).globalMade(global);
    return global;
}
void JNICALL deleteGlobalRef(JNIEnv* env, jobject ref) {
    counter(env).globalDeleted(ref);
    real(env)->DeleteGlobalRef(ref);
}
jboolean JNICALL isSameObject(JNIEnv* env, jobject a, jobject b) { return real(env)->IsSameObject(a, b); }

// --- exceptions -----------------------------------------------------------------------

jthrowable JNICALL exceptionOccurred(JNIEnv* env) { return made(env, real(env)->ExceptionOccurred()); }
jboolean JNICALL exceptionCheck(JNIEnv* env) { return real(env)->ExceptionCheck(); }
void JNICALL exceptionClear(JNIEnv* env) { real(env)->ExceptionClear(); }
void JNICALL exceptionDescribe(JNIEnv* env) { real(env)->ExceptionDescribe(); }

// --- static members -------------------------------------------------------------------

jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    return real(env)->GetStaticMethodID(cls, name, signature);
}
jfieldID JNICALL getStaticFieldID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    return real(env)->GetStaticFieldID(cls, name, signature);
}
void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    real(env)->CallStaticVoidMethodV(cls, id, args);
}
// C varargs cannot be handed on to another variadic function, so they go through the va_list form.
// The C++ methods of JNIEnv use that V slot directly, which is why both slots are filled.
void JNICALL callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    callStaticVoidMethodV(env, cls, id, args);
    va_end(args);
}
void JNICALL callStaticVoidMethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    real(env)->CallStaticVoidMethodA(cls, id, args);
}
jobject JNICALL callStaticObjectMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    return made(env, real(env)->CallStaticObjectMethodV(cls, id, args));
}
jobject JNICALL callStaticObjectMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    jobject result = callStaticObjectMethodV(env, cls, id, args);
    va_end(args);
    return result;
}
jobject JNICALL callStaticObjectMethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    return made(env, real(env)->CallStaticObjectMethodA(cls, id, args));
}
jint JNICALL getStaticIntField(JNIEnv* env, jclass cls, jfieldID id) {
    return real(env)->GetStaticIntField(cls, id);
}
jobject JNICALL getStaticObjectField(JNIEnv* env, jclass cls, jfieldID id) {
    return made(env, real(env)->GetStaticObjectField(cls, id));
}

// --- strings --------------------------------------------------------------------------

jstring JNICALL newStringUTF(JNIEnv* env, const char* text) {
    return made(env, real(env)->NewStringUTF(text));
}
jsize JNICALL getStringLength(JNIEnv* env, jstring text) { return real(env)->GetStringLength(text); }
jsize JNICALL getStringUTFLength(JNIEnv* env, jstring text) { return real(env)->GetStringUTFLength(text); }
const jchar* JNICALL getStringChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    const jchar* chars = real(env)->GetStringChars(text, isCopy);
    // Characters must be released whether or not they are a copy, so isCopy plays no part; a null
    // result means nothing was pinned and no release is owed.
    if (chars) counter(env).pinned(+1);
    return chars;
}
void JNICALL releaseStringChars(JNIEnv* env, jstring text, const jchar* chars) {
    counter(env).pinned(-1);
    real(env)->ReleaseStringChars(text, chars);
}
const char* JNICALL getStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    const char* chars = real(env)->GetStringUTFChars(text, isCopy);
    if (chars) counter(env).pinned(+1);
    return chars;
}
void JNICALL releaseStringUTFChars(JNIEnv* env, jstring text, const char* chars) {
    counter(env).pinned(-1);
    real(env)->ReleaseStringUTFChars(text, chars);
}

jint JNICALL getVersion(JNIEnv* env) { return real(env)->GetVersion(); }

// --- any other function ---------------------------------------------------------------

// Stands in every slot the counter does not follow. It reads none of its
// arguments; the call it replaces gets 0 back, and the check fails.
template <std::size_t Slot>
jlong JNICALL notCounted(JNIEnv* env, ...) {
    // The slot number is part of the function's type, since nothing in the call itself tells which
    // entry was used: DefineClass, for example, reports slot 5.
    counter(env).unknownFunction(int(Slot));
    return 0;
}

// Holds as long as the table is made of pointers alone; the reserved entries at its start are
// counted too.
constexpr std::size_t kSlots = sizeof(JNINativeInterface_) / sizeof(void*);

template <std::size_t... Slot>
void fillWithNotCounted(JNINativeInterface_& table, std::index_sequence<Slot...>) {
    void** slots = reinterpret_cast<void**>(&table);
    ((slots[Slot] = reinterpret_cast<void*>(&notCounted<Slot>)), ...);
}

// --- the VM ---------------------------------------------------------------------------

// The counting environment for its own thread, the real one for others.
jint answerEnv(CountingJni& jni, jint state, void** env) {
    // The real VM has already written its own environment to *env. It is replaced only on success
    // and only for the owning thread; a status such as JNI_EDETACHED goes back as it came.
    if (state == JNI_OK && jni.owns(std::this_thread::get_id())) *env = jni.env();
    return state;
}
jint JNICALL getEnv(JavaVM* vm, void** env, jint version) {
    CountingJni& jni = CountingJni::of(vm);
    return answerEnv(jni, jni.realVm()->GetEnv(env, version), env);
}
jint JNICALL attachCurrentThread(JavaVM* vm, void** env, void* args) {
    CountingJni& jni = CountingJni::of(vm);
    return answerEnv(jni, jni.realVm()->AttachCurrentThread(env, args), env);
}
jint JNICALL attachCurrentThreadAsDaemon(JavaVM* vm, void** env, void* args) {
    CountingJni& jni = CountingJni::of(vm);
    return answerEnv(jni, jni.realVm()->AttachCurrentThreadAsDaemon(env, args), env);
}
jint JNICALL detachCurrentThread(JavaVM* vm) { return CountingJni::of(vm).realVm()->DetachCurrentThread(); }
jint JNICALL destroyJavaVM(JavaVM* vm) { return CountingJni::of(vm).realVm()->DestroyJavaVM(); }

// Gives out the counting VM, so code that goes from an environment to its VM and back stays within
// the counter.
jint JNICALL getJavaVM(JNIEnv* env, JavaVM** vm) {
    *vm = counter(env).vm();
    return JNI_OK;
}

}  // namespace

CountingJni::CountingJni(JavaVM* real) : realVm_(real) {
    if (realVm_->GetEnv(reinterpret_cast<void**>(&realEnv_), JNI_VERSION_1_6) != JNI_OK)
        realVm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&realEnv_), nullptr);

    // Has to come before the assignments below, which it would otherwise overwrite.
    fillWithNotCounted(functions_, std::make_index_sequence<kSlots>());
    JNINativeInterface_& f = functions_;
    f.GetVersion = getVersion;
    f.FindClass = findClass;
    f.GetObjectClass = getObjectClass;
    f.NewLocalRef = newLocalRef;
    f.DeleteLocalRef = deleteLocalRef;
    f.PushLocalFrame = pushLocalFrame;
    f.PopLocalFrame = popLocalFrame;
    f.EnsureLocalCapacity = ensureLocalCapacity;
    f.NewGlobalRef = newGlobalRef;
    f.DeleteGlobalRef = deleteGlobalRef;
    f.IsSameObject = isSameObject;
    f.ExceptionOccurred = exceptionOccurred;
    f.ExceptionCheck = exceptionCheck;
    f.ExceptionClear = exceptionClear;
    f.ExceptionDescribe = exceptionDescribe;
    f.GetStaticMethodID = getStaticMethodID;
    f.GetStaticFieldID = getStaticFieldID;
    f.CallStaticVoidMethod = callStaticVoidMethod;
    f.CallStaticVoidMethodV = callStaticVoidMethodV;
    f.CallStaticVoidMethodA = callStaticVoidMethodA;
    f.CallStaticObjectMethod = callStaticObjectMethod;
    f.CallStaticObjectMethodV = callStaticObjectMethodV;
    f.CallStaticObjectMethodA = callStaticObjectMethodA;
    f.GetStaticIntField = getStaticIntField;
    f.GetStaticObjectField = getStaticObjectField;
    f.NewStringUTF = newStringUTF;
    f.GetStringLength = getStringLength;
    f.GetStringUTFLength = getStringUTFLength;
    f.GetStringChars = getStringChars;
    f.ReleaseStringChars = releaseStringChars;
    f.GetStringUTFChars = getStringUTFChars;
    f.ReleaseStringUTFChars = releaseStringUTFChars;
    f.GetJavaVM = getJavaVM;
    // The table pointer comes first and the owner after it, so the JNIEnv pointer given out is
    // also the address of the whole Env, and of() can cast back. Both point into this object, so
    // it must stay at its address while they are in use.
    env_ = {{&functions_}, this};

    invokeFunctions_ = *realVm_->functions;
    invokeFunctions_.GetEnv = getEnv;
    invokeFunctions_.AttachCurrentThread = attachCurrentThread;
    invokeFunctions_.AttachCurrentThreadAsDaemon = attachCurrentThreadAsDaemon;
    invokeFunctions_.DetachCurrentThread = detachCurrentThread;
    invokeFunctions_.DestroyJavaVM = destroyJavaVM;
    vm_ = {{&invokeFunctions_}, this};
}

CountingJni::~CountingJni() = default;

CountingJni& CountingJni::of(JNIEnv* env) { return *reinterpret_cast<Env*>(env)->owner; }
CountingJni& CountingJni::of(JavaVM* vm) { return *reinterpret_cast<Vm*>(vm)->owner; }

void CountingJni::reset() {
    counts_ = {};
    // One base frame is there from the start, so frames_.back() is valid without any push.
    // References made before the reset are forgotten, and deleting them later changes no count.
    frames_.assign(1, {});
}

void CountingJni::madeLocal(jobject ref) {
    if (!ref) return;
    frames_.back().push_back(ref);
    ++counts_.made;
}

// Searches from the innermost frame outwards, because a reference of an outer frame may be deleted
// while an inner one is open.
void CountingJni::deletedLocal(jobject ref) {
    // A reference made elsewhere (handed in by the caller) is not counted.
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
        const auto found = std::find(frame->begin(), frame->end(), ref);
        if (found != frame->end()) {
            // The VM may use a freed handle's value again, so an entry left here could be taken
            // for a later reference.
            frame->erase(found);
            ++counts_.deleted;
            return;
        }
    }
}

void CountingJni::unknownFunction(int slot) {
    std::vector<int>& slots = counts_.unknownFunctions;
    // Each slot is listed once, in order of first use, however often it is called.
    if (std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
}

void CountingJni::pushedFrame() {
    frames_.emplace_back();
    ++counts_.framesOpen;
}

void CountingJni::poppedFrame(jobject survivor) {
    // The last frame is the base one, which no push opened. Popping it is noted as stray, and the
    // frame stays so that later references have a place.
    if (frames_.size() == 1) {
        ++counts_.strayPops;
    } else {
        counts_.freedByFrames += int(frames_.back().size());
        frames_.pop_back();
        --counts_.framesOpen;
    }
    // Must follow pop_back, so that the survivor lands in the outer frame. With two references in
    // a frame and one handed out, made is 2, freedByFrames becomes 2, and the survivor lifts made
    // to 3: one is still owed.
    madeLocal(survivor);
}

::testing::AssertionResult leavesNothingBehind(CountingJni& jni, const std::function<void()>& body) {
    jni.reset();
    body();
    const CountingJni::Counts& c = jni.counts();
    std::ostringstream problems;
    // A body that never reached the counting environment would balance at zero, so no references
    // at all counts as a failure.
    if (c.made == 0) problems << "\n  no local reference was made through the counting environment";
    if (c.live() != 0) problems << "\n  " << c.live() << " local references left of " << c.made << " made";
    if (c.framesOpen != 0) problems << "\n  " << c.framesOpen << " local frames left open";
    if (c.strayPops != 0) problems << "\n  " << c.strayPops << " local frames popped that were not pushed";
    if (c.pinnedStrings != 0) problems << "\n  " << c.pinnedStrings << " strings' characters not given back";
    if (c.globals != 0) problems << "\n  " << c.globals << " global references left";
    // An unfollowed function may have made or freed references unseen, so the balance above proves
    // nothing once one was called.
    if (!c.unknownFunctions.empty()) {
        problems << "\n  JNI functions the counter does not follow were called, at slots";
        for (int slot : c.unknownFunctions) problems << ' ' << slot;
    }
    if (problems.str().empty())
        return ::testing::AssertionSuccess() << c.made << " local references made, none left";
    return ::testing::AssertionFailure() << "JNI use left something behind:" << problems.str();
}

}  // namespace tavrelo::testing
