/*
 * Joins the channel to the page's host script in both directions. `attach` gives the script
 * callbacks bound to this object's address; then `call` reads back a text whose first letter tells
 * its kind, while the script's messages wait in the inbox. An advert's cover skips the inbox and
 * reaches the listener at once. Until `attach` succeeds, calls fail and `advance` does nothing.
 */
#include "web/browser/web_host_channel.h"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "engine/core/web_address.h"
#include "runtime/host_call_json.h"

// The host's callbacks: `channel` is the pointer the channel gave the host when it attached.
extern "C" EMSCRIPTEN_KEEPALIVE void mervalo_host_post(void* channel, const char* method, const char* arg) {
  // The page frees both strings as soon as this returns, so no pointer to them may be kept.
  if (!channel || !method) return;
  static_cast<mervalo::WebHostChannel*>(channel)->post({method, arg ? arg : ""});
}

// An advert began (1) or ceased (0) to cover the game.
extern "C" EMSCRIPTEN_KEEPALIVE void mervalo_host_cover(void* channel, int showing) {
  if (channel) static_cast<mervalo::WebHostChannel*>(channel)->cover(showing != 0);
}

// The host opens only what the game itself would hand on.
extern "C" EMSCRIPTEN_KEEPALIVE int mervalo_is_web_address(const char* address) {
  return address && mervalo::isWebAddress(address) ? 1 : 0;
}

// clang-format off
// "" when attached, else why not.
EM_JS(char*, mervalo_host_attach, (void* channel), {
  var text = "";
  var host = window.mervaloHost;
  if (!host || typeof host.call !== 'function') {
    text = 'the page has no host script (window.mervaloHost)';
  } else {
    // Set before attaching, so the host can check addresses from the moment it is attached.
    host.isWebAddress = function (url) {
      var at = allocateUTF8(String(url));
      var ok = _mervalo_is_web_address(at);
      _free(at);
      return ok === 1;
    };
    host.attach(function (method, arg) {
      var m = allocateUTF8(String(method));
      var a = allocateUTF8(String(arg));
      _mervalo_host_post(channel, m, a);
      _free(m);
      _free(a);
    }, function (showing) { _mervalo_host_cover(channel, showing ? 1 : 0); });
  }
  if (!text) return 0;
  return allocateUTF8(text);
});

EM_JS(void, mervalo_host_detach, (), { if (window.mervaloHost) window.mervaloHost.detach(); });

// 'v' and the String returned, 'n' for null or void, 'e' and why the call failed.
EM_JS(char*, mervalo_host_call, (const char* method, const char* argsJson), {
  var answer;
  try {
    var result = window.mervaloHost.call(UTF8ToString(method), JSON.parse(UTF8ToString(argsJson)));
    // An error wins over a value. A value of false becomes "vfalse" and an empty String just "v",
    // which stays distinct from the "n" of null.
    if (result && typeof result.error === 'string') answer = 'e' + result.error;
    else if (result && result.value !== null && result.value !== undefined) answer = 'v' + String(result.value);
    else answer = 'n';
  } catch (e) {
    // Anything thrown, by the host or in parsing, comes back as a failed call instead of unwinding
    // through the C++ caller.
    answer = 'e' + 'the host threw: ' + ((e && e.message) || String(e));
  }
  return allocateUTF8(answer);
});

EM_JS(void, mervalo_host_advance, (float dt), { window.mervaloHost.advance(dt); });
// clang-format on

namespace mervalo {

WebHostChannel::~WebHostChannel() {
  // The page's callbacks hold this address, so they must be let go first; a channel that never
  // attached leaves the host alone.
  if (attached_) mervalo_host_detach();
}

bool WebHostChannel::attach(std::string& error) {
  char* why = mervalo_host_attach(this);
  if (why) {
    error = why;
    std::free(why);
    return false;
  }
  attached_ = true;
  return true;
}

HostResult WebHostChannel::call(std::string_view method, std::span<const HostArg> args) {
  if (!attached_) return HostResult::failed("the web host is not attached");
  const std::string name(method);
  char* answer = mervalo_host_call(name.c_str(), hostCallJson(args).c_str());
  if (!answer) return HostResult::failed("the host gave no answer");
  const std::string text = answer;
  std::free(answer);
  if (text.empty() || text[0] == 'n') return {};
  if (text[0] == 'e') return HostResult::failed(text.substr(1));
  return {true, text.substr(1), {}};
}

void WebHostChannel::cover(bool showing) {
  // Stored even with no listener, so one set during an advert is told `true` at once.
  covered_ = showing;
  if (onCover_) onCover_(showing);
}

void WebHostChannel::onCover(std::function<void(bool)> changed) {
  onCover_ = std::move(changed);
  if (onCover_) onCover_(covered_);
}

void WebHostChannel::advance(float dt) {
  if (attached_) mervalo_host_advance(dt);
}

}  // namespace mervalo
