/*
 * Reads the list of packs and serves assets while packs are still coming in. The constructor puts
 * the paths to come into pending_; read answers nothing for a path that arriving reports and goes
 * to the folder for the rest. unpack takes a path out of pending_ only after its file is written
 * and flushed, so a failed write leaves it arriving.
 */
#include "platform/files/streamed_files.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace mervalo {
namespace {

// The next line of the pack from `at`, without its end; false when there is none.
bool nextLine(std::string_view pack, std::size_t& at, std::string_view& line) {
  // A line counts only with its newline, so a pack that ends in the middle of one is noticed; `at`
  // and `line` then stay as they were.
  const std::size_t end = pack.find('\n', at);
  if (end == std::string_view::npos) return false;
  line = pack.substr(at, end - at);
  at = end + 1;
  return true;
}

bool insideRoot(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  for (const auto& part : std::filesystem::path(std::string(path))) {
    if (part == "..") return false;
  }
  return true;
}

}  // namespace

std::vector<StreamPack> readStreamList(const std::string& jsonText, std::string& error) {
  std::vector<StreamPack> packs;
  // Parsing without exceptions gives a discarded value for malformed text, which is_object turns
  // down like any other wrong shape.
  const nlohmann::json list = nlohmann::json::parse(jsonText, nullptr, false);
  if (!list.is_object() || !list.contains("packs") || !list["packs"].is_array()) {
    error = "the list of packs is not {\"packs\": [...]}";
    return {};
  }
  for (const nlohmann::json& pack : list["packs"]) {
    // A missing key yields the null default, so absent and wrongly typed fail the same check.
    if (!pack.is_object() || !pack.value("url", nlohmann::json()).is_string() ||
        !pack.value("files", nlohmann::json()).is_array()) {
      error = "a pack without its url or files";
      return {};
    }
    StreamPack entry{pack["url"].get<std::string>(), {}};
    for (const nlohmann::json& file : pack["files"]) {
      if (!file.is_string()) {
        error = "a pack's file is not a path";
        return {};
      }
      entry.files.push_back(file.get<std::string>());
    }
    packs.push_back(std::move(entry));
  }
  return packs;
}

StreamedFiles::StreamedFiles(std::filesystem::path root, const std::vector<std::string>& streamed,
                             LogSink& log)
    : files_(std::move(root)), pending_(streamed.begin(), streamed.end()), log_(log) {}

bool StreamedFiles::arriving(std::string_view path) const {
  // The first pending path not before `path` is the only one that can start with it.
  auto it = pending_.lower_bound(path);
  // Matches on leading characters, so a path without its extension counts: with "ui/a.json"
  // pending, "ui/a" is arriving. An empty path is arriving until nothing is pending.
  return it != pending_.end() && std::string_view(*it).substr(0, path.size()) == path;
}

std::optional<std::string> StreamedFiles::read(std::string_view path) const {
  if (arriving(path)) {
    // Whoever reads it now gets nothing: worth a line, as the first package may be missing a file.
    if (readEarly_.emplace(path).second) log_.write("Read before it arrived: " + std::string(path));
    return std::nullopt;
  }
  return files_.read(path);
}

bool StreamedFiles::unpack(std::string_view pack, std::string& error) {
  std::size_t at = 0;
  while (at < pack.size()) {
    std::string_view path, sizeText;
    std::size_t size = 0;
    // For "logo.txt\n5\nhello" the two lines leave `at` at 11 and 5 of the 16 bytes remain, just
    // enough. Comparing with what remains, instead of adding size to `at`, cannot overflow.
    if (!nextLine(pack, at, path) || !nextLine(pack, at, sizeText) ||
        std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size).ec != std::errc() ||
        size > pack.size() - at) {
      error = "the pack is cut short after " + std::to_string(at) + " bytes";
      return false;
    }
    if (!insideRoot(path)) {
      error = "the pack names a path outside the assets: " + std::string(path);
      return false;
    }
    const std::filesystem::path file = files_.root() / std::string(path);
    // The error code is not looked at: a folder that could not be made shows as a failed stream
    // below.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(pack.data() + at, static_cast<std::streamsize>(size));
    if (!out.flush()) {
      error = "could not write " + file.string();
      return false;
    }
    at += size;
    if (auto it = pending_.find(path); it != pending_.end()) pending_.erase(it);
  }
  return true;
}

}  // namespace mervalo
