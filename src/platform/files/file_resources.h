// Resources read from a folder on disk (the assets folder of the desktop build).
#pragma once

#include <filesystem>

#include "engine/services/resource_source.h"

namespace mervalo {

class FileResources final : public ResourceSource {
 public:
  explicit FileResources(std::filesystem::path root) : root_(std::move(root)) {}
  std::optional<std::string> read(std::string_view path) const override;
  std::string filePath(std::string_view path) const override;
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace mervalo
