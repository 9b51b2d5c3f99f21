/*
 * Each time the panel is enabled, rewrites the question and both answers in the language Public
 * holds at that moment, then has the no answer's UnderLineText show its line.
 */
#include "game/shell/agreement_select.h"

#include "engine/scene/node.h"
#include "game/data/public.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/under_line_text.h"

namespace mervalo {

void AgreementSelect::onEnable() {
  const std::string& key = pub_.Language;
  catalog_.apply(content, text::consentQuestion, key);
  catalog_.apply(yesText, text::consentYes, key);
  catalog_.apply(noText, text::consentNo, key);
  if (auto* underline = noBut ? noBut->getComponent<UnderLineText>() : nullptr) underline->showUnderLine();
}

}  // namespace mervalo
