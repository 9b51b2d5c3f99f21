// Replies of the time server, one a line, as the game takes them: the reply parsed, its time handed to the
// energy clock of a stored record, with game time passing and energy spent between replies.
//   record SPIRIT STAMP   what the store holds at start (the first line only; else nothing stored)
//   wait SECONDS          game time passes, in frames
//   spend N               play spends (or grants, below 0) energy
//   status CODE           the next reply comes with this HTTP status
//   anything else         the body of the next reply
#include <algorithm>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/http_client.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "fresh_public.h"
#include "fuzz_lines.h"
#include "fuzz_target.h"
#include "game/data/public.h"
#include "game/data/stored_keys.h"
#include "game/economy/energy_clock.h"
#include "game/economy/http_server.h"
#include "game/economy/server_data.h"
#include "game/economy/spirit_manager.h"

using namespace mervalo;

namespace {

// Holds each request until the input answers it.
class ReplyingClient final : public HttpClient {
 public:
  void get(std::string_view, std::function<void(const HttpReply&)> done) override {
    waiting = std::move(done);
  }
  void poll() override {}
  bool answer(const HttpReply& reply) {
    if (!waiting) return false;
    auto done = std::move(waiting);
    waiting = nullptr;
    done(reply);
    return true;
  }
  std::function<void(const HttpReply&)> waiting;
};

void checkClock(const SpiritManager& spirits, const PlayerRecord& record) {
  const EnergyClock& clock = spirits.clock();
  const int shown = clock.shownSeconds();
  MERVALO_FUZZ_CHECK(shown >= 0 && shown <= EnergyClock::kUnitSeconds);
  MERVALO_FUZZ_CHECK(!clock.counting() || shown >= 1);
  MERVALO_FUZZ_CHECK(clock.count() >= key::Spirit.min && clock.count() <= key::Spirit.max);
  if (auto stamp = clock.stamp()) MERVALO_FUZZ_CHECK(*stamp >= 0 && *stamp <= key::kMaxServerMillis);
  if (auto stored = record.localTime()) MERVALO_FUZZ_CHECK(*stored >= 0 && *stored <= key::kMaxServerMillis);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = fuzz::lines(fuzz::asText(data, size));
  MemoryPrefsStore prefs;
  MemoryLog log;
  const fuzz::FreshPublic fresh(prefs, log);
  Public& pub = fresh.get();
  std::size_t first = 0;
  if (!input.empty() && input[0].starts_with("record ")) {
    const auto fields = fuzz::splitOn(input[0], ' ');
    if (fields.size() > 1) prefs.setInt("Spirit", fuzz::numberOr(fields[1], 0));
    if (fields.size() > 2) prefs.setString("LocalTime", fields[2]);
    first = 1;
  }
  pub.record().load();

  ReplyingClient http;
  {
    Scene scene;
    Node& root = scene.root();
    auto& server = root.addComponent<TimeClient>(&http, "http://127.0.0.1:1", log);
    auto& spirits = root.addComponent<SpiritManager>(pub, log, server);
    // What the top bar asks at its start, without its labels.
    auto ask = [&] { spirits.askServerTime(); };
    scene.update(1.0f / 60);
    ask();
    int status = 200;
    double waited = 0;
    for (std::size_t i = first; i < input.size() && i < first + 64; ++i) {
      const std::string_view line = input[i];
      if (line.starts_with("wait ")) {
        // Long waits are whole hours in a few big frames: the clock's arithmetic, not the frame count.
        const double seconds = std::clamp(fuzz::numberOr(line.substr(5), 0), 0, 10 * 24 * 3600);
        waited += seconds;
        if (waited > 30 * 24 * 3600) break;
        const int frames = std::min(60, static_cast<int>(seconds) + 1);
        for (int f = 0; f < frames; ++f) scene.update(static_cast<float>(seconds / frames));
      } else if (line.starts_with("spend ")) {
        const int n = std::clamp(fuzz::numberOr(line.substr(6), 0), -1000, 1000);
        spirits.changeSpirit(std::clamp(spirits.clock().count() - n, 0, key::Spirit.max));
      } else if (line.starts_with("status ")) {
        status = fuzz::numberOr(line.substr(7), 200);
      } else {
        std::string why;
        if (auto parsed = parseServerData(line, why)) {
          if (auto ms = parseServerTime(parsed->data)) MERVALO_FUZZ_CHECK(parseMillis(parsed->data) == ms);
        } else {
          MERVALO_FUZZ_CHECK(!why.empty());
        }
        if (!http.waiting) ask();
        HttpReply reply;
        reply.status = status;
        reply.body = std::string(line);
        http.answer(reply);
        status = 200;
      }
      checkClock(spirits, pub.record());
    }
  }
  return 0;
}
