/*
 * Exercises the JNI channel on its own, without the bridge or a scene, against the Java double.
 * Some tests make attach fail and check the reason and that no call gets through; others send the
 * contract's calls and compare what Java received and answered; the rest cover text conversion,
 * threads and the queue of host callbacks. A channel has to be attached before calls or messages
 * pass. The double records calls until they are taken, so tests take them between checks.
 */
#include "platform/jni/jni_host_channel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "jni_fixture.h"

namespace mervalo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::HostDouble;
using testing::JniTest;
using testing::testEnv;
using testing::testVm;
using Calls = std::vector<std::string>;

class Channel : public JniTest {
 protected:
  // Uses EXPECT because ASSERT cannot return from a function with a result; a failed attach is
  // reported and the test goes on.
  JniHostChannel& attached() {
    std::string error;
    EXPECT_TRUE(channel.attach(error)) << error;
    return channel;
  }
  JniHostChannel channel{testVm()};
};

TEST_F(Channel, Attach_FindsTheActivityAndEveryMethodOfTheContract) {
  std::string error;
  EXPECT_TRUE(channel.attach(error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_TRUE(channel.attached());
  EXPECT_EQ(HostDouble::takeCalls(), Calls{}) << "attaching calls nothing on the host";
}

// A host that does not keep the contract: attach says why, and no call reaches it afterwards.
struct AttachCase {
  const char* name;
  JniHostClasses classes;
  bool dropActivity;
  std::vector<std::string> said;  // pieces of the error
};
// gtest prints a failing parameter with this instead of its bytes.
void PrintTo(const AttachCase& c, std::ostream* os) { *os << c.name; }

class ChannelAttach : public Channel, public ::testing::WithParamInterface<AttachCase> {};

TEST_P(ChannelAttach, FailsSayingWhyAndCallsNothingAfter) {
  const AttachCase& c = GetParam();
  if (c.dropActivity) HostDouble::dropActivity();
  JniHostChannel broken(testVm(), c.classes);
  std::string error;
  EXPECT_FALSE(broken.attach(error));
  EXPECT_FALSE(broken.attached());
  for (const std::string& piece : c.said) EXPECT_THAT(error, HasSubstr(piece));
  const HostArg level[] = {7};
  // LogEventForTrackLevel gets the int it takes, the others get nothing. All must answer "not
  // attached", so that check comes before the one on arguments, which would make LogEvent complain
  // about its missing strings.
  for (const HostMethod& method : kHostMethods) {
    const HostResult result =
        broken.call(method.name, method.name == "LogEventForTrackLevel" ? level : std::span<const HostArg>{});
    EXPECT_FALSE(result.ok) << method.name;
    EXPECT_THAT(result.error, HasSubstr("not attached")) << method.name;
  }
  EXPECT_EQ(HostDouble::takeCalls(), Calls{});
  EXPECT_TRUE(broken.takeMessages().empty());
}

// Each case breaks one thing attach needs: the activity class, its static field, the field's type,
// its value, the methods, the bridge class or its native callback. The last passes the activity
// class as the bridge class, so the class is found but has no sendToGame. The names become parts
// of test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Hosts, ChannelAttach,
    ::testing::Values(
        AttachCase{"ClassMissing",
                   {"corvane/NoSuchActivity", "mervalo/GameBridge"},
                   false,
                   {"no class corvane.NoSuchActivity", "NoClassDefFoundError"}},
        AttachCase{"FieldMissing",
                   {"corvane/NoActivityField", "mervalo/GameBridge"},
                   false,
                   {"no static field corvane.NoActivityField.activity", "NoSuchFieldError"}},
        // The field must be declared with the activity's own class.
        AttachCase{"FieldOfTypeObject",
                   {"corvane/ObjectActivity", "mervalo/GameBridge"},
                   false,
                   {"no static field corvane.ObjectActivity.activity of type corvane.ObjectActivity"}},
        AttachCase{"ActivityNull", {}, true, {"corvane.SdkActivity.activity is null"}},
        // Named one by one: missing, taking another type, and static instead of on the activity.
        AttachCase{"MethodsMissing",
                   {"corvane/PartialActivity", "mervalo/GameBridge"},
                   false,
                   {"corvane.PartialActivity lacks the instance methods getAF ()Ljava/lang/String;, "
                    "LogEventForTrackLevel (I)V, webPageShow (Ljava/lang/String;)V"}},
        AttachCase{"BridgeClassMissing",
                   {"corvane/SdkActivity", "mervalo/NoSuchBridge"},
                   false,
                   {"no class mervalo.NoSuchBridge"}},
        AttachCase{"BridgeWithoutTheNative",
                   {"corvane/SdkActivity", "corvane/SdkActivity"},
                   false,
                   {"corvane.SdkActivity declares no static native void sendToGame(String, String)",
                    "NoSuchMethodError"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The VM reports a failed static initializer once; later look-ups of the class, in the same VM, get
// NoClassDefFoundError. Either way the error says so and the attach fails.
TEST_F(Channel, Attach_AHostClassThatCannotStartIsRefusedEveryTime) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    JniHostChannel failing(testVm(), {"corvane/FailingActivity", "mervalo/GameBridge"});
    std::string error;
    EXPECT_FALSE(failing.attach(error));
    EXPECT_THAT(error, HasSubstr("no class corvane.FailingActivity: "));
    // Which text appears depends on whether the class was tried earlier in this process, by this
    // test or a repeat of it, so both are accepted on either attempt.
    EXPECT_THAT(error,
                ::testing::AnyOf(HasSubstr("java.lang.ExceptionInInitializerError, caused by "
                                           "java.lang.IllegalStateException: no activity in this process"),
                                 HasSubstr("java.lang.NoClassDefFoundError: Could not initialize class "
                                           "corvane.FailingActivity")))
        << "attempt " << attempt;
  }
  EXPECT_EQ(HostDouble::takeCalls(), Calls{});
}

TEST_F(Channel, Attach_AgainAfterAFailureFindsTheHostOnceItIsThere) {
  HostDouble::dropActivity();
  std::string error;
  EXPECT_FALSE(channel.attach(error));
  HostDouble::reset();
  error.clear();
  // The same channel object is used again, so a failed attach must leave it able to retry.
  EXPECT_TRUE(channel.attach(error)) << error;
  EXPECT_TRUE(channel.call("hideLoadingRewardVideoWindow", {}).ok);
}

// Each method of the contract with the arguments the game passes, and what the host received.
struct CallCase {
  const char* method;
  std::vector<HostArg> args;
  const char* received;
};

TEST_F(Channel, Call_PassesEveryArgumentAsItsJavaType) {
  // HostArg takes its kind from the C++ type, so texts are written as std::string, 50 as an int
  // and 0.1f as a float. The lowest int is spelled -2147483647 - 1, because 2147483648 does not
  // fit in an int before the minus is applied.
  const CallCase cases[] = {
      {"getCountry", {}, "getCountry()"},
      {"getAF", {}, "getAF()"},
      {"LogEvent",
       {std::string("mervalo_level_play7"), std::string()},
       R"(LogEvent("mervalo_level_play7",""))"},
      {"LogEventWithVersionCode",
       {std::string("mervalo_loading_finish")},
       R"(LogEventWithVersionCode("mervalo_loading_finish"))"},
      // A float stays a float: 0.1f would read 0.10000000149011612 had it been widened to a double.
      {"LogEventForTrackLuckBalance", {50, 0.1f}, "LogEventForTrackLuckBalance(50,0.1f)"},
      {"LogEventForTrackLuckBalance",
       {-2147483647 - 1, -1234.5f},
       "LogEventForTrackLuckBalance(-2147483648,-1234.5f)"},
      {"LogEventForTrackLevel", {300}, "LogEventForTrackLevel(300)"},
      {"showInterstitialAd", {2}, "showInterstitialAd(2)"},
      {"showRewardedVideo", {0}, "showRewardedVideo(0)"},
      {"hideLoadingRewardVideoWindow", {}, "hideLoadingRewardVideoWindow()"},
      {"webPageShow",
       {std::string("https://example.org/terms?a=1&b=2")},
       R"(webPageShow("https://example.org/terms?a=1&b=2"))"},
  };
  attached();
  for (const CallCase& c : cases) {
    const HostResult result = channel.call(c.method, c.args);
    EXPECT_TRUE(result.ok) << c.method << ": " << result.error;
    // Exactly one call per case; taking it also leaves the list empty for the next.
    EXPECT_THAT(HostDouble::takeCalls(), ElementsAre(c.received));
  }
}

struct AnswerCase {
  const char* method;
  std::optional<std::u16string> answer;
  std::optional<std::string> value;
};

TEST_F(Channel, Call_BringsBackTheStringOrNullopt) {
  const AnswerCase cases[] = {
      {"getCountry", u"LANG_FR", "LANG_FR"},
      {"getCountry", u"", ""},
      {"getCountry", std::nullopt, std::nullopt},
      {"getAF", u"", ""},  // the empty answer keeps the polls going; only null stops them
      {"getAF", u"1", "1"},
      {"getAF", std::nullopt, std::nullopt},
  };
  attached();
  for (const AnswerCase& c : cases) {
    // Made a std::string to compare the text; two const char* would compare addresses.
    if (std::string(c.method) == "getCountry")
      HostDouble::setCountry(c.answer);
    else
      HostDouble::setAF(c.answer);
    const HostResult result = channel.call(c.method, {});
    // A null answer is still a successful call: ok is true and value is nullopt. An empty Java
    // string comes back as an empty value, so the two stay apart.
    EXPECT_TRUE(result.ok) << c.method << ": " << result.error;
    EXPECT_EQ(result.value, c.value) << c.method;
  }
  const HostArg kind[] = {2};
  EXPECT_EQ(channel.call("showInterstitialAd", kind).value, std::nullopt) << "a void method brings nothing";
}

// Calls the contract does not allow fail as values, and reach nothing on the host.
struct RefusedCase {
  const char* method;
  std::vector<HostArg> args;
  const char* error;
};

TEST_F(Channel, Call_RefusesNamesAndArgumentsOutsideTheContract) {
  // The name is looked up first, then the argument types are compared one for one with no
  // conversion: 1 does not pass as a float, nor 7.0f as an int. The error lists the types taken
  // and the types given.
  const RefusedCase cases[] = {
      {"getBalance", {}, "the host has no method getBalance"},
      {"getcountry", {}, "the host has no method getcountry"},  // names are exact
      {"", {}, "the host has no method "},
      {"LogEvent", {std::string("mervalo_x")}, "LogEvent takes (String, String), given (String)"},
      {"getCountry", {1}, "getCountry takes (), given (int)"},
      {"showInterstitialAd", {std::string("2")}, "showInterstitialAd takes (int), given (String)"},
      {"LogEventForTrackLuckBalance",
       {50, 1},
       "LogEventForTrackLuckBalance takes (int, float), given (int, int)"},
      {"LogEventForTrackLevel", {7.0f}, "LogEventForTrackLevel takes (int), given (float)"},
      {"showRewardedVideo", {0, 0}, "showRewardedVideo takes (int), given (int, int)"},
  };
  attached();
  for (const RefusedCase& c : cases) {
    const HostResult result = channel.call(c.method, c.args);
    EXPECT_FALSE(result.ok) << c.method;
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(result.value, std::nullopt);
  }
  EXPECT_EQ(HostDouble::takeCalls(), Calls{});
}

TEST_F(Channel, Call_BeforeAttachIsAFailedResult) {
  const HostResult result = channel.call("getCountry", {});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, "not attached to the host activity");
  EXPECT_EQ(HostDouble::takeCalls(), Calls{});
}

TEST_F(Channel, Call_AJavaExceptionIsAFailedResultAndTheNextCallWorks) {
  attached();
  // One method that returns a String and one that returns nothing, since both have to turn the
  // exception into an error.
  for (const char* method : {"getCountry", "LogEvent"}) {
    HostDouble::throwIn(std::u16string(method, method + std::char_traits<char>::length(method)));
    const HostArg event[] = {std::string("mervalo_x"), std::string()};
    const HostResult result =
        channel.call(method, std::string(method) == "LogEvent" ? event : std::span<const HostArg>{});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, std::string(method) + " threw java.lang.IllegalStateException: " + method +
                                " failed in the host");
    EXPECT_EQ(result.value, std::nullopt);
    EXPECT_FALSE(testEnv().ExceptionCheck()) << "the exception is cleared";
  }
  HostDouble::throwIn(u"");
  EXPECT_EQ(channel.call("getCountry", {}).value, "LANG_US");
}

// Text crosses as UTF-16 both ways: characters beyond the basic plane and NUL, which modified UTF-8 (what
// NewStringUTF reads) writes differently, arrive as the same units.
struct TextCase {
  const char* name;
  std::string utf8;
  std::u16string java;
};

TEST_F(Channel, Strings_CrossAsTheSameCharactersBothWays) {
  // Java holds 😀 as two units, where UTF-8 has four bytes, so a count of bytes or of characters
  // would not give the length. The NUL case needs explicit lengths, because a plain literal would
  // end at the NUL and become "a".
  const TextCase cases[] = {
      {"ascii", "https://example.org/", u"https://example.org/"},
      {"accents", "https://exemple.fr/données", u"https://exemple.fr/données"},
      {"cyrillic and cjk", "жук 日本語", u"жук 日本語"},
      {"beyond the basic plane", "a😀b𝄞", u"a\U0001F600b\U0001D11E"},
      {"nul inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"arabic", "مرحبا", u"مرحبا"},
  };
  attached();
  for (const TextCase& c : cases) {
    const HostArg url[] = {c.utf8};
    EXPECT_TRUE(channel.call("webPageShow", url).ok) << c.name;
    // Compares the UTF-16 units themselves; takeCalls would convert them to UTF-8 first.
    EXPECT_EQ(HostDouble::lastString(), c.java) << c.name << ": game to host";
    HostDouble::setCountry(c.java);
    EXPECT_EQ(channel.call("getCountry", {}).value, c.utf8) << c.name << ": host to game";
  }
  HostDouble::takeCalls();
}

TEST_F(Channel, Strings_BrokenUnitsBecomeReplacementCharacters) {
  attached();
  // The literal is split so that b is not read as a further hex digit of \xff. That byte cannot
  // occur in UTF-8, and it alone is replaced: a and b stay.
  const HostArg broken[] = {
      std::string("a\xff"
                  "b")};
  EXPECT_TRUE(channel.call("webPageShow", broken).ok);
  EXPECT_EQ(HostDouble::lastString(), u"a\uFFFDb");
  // The \xD83D escape ends by itself, as y is no hex digit. With no low surrogate after it, the
  // unit becomes one U+FFFD.
  HostDouble::setCountry(std::u16string(u"x\xD83Dy"));  // a lone surrogate, which Java allows
  EXPECT_EQ(channel.call("getCountry", {}).value, "x\uFFFDy");
  HostDouble::takeCalls();
}

// Any local reference a call left behind would pile up on this thread until -Xcheck:jni reports it (the
// fixture fails on what the VM says).
TEST_F(Channel, Call_LeavesNoLocalReferenceBehind) {
  attached();
  HostDouble::throwIn(u"LogEventWithVersionCode");
  const HostArg event[] = {std::string("mervalo_x"), std::string("y")};
  const HostArg point[] = {std::string("mervalo_x")};
  const HostArg wrong[] = {1};
  // Each round takes four ways through call: a String answer, String arguments, an exception
  // thrown in Java and a refusal before Java. A reference lost in one of them adds up to 200.
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(channel.call("getCountry", {}).ok);
    EXPECT_TRUE(channel.call("LogEvent", event).ok);
    EXPECT_FALSE(channel.call("LogEventWithVersionCode", point).ok);
    EXPECT_FALSE(channel.call("webPageShow", wrong).ok);
  }
  // This takes the output away from the fixture's check, so it is compared here.
  EXPECT_EQ(testing::takeVmOutput(), Calls{});
  HostDouble::takeCalls();
}

TEST_F(Channel, Call_FromAThreadTheVmDoesNotKnowAttachesItAndLetsItGoAtItsEnd) {
  attached();
  std::optional<std::string> country;
  // Both start at the opposite of what is expected, so a value that was never set fails the test.
  bool knownBefore = true, knownDuring = false;
  std::thread ui([&] {
    void* env = nullptr;
    knownBefore = testVm().GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
    country = channel.call("getCountry", {}).value;
    // call attached the thread and left it attached, which threadAlive needs as well, since
    // testEnv works only on an attached thread.
    knownDuring =
        testVm().GetEnv(&env, JNI_VERSION_1_6) == JNI_OK && HostDouble::threadAlive(u"mervalo-host");
  });
  // The checks wait for the join: by then the thread has ended and its detach has to be done.
  ui.join();
  EXPECT_FALSE(knownBefore);
  EXPECT_TRUE(knownDuring);
  EXPECT_EQ(country, "LANG_US");
  EXPECT_FALSE(HostDouble::threadAlive(u"mervalo-host")) << "the thread was detached when it ended";
  HostDouble::takeCalls();
}

// The host's callbacks: queued by the native method, in the order sent, handed over once.
TEST_F(Channel, Messages_ArriveByMethodNameInOrder) {
  // Attached first, because a callback sent while no channel is attached is dropped.
  attached();
  HostDouble::send(u"ShowLoadingRewardVideoWindow", u"");
  HostDouble::send(u"OnAppsFlyerReturnStatus", u"1");
  HostDouble::send(u"WatchRewardVideoComplete", std::nullopt);  // null arg: ""
  HostDouble::send(std::nullopt, u"1");                         // no method: dropped
  HostDouble::send(u"Ünknown", u"日本😀");  // the game judges names; the text arrives whole
  EXPECT_THAT(channel.takeMessages(),
              ElementsAre(HostMessage{"ShowLoadingRewardVideoWindow", ""},
                          HostMessage{"OnAppsFlyerReturnStatus", "1"},
                          HostMessage{"WatchRewardVideoComplete", ""}, HostMessage{"Ünknown", "日本😀"}));
  EXPECT_TRUE(channel.takeMessages().empty());
}

TEST_F(Channel, Messages_SentInsideAHostCallWaitForTheGame) {
  attached();
  // Two replies to one method are both sent, in the order they were set, while call is still
  // inside Java. Neither changes the call's own result; they wait in the queue.
  HostDouble::reply(u"showRewardedVideo", u"ShowLoadingRewardVideoWindow", u"");
  HostDouble::reply(u"showRewardedVideo", u"HideLoadingRewardVideoWindow", u"");
  const HostArg kind[] = {0};
  EXPECT_TRUE(channel.call("showRewardedVideo", kind).ok);
  EXPECT_THAT(channel.takeMessages(), ElementsAre(HostMessage{"ShowLoadingRewardVideoWindow", ""},
                                                  HostMessage{"HideLoadingRewardVideoWindow", ""}));
  HostDouble::takeCalls();
}

TEST_F(Channel, Messages_FromManyJavaThreadsAllArriveEachThreadInItsOrder) {
  attached();
  constexpr int kThreads = 8, kEach = 200;
  HostDouble::sendFromThreads(kThreads, kEach);
  // next[t] is the number expected next from thread t: "Thread3" must send 0, 1, 2 and so on,
  // while the threads may mix freely. substr(6) cuts off "Thread".
  std::vector<int> next(kThreads, 0);
  int total = 0;
  for (const HostMessage& m : channel.takeMessages()) {
    ASSERT_TRUE(m.method.starts_with("Thread")) << m.method;
    const int thread = std::stoi(m.method.substr(6));
    EXPECT_EQ(m.arg, std::to_string(next[thread])) << m.method;
    ++next[thread];
    ++total;
  }
  // The order check cannot notice messages missing from a thread's end; the total of 8 * 200 =
  // 1600 does. One take has to hold them all.
  EXPECT_EQ(total, kThreads * kEach);
}

TEST_F(Channel, Messages_GoOnlyToTheChannelAttachedLastAndNowhereOnceItIsGone) {
  attached();
  // Queued on channel and not taken. Once later is attached, channel hands over nothing, not even
  // this one.
  HostDouble::send(u"ShowSplashLoading", u"");
  {
    JniHostChannel later(testVm());
    std::string error;
    ASSERT_TRUE(later.attach(error)) << error;
    HostDouble::send(u"OnAppsFlyerReturnStatus", u"0");
    EXPECT_TRUE(channel.takeMessages().empty()) << "the earlier channel no longer receives";
    EXPECT_THAT(later.takeMessages(), ElementsAre(HostMessage{"OnAppsFlyerReturnStatus", "0"}));
    // Sent to later, which is destroyed without taking it; the attach at the end must not bring it
    // back.
    HostDouble::send(u"WatchRewardVideoFail", u"");
  }
  HostDouble::send(u"WatchRewardVideoComplete", u"");  // nobody listens: dropped, no crash
  EXPECT_TRUE(channel.takeMessages().empty());
  std::string error;
  ASSERT_TRUE(channel.attach(error)) << error;
  EXPECT_TRUE(channel.takeMessages().empty()) << "a new attach starts with an empty queue";
}

}  // namespace
}  // namespace mervalo
