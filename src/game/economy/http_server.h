// The time-server client: fetches the server's current time with one GET and hands the parsed reply to the
// pending callback.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/economy/server_data.h"

namespace mervalo {

class HttpClient;
struct HttpReply;
class LogSink;

class TimeClient : public Component {
 public:
  static constexpr const char* kPath = "/get_locale_time?timeZone=GMT%2B0";

  // An empty `timeServer` or a null client means there is no time server: requests are only logged.
  TimeClient(HttpClient* http, const std::string& timeServer, LogSink& log);

  const std::string httpURL;
  Data serverData;               // the last reply that parsed
  std::function<void()> action;  // the one pending callback; each request replaces it

  void ask(std::function<void()> callback);
  // Sends the request; the reply calls whatever `action` holds when it arrives.
  void send();

 private:
  void receive(const HttpReply& reply);

  HttpClient* http_;
  LogSink& log_;
  bool toldUnconfigured_ = false;
  // Replies may outlive this component; they check this token before touching it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace mervalo
