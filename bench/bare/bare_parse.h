// The least a loader of the shipped data can do: the same members as the game reads, summed, with no
// records and no checks. Shared by bare_load and the in-process benchmark.
#pragma once

#include <simdjson.h>

#include <string>

namespace mervalo::bare {

namespace od = simdjson::ondemand;

inline long bareLayout(od::parser& parser, std::string& bytes) {
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
  long sum = 0;
  od::document doc = parser.iterate(bytes);
  for (auto field : doc.get_object()) {
    const std::string_view key = field.unescaped_key();
    if (key == "ColorType") {
      sum += field.value().get_int64();
    } else if (key == "layers") {
      for (auto layer : field.value().get_array()) {
        for (auto object : layer["objects"].get_array()) {
          for (auto member : object.get_object()) {
            const std::string_view name = member.unescaped_key();
            if (name == "width" || name == "height") {
              sum += member.value().get_int64();
            } else if (name == "x" || name == "y") {
              sum += static_cast<long>(member.value().get_double());
            } else if (name == "properties") {
              for (auto property : member.value().get_array()) {
                auto value = property["value"];
                sum += value.type() == od::json_type::string ? 0 : value.get_int64().value();
                break;
              }
            }
          }
        }
        break;
      }
    }
  }
  return sum;
}

inline double bareMoney(od::parser& parser, std::string& bytes) {
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
  double sum = 0;
  od::document doc = parser.iterate(bytes);
  for (auto row : doc.get_array()) {
    for (auto member : row.get_object()) sum += member.value().get_double();
  }
  return sum;
}

}  // namespace mervalo::bare
