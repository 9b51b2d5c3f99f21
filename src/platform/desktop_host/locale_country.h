// The country the desktop host reports, taken from the desktop's locale as a phone would from its own.
#pragma once

#include <string>
#include <string_view>

namespace mervalo {

// What a host with no country to go on reports; the game knows no such code and so picks America.
inline constexpr std::string_view kUnknownCountryCode = "LANG_US";

// "LANG_" and the locale's territory in capitals: "ja_JP.UTF-8" gives "LANG_JP". A locale without a
// territory of two letters ("C", "POSIX", "en", empty) gives kUnknownCountryCode.
std::string countryCodeOfLocale(std::string_view lang);
// The same for this process's LANG.
std::string countryCodeOfEnvironment();

}  // namespace mervalo
