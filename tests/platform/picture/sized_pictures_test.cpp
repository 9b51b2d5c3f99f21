#include "platform/picture/sized_pictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mervalo {
namespace {

// Counts the reads, so that a folder's list is seen to be read once; files on the way read as nothing.
class CountedResources final : public ResourceSource {
 public:
  MemoryResources files;
  std::set<std::string, std::less<>> onTheWay;
  mutable int reads = 0;
  std::optional<std::string> read(std::string_view path) const override {
    ++reads;
    return onTheWay.contains(path) ? std::nullopt : files.read(path);
  }
  std::string filePath(std::string_view) const override { return {}; }
  bool arriving(std::string_view path) const override { return onTheWay.contains(path); }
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

// A page streams the copies after its first frame: until the list and the copy are there, the picture is
// resampled, and nothing is read before it has come.
TEST(SizedPictures, WhatIsStillOnItsWayIsNotAskedFor) {
  CountedResources assets;
  assets.files.files["art/ui/sized/list.txt"] = "spinner@100x100.png\n";
  assets.onTheWay = {"art/ui/sized/list.txt", "art/ui/sized/spinner@100x100.png"};
  SizedPictures sized(assets);
  EXPECT_EQ(sized.find("art/ui/spinner.png", 100, 100), "");
  EXPECT_EQ(assets.reads, 0);
  assets.onTheWay.erase("art/ui/sized/list.txt");
  EXPECT_EQ(sized.find("art/ui/spinner.png", 100, 100), "") << "the copy itself is still coming";
  assets.onTheWay.clear();
  EXPECT_EQ(sized.find("art/ui/spinner.png", 100, 100), "art/ui/sized/spinner@100x100.png");
  EXPECT_EQ(assets.reads, 1);
}

}  // namespace
}  // namespace mervalo
