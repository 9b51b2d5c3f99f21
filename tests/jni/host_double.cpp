/*
 * Drives the Java double through JNI: a HostDouble method turns its arguments into Java values,
 * calls the double's static method of the same name and converts the answer, where there is one.
 * onDouble holds the look-up, the call and the exception check; framed encloses the work that
 * creates Java strings, so their local references are released together. The recorded calls and
 * prepared answers live on the Java side, and the calling thread must be attached, because testEnv
 * supplies the environment.
 */
#include "host_double.h"

#include <gtest/gtest.h>

#include "engine/text/utf16.h"
#include "java_vm.h"

namespace mervalo::testing {
namespace {

constexpr const char* kDouble = "corvane/SdkActivity";

// Calls a static method of the double; a Java exception fails the test that caused it.
template <class Call>
auto onDouble(const char* name, const char* signature, Call call) {
  JNIEnv& env = testEnv();
  jclass type = env.FindClass(kDouble);
  EXPECT_NE(type, nullptr) << kDouble;
  jmethodID method = type ? env.GetStaticMethodID(type, name, signature) : nullptr;
  EXPECT_NE(method, nullptr) << name << signature;
  // A failed look-up leaves a Java error pending, which would upset the JNI calls that follow. The
  // call below still runs, so each lambda checks method for null and returns an empty result.
  if (!method) env.ExceptionClear();
  auto result = call(env, type, method);
  if (env.ExceptionCheck()) {
    env.ExceptionDescribe();
    env.ExceptionClear();
    ADD_FAILURE() << "the double threw in " << name;
  }
  // Released by hand, because some callers, such as reset(), run outside framed().
  if (type) env.DeleteLocalRef(type);
  return result;
}

jstring optionalString(JNIEnv& env, std::optional<std::u16string_view> text) {
  return text ? newJavaString(env, *text) : nullptr;
}

// Runs `body` with local references freed at its end.
template <class Body>
void framed(Body body) {
  JNIEnv& env = testEnv();
  // On failure the assertion returns before body runs, so results set inside it keep the values
  // they started with.
  ASSERT_EQ(env.PushLocalFrame(16), 0);
  body(env);
  // The frame takes every local reference with it, so body has to copy out what it needs, as
  // takeCalls does with its text.
  env.PopLocalFrame(nullptr);
}

void callVoid(const char* name, const char* signature, std::initializer_list<jvalue> args) {
  const std::vector<jvalue> values(args);
  onDouble(name, signature, [&](JNIEnv& env, jclass type, jmethodID method) {
    if (method) env.CallStaticVoidMethodA(type, method, values.data());
    // onDouble stores the call's result, so a void call has to return something.
    return 0;
  });
}

jvalue object(jobject o) {
  jvalue v{};
  v.l = o;
  return v;
}

jvalue integer(jint i) {
  jvalue v{};
  v.i = i;
  return v;
}

}  // namespace

jstring newJavaString(JNIEnv& env, std::u16string_view text) {
  const std::vector<jchar> units(text.begin(), text.end());
  // An empty vector may have a null data(), so NewString gets a real address together with length
  // 0.
  static const jchar none = 0;
  return env.NewString(units.empty() ? &none : units.data(), static_cast<jsize>(units.size()));
}

std::u16string javaUnits(JNIEnv& env, jstring text) {
  // Copies by length, so NUL and lone surrogates come through as they are. text must not be null.
  std::vector<jchar> units(static_cast<std::size_t>(env.GetStringLength(text)));
  env.GetStringRegion(text, 0, static_cast<jsize>(units.size()), units.data());
  return std::u16string(units.begin(), units.end());
}

void HostDouble::reset() { callVoid("reset", "()V", {}); }
void HostDouble::dropActivity() { callVoid("dropActivity", "()V", {}); }

void HostDouble::setCountry(std::optional<std::u16string_view> code) {
  framed([&](JNIEnv& env) {
    callVoid("setCountry", "(Ljava/lang/String;)V", {object(optionalString(env, code))});
  });
}

void HostDouble::setAF(std::optional<std::u16string_view> answer) {
  framed([&](JNIEnv& env) {
    callVoid("setAF", "(Ljava/lang/String;)V", {object(optionalString(env, answer))});
  });
}

void HostDouble::throwIn(std::u16string_view method) {
  framed([&](JNIEnv& env) {
    callVoid("throwIn", "(Ljava/lang/String;)V", {object(newJavaString(env, method))});
  });
}

void HostDouble::reply(std::u16string_view method, std::u16string_view callback, std::u16string_view arg) {
  framed([&](JNIEnv& env) {
    callVoid("reply", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {object(newJavaString(env, method)), object(newJavaString(env, callback)),
              object(newJavaString(env, arg))});
  });
}

void HostDouble::send(std::optional<std::u16string_view> method, std::optional<std::u16string_view> arg) {
  framed([&](JNIEnv& env) {
    callVoid("send", "(Ljava/lang/String;Ljava/lang/String;)V",
             {object(optionalString(env, method)), object(optionalString(env, arg))});
  });
}

void HostDouble::sendFromThreads(int threads, int each) {
  callVoid("sendFromThreads", "(II)V", {integer(threads), integer(each)});
}

bool HostDouble::threadAlive(std::u16string_view name) {
  bool alive = false;
  framed([&](JNIEnv& env) {
    const jvalue args[] = {object(newJavaString(env, name))};
    alive = onDouble("threadAlive", "(Ljava/lang/String;)Z", [&](JNIEnv& e, jclass type, jmethodID method) {
      return method && e.CallStaticBooleanMethodA(type, method, args) == JNI_TRUE;
    });
  });
  return alive;
}

std::vector<std::string> HostDouble::takeCalls() {
  std::vector<std::string> calls;
  framed([&](JNIEnv& env) {
    auto joined = onDouble("takeCalls", "()Ljava/lang/String;", [](JNIEnv& e, jclass type, jmethodID method) {
      return method ? static_cast<jstring>(e.CallStaticObjectMethod(type, method)) : nullptr;
    });
    if (!joined) return;
    const std::string text = fromUtf16(javaUnits(env, joined));
    std::size_t start = 0;
    // The double joins its calls with newlines. Each piece ends at the next newline or at the end
    // of the text, so an empty text gives no calls and a last piece without a newline is kept.
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      calls.push_back(text.substr(start, end - start));
      start = end + 1;
    }
  });
  return calls;
}

std::u16string HostDouble::lastString() {
  std::u16string units;
  framed([&](JNIEnv& env) {
    auto last = onDouble("lastString", "()Ljava/lang/String;", [](JNIEnv& e, jclass type, jmethodID method) {
      return method ? static_cast<jstring>(e.CallStaticObjectMethod(type, method)) : nullptr;
    });
    // null and an empty string both come back as empty.
    if (last) units = javaUnits(env, last);
  });
  return units;
}

}  // namespace mervalo::testing
