/*
 * Makes the Java VM in a global gtest environment, registered while this program's statics are set
 * up and run before the first test. Tests reach the VM through testVm and testEnv. Its printing
 * goes through captureOutput into a string under a mutex, which takeVmOutput splits into lines and
 * empties.
 */
#include "java_vm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace mervalo::testing {
namespace {

JavaVM* vm = nullptr;
JNIEnv* env = nullptr;
std::mutex outputMutex;
std::string output;

// The VM prints through this (warnings of -Xcheck:jni included), so a test can see them.
jint JNICALL captureOutput(FILE* stream, const char* format, va_list args) {
  // Formatting uses up args, so the second print needs its own copy.
  va_list again;
  va_copy(again, args);
  char buffer[2048];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, args);
  std::vfprintf(stream, format, again);
  va_end(again);
  if (length > 0) {
    std::lock_guard lock(outputMutex);
    // length is what the full text needs, even when it was cut: for 3000 characters only the 2047
    // in the buffer are appended.
    output.append(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
  }
  return length;
}

class JavaVmEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string classPath = "-Djava.class.path=" MERVALO_JAVA_CLASSES;
    JavaVMOption options[] = {
        {classPath.data(), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // misuse of JNI is reported, not left to chance
        {const_cast<char*>("-Xrs"), nullptr},         // the test process keeps its own signals
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(std::size(options));
    args.options = options;
    // An option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    void* made = nullptr;
    ASSERT_EQ(JNI_CreateJavaVM(&vm, &made, &args), JNI_OK) << "no Java VM on " MERVALO_JAVA_CLASSES;
    env = static_cast<JNIEnv*>(made);
  }
  void TearDown() override {
    if (vm) vm->DestroyJavaVM();
    vm = nullptr;
    env = nullptr;
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new JavaVmEnvironment);

}  // namespace

JavaVM& testVm() { return *vm; }
JNIEnv& testEnv() {
  // A JNIEnv belongs to one thread, so it is looked up on each call; GetEnv only asks and does not
  // attach.
  void* current = nullptr;
  if (vm->GetEnv(&current, JNI_VERSION_1_6) == JNI_OK) return *static_cast<JNIEnv*>(current);
  ADD_FAILURE() << "this thread is not attached to the VM";
  return *env;
}

std::vector<std::string> takeVmOutput() {
  std::lock_guard lock(outputMutex);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    if (end == std::string::npos) end = output.size();
    // Empty lines are left out: "a\n\nb" gives two lines.
    if (end > start) lines.push_back(output.substr(start, end - start));
    start = end + 1;
  }
  output.clear();
  return lines;
}

}  // namespace mervalo::testing
