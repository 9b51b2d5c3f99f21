/*
 * Binds a Java activity and a bridge class to the game and carries traffic both ways. attach looks
 * up the classes and methods, keeps global references and makes the channel the receiver of the
 * process-wide inbox. After that, call finds a method by name, checks the arguments against its
 * signature and runs it on the activity. In the other direction, sendToGame queues under the inbox
 * mutex, on whichever thread the host uses, and takeMessages empties the queue. Threads unknown to
 * the VM are attached on demand, and Java exceptions are turned into error text.
 */
#include "platform/jni/jni_host_channel.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/text/utf16.h"

namespace mervalo {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr const char* kSendToGame = "sendToGame";
constexpr const char* kSendToGameSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

// The host's messages wait here. A native method gets no pointer of ours, so the channel that attached last
// is the one receiver of the process; the host may post from any thread.
struct Inbox {
  std::mutex mutex;
  const JniHostChannel* receiver = nullptr;
  std::deque<HostMessage> waiting;
};

// The static is built once, on first use, even when two threads arrive together.
Inbox& inbox() {
  static Inbox box;
  return box;
}

// A thread the channel attached to the VM is detached when it ends: the VM refuses to shut down, and
// Android aborts, while a finished thread is still attached.
struct ThreadAttachment {
  // Stays null on a thread that was already attached to the VM, so the destructor leaves such a
  // thread alone.
  JavaVM* vm = nullptr;
  ~ThreadAttachment() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local ThreadAttachment threadAttachment;

// OpenJDK's jni.h takes void** here, Android's JNIEnv**.
template <class Vm>
jint attachCurrentThread(Vm& vm, JNIEnv** env, JavaVMAttachArgs* args) {
  // Vm has to be a template parameter: the branch that does not match the jni.h in use is then
  // never instantiated and need not compile.
  if constexpr (requires { vm.AttachCurrentThread(env, args); })
    return vm.AttachCurrentThread(env, args);
  else
    return vm.AttachCurrentThread(reinterpret_cast<void**>(env), args);
}

JNIEnv* envOfThisThread(JavaVM& vm) {
  void* env = nullptr;
  const jint got = vm.GetEnv(&env, kJniVersion);
  if (got == JNI_OK) return static_cast<JNIEnv*>(env);
  // Attaching cures just JNI_EDETACHED; another code, such as an unsupported version, ends here
  // with null.
  if (got != JNI_EDETACHED) return nullptr;
  JavaVMAttachArgs args{kJniVersion, const_cast<char*>("mervalo-host"), nullptr};
  JNIEnv* attached = nullptr;
  if (attachCurrentThread(vm, &attached, &args) != JNI_OK) return nullptr;
  // Set after the attach has succeeded, so the thread's end undoes what was done here. Later calls
  // on this thread find the environment through GetEnv.
  threadAttachment.vm = &vm;
  return attached;
}

// Every local reference made inside goes when it ends, so a call never leaves one behind.
class LocalFrame {
 public:
  // A failed push leaves a Java exception pending, so callers must look at pushed() and clear the
  // exception before going on.
  LocalFrame(JNIEnv& env, jint capacity) : env_(env), pushed_(env.PushLocalFrame(capacity) == 0) {}
  ~LocalFrame() {
    // Popping without a successful push would free the references of the frame around this one.
    if (pushed_) env_.PopLocalFrame(nullptr);
  }
  bool pushed() const { return pushed_; }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv& env_;
  bool pushed_;
};

// NewStringUTF wants modified UTF-8 (NUL and characters beyond the basic plane are written differently),
// so strings cross as UTF-16 units.
jstring toJava(JNIEnv& env, std::string_view utf8) {
  const std::u16string units = toUtf16(utf8);
  std::vector<jchar> chars(units.begin(), units.end());
  // data() of an empty vector may be null, so an empty string passes a real address with length 0.
  static const jchar none = 0;
  return env.NewString(chars.empty() ? &none : chars.data(), static_cast<jsize>(chars.size()));
}

// The length counts UTF-16 units, so a character beyond the basic plane takes two. GetStringRegion
// copies into our own buffer, which leaves nothing to hand back to the VM. The string must not be
// null.
std::string fromJava(JNIEnv& env, jstring text) {
  const jsize length = env.GetStringLength(text);
  std::vector<jchar> chars(static_cast<std::size_t>(length));
  if (length > 0) env.GetStringRegion(text, 0, length, chars.data());
  return fromUtf16(std::u16string(chars.begin(), chars.end()));
}

void JNICALL sendToGame(JNIEnv* env, jclass, jstring method, jstring arg) {
  // No C++ exception may cross into the JVM: a message that cannot be stored is dropped.
  try {
    if (!method) return;
    // Converted before the lock is taken, so a long string does not hold up other posting threads
    // or takeMessages.
    HostMessage message{fromJava(*env, method), arg ? fromJava(*env, arg) : std::string()};
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    // Without a receiver the message is dropped, so the queue cannot grow while nobody would empty
    // it.
    if (box.receiver) box.waiting.push_back(std::move(message));
  } catch (...) {
  }
}

// The argument kinds and the return of a signature made of String, int, float and void.
void readSignature(std::string_view signature, std::vector<char>& params, bool& returnsString) {
  // For "(IF)V" this stores 'I' and 'F' and leaves returnsString false. An L type is stored as 'S'
  // whatever its class, and the scan jumps past its ';', so the signatures in kHostMethods may use
  // no object type but String.
  std::size_t i = 1;  // after '('
  while (i < signature.size() && signature[i] != ')') {
    if (signature[i] == 'L') {
      params.push_back('S');
      i = signature.find(';', i) + 1;
    } else {
      params.push_back(signature[i++]);
    }
  }
  returnsString = signature.substr(i + 1) == "Ljava/lang/String;";
}

const char* kindName(char kind) {
  switch (kind) {
    case 'S':
      return "String";
    case 'I':
      return "int";
    case 'F':
      return "float";
  }
  return "?";
}

// Gives the same letters that readSignature stores, so invoke can compare the two directly.
char kindOf(const HostArg& arg) {
  if (std::holds_alternative<std::string>(arg)) return 'S';
  return std::holds_alternative<int>(arg) ? 'I' : 'F';
}

// Builds text such as "(int, float)" for the mismatch message. Taking the kind through a function
// lets it list both stored letters and actual arguments.
template <class Kinds, class KindOf>
std::string listOf(const Kinds& kinds, KindOf kindOfItem) {
  std::string out = "(";
  for (std::size_t i = 0; i < kinds.size(); ++i)
    out += (i ? ", " : "") + std::string(kindName(kindOfItem(kinds[i])));
  return out + ")";
}

std::string dotted(std::string name) {
  for (char& c : name)
    if (c == '/') c = '.';
  return name;
}

}  // namespace

// Makes no JNI call; binding waits for attach.
JniHostChannel::JniHostChannel(JavaVM& vm, JniHostClasses classes) : vm_(vm), classes_(std::move(classes)) {}

JniHostChannel::~JniHostChannel() {
  {
    Inbox& box = inbox();
    std::lock_guard lock(box.mutex);
    // Leaving the inbox comes first, so sendToGame stops queueing for this channel before its
    // references go. If another channel has attached since, its place and its messages stay
    // untouched.
    if (box.receiver == this) {
      box.receiver = nullptr;
      box.waiting.clear();
    }
  }
  // With nothing bound, there is no reason to attach this thread to the VM.
  if (!class_ && !activity_ && !bridge_) return;
  if (JNIEnv* env = envOfThisThread(vm_)) release(*env);
}

// The method ids go too, as they are valid just while the class stays loaded. The nulls let this
// run twice without deleting a reference twice, and make call refuse until the next attach.
void JniHostChannel::release(JNIEnv& env) {
  if (class_) env.DeleteGlobalRef(class_);
  if (activity_) env.DeleteGlobalRef(activity_);
  if (bridge_) env.DeleteGlobalRef(bridge_);
  class_ = nullptr;
  activity_ = nullptr;
  bridge_ = nullptr;
  methods_ = {};
}

bool JniHostChannel::attach(std::string& error) {
  JNIEnv* env = envOfThisThread(vm_);
  if (!env) {
    error = "this thread cannot be attached to the Java VM";
    return false;
  }
  // Old bindings go before the new lookup, so a failed attach leaves the channel unbound even if
  // it was bound before.
  release(*env);
  LocalFrame frame(*env, 32);
  if (!frame.pushed()) {
    error = "no room for local references: " + describeException(*env);
    return false;
  }
  if (!bind(*env, error)) {
    release(*env);
    return false;
  }
  Inbox& box = inbox();
  std::lock_guard lock(box.mutex);
  // Done after bind has succeeded, so a failure does not take the inbox from another channel.
  // Messages still waiting from before are discarded.
  box.receiver = this;
  box.waiting.clear();
  return true;
}

bool JniHostChannel::bind(JNIEnv& env, std::string& error) {
  // These come first because describeException uses them for the errors below. They outlive
  // release: Throwable belongs to the VM's core classes and is not unloaded.
  if (!throwableToString_ || !throwableGetCause_) {
    jclass throwable = env.FindClass("java/lang/Throwable");
    if (throwable) {
      throwableToString_ = env.GetMethodID(throwable, "toString", "()Ljava/lang/String;");
      throwableGetCause_ = env.GetMethodID(throwable, "getCause", "()Ljava/lang/Throwable;");
    }
    if (!throwableToString_ || !throwableGetCause_) {
      env.ExceptionClear();
      error = "java.lang.Throwable lacks toString or getCause";
      return false;
    }
  }
  const std::string& name = classes_.activity;
  jclass activityClass = env.FindClass(name.c_str());
  if (!activityClass) {
    error = "no class " + dotted(name) + ": " + describeException(env);
    return false;
  }
  const std::string fieldType = "L" + name + ";";
  jfieldID field = env.GetStaticFieldID(activityClass, "activity", fieldType.c_str());
  if (!field) {
    error = "no static field " + dotted(name) + ".activity of type " + dotted(name) + ": " +
            describeException(env);
    return false;
  }
  jobject activity = env.GetStaticObjectField(activityClass, field);
  if (!activity) {
    error = dotted(name) + ".activity is null";
    return false;
  }

  // Missing methods are collected, so one failed attach names them all.
  std::string missing;
  for (std::size_t i = 0; i < kHostMethods.size(); ++i) {
    const HostMethod& method = kHostMethods[i];
    // methods_ has the order of kHostMethods; call relies on that when it uses one index for both.
    Bound& bound = methods_[i];
    bound.id = env.GetMethodID(activityClass, std::string(method.name).c_str(),
                               std::string(method.signature).c_str());
    if (!bound.id) {
      // The failed lookup left an exception pending, and the next GetMethodID may not run until it
      // is cleared.
      env.ExceptionClear();
      missing +=
          (missing.empty() ? "" : ", ") + std::string(method.name) + " " + std::string(method.signature);
      continue;
    }
    readSignature(method.signature, bound.params, bound.returnsString);
  }
  if (!missing.empty()) {
    error = dotted(name) + " lacks the instance methods " + missing;
    return false;
  }

  jclass bridge = env.FindClass(classes_.bridge.c_str());
  if (!bridge) {
    error = "no class " + dotted(classes_.bridge) + ": " + describeException(env);
    return false;
  }
  const JNINativeMethod natives[] = {{const_cast<char*>(kSendToGame), const_cast<char*>(kSendToGameSignature),
                                      reinterpret_cast<void*>(&sendToGame)}};
  if (env.RegisterNatives(bridge, natives, 1) != 0) {
    error = dotted(classes_.bridge) +
            " declares no static native void sendToGame(String, String): " + describeException(env);
    return false;
  }

  // The local references end with attach's frame and are valid on this thread alone; global ones
  // let call run on other threads.
  class_ = static_cast<jclass>(env.NewGlobalRef(activityClass));
  activity_ = env.NewGlobalRef(activity);
  bridge_ = static_cast<jclass>(env.NewGlobalRef(bridge));
  // Some of the three may have been made; attach then calls release, which deletes those.
  if (!class_ || !activity_ || !bridge_) {
    error = "no room for global references";
    return false;
  }
  return true;
}

// Turns the pending exception into text and leaves none pending. It is cleared before toString is
// called, because Java methods may not be called while an exception is pending.
std::string JniHostChannel::describeException(JNIEnv& env) {
  jthrowable thrown = env.ExceptionOccurred();
  if (!thrown) return "no exception";
  env.ExceptionClear();
  if (!throwableToString_) return "a Java exception";
  // The exception and its causes, as Throwable.toString gives them: a failed static initializer reports
  // only its own class, and the cause says what went wrong.
  std::string text;
  // Stops after four links, which also ends a chain of causes that loops back on itself.
  for (int depth = 0; thrown && depth < 4; ++depth) {
    auto shown = static_cast<jstring>(env.CallObjectMethod(thrown, throwableToString_));
    jthrowable cause = nullptr;
    // If toString itself threw, getCause may not be called, so the chain ends at this link.
    if (!env.ExceptionCheck())
      cause = static_cast<jthrowable>(env.CallObjectMethod(thrown, throwableGetCause_));
    if (env.ExceptionCheck()) {
      env.ExceptionClear();
      cause = nullptr;
    }
    if (depth > 0) text += ", caused by ";
    text += shown ? fromJava(env, shown) : "an exception that cannot describe itself";
    if (shown) env.DeleteLocalRef(shown);
    env.DeleteLocalRef(thrown);
    thrown = cause;  // never the exception itself: getCause answers null then
  }
  // After four rounds this can hold a fifth link that was fetched but not shown.
  if (thrown) env.DeleteLocalRef(thrown);
  return text;
}

HostResult JniHostChannel::call(std::string_view method, std::span<const HostArg> args) {
  if (!activity_) return HostResult::failed("not attached to the host activity");
  std::size_t index = 0;
  while (index < kHostMethods.size() && kHostMethods[index].name != method) ++index;
  if (index == kHostMethods.size())
    return HostResult::failed("the host has no method " + std::string(method));
  JNIEnv* env = envOfThisThread(vm_);
  if (!env) return HostResult::failed("this thread cannot be attached to the Java VM");
  // Each string argument takes a local reference; the extra slots leave room for a returned string
  // or for describing an exception. LogEvent with two strings asks for 6.
  LocalFrame frame(*env, static_cast<jint>(args.size()) + 4);
  if (!frame.pushed()) return HostResult::failed("no room for local references: " + describeException(*env));
  return invoke(*env, method, methods_[index], args);
}

HostResult JniHostChannel::invoke(JNIEnv& env, std::string_view method, const Bound& bound,
                                  std::span<const HostArg> args) {
  // JNI does not check a jvalue array against the signature, so a wrong count or kind has to be
  // caught here. Two ints for LogEventForTrackLuckBalance fail on the second and report "takes
  // (int, float), given (int, int)".
  bool fits = args.size() == bound.params.size();
  for (std::size_t i = 0; fits && i < args.size(); ++i) fits = kindOf(args[i]) == bound.params[i];
  if (!fits) {
    return HostResult::failed(std::string(method) + " takes " +
                              listOf(bound.params, [](char k) { return k; }) + ", given " +
                              listOf(args, kindOf));
  }

  std::vector<jvalue> values(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The jvalue array keeps a float a float; variadic calls would widen it to double.
    if (const auto* text = std::get_if<std::string>(&args[i])) {
      values[i].l = toJava(env, *text);
      if (!values[i].l) return HostResult::failed(std::string(method) + ": " + describeException(env));
    } else if (const auto* number = std::get_if<int>(&args[i])) {
      values[i].i = *number;
    } else {
      values[i].f = std::get<float>(args[i]);
    }
  }

  jobject returned = nullptr;
  if (bound.returnsString)
    returned = env.CallObjectMethodA(activity_, bound.id, values.data());
  else
    env.CallVoidMethodA(activity_, bound.id, values.data());
  // Checked before the result is looked at, since a call that threw has no meaningful result.
  if (env.ExceptionCheck())
    return HostResult::failed(std::string(method) + " threw " + describeException(env));
  // A void method and a String method that returned null both end here with the same default
  // result.
  if (!returned) return {};
  return {true, fromJava(env, static_cast<jstring>(returned)), ""};
}

std::vector<HostMessage> JniHostChannel::takeMessages() {
  Inbox& box = inbox();
  std::lock_guard lock(box.mutex);
  // A channel that another one has replaced as receiver gets nothing and leaves the queue alone.
  if (box.receiver != this) return {};
  // Messages are moved out in order of arrival and the queue is cleared under the same lock, so
  // none posted meanwhile is lost.
  std::vector<HostMessage> out(std::make_move_iterator(box.waiting.begin()),
                               std::make_move_iterator(box.waiting.end()));
  box.waiting.clear();
  return out;
}

}  // namespace mervalo
