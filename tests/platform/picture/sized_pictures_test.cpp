#include "platform/picture/sized_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace mervalo {
namespace {

// Counts the reads, so that a folder's list is seen to be read once.
class CountedResources final : public ResourceSource {
 public:
  MemoryResources files;
  mutable int reads = 0;
  std::optional<std::string> read(std::string_view path) const override {
    ++reads;
    return files.read(path);
  }
  std::string filePath(std::string_view) const override { return {}; }
};

TEST(SizedPictures, AListedSizeIsFoundAndEveryOtherAskIsLeftToResampling) {
  CountedResources assets;
  assets.files.files["art/ui/sized/list.txt"] =
      "spinner@100x100.png\r\nspinner@67x67.png\n\nbg_main@720x1280.png";
  SizedPictures sized(assets);
  const struct {
    const char* path;
    int width, height;
    const char* found;
  } cases[] = {
      {"art/ui/spinner.png", 100, 100, "art/ui/sized/spinner@100x100.png"},
      {"art/ui/spinner.png", 67, 67, "art/ui/sized/spinner@67x67.png"},
      {"art/ui/bg_main.png", 720, 1280, "art/ui/sized/bg_main@720x1280.png"},
      {"art/ui/spinner.png", 100, 99, ""},      // another size
      {"art/ui/counter.png", 100, 100, ""},     // another picture
      {"art/ui/spinner.png", 0, 0, ""},         // no size asked
      {"art/tiles/spinner.png", 100, 100, ""},  // a folder with no list
      {"spinner.png", 100, 100, ""},
      {"art/ui/spinner", 100, 100, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sized.find(c.path, c.width, c.height), c.found) << c.path << " " << c.width << "x" << c.height;
  }
  EXPECT_EQ(assets.reads, 3) << "one list a folder: art/ui/, art/tiles/ and the top";
}

}  // namespace
}  // namespace mervalo
