// The game's native entry on a JVM: JNI_OnLoad registers the natives of mervalo.GameActivityNative, which
// hand the activity's lifecycle, frames and touches to an AndroidShell. The handle Java keeps is the
// shell's address; no C++ exception crosses into Java.
#include <jni.h>

#include <cstdint>
#include <memory>
#include <string>

#include "android/android_shell.h"
#include "engine/text/utf16.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"

namespace mervalo {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kNativeClass = "mervalo/GameActivityNative";

// The VM the library was loaded into: a process has one, and JNI_OnLoad is where it is handed over.
JavaVM* loadedInto = nullptr;

std::string fromJava(JNIEnv& env, jstring text) {
  if (!text) return {};
  const jsize length = env.GetStringLength(text);
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  if (length > 0) env.GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
  return fromUtf16(units);
}

jstring toJava(JNIEnv& env, const std::string& utf8) {
  const std::u16string units = toUtf16(utf8);
  static const jchar none = 0;
  return env.NewString(units.empty() ? &none : reinterpret_cast<const jchar*>(units.data()),
                       static_cast<jsize>(units.size()));
}

void throwIllegalState(JNIEnv& env, const std::string& message) {
  if (jclass type = env.FindClass("java/lang/IllegalStateException")) {
    env.ThrowNew(type, message.c_str());
    env.DeleteLocalRef(type);
  }
}

// The shell and the scripted-mode target the debug native answers through.
struct Game {
  std::unique_ptr<AndroidShell> shell;
  std::unique_ptr<GameScriptTarget> script;
  int scriptLines = 0;
};

Game* gameOf(jlong handle) { return reinterpret_cast<Game*>(static_cast<std::intptr_t>(handle)); }

// Runs `body`, turning a C++ exception into a Java one.
template <class Body, class Result = decltype(std::declval<Body>()())>
Result guarded(JNIEnv* env, Result fallback, Body body) {
  try {
    return body();
  } catch (const std::exception& e) {
    throwIllegalState(*env, e.what());
  } catch (...) {
    throwIllegalState(*env, "the game failed");
  }
  return fallback;
}

jlong JNICALL create(JNIEnv* env, jclass, jstring dataDir, jstring assetsDir, jint width, jint height) {
  return guarded(env, jlong{0}, [&]() -> jlong {
    if (!loadedInto) {
      throwIllegalState(*env, "the game's library was not loaded through JNI_OnLoad");
      return 0;
    }
    AndroidShellOptions options;
    options.dataDir = fromJava(*env, dataDir);
    options.assetsDir = fromJava(*env, assetsDir);
    options.width = width;
    options.height = height;
    std::string error;
    auto game = std::make_unique<Game>();
    game->shell = AndroidShell::create(*loadedInto, options, error);
    if (!game->shell) {
      throwIllegalState(*env, error);
      return 0;
    }
    return static_cast<jlong>(reinterpret_cast<std::intptr_t>(game.release()));
  });
}

jboolean JNICALL step(JNIEnv* env, jclass, jlong handle, jfloat dt) {
  return guarded(env, jboolean{JNI_FALSE},
                 [&] { return gameOf(handle)->shell->step(dt) ? JNI_TRUE : JNI_FALSE; });
}

void JNICALL touch(JNIEnv* env, jclass, jlong handle, jint action, jfloat x, jfloat y) {
  guarded(env, 0, [&] {
    if (action >= 0 && action <= 3) gameOf(handle)->shell->touch(static_cast<TouchAction>(action), {x, y});
    return 0;
  });
}

jboolean JNICALL back(JNIEnv* env, jclass, jlong handle) {
  return guarded(env, jboolean{JNI_FALSE},
                 [&] { return gameOf(handle)->shell->back() ? JNI_TRUE : JNI_FALSE; });
}

void JNICALL pause(JNIEnv* env, jclass, jlong handle) {
  guarded(env, 0, [&] {
    gameOf(handle)->shell->pause();
    return 0;
  });
}

void JNICALL resume(JNIEnv* env, jclass, jlong handle) {
  guarded(env, 0, [&] {
    gameOf(handle)->shell->resume();
    return 0;
  });
}

void JNICALL destroy(JNIEnv* env, jclass, jlong handle) {
  guarded(env, 0, [&] {
    delete gameOf(handle);
    return 0;
  });
}

jstring JNICALL script(JNIEnv* env, jclass, jlong handle, jstring line) {
  return guarded(env, jstring{nullptr}, [&] {
    Game& game = *gameOf(handle);
    if (!game.script) game.script = std::make_unique<GameScriptTarget>(*game.shell);
    const auto answer = runScriptLine(*game.script, fromJava(*env, line), ++game.scriptLines);
    return toJava(*env, answer ? answer->json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                               : std::string());
  });
}

// Our natives, on our class.
bool registerNatives(JNIEnv& env) {
  jclass type = env.FindClass(kNativeClass);
  if (!type) return false;
  const JNINativeMethod natives[] = {
      {const_cast<char*>("create"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;II)J"),
       reinterpret_cast<void*>(&create)},
      {const_cast<char*>("step"), const_cast<char*>("(JF)Z"), reinterpret_cast<void*>(&step)},
      {const_cast<char*>("touch"), const_cast<char*>("(JIFF)V"), reinterpret_cast<void*>(&touch)},
      {const_cast<char*>("back"), const_cast<char*>("(J)Z"), reinterpret_cast<void*>(&back)},
      {const_cast<char*>("pause"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&pause)},
      {const_cast<char*>("resume"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&resume)},
      {const_cast<char*>("destroy"), const_cast<char*>("(J)V"), reinterpret_cast<void*>(&destroy)},
      {const_cast<char*>("script"), const_cast<char*>("(JLjava/lang/String;)Ljava/lang/String;"),
       reinterpret_cast<void*>(&script)},
  };
  const jint registered = env.RegisterNatives(type, natives, static_cast<jint>(std::size(natives)));
  env.DeleteLocalRef(type);
  return registered == 0;
}

}  // namespace
}  // namespace mervalo

// The VM loads the library (System.loadLibrary) and hands itself over here; the natives are registered on
// our class, found through the class loader of the code that loaded the library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  void* env = nullptr;
  if (vm->GetEnv(&env, mervalo::kJniVersion) != JNI_OK) return JNI_ERR;
  if (!mervalo::registerNatives(*static_cast<JNIEnv*>(env))) return JNI_ERR;
  mervalo::loadedInto = vm;
  return mervalo::kJniVersion;
}
