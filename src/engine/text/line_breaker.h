// Where a paragraph may wrap. Without one the layout uses its own rules (line_break_rules.h); the
// platform's knows the Unicode line-breaking rules and Thai words, which have no spaces between them.
#pragma once

#include <string_view>
#include <vector>

namespace mervalo {

class LineBreaker {
 public:
  virtual ~LineBreaker() = default;
  // One flag per byte of the paragraph (which holds no line feed): true where a new line may start
  // before that byte, after any blanks. False inside a character and at 0.
  virtual std::vector<bool> breaksBefore(std::string_view paragraph) const = 0;
};

}  // namespace mervalo
