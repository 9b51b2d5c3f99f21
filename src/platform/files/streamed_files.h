// Assets of which only a first part is on disk at start (a web page's first package, in emscripten's files
// before main() runs); the rest comes afterwards in packs, written into the same folder as each one arrives
// (scripts/pack-web makes both, and the list of what streams). Until then those files are arriving, and
// whoever reads them waits.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/log_sink.h"
#include "platform/files/file_resources.h"

namespace mervalo {

struct StreamPack {
  std::string url;                 // where it is fetched from, relative to the page
  std::vector<std::string> files;  // what it holds, relative to the assets
};

// The build's list of packs, in the order they are fetched (web/stream.json):
// {"packs": [{"url": ..., "files": [...]}, ...]}; empty with `error` set when it cannot be read.
std::vector<StreamPack> readStreamList(const std::string& jsonText, std::string& error);

class StreamedFiles final : public ResourceSource {
 public:
  // `streamed`: the path of every file still to come, relative to `root`.
  StreamedFiles(std::filesystem::path root, const std::vector<std::string>& streamed, LogSink& log);

  std::optional<std::string> read(std::string_view path) const override;
  std::string filePath(std::string_view path) const override { return files_.filePath(path); }
  bool arriving(std::string_view path) const override;

  // Writes the files of one pack under the root; they are no longer arriving. A pack is, for each file, its
  // path and its size in bytes, each on a line of its own, then its bytes. False with `error` set when the
  // pack is cut short or names a path outside the root; the files before the fault are kept.
  bool unpack(std::string_view pack, std::string& error);
  bool complete() const { return pending_.empty(); }

 private:
  FileResources files_;
  std::set<std::string, std::less<>> pending_;
  mutable std::set<std::string, std::less<>> readEarly_;  // logged once each
  LogSink& log_;
};

}  // namespace mervalo
