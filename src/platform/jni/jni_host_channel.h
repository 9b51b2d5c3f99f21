// The host channel over JNI: the game's calls into the host activity, and the host's callbacks back.
//
// What the Java side must provide (the names are fixed; the classes may hold anything else):
//
//   package corvane;
//   public class SdkActivity {
//     public static SdkActivity activity;            // the running activity, set before the game starts
//     public String getCountry();                     // "LANG_" + two letters
//     public String getAF();                          // non-null while the attribution check runs
//     public void LogEvent(String name, String content);
//     public void LogEventWithVersionCode(String name);
//     public void LogEventForTrackLuckBalance(int i, float j);
//     public void LogEventForTrackLevel(int level);
//     public void showInterstitialAd(int kind);        // always 2
//     public void showRewardedVideo(int kind);         // always 0
//     public void hideLoadingRewardVideoWindow();
//     public void webPageShow(String url);
//   }
//
//   package mervalo;                                   // ours, shipped with the game
//   public final class GameBridge {
//     public static native void sendToGame(String method, String arg);
//   }
//
// The field is declared with the activity's own class, so it is looked up as "Lcorvane/SdkActivity;": a
// field declared as Object or Activity is refused, with that said in the error. The host calls
// GameBridge.sendToGame from any thread; the call only queues the message (a null method is dropped, a null
// arg reads as "") and returns at once, and takeMessages hands the queue to the game between frames. Before
// attach the native is not registered (the host gets UnsatisfiedLinkError); after the channel is gone,
// messages are dropped.
#pragma once

#include <jni.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/host_channel.h"

namespace mervalo {

// The Java classes the channel binds to, in JNI's slash form. Tests point them at doubles.
struct JniHostClasses {
  std::string activity = "corvane/SdkActivity";
  std::string bridge = "mervalo/GameBridge";
};

// A method of the host activity: its name and JNI signature.
struct HostMethod {
  std::string_view name;
  std::string_view signature;
};

// Every method the game may call; attach fails unless the activity class has them all.
inline constexpr std::array<HostMethod, 10> kHostMethods = {{
    {"getCountry", "()Ljava/lang/String;"},
    {"getAF", "()Ljava/lang/String;"},
    {"LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
    {"LogEventWithVersionCode", "(Ljava/lang/String;)V"},
    {"LogEventForTrackLuckBalance", "(IF)V"},
    {"LogEventForTrackLevel", "(I)V"},
    {"showInterstitialAd", "(I)V"},
    {"showRewardedVideo", "(I)V"},
    {"hideLoadingRewardVideoWindow", "()V"},
    {"webPageShow", "(Ljava/lang/String;)V"},
}};

// The VM belongs to whoever made it (the phone's activity, or a test) and must outlive the channel. Calls
// may come from any thread; one that is not attached to the VM is attached, and detached when it ends.
// On a phone, attach from a thread that Java started: FindClass on a thread attached from native code
// searches only the system class loader, which does not know the app's classes.
class JniHostChannel final : public HostChannel {
 public:
  explicit JniHostChannel(JavaVM& vm, JniHostClasses classes = {});
  ~JniHostChannel() override;
  JniHostChannel(const JniHostChannel&) = delete;
  JniHostChannel& operator=(const JniHostChannel&) = delete;

  bool attach(std::string& error) override;
  HostResult call(std::string_view method, std::span<const HostArg> args) override;
  std::vector<HostMessage> takeMessages() override;

  bool attached() const { return activity_ != nullptr; }

 private:
  struct Bound {
    jmethodID id = nullptr;
    std::vector<char> params;  // 'S' String, 'I' int, 'F' float
    bool returnsString = false;
  };

  bool bind(JNIEnv& env, std::string& error);
  void release(JNIEnv& env);
  std::string describeException(JNIEnv& env);
  HostResult invoke(JNIEnv& env, std::string_view method, const Bound& bound, std::span<const HostArg> args);

  JavaVM& vm_;
  JniHostClasses classes_;
  // Global references: the classes stay loaded, so the method ids and the registered native stay valid.
  jclass class_ = nullptr;
  jobject activity_ = nullptr;
  jclass bridge_ = nullptr;
  jmethodID throwableToString_ = nullptr;
  jmethodID throwableGetCause_ = nullptr;
  std::array<Bound, kHostMethods.size()> methods_;
};

}  // namespace mervalo
