#include "game/bridge/cross_android_object.h"

#include "engine/services/host_channel.h"
#include "engine/services/log_sink.h"

namespace mervalo {

CrossAndroidObject::~CrossAndroidObject() { unregister(); }

void CrossAndroidObject::start() { instance_ = this; }

void CrossAndroidObject::onDestroy() { unregister(); }

void CrossAndroidObject::unregister() {
  if (instance_ == this) instance_ = nullptr;
}

void CrossAndroidObject::LogEvent(const std::string& name, const std::string& content) {
  log_.write("LogEvent: " + name);
  const HostArg args[] = {name, content};
  if (host_) host_->call("LogEvent", args);
}

void CrossAndroidObject::LogEventWithVersionCode(const std::string& name) {
  log_.write("LogEvent: " + name);
  const HostArg args[] = {name};
  if (host_) host_->call("LogEventWithVersionCode", args);
}

}  // namespace mervalo
