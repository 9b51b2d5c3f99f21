// Compiled only by the check against Android's own jni.h: it fails unless the header in use is Android's,
// whose AttachCurrentThread takes a JNIEnv** where the JDK's takes a void**.
#include <jni.h>

#include <type_traits>

static_assert(std::is_same_v<decltype(&JavaVM::AttachCurrentThread), jint (JavaVM::*)(JNIEnv**, void*)>,
              "this is not Android's jni.h");
