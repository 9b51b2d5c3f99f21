/*
 * Downloads packs strictly one at a time: `start` asks for the first, and each browser callback
 * either moves `next_` on or schedules the same pack again. The browser holds this object's raw
 * address, so it must stay alive and in place until the list is done.
 */
#include "web/browser/asset_stream.h"

#include <emscripten.h>

#include <string_view>

namespace mervalo {
namespace {

constexpr int kRetryMs = 3000;

}  // namespace

AssetStream::AssetStream(std::vector<StreamPack> packs, StreamedFiles& assets, LogSink& log)
    : packs_(std::move(packs)), assets_(assets), log_(log) {}

void AssetStream::start() { fetchNext(); }

void AssetStream::fetchNext() {
  // An empty list is complete at once.
  if (next_ >= packs_.size()) {
    // The page caches the game for offline play once all of it is here (index.html, sw.js).
    EM_ASM({
      if (Module['onAssetsComplete']) Module['onAssetsComplete']();
    });
    return;
  }
  // The 1 has Emscripten free the buffer after onLoad returns, so nothing may keep a view of it.
  emscripten_async_wget2_data(packs_[next_].url.c_str(), "GET", "", this, 1, &AssetStream::onLoad,
                              &AssetStream::onError, nullptr);
}

void AssetStream::onLoad(unsigned, void* self, void* data, unsigned size) {
  AssetStream& stream = *static_cast<AssetStream*>(self);
  const StreamPack& pack = stream.packs_[stream.next_];
  std::string error;
  if (!stream.assets_.unpack(std::string_view(static_cast<const char*>(data), size), error)) {
    stream.log_.write("Pack " + pack.url + " is damaged (" + error + "), asking again");
    emscripten_async_call(&AssetStream::retry, self, kRetryMs);
    return;
  }
  // Only an unpacked pack counts: a damaged one leaves `next_` alone, so the retry asks for it
  // again.
  ++stream.next_;
  stream.fetchNext();
}

void AssetStream::onError(unsigned, void* self, int status, const char* statusText) {
  AssetStream& stream = *static_cast<AssetStream*>(self);
  stream.log_.write("Pack " + stream.packs_[stream.next_].url + " did not come (" + std::to_string(status) +
                    " " + (statusText ? statusText : "") + "), asking again");
  emscripten_async_call(&AssetStream::retry, self, kRetryMs);
}

void AssetStream::retry(void* self) { static_cast<AssetStream*>(self)->fetchNext(); }

}  // namespace mervalo
