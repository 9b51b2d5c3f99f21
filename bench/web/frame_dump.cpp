/*
 * Turns a FrameDump into text and back, one record a line: a leading word, then its fields split
 * by spaces. The writer puts the output size first, then the textures, then the calls in order.
 * The reader chooses its branch by the leading word, so both functions must agree on each record's
 * fields.
 */
#include "frame_dump.h"

#include <fstream>
#include <sstream>

namespace bareweb {
namespace {

// Indexed by DumpCall::Kind, and the reader casts the index back, so the order must match the
// enum.
const char* const kKinds[] = {"color", "blend", "clear", "fill", "clip", "geometry"};

}  // namespace

bool writeFrameDump(const std::string& folder, const FrameDump& dump, std::string& error) {
  std::ofstream out(folder + "/draw.txt");
  out.precision(9);  // positions and texture coordinates come back as the game made them
  out << "output " << dump.outputWidth << ' ' << dump.outputHeight << '\n';
  for (const DumpTexture& t : dump.textures)
    out << "texture " << t.id << ' ' << t.width << ' ' << t.height << ' ' << t.blend << ' ' << t.scale << ' '
        << t.file << '\n';
  for (const DumpCall& c : dump.calls) {
    out << kKinds[c.kind];
    if (c.kind == DumpCall::Geometry) {
      out << ' ' << c.texture << ' ' << c.vertices.size() << '\n';
      // int{} makes the colour bytes print as numbers; a uint8_t would go out as a character.
      for (const DumpVertex& v : c.vertices)
        out << v.x << ' ' << v.y << ' ' << int{v.r} << ' ' << int{v.g} << ' ' << int{v.b} << ' ' << int{v.a}
            << ' ' << v.u << ' ' << v.v << '\n';
      continue;
    }
    // All four values go out whatever the kind, as the reader expects four: "clear 0 0 0 0".
    for (int k : c.value) out << ' ' << k;
    out << '\n';
  }
  // Closing first flushes the buffer, so a late write failure still shows in the test below.
  out.close();
  if (!out) error = "could not write " + folder + "/draw.txt";
  return static_cast<bool>(out);
}

bool readFrameDump(const std::string& folder, FrameDump& dump, std::string& error) {
  std::ifstream in(folder + "/draw.txt");
  if (!in) {
    error = "no " + folder + "/draw.txt";
    return false;
  }
  dump = {};
  std::string word;
  while (in >> word) {
    if (word == "output") {
      in >> dump.outputWidth >> dump.outputHeight;
    } else if (word == "texture") {
      DumpTexture t;
      in >> t.id >> t.width >> t.height >> t.blend >> t.scale >> t.file;
      dump.textures.push_back(t);
    } else {
      DumpCall c;
      int kind = 0;
      while (kind < 6 && word != kKinds[kind]) ++kind;
      if (kind == 6) {
        error = "unknown call in draw.txt: " + word;
        return false;
      }
      c.kind = static_cast<DumpCall::Kind>(kind);
      if (c.kind == DumpCall::Geometry) {
        std::size_t n = 0;
        in >> c.texture >> n;
        c.vertices.resize(n);
        for (DumpVertex& v : c.vertices) {
          int r, g, b, a;
          in >> v.x >> v.y >> r >> g >> b >> a >> v.u >> v.v;
          v.r = static_cast<std::uint8_t>(r), v.g = static_cast<std::uint8_t>(g);
          v.b = static_cast<std::uint8_t>(b), v.a = static_cast<std::uint8_t>(a);
        }
      } else {
        for (int& k : c.value) in >> k;
      }
      dump.calls.push_back(std::move(c));
    }
    // Reaching the end right after a last complete number sets only eofbit, which passes here.
    if (!in) {
      error = "draw.txt is cut short";
      return false;
    }
  }
  return true;
}

}  // namespace bareweb
