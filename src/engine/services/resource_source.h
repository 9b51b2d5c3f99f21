// Text and binary resources by path relative to the assets folder ("JSON/12", "art/tile_03.png").
#pragma once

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
};

}  // namespace mervalo
