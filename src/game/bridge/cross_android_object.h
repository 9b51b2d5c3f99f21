// The one way to the host activity. This is its first slice: analytics events; adverts and the host's
// callbacks come with the bridge itself.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace mervalo {

class HostChannel;
class LogSink;

class CrossAndroidObject : public Component {
 public:
  CrossAndroidObject(HostChannel* host, LogSink& log) : host_(host), log_(log) {}
  ~CrossAndroidObject() override;

  // The registered instance, or null before it starts and after it is gone.
  static CrossAndroidObject* Instance() { return instance_; }

  void start() override;
  void onDestroy() override;

  void LogEvent(const std::string& name, const std::string& content);
  void LogEventWithVersionCode(const std::string& name);

 private:
  void unregister();

  static inline CrossAndroidObject* instance_ = nullptr;
  HostChannel* host_;
  LogSink& log_;
};

}  // namespace mervalo
