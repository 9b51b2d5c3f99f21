// Line breaks by the Unicode rules (libunibreak), with Thai words found by libthai's dictionary: this
// libunibreak keeps a run of Thai letters together, as it does a word of Latin letters.
#pragma once

#include <thai/thbrk.h>

#include "engine/text/line_breaker.h"

namespace mervalo {

class UnibreakLineBreaker final : public LineBreaker {
 public:
  UnibreakLineBreaker();
  ~UnibreakLineBreaker() override;
  UnibreakLineBreaker(const UnibreakLineBreaker&) = delete;
  UnibreakLineBreaker& operator=(const UnibreakLineBreaker&) = delete;

  std::vector<bool> breaksBefore(std::string_view paragraph) const override;

 private:
  ThBrk* thai() const;
  mutable ThBrk* thai_ = nullptr;  // null when the dictionary is missing: Thai then breaks at spaces only
  mutable bool thaiOpened_ = false;
};

}  // namespace mervalo
