#pragma once

// One Java VM for the whole test program, started on first use with
// -Xcheck:jni, so that a pending exception or a local reference past its
// frame's capacity shows up as a warning on standard output.
//
// Its class path is a folder of our own that starts empty: a test copies in
// the compiled classes it wants present, so that the same program can also
// meet a Java side where a class is missing. A class, once loaded, stays.

#include <jni.h>

#include <string>

namespace tavrelo::testing {

JavaVM* javaVm();
JNIEnv* javaEnv();

// Copies a compiled class ("com/sdk/Quorvane/QuorvanePelorin") onto the class path.
void provideJavaClass(const std::string& classPath);
// Whether any class has been put on the class path yet.
bool anyJavaClassProvided();

// A static String field of a class, set from the test.
void setStaticString(const char* classPath, const char* field, const char* value);
void setStaticBool(const char* classPath, const char* field, bool value);
// Calls a static "()Ljava/lang/String;" method and returns its text.
std::string callStaticText(const char* classPath, const char* method);

std::string beginCapturingStdout();
std::string endCapturingStdout(const std::string& file);

// Everything the VM prints on standard output while `body` runs.
template <class Body>
std::string vmOutputDuring(Body body) {
    const std::string file = beginCapturingStdout();
    body();
    return endCapturingStdout(file);
}

}  // namespace tavrelo::testing
