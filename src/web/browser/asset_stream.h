// Fetches the page's packs one after another, in the order the build listed them (what the loading screen
// may show first), and unpacks each into the streamed assets as it arrives. A pack that fails to come
// (the network dropped, the server answered an error) is asked for again a few seconds later, for as long
// as the page lives: the loading screen waits meanwhile. When the last one is in, the page's
// Module.onAssetsComplete is called.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "platform/files/streamed_files.h"

namespace mervalo {

class AssetStream {
 public:
  AssetStream(std::vector<StreamPack> packs, StreamedFiles& assets, LogSink& log);
  AssetStream(const AssetStream&) = delete;
  AssetStream& operator=(const AssetStream&) = delete;
  // Asks for the first pack; the rest follow from the browser's callbacks.
  void start();

 private:
  static void onLoad(unsigned handle, void* self, void* data, unsigned size);
  static void onError(unsigned handle, void* self, int status, const char* statusText);
  static void retry(void* self);
  void fetchNext();

  std::vector<StreamPack> packs_;
  std::size_t next_ = 0;
  StreamedFiles& assets_;
  LogSink& log_;
};

}  // namespace mervalo
