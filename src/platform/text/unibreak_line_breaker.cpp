#include "platform/text/unibreak_line_breaker.h"

#include <linebreak.h>
#include <thai/thbrk.h>
#include <thai/thwbrk.h>

#include <mutex>

#include "engine/text/line_break_rules.h"
#include "engine/text/utf8.h"

namespace mervalo {

namespace {

bool isThai(char32_t code) { return code >= 0x0E01 && code <= 0x0E5B; }
bool isHangul(char32_t code) {
  return (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0x1100 && code <= 0x11FF);
}

// Marks every start of a Thai word after the first in one run of Thai letters.
void markThaiWords(ThBrk* thai, const std::vector<thwchar_t>& run, const std::vector<size_t>& offsets,
                   std::vector<bool>& allowed) {
  if (thai == nullptr || run.size() < 2) return;
  std::vector<thwchar_t> text(run);
  text.push_back(0);
  std::vector<int> positions(run.size());
  const int count = th_brk_wc_find_breaks(thai, text.data(), positions.data(), positions.size());
  for (int k = 0; k < count; ++k) {
    const auto at = static_cast<size_t>(positions[k]);
    if (at > 0 && at < run.size()) allowed[offsets[at]] = true;
  }
}

}  // namespace

UnibreakLineBreaker::UnibreakLineBreaker() {
  static std::once_flag tables;
  std::call_once(tables, init_linebreak);
}

UnibreakLineBreaker::~UnibreakLineBreaker() {
  if (thai_ != nullptr) th_brk_delete(thai_);
}

ThBrk* UnibreakLineBreaker::thai() const {
  // Read when Thai text first needs it: the dictionary costs several ms of small reads, and most players
  // never see a Thai word.
  if (!thaiOpened_) {
    thaiOpened_ = true;
    thai_ = th_brk_new(nullptr);
  }
  return thai_;
}

std::vector<bool> UnibreakLineBreaker::breaksBefore(std::string_view paragraph) const {
  std::vector<bool> allowed(paragraph.size(), false);
  if (paragraph.empty()) return allowed;
  // libunibreak's flag at byte i tells about a break after it.
  std::vector<char> after(paragraph.size());
  set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(paragraph.data()), paragraph.size(), nullptr,
                      after.data());
  for (size_t i = 1; i < paragraph.size(); ++i) {
    allowed[i] = after[i - 1] == LINEBREAK_ALLOWBREAK || after[i - 1] == LINEBREAK_MUSTBREAK;
  }

  // What the Unicode rules allow but our labels should not do: start a line with a long-vowel mark or
  // another character that belongs to the one before it, or cut a Korean word, which has blanks around it.
  char32_t previous = 0;
  for (size_t i = 0; i < paragraph.size();) {
    const DecodedChar c = decodeUtf8(paragraph, i);
    if (i > 0 && (keepsWithPrevious(c.code) || (isHangul(c.code) && isHangul(previous)))) allowed[i] = false;
    previous = c.code;
    i += c.bytes;
  }

  std::vector<thwchar_t> run;
  std::vector<size_t> offsets;
  for (size_t i = 0; i <= paragraph.size();) {
    const DecodedChar c = i < paragraph.size() ? decodeUtf8(paragraph, i) : DecodedChar{0, 1};
    if (i < paragraph.size() && isThai(c.code)) {
      run.push_back(static_cast<thwchar_t>(c.code));
      offsets.push_back(i);
    } else if (!run.empty()) {
      markThaiWords(thai(), run, offsets, allowed);
      run.clear();
      offsets.clear();
    }
    i += c.bytes;
  }
  return allowed;
}

}  // namespace mervalo
