// The host channel of a web page: the bridge's calls go to the page's JavaScript host
// (`window.mervaloHost`, src/web/page/host.js) by method name with the arguments as JSON, and the host's
// callbacks come back through the exported `mervalo_host_post` into the channel's inbox, to be handed to
// the game between frames. The page has one thread, so the inbox needs no lock. The host's adverts are
// HTML over the canvas; it says through `mervalo_host_cover` when one begins or ceases to cover the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/host_channel.h"

namespace mervalo {

class WebHostChannel final : public HostChannel {
 public:
  WebHostChannel() = default;
  // The host stops posting to a channel that is gone.
  ~WebHostChannel() override;
  WebHostChannel(const WebHostChannel&) = delete;
  WebHostChannel& operator=(const WebHostChannel&) = delete;

  // Fails when the page has no host script.
  bool attach(std::string& error) override;
  HostResult call(std::string_view method, std::span<const HostArg> args) override;
  std::vector<HostMessage> takeMessages() override { return inbox_.takeAll(); }
  // The host's timers run on game time.
  void advance(float dt) override;

  void post(HostMessage message) { inbox_.post(std::move(message)); }
  void cover(bool showing);
  // `changed(showing)` is called at once with what shows now, then on every change, between frames or
  // while the host advances.
  void onCover(std::function<void(bool showing)> changed);

 private:
  HostInbox inbox_;
  bool attached_ = false;
  bool covered_ = false;
  std::function<void(bool)> onCover_;
};

}  // namespace mervalo
