/*
 * Checks how text assets are found under a folder and unpacked. Each Case lists files to write
 * into a scratch folder, the name to ask for and the text that must come back, or nullopt when
 * reading must fail. The archives are made in memory by gzipped, so the damaged ones are cut or
 * extended from a good one.
 */
#include "platform/files/file_resources.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

std::string gzipped(const std::string& text) {
  z_stream zs{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
  EXPECT_EQ(deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  // One call with Z_FINISH ends the stream only if the output has room for all of it, hence the
  // size from deflateBound.
  EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

const std::string kLayout = R"({"height":150,"layers":[{"objects":[]}],"ColorType":3})";
// Must stay below kLayout: globals like these are initialised in the order they are defined, and
// this one reads it.
const std::string kPacked = gzipped(kLayout);

struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // under the assets folder
  const char* asked;
  std::optional<std::string> read;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FileResourcesRead : public ::testing::TestWithParam<Case> {};

TEST_P(FileResourcesRead, FindsTextAssetsPlainOrGzipped) {
  const Case& c = GetParam();
  testing::ScratchDir dir;
  for (const auto& [name, bytes] : c.files) {
    fs::create_directories((dir.path() / name).parent_path());
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
  }
  EXPECT_EQ(FileResources(dir.path()).read(c.asked), c.read);
}

// The plain file wins over the archive, and asking for a .gz name gives the packed bytes
// untouched. An archive that is cut, followed by 4 extra bytes or not gzip at all gives nothing
// rather than partial text.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileResourcesRead,
    ::testing::Values(Case{"PlainByStem", {{"JSON/12.json", kLayout}}, "JSON/12", kLayout},
                      Case{"GzippedByStem", {{"JSON/12.json.gz", kPacked}}, "JSON/12", kLayout},
                      Case{"GzippedByName", {{"JSON/12.json.gz", kPacked}}, "JSON/12.json", kLayout},
                      Case{"PlainBeforeGzipped",
                           {{"JSON/12.json", "plain"}, {"JSON/12.json.gz", kPacked}},
                           "JSON/12",
                           "plain"},
                      Case{"AskedForTheArchiveItself", {{"notes.gz", kPacked}}, "notes.gz", kPacked},
                      Case{"CutShort",
                           {{"JSON/12.json.gz", kPacked.substr(0, kPacked.size() / 2)}},
                           "JSON/12",
                           std::nullopt},
                      Case{"TrailingBytes", {{"JSON/12.json.gz", kPacked + "junk"}}, "JSON/12", std::nullopt},
                      Case{"NotGzip", {{"JSON/12.json.gz", kLayout}}, "JSON/12", std::nullopt},
                      Case{"OutsideTheFolder", {{"JSON/12.json.gz", kPacked}}, "../JSON/12", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mervalo
