// The test's hand on the Java double of the host activity (tests/java/corvane/SdkActivity.java): sets its
// answers, makes it send callbacks, and reads back the calls it received. Strings go into Java with
// NewString from UTF-16 literals, apart from the channel's own conversions.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mervalo::testing {

class HostDouble {
 public:
  // A fresh host: a new activity, no calls, country "LANG_US", getAF answering "", nothing throws.
  static void reset();
  static void dropActivity();
  // nullopt makes the method return null.
  static void setCountry(std::optional<std::u16string_view> code);
  static void setAF(std::optional<std::u16string_view> answer);
  static void throwIn(std::u16string_view method);
  // Each time `method` is called, the host first sends `callback(arg)` to the game.
  static void reply(std::u16string_view method, std::u16string_view callback, std::u16string_view arg);
  // The host's callback through mervalo.GameBridge.sendToGame; nullopt passes null.
  static void send(std::optional<std::u16string_view> method, std::optional<std::u16string_view> arg);
  static void sendFromThreads(int threads, int each);
  static bool threadAlive(std::u16string_view name);

  // The calls since the last take, as "method(args)" with strings quoted and floats marked "f".
  static std::vector<std::string> takeCalls();
  // The last String argument the host received, as Java holds it.
  static std::u16string lastString();
};

jstring newJavaString(JNIEnv& env, std::u16string_view text);
std::u16string javaUnits(JNIEnv& env, jstring text);

}  // namespace mervalo::testing
