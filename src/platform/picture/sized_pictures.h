// Copies of pictures that the build renders at the pixel sizes they are drawn at on the common screens
// (scripts/make-art: the loading screen's, which its first frame would otherwise decode large and
// resample). "art/ui/spinner.png" wanted at 100x100 is "art/ui/sized/spinner@100x100.png" when the folder's
// list (art/ui/sized/list.txt, one file name a line) names it; any other size is resampled as before.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/services/resource_source.h"

namespace mervalo {

class SizedPictures {
 public:
  // Reads each folder's list when a picture of it is first asked for; `assets` must outlive this.
  explicit SizedPictures(const ResourceSource& assets) : assets_(assets) {}

  // The copy of `path` at `width` x `height` pixels, or empty when the build made none.
  std::string find(std::string_view path, int width, int height);

 private:
  const ResourceSource& assets_;
  std::map<std::string, std::set<std::string, std::less<>>, std::less<>> lists_;  // by folder
};

}  // namespace mervalo
