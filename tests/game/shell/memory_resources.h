// Resources served from memory, for building the game without an assets folder.
#pragma once

#include <map>
#include <string>

#include "engine/services/resource_source.h"

namespace mervalo::testing {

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

}  // namespace mervalo::testing
