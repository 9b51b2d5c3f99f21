// Writes JSON files without whitespace for the installed game: jsonmin [--gzip] OUT_DIR FILE...
// Each output keeps its input's name (".gz" added with --gzip), member order and values; it is read back
// and compared before it counts, so a number that would not survive the trip stops the build instead of
// shipping.
#include <zlib.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

bool readFile(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return static_cast<bool>(in) || in.eof();
}

// Equal values of the same kinds all the way down: 1 and 1.0 are not the same number to the game's reader.
bool sameValue(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !sameValue(ia.value(), ib.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!sameValue(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

// A gzip stream with no name and no time in its header, so the same input always packs the same.
std::optional<std::string> gzip(const std::string& text) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::nullopt;
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())) + 32, '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  if (status != Z_STREAM_END) return std::nullopt;
  return out;
}

bool minify(const fs::path& input, const fs::path& outDir, bool packed) {
  std::string text;
  if (!readFile(input, text)) {
    std::cerr << "jsonmin: cannot read " << input << "\n";
    return false;
  }
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) {
    std::cerr << "jsonmin: " << input << " is not JSON\n";
    return false;
  }
  const std::string small = value.dump();
  const Json back = Json::parse(small, nullptr, false);
  if (back.is_discarded() || !sameValue(value, back)) {
    std::cerr << "jsonmin: " << input << " does not read back the same once minified\n";
    return false;
  }
  std::string bytes = small + '\n';
  fs::path output = outDir / input.filename();
  if (packed) {
    auto zipped = gzip(bytes);
    if (!zipped) {
      std::cerr << "jsonmin: cannot pack " << input << "\n";
      return false;
    }
    bytes = std::move(*zipped);
    output += ".gz";
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out << bytes;
  out.close();
  if (!out) {
    std::cerr << "jsonmin: cannot write " << output << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool packed = argc > 1 && std::string(argv[1]) == "--gzip";
  if (packed) ++first;
  if (argc - first < 2) {
    std::cerr << "usage: jsonmin [--gzip] OUT_DIR FILE...\n";
    return 2;
  }
  const fs::path outDir = argv[first];
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) {
    std::cerr << "jsonmin: cannot make " << outDir << ": " << ec.message() << "\n";
    return 1;
  }
  bool ok = true;
  for (int i = first + 1; i < argc; ++i) ok = minify(argv[i], outDir, packed) && ok;
  return ok ? 0 : 1;
}
