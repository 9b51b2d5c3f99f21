// Text indexes in this game count UTF-16 units (a character outside the basic plane counts two).
// These helpers translate between those indexes and byte offsets in our UTF-8 strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mervalo {

// UTF-16 units needed for the whole text; each malformed byte counts as one replacement character.
int utf16Length(std::string_view utf8);

// UTF-16 units before `byteOffset`. An offset inside a character counts that character as not yet begun;
// offsets past the end give the whole length.
int utf16IndexOfByte(std::string_view utf8, std::size_t byteOffset);

// The byte offset where the character at UTF-16 index `index` starts; an index in the middle of a surrogate
// pair gives that pair's character, indexes past the end give utf8.size().
std::size_t byteOfUtf16Index(std::string_view utf8, int index);

// The text as UTF-16 units, for hosts whose strings are UTF-16 (Java); each malformed byte becomes U+FFFD,
// as it does when the text is counted.
std::u16string toUtf16(std::string_view utf8);

// UTF-16 units from such a host back to UTF-8; a lone surrogate becomes U+FFFD, so any units make text.
std::string fromUtf16(std::u16string_view utf16);

}  // namespace mervalo
