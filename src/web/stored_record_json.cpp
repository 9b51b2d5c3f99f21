/*
 * Turns the JSON text of a stored record into typed preferences. The text as a whole must parse to
 * an array, or there is no result. Each entry then stands alone: one that fails its shape or its
 * kind's conversion is described in skipped, and the rest still load.
 */
#include "web/stored_record_json.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace mervalo {
namespace {

std::optional<float> floatOf(const nlohmann::json& v) {
  if (v.is_number()) return static_cast<float>(v.get<double>());
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
  if (s == "Infinity") return std::numeric_limits<float>::infinity();
  if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
  return std::nullopt;
}

std::optional<int> intOf(const nlohmann::json& v) {
  if (v.is_number_integer()) {
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(n);
  }
  if (!v.is_number_float()) return std::nullopt;
  const double d = v.get<double>();
  // A whole number may arrive in float form: 7.0 gives 7, while 7.5 gives nothing. The range is
  // checked before the cast, because converting a double that does not fit an int is undefined.
  if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(d);
}

}  // namespace

std::optional<StoredRecord> storedRecordFromJson(std::string_view text) {
  // With exceptions turned off, broken text gives a discarded value, which is not an array and so
  // fails the next check.
  const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
  if (!all.is_array()) return std::nullopt;
  StoredRecord out;
  for (const nlohmann::json& entry : all) {
    if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string()) {
      out.skipped.push_back("not [key, kind, value]: " + entry.dump());
      continue;
    }
    const std::string key = entry[0].get<std::string>();
    const std::string kind = entry[1].get<std::string>();
    const nlohmann::json& value = entry[2];
    if (kind == "i") {
      if (const auto i = intOf(value)) {
        out.record[key] = *i;
        continue;
      }
    } else if (kind == "f") {
      if (const auto f = floatOf(value)) {
        out.record[key] = *f;
        continue;
      }
    } else if (kind == "s" && value.is_string()) {
      out.record[key] = value.get<std::string>();
      continue;
    }
    // Reached by an unknown kind as well as by a value that does not fit its kind, since each
    // success above continues.
    out.skipped.push_back(key + ": a value of kind '" + kind + "' that is not one: " + value.dump());
  }
  return out;
}

}  // namespace mervalo
