/*
 * Turns a picture's path and pixel size into the path of a ready-made copy, checked against a set
 * of names kept per folder. An empty result sends the caller back to the original picture.
 */
#include "platform/picture/sized_pictures.h"

namespace mervalo {

std::string SizedPictures::find(std::string_view path, int width, int height) {
  const std::size_t slash = path.rfind('/');
  // The folder keeps its trailing slash, so names append directly; a path without a slash gives an
  // empty folder and the list "sized/list.txt".
  const std::string_view folder =
      slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
  const std::string_view file = path.substr(folder.size());
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos || width <= 0 || height <= 0) return {};
  auto list = lists_.find(folder);
  if (list == lists_.end()) {
    // A page streams its files: while the list or a copy is on its way, the picture is resampled.
    const std::string listPath = std::string(folder) + "sized/list.txt";
    // Returns before anything is cached, so a later call tries again.
    if (assets_.arriving(listPath)) return {};
    std::set<std::string, std::less<>> names;
    if (const auto text = assets_.read(listPath)) {
      for (std::size_t at = 0; at < text->size();) {
        std::size_t end = text->find('\n', at);
        if (end == std::string::npos) end = text->size();
        std::string name = text->substr(at, end - at);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        if (!name.empty()) names.insert(std::move(name));
        // Steps past the newline; after an unterminated last line this exceeds the size and ends
        // the loop.
        at = end + 1;
      }
    }
    // An unreadable list is kept as an empty set, so it is not read again.
    list = lists_.emplace(std::string(folder), std::move(names)).first;
  }
  std::string sized(file.substr(0, dot));
  sized += '@' + std::to_string(width) + 'x' + std::to_string(height);
  sized += file.substr(dot);
  if (!list->second.contains(sized)) return {};
  std::string found = std::string(folder) + "sized/" + sized;
  return assets_.arriving(found) ? std::string() : found;
}

}  // namespace mervalo
