/*
 * Judges a web address by its form alone, looking nothing up. The scheme is stripped, the whole
 * text is searched for spaces and control bytes, and what stands before the path, query or
 * fragment is split into host and port, each checked against the characters it may hold.
 */
#include "engine/core/web_address.h"

#include <algorithm>

namespace mervalo {
namespace {

// Letters and digits of a host name; bytes of UTF-8 stand for the letters of an international name.
bool isNameChar(char c) {
  // Where char is signed, UTF-8 bytes are negative, so they are compared as unsigned.
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A host name ("example.org", "127.0.0.1") or a bracketed IPv6 literal ("[::1]"), with an optional port.
bool isAuthority(std::string_view authority) {
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with('[')) {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    const std::string_view literal = host.substr(1, close - 1);
    if (!std::all_of(literal.begin(), literal.end(), [](char c) {
          return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
        }))
      return false;
    const std::string_view after = host.substr(close + 1);
    if (!after.empty() && !after.starts_with(':')) return false;
    port = after.empty() ? after : after.substr(1);
    if (!after.empty() && port.empty()) return false;
  } else {
    if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
      // The split is at the first colon, so in "a:1:2" the port is "1:2" and fails the digit test
      // below.
      port = host.substr(colon + 1);
      if (port.empty()) return false;
      host = host.substr(0, colon);
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    if (!std::all_of(host.begin(), host.end(), [](char c) { return isNameChar(c) || c == '.' || c == '-'; }))
      return false;
    if (!std::any_of(host.begin(), host.end(), isNameChar)) return false;
  }
  // An absent port is empty and passes both tests; a colon with nothing after it was refused
  // above.
  return port.size() <= 5 && std::all_of(port.begin(), port.end(), isDigit);
}

}  // namespace

bool isWebAddress(std::string_view address) {
  std::string_view rest;
  if (address.starts_with("https://"))
    rest = address.substr(8);
  else if (address.starts_with("http://"))
    rest = address.substr(7);
  else
    return false;
  const bool plain = std::none_of(address.begin(), address.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b <= ' ' || b == 0x7f;
  });
  if (!plain) return false;
  // With none of these characters end is npos, and substr then takes all of rest.
  const std::size_t end = rest.find_first_of("/?#");
  return isAuthority(rest.substr(0, end));
}

}  // namespace mervalo
