/*
 * Turns the command line's words into an AppOptions and supplies the texts that go with it: usage,
 * version and the note on an unknown country. The words are read left to right, each value is
 * checked as soon as it is stored, and the first mistake ends the parse with an error message.
 * Nothing is kept between calls, so the same arguments can be parsed twice, as main.cpp does to
 * find a script's header flags before the real parse. Rules that span several flags, such as
 * --headless needing a script, are left to the caller.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/window_size_file.h"
#include "engine/core/web_address.h"
#include "game/bridge/country_codes.h"
#include "game/data/calendar_date.h"
#include "platform/desktop_host/desktop_host.h"

namespace mervalo {
namespace {

// On a bad size w and h keep their old values; they are only written together.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto size = parseWindowSize(text);
  if (!size) return false;
  w = size->width;
  h = size->height;
  return true;
}

// What the desktop host reports as the device country: "LANG_" and two letters. Lower case passes, as a
// way to see what the game does with a code it does not know.
bool validCountry(const std::string& text) {
  auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  // The length test comes first and keeps text[5] and text[6] in range: "LANG_" is 5 characters
  // and the letters make 7. So LANG_JP and LANG_jp pass, while LANG_J and LANG_JPN do not.
  return text.size() == 7 && text.compare(0, 5, "LANG_") == 0 && letter(text[5]) && letter(text[6]);
}

// The parsed pattern is thrown away: the options carry the text itself.
bool validAds(const std::string& text) { return AdsPattern::parse(text).has_value(); }

// The code the game takes as America: it has no row of its own, every unknown code falls back to it.
constexpr std::string_view kAmericaCode = "LANG_US";

}  // namespace

// Written by hand, apart from the parser: a new flag needs a line here as well. The limits of
// --size are spelled out in this text, while the parser's error message takes them from
// kWindowSideMin and kWindowSideMax, so a change to those has to be made here too.
std::string usageText() {
  return "usage: mervalo [flags]   (a flag's value follows it, or after '=': --size=540x960)\n"
         "  -h, --help             show this text\n"
         "  --version              show the version\n"
         "  --headless             no window: software rendering, silent audio\n"
         "  --script FILE          run a script of commands on a virtual clock ('-' reads standard input)\n"
         "  --record FILE          write the taps, drags, back and page turns, with the frames between "
         "them,\n"
         "                         as a script that replays this game (its first line carries the flags:\n"
         "                         seed, date, country, attribution, ads, size; a seed is drawn if none)\n"
         "  --data-dir DIR         folder of the preference store (default $XDG_DATA_HOME/mervalo)\n"
         "  --assets DIR           another assets folder\n"
         "  --seed N               seed of the random source, so a game replays exactly\n"
         "  --size WxH             window (or headless frame) size in pixels, 64 to 8192 each way; without\n"
         "                         it the window opens at the size it had when last closed (kept in the\n"
         "                         data folder's window-size file), within the screen\n"
         "  --time-server URL      base address of the time server\n"
         "  --privacy-url URL      the privacy-policy page the menus and the consent line open\n"
         "  --terms-url URL        the terms-of-use page\n"
         "                         (the three addresses default to the data dir's settings.ini, lines like\n"
         "                         privacy_url = https://..., then to the build's settings)\n"
         "  --date YYYY-MM-DD      the device calendar date\n"
         "the desktop stand-in for the phone's host activity:\n"
         "  --country LANG_XX      the country it reports (default from LANG: ja_JP.UTF-8 gives LANG_JP,\n"
         "                         C or none LANG_US; a code the game has no country for plays as\n"
         "                         America, and the game says so)\n"
         "  --attribution 0|1|none the attribution status it reports 2 s after the first poll, or never\n"
         "                         (default 0; 1 turns cash mode on)\n"
         "  --ads PATTERN          rewarded-video outcomes, one letter per request, cycling: s succeed,\n"
         "                         f fail, n loading window that never closes (default s); 'manual': it\n"
         "                         sends nothing and the script's host lines deliver the callbacks\n"
         "  --debug-bridge         the bridge's debug switch: adverts succeed at once, no host calls\n"
         "in the window:\n"
         "  Esc                    back: closes the open dialog, leaves the level select; on a board it\n"
         "                         opens the game's menu; on the main menu it quits\n"
         "  Left, Right, wheel     turn the pages of the level select\n";
}

// When error is set, options holds whatever was read up to that point, possibly the refused value
// itself, so a caller must look at error before using the rest.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions out;
  AppOptions& o = out.options;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--size=540x960" reads as "--size 540x960".
    std::string a = args[i];
    std::optional<std::string> inlineValue;
    // Only the first '=' splits, so --script=a=b names the file "a=b". A word without the two
    // dashes stays whole: "-h=1" matches no flag and is refused as unknown.
    if (const auto eq = a.find('='); a.compare(0, 2, "--") == 0 && eq != std::string::npos) {
      inlineValue = a.substr(eq + 1);
      a.resize(eq);
    }
    // Takes the text after '=' if there was one, else the next word, and moves i past it so that
    // it is not read as a flag. The next word is taken whatever it looks like: in "--script
    // --headless" the script is named "--headless". An empty value counts as missing, which lets
    // an empty field mean "not given" to the code that uses the options.
    auto value = [&](std::string& into) {
      if (inlineValue) {
        into = *inlineValue;
      } else if (i + 1 < args.size()) {
        into = args[++i];
      } else {
        into.clear();
      }
      if (into.empty()) {
        out.error = a + " needs a value";
        return false;
      }
      return true;
    };
    // A switch is either there or not: --headless=1 is an error, and so is --headless=0, rather
    // than being read as off.
    auto flag = [&](bool& into) {
      if (inlineValue) {
        out.error = a + " takes no value";
        return false;
      }
      into = true;
      return true;
    };
    // Flags that take a text value as it is.
    static const std::pair<const char*, std::string AppOptions::*> kTextFlags[] = {
        {"--script", &AppOptions::script},          {"--record", &AppOptions::record},
        {"--data-dir", &AppOptions::dataDir},       {"--assets", &AppOptions::assetsDir},
        {"--time-server", &AppOptions::timeServer}, {"--date", &AppOptions::date},
        {"--country", &AppOptions::country},        {"--ads", &AppOptions::ads},
        {"--privacy-url", &AppOptions::privacyUrl}, {"--terms-url", &AppOptions::termsUrl},
    };
    const auto text = std::find_if(std::begin(kTextFlags), std::end(kTextFlags),
                                   [&](const auto& flag) { return a == flag.first; });
    std::string v;
    if (text != std::end(kTextFlags)) {
      // The value goes straight into its field through the table's member pointer; the checks
      // below then read it from there.
      if (!value(o.*(text->second))) return out;
      if (a == "--country" && !validCountry(o.country)) {
        out.error = "--country takes LANG_ and two letters, e.g. LANG_JP";
        return out;
      }
      if (a == "--ads" && !validAds(o.ads)) {
        out.error = "--ads takes the letters s, f and n, or manual";
        return out;
      }
      // The date stays text here. GameApp::create parses it again, and takes the device's day when
      // it is empty.
      if (a == "--date" && !CalendarDate::parse(o.date)) {
        out.error = "--date takes a real day as YYYY-MM-DD, e.g. 2026-12-24, not " + o.date;
        return out;
      }
      // A bad address on the command line stops the start, whereas one in the settings file is
      // only logged and the build's address used.
      if ((a == "--time-server" || a == "--privacy-url" || a == "--terms-url") &&
          !isWebAddress(o.*(text->second))) {
        out.error = a + " takes an http:// or https:// address";
        return out;
      }
    } else if (a == "--help" || a == "-h") {
      if (!flag(o.help)) return out;
    } else if (a == "--version") {
      if (!flag(o.version)) return out;
    } else if (a == "--headless") {
      if (!flag(o.headless)) return out;
    } else if (a == "--debug-bridge") {
      if (!flag(o.debugBridge)) return out;
    } else if (a == "--attribution") {
      if (!value(o.attribution)) return out;
      if (o.attribution != "0" && o.attribution != "1" && o.attribution != "none") {
        out.error = "--attribution takes 0, 1 or none";
        return out;
      }
    } else if (a == "--seed") {
      if (!value(v)) return out;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), o.seed);
      // from_chars stops at the first character that is no digit and still reports success, so the
      // end is checked as well: "12x" stops at the x and is refused. A number too large for the
      // field comes back as an error in ec.
      if (ec != std::errc{} || p != v.data() + v.size()) {
        out.error = "--seed takes a whole number";
        return out;
      }
      // Zero is a seed like any other, so whether one was given needs its own mark; without it
      // GameApp draws a random seed.
      o.seedGiven = true;
    } else if (a == "--size") {
      if (!value(v)) return out;
      if (!parseSize(v, o.width, o.height)) {
        out.error = "--size takes WxH, each side " + std::to_string(kWindowSideMin) + " to " +
                    std::to_string(kWindowSideMax) + " pixels, e.g. 1080x1920; not " + v;
        return out;
      }
    } else {
      // Shows the word as typed, since a has already lost its "=value" part.
      out.error = "unknown flag " + args[i];
      return out;
    }
  }
  return out;
}

std::string countryNote(const AppOptions& options) {
  const std::string& code = options.country;
  // LANG_US gets the default key just as an unknown code does, so it is let through by name:
  // whoever asked for America needs no note. An empty result means there is nothing to say.
  if (code.empty() || code == kAmericaCode || countryKeyOfCode(code) != kDefaultCountryKey) return "";
  return "--country " + code + " is not a country the game has: it plays as America (" +
         std::string(kAmericaCode) + ")";
}

// The pieces are joined at compile time, so MERVALO_VERSION has to be a quoted string literal.
std::string versionText() { return "mervalo " MERVALO_VERSION "\n"; }

}  // namespace mervalo
