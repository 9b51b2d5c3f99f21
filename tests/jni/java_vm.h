// The one Java VM of this test program: made before the first test and shared by all (a process gets one
// VM, ever), on the classes CMake compiled: our bridge class and the doubles of the host activity.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace mervalo::testing {

JavaVM& testVm();
// The environment of the calling thread, which must be attached (the tests' thread made the VM).
JNIEnv& testEnv();
// What the VM printed since the last call, line by line; -Xcheck:jni warnings land here.
std::vector<std::string> takeVmOutput();

}  // namespace mervalo::testing
