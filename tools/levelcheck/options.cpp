/*
 * Turns the command line into an Options value, starting from the defaults and overwriting what
 * the flags name. parseOptions walks the arguments once, and its helpers convert numbers and level
 * ranges strictly. The first bad argument ends the parse with a message and no options, so callers
 * never see a half-filled result.
 */
#include "options.h"

#include <charconv>

namespace mervalo::levelcheck {

const char* const kUsage =
    "usage: levelcheck [--assets DIR] [--deals N] [--seed N] [--budget NODES] [--levels A-B]\n"
    "                  [--csv FILE] [--plot FILE.png] [--min-solvable PERCENT] [--threads N]\n"
    "Deals every level N times, searches each deal for a clear without aids and lets a greedy bot play it.\n"
    "Exit status 1 when a layout breaks the rules, cannot be read, or is solvable in fewer than PERCENT\n"
    "of its deals (unknown deals count as not solvable).\n";

namespace {

// The whole text must be the number: "12x", " 5" and "+5" fail, as does a value too large for T.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// A single "7" means 7 to 7, and "5-12" splits at the first dash. "-3" fails because the part
// before its dash is empty.
bool parseRange(const std::string& text, int& first, int& last) {
  const auto dash = text.find('-');
  if (dash == std::string::npos) {
    if (!parseNumber(text, first)) return false;
    last = first;
  } else if (!parseNumber(text.substr(0, dash), first) || !parseNumber(text.substr(dash + 1), last)) {
    return false;
  }
  return first >= 1 && last >= first;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& flag = args[k];
    // Help takes no value, so it is handled before the check for one.
    if (flag == "--help" || flag == "-h") {
      o.help = true;
      continue;
    }
    if (k + 1 >= args.size()) {
      error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown argument " + flag;
      return std::nullopt;
    }
    const std::string& value = args[++k];
    bool ok = true;
    if (flag == "--assets") {
      o.assets = value;
    } else if (flag == "--deals") {
      ok = parseNumber(value, o.deals) && o.deals >= 1;
    } else if (flag == "--seed") {
      ok = parseNumber(value, o.seed);
    } else if (flag == "--budget") {
      ok = parseNumber(value, o.budget) && o.budget >= 1;
    } else if (flag == "--levels") {
      ok = parseRange(value, o.firstLevel, o.lastLevel);
    } else if (flag == "--csv") {
      o.csv = value;
    } else if (flag == "--plot") {
      o.plot = value;
    } else if (flag == "--min-solvable") {
      double percent = 0;
      // Written this way, the range test also refuses "nan", since comparisons with it are false.
      ok = parseNumber(value, percent) && percent >= 0 && percent <= 100;
      o.minSolvable = percent;
    } else if (flag == "--threads") {
      ok = parseNumber(value, o.threads) && o.threads >= 0;
    } else {
      error = "unknown argument " + flag;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + flag + ": " + value;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace mervalo::levelcheck
