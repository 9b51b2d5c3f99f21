// Resources the fuzz targets serve from memory: the input under the path the code under test reads.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/resource_source.h"

namespace mervalo::fuzz {

class MemoryResources final : public mervalo::ResourceSource {
 public:
  std::map<std::string, std::string, std::less<>> files;

  std::optional<std::string> read(std::string_view path) const override {
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  }
  std::string filePath(std::string_view) const override { return {}; }
};

}  // namespace mervalo::fuzz
