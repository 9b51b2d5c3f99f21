#include "platform/files/file_resources.h"

#include <fstream>
#include <sstream>

namespace mervalo {
namespace {

// Paths come from game data: keep them inside the assets folder.
bool isSafeRelative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path p{std::string(path)};
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::string FileResources::filePath(std::string_view path) const {
  if (!isSafeRelative(path)) return {};
  const auto base = root_ / std::string(path);
  for (const char* ext : {"", ".json", ".txt"}) {
    auto candidate = base;
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return {};
}

std::optional<std::string> FileResources::read(std::string_view path) const {
  const std::string file = filePath(path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

}  // namespace mervalo
