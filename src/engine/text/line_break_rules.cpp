#include "engine/text/line_break_rules.h"

#include "engine/text/code_point_range.h"

namespace mervalo {

bool isBreakSpace(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

bool breaksAnywhere(char32_t code) {
  return inRange(code, 0x0E00, 0x0EFF)        // Thai, Lao
         || inRange(code, 0x1000, 0x109F)     // Myanmar
         || inRange(code, 0x1780, 0x17FF)     // Khmer
         || inRange(code, 0x2E80, 0x2FFF)     // CJK radicals
         || inRange(code, 0x3000, 0x30FF)     // CJK punctuation, kana
         || inRange(code, 0x3100, 0x31FF)     // bopomofo, kana extensions
         || inRange(code, 0x3400, 0x4DBF)     // Han extension A
         || inRange(code, 0x4E00, 0x9FFF)     // Han
         || inRange(code, 0xF900, 0xFAFF)     // Han compatibility
         || inRange(code, 0xFF00, 0xFFEF)     // full-width forms
         || inRange(code, 0x20000, 0x3FFFF);  // Han supplementary planes
}

bool keepsWithPrevious(char32_t code) {
  switch (code) {
    case U',':
    case U'.':
    case U'!':
    case U'?':
    case U';':
    case U':':
    case U')':
    case U']':
    case U'}':
    case 0x3001:
    case 0x3002:
    case 0x300D:
    case 0x300F:
    case 0x3011:
    case 0x3009:
    case 0x300B:
    case 0xFF01:
    case 0xFF09:
    case 0xFF0C:
    case 0xFF0E:
    case 0xFF1A:
    case 0xFF1B:
    case 0xFF1F:
    case 0x30FC:  // prolonged sound mark
      return true;
    default:
      break;
  }
  return inRange(code, 0x0300, 0x036F)  // combining diacritics
         || inRange(code, 0x0E31, 0x0E31) || inRange(code, 0x0E34, 0x0E3A) ||
         inRange(code, 0x0E47, 0x0E4E)  // Thai vowel and tone marks
         || inRange(code, 0x0EB1, 0x0EB1) || inRange(code, 0x0EB4, 0x0EBC) ||
         inRange(code, 0x0EC8, 0x0ECD)     // Lao marks
         || inRange(code, 0x3099, 0x309A)  // kana voicing marks
         || inRange(code, 0xFE20, 0xFE2F);
}

}  // namespace mervalo
