// The text catalog as the game loads it, then what labels ask of it: every entry for keys of the catalog,
// with placeholders filled by texts of the catalog itself, and Arabic-script texts through the shaper.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "fuzz_target.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/text/text_catalog.h"
#include "platform/text/fribidi_arabic_shaper.h"

using namespace mervalo;

namespace {

// Strict UTF-8: shortest forms, no surrogates, nothing past U+10FFFF. What labels are given must be this.
bool validUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return false;
    char32_t code = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c >> 6) != 0x2) return false;
      code = (code << 6) | (c & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kShortest[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(n);
  }
  return true;
}

// Any code point of the Arabic blocks (or a byte that is not plain UTF-8): the shaper may change the text.
bool mayBeShaped(std::string_view text) {
  if (!validUtf8(text)) return true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // U+0600..U+08FF are encoded with a lead byte of 0xD8..0xE0 (0xE0 0xA0.. for U+0800..).
    if ((b >= 0xD8 && b <= 0xDF) ||
        (b == 0xE0 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0xA3))
      return true;
  }
  return false;
}

void checkShaped(const ArabicShaper& shaper, std::string_view text) {
  for (int options = 0; options < 8; ++options) {
    const std::string shaped =
        shaper.shape(text, {(options & 1) != 0, (options & 2) != 0, (options & 4) != 0});
    MERVALO_FUZZ_CHECK(validUtf8(shaped) || !validUtf8(text));
    // The shaper's promise: a text with no Arabic-script letter comes back as it was.
    MERVALO_FUZZ_CHECK(mayBeShaped(text) || shaped == text);
  }
}

// At most `bytes` bytes of `text`, never ending inside a code point.
std::string head(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemoryResources resources;
  resources.files["text/catalog"] = std::string(fuzz::asText(data, size));
  MemoryLog log;
  Public pub;
  ReadJSON reader;
  reader.bind(&resources, log, pub);
  const auto error = reader.loadTexts();
  reader.unbind();
  const ArabicShaper& shaper = fribidiArabicShaper();
  if (error) {
    MERVALO_FUZZ_CHECK(!error->reason.empty());
    MERVALO_FUZZ_CHECK(pub.TextInfo.empty());
    // What did not load as a catalog is still text of some kind: the shaper takes any bytes.
    checkShaped(shaper, fuzz::asText(data, std::min<std::size_t>(size, 4096)));
    return 0;
  }
  const TextTable& table = pub.TextInfo;
  const TextCatalog catalog(table, &shaper);

  // Bounded: the shipped catalog alone has thousands of texts, and one pass over a few hundred finds what
  // the rest would.
  int budget = 400;
  std::string previous = "4";
  for (const auto& [entry, texts] : table.entries) {
    for (const auto& [key, text] : texts.texts) {
      if (--budget < 0) break;
      if (auto shown = catalog.text(entry, key, {{"n", previous}, {"amount", "12.50"}, {"level", "7"}})) {
        MERVALO_FUZZ_CHECK(validUtf8(*shown));
        previous = head(*shown, 64);
      }
      if (auto shown = catalog.text(entry, key)) MERVALO_FUZZ_CHECK(validUtf8(*shown));
      if (auto name = catalog.name(key)) MERVALO_FUZZ_CHECK(validUtf8(*name));
      // The raw text through the shaper under every option it takes.
      checkShaped(shaper, text);
    }
  }
  // Keys and entries it does not know come back as nothing.
  MERVALO_FUZZ_CHECK(!catalog.text("no such entry \x01", "LANG_US"));
  pub.TextInfo = TextTable{};
  return 0;
}
