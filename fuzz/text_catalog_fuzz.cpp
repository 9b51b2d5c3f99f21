// The text catalog as the game loads it, then what labels ask of it: every entry for keys of the catalog,
// with placeholders filled by texts of the catalog itself, and Arabic-script texts through the shaper.
#include <string>

#include "engine/services/log_sink.h"
#include "fuzz_target.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/text/text_catalog.h"
#include "memory_resources.h"
#include "platform/text/fribidi_arabic_shaper.h"

using namespace mervalo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::MemoryResources resources;
  resources.files["text/catalog"] = std::string(fuzz::asText(data, size));
  MemoryLog log;
  ReadJSON& reader = ReadJSON::Instance();
  reader.bind(&resources, log);
  Public& pub = Public::Instance();
  pub.TextInfo = TextTable{};
  const auto error = reader.GetTextInfo();
  reader.unbind();
  if (error) {
    MERVALO_FUZZ_CHECK(!error->reason.empty());
    MERVALO_FUZZ_CHECK(pub.TextInfo.empty());
    return 0;
  }
  const TextTable& table = pub.TextInfo;
  const ArabicShaper& shaper = fribidiArabicShaper();
  const TextCatalog catalog(table, &shaper);

  // Bounded: the shipped catalog alone has thousands of texts, and one pass over a few hundred finds what
  // the rest would.
  int budget = 400;
  std::string previous = "4";
  for (const auto& [entry, texts] : table.entries) {
    for (const auto& [key, text] : texts.texts) {
      if (--budget < 0) break;
      if (auto shown = catalog.text(entry, key, {{"n", previous}, {"amount", "12.50"}, {"level", "7"}}))
        previous = shown->substr(0, 64);
      catalog.text(entry, key);
      catalog.name(key);
      // The raw text through the shaper under every option it takes.
      for (int options = 0; options < 8; ++options)
        shaper.shape(text, {(options & 1) != 0, (options & 2) != 0, (options & 4) != 0});
    }
  }
  // Keys and entries it does not know come back as nothing.
  MERVALO_FUZZ_CHECK(!catalog.text("no such entry \x01", "LANG_US"));
  pub.TextInfo = TextTable{};
  return 0;
}
