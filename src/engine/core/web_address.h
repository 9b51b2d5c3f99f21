// Whether a text is a web address the game may hand on (to the host's browser, to the time client): an
// http or https scheme, a host, and nothing a browser or a shell could read as something else. Checked once
// where an address enters: the flags, the settings file, the text catalog's links and the bridge.
#pragma once

#include <string_view>

namespace mervalo {

// "http://" or "https://" (lower case), a host of letters (international ones too), digits, dots and dashes (or a bracketed IPv6
// literal) with at most a numeric port, then nothing or a path, query or fragment; no user part, no
// spaces and no control characters anywhere.
bool isWebAddress(std::string_view address);

}  // namespace mervalo
