// Text and binary resources by path relative to the assets folder ("JSON/12", "art/tile_03.png").
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mervalo {

class ResourceSource {
 public:
  virtual ~ResourceSource() = default;
  // The bytes of the resource, or nothing when it does not exist or cannot be read.
  // A path without extension also matches the file with ".json" or ".txt" appended, as text assets are named.
  // A file found with ".gz" appended (as an install stores its JSON) reads as its inflated bytes.
  virtual std::optional<std::string> read(std::string_view path) const = 0;
  // Where the resource lives on disk, for libraries that open files themselves; empty when unknown.
  virtual std::string filePath(std::string_view path) const = 0;
  // True while files under `path` (one file, or every file whose path starts with it; "" for all) are still
  // on their way: not readable yet, readable later. A web page streams what its first frame does not need,
  // and whoever reads them then waits a frame and asks again. Files on disk or in memory never are.
  virtual bool arriving(std::string_view path) const {
    (void)path;
    return false;
  }
};

// Resources served from memory, by exact path: for building the game (or a part of it) without an assets
// folder, as tests and fuzz targets do.
class MemoryResources final : public ResourceSource {
 public:
  std::map<std::string, std::string, std::less<>> files;

  std::optional<std::string> read(std::string_view path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::string filePath(std::string_view) const override { return {}; }
};

}  // namespace mervalo
