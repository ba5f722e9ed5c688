#pragma once

// One Java VM for the whole test program, started on first use with
// -Xcheck:jni, which stops the program at a JNI call with arguments the VM
// cannot take. What it prints besides differs from one JDK to the next, so no
// test reads it: the leak checks count references themselves (counting_jni.h).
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

}  // namespace tavrelo::testing
