// The phone's shell on a real VM: a Java double of the activity (tests/java/corvane/PhoneActivity.java)
// loads the game through JNI_OnLoad and drives it through mervalo.GameActivityNative as an activity does,
// with the host double (SdkActivity) answering the bridge. The test sees where the game is through the
// debug native's scripted-mode answers and taps with touches in surface pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "engine/text/utf16.h"
#include "host_double.h"
#include "jni_fixture.h"
#include "platform/sqlite/sqlite_prefs_store.h"
#include "runtime/scripted_player.h"

namespace mervalo {
namespace {

using testing::HostDouble;
using testing::testEnv;
using testing::testVm;

constexpr const char* kActivity = "corvane/PhoneActivity";
// A phone's surface of half the canvas: a pixel is two canvas units.
constexpr int kWidth = 540, kHeight = 960;
constexpr float kPixelsPerUnit = 0.5f;

class GameActivity : public testing::JniTest {
 protected:
  void SetUp() override {
    JniTest::SetUp();
    ASSERT_EQ(JNI_OnLoad(&testVm(), nullptr), JNI_VERSION_1_6) << "the natives are registered";
    dataDir =
        std::filesystem::path(::testing::TempDir()) / ("mervalo-activity-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dataDir);
    JniTest::TearDown();
  }

  // A static method of the activity double; a Java exception comes back as its message.
  template <class Call>
  std::string onActivity(const char* name, const char* signature, Call call) {
    JNIEnv& env = testEnv();
    EXPECT_EQ(env.PushLocalFrame(16), 0);
    jclass type = env.FindClass(kActivity);
    jmethodID method = type ? env.GetStaticMethodID(type, name, signature) : nullptr;
    std::string thrown;
    if (!method) {
      env.ExceptionClear();
      ADD_FAILURE() << "no " << name << signature;
    } else {
      call(env, type, method);
      if (jthrowable failure = env.ExceptionOccurred()) {
        env.ExceptionClear();
        thrown = describe(env, failure);
      }
    }
    env.PopLocalFrame(nullptr);
    return thrown;
  }
  std::string describe(JNIEnv& env, jthrowable failure) {
    jclass type = env.GetObjectClass(failure);
    jmethodID message = env.GetMethodID(type, "getMessage", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env.CallObjectMethod(failure, message));
    if (env.ExceptionCheck()) env.ExceptionClear();
    return text ? fromUtf16(testing::javaUnits(env, text)) : "an exception without a message";
  }
  void callVoid(const char* name, const char* signature, std::vector<jvalue> args = {}) {
    const std::string thrown = onActivity(name, signature, [&](JNIEnv& env, jclass type, jmethodID method) {
      env.CallStaticVoidMethodA(type, method, args.data());
    });
    EXPECT_EQ(thrown, "") << name;
  }

  std::string onCreate(const std::filesystem::path& assets) {
    return onActivity("onCreate", "(Ljava/lang/String;Ljava/lang/String;II)V",
                      [&](JNIEnv& env, jclass type, jmethodID method) {
                        jvalue args[4];
                        args[0].l = testing::newJavaString(env, toUtf16(dataDir.string()));
                        args[1].l = testing::newJavaString(env, toUtf16(assets.string()));
                        args[2].i = kWidth;
                        args[3].i = kHeight;
                        env.CallStaticVoidMethodA(type, method, args);
                      });
  }
  void runFor(float seconds) {
    jvalue v{};
    v.f = seconds;
    callVoid("runFor", "(F)V", {v});
  }
  // A tap with a finger where the canvas point lies on the surface.
  void tapCanvas(float x, float y) {
    jvalue args[2];
    args[0].f = x * kPixelsPerUnit;
    args[1].f = y * kPixelsPerUnit;
    callVoid("tap", "(FF)V", {args[0], args[1]});
  }
  void tapNode(const std::string& path) {
    const nlohmann::json tree = script("tree " + path);
    ASSERT_TRUE(tree.contains("nodes") && !tree["nodes"].empty()) << path << ": " << tree.dump();
    const auto& r = tree["nodes"][0]["rect"];
    tapCanvas(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
  }
  bool finished() {
    jboolean done = JNI_FALSE;
    onActivity("finished", "()Z", [&](JNIEnv& env, jclass type, jmethodID method) {
      done = env.CallStaticBooleanMethod(type, method);
    });
    return done == JNI_TRUE;
  }
  nlohmann::json script(const std::string& line) {
    std::string answer;
    onActivity("script", "(Ljava/lang/String;)Ljava/lang/String;",
               [&](JNIEnv& env, jclass type, jmethodID method) {
                 jvalue arg{};
                 arg.l = testing::newJavaString(env, toUtf16(line));
                 auto text = static_cast<jstring>(env.CallStaticObjectMethodA(type, method, &arg));
                 if (text && !env.ExceptionCheck()) answer = fromUtf16(testing::javaUnits(env, text));
               });
    return answer.empty() ? nlohmann::json() : nlohmann::json::parse(answer);
  }
  nlohmann::json state() { return script("state"); }
  double gameTime() { return script("wait 0")["t"].get<double>(); }

  std::filesystem::path dataDir;
};

const std::filesystem::path kAssets = MERVALO_SOURCE_DIR "/assets";

// A first start on a phone: the consent box unticked and the question answered yes, the menu, the first
// level played to its win, the app paused and resumed, and the activity destroyed with the win stored.
TEST_F(GameActivity, AFirstGameOnAPhoneFromConsentToAWinThroughPauseAndDestroy) {
  ASSERT_EQ(onCreate(kAssets), "");
  runFor(1);
  EXPECT_EQ(state()["scene"], "Loading");
  tapNode("Canvas/Loading/privatySelectBut");
  // The host double never reports an attribution status: the bridge gives up at 15 s.
  runFor(16);
  ASSERT_EQ(state()["consentQuestion"], true) << state().dump();
  tapNode("Canvas/Loading/policyView/Panel/yesBut");
  runFor(0.5f);
  ASSERT_EQ(state()["scene"], "Main");

  tapNode("Canvas/UIMain/UI/btn_play");
  runFor(2);
  nlohmann::json s = state();
  ASSERT_EQ(s["scene"], "Game") << s.dump();
  EXPECT_EQ(s["level"], 0);
  for (int picks = 0; picks < 40 && !s["tiles"].empty(); ++picks) {
    const int id = scripted::choose(s);
    ASSERT_GE(id, 0) << s.dump();
    tapNode("Canvas/GameMgr/child_Game/Cell_" + std::to_string(id));
    runFor(0.5f);
    s = state();
  }
  runFor(1);
  s = state();
  EXPECT_EQ(s["dialog"], "TipsResult");
  EXPECT_EQ(s["maxLevel"], 1);

  const double before = gameTime();
  callVoid("onPause", "()V");
  runFor(30);
  EXPECT_EQ(gameTime(), before) << "no game time passes while the activity is paused";
  callVoid("onResume", "()V");
  runFor(1);
  EXPECT_NEAR(gameTime(), before + 1, 1e-3);
  EXPECT_FALSE(finished());

  const std::vector<std::string> calls = HostDouble::takeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "getCountry()"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), R"(LogEvent("mervalo_level_play1",""))"), calls.end())
      << ::testing::PrintToString(calls);
  callVoid("onDestroy", "()V");

  MemoryLog log;
  const auto stored = SqlitePrefsStore::open(dataDir, log);
  EXPECT_EQ(stored->getInt("MaxLevel"), 1) << "the win is in the store of the data folder";
}

// Back on the main menu has nothing to go back from: the activity finishes, as Android's default does.
TEST_F(GameActivity, BackOnTheMainMenuFinishesTheActivity) {
  ASSERT_EQ(onCreate(kAssets), "");
  runFor(16.5f);
  ASSERT_EQ(state()["scene"], "Main");
  callVoid("onBackPressed", "()V");
  EXPECT_TRUE(finished());
  callVoid("onDestroy", "()V");
}

TEST_F(GameActivity, CreateWithoutAssetsThrowsSayingWhy) {
  const std::string thrown = onCreate(dataDir / "no-such-assets");
  EXPECT_NE(thrown.find("no assets (JSON folder) in"), std::string::npos) << thrown;
}

}  // namespace
}  // namespace mervalo
