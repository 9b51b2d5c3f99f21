/*
 * Refills the consent question's texts from the catalog whenever the panel is enabled, so they
 * follow the language current at that moment.
 */
#include "game/shell/agreement_select.h"

#include "engine/scene/node.h"
#include "game/data/public.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/under_line_text.h"

namespace mervalo {

void AgreementSelect::onEnable() {
  if (catalog) {
    const std::string& key = Public::Instance().Language;
    catalog->apply(content, text::consentQuestion, key);
    catalog->apply(yesText, text::consentYes, key);
    catalog->apply(noText, text::consentNo, key);
  }
  // Runs after the texts are set, so the line is asked for with the final words in place.
  if (auto* underline = noBut ? noBut->getComponent<UnderLineText>() : nullptr) underline->showUnderLine();
}

}  // namespace mervalo
