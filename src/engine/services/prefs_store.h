// The key-value preference store: ints, floats and strings under text keys.
// Every set reaches durable storage before it returns (where the implementation has any), unless another
// program holds that storage locked: then it follows with a later set.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace mervalo {

using PrefValue = std::variant<int, float, std::string>;

struct PrefEntry {
  std::string key;
  PrefValue value;
};

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  virtual bool hasKey(std::string_view key) const = 0;
  // A missing key, or one stored with another type, reads as the fallback.
  virtual int getInt(std::string_view key, int fallback = 0) const = 0;
  virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
  virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;

  virtual void setInt(std::string_view key, int value) = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  // Values that only make sense together (a level and its stars): durable storage gets all of them or none,
  // even if the process dies on the way. A key given twice keeps its last value.
  virtual void setMany(std::span<const PrefEntry> entries) = 0;
  virtual void deleteAll() = 0;

  // Everything stored, for diagnostics and tests.
  virtual std::map<std::string, PrefValue, std::less<>> snapshot() const = 0;
};

// In memory only: the tests' store, and what a store that cannot write falls back to.
class MemoryPrefsStore : public PrefsStore {
 public:
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  int getInt(std::string_view key, int fallback = 0) const override { return get<int>(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return get<float>(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return get<std::string>(key, std::string(fallback));
  }
  void setInt(std::string_view key, int value) override { values_[std::string(key)] = value; }
  void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
  void setString(std::string_view key, std::string_view value) override {
    values_[std::string(key)] = std::string(value);
  }
  void setMany(std::span<const PrefEntry> entries) override {
    for (const auto& e : entries) values_[e.key] = e.value;
  }
  void deleteAll() override { values_.clear(); }
  std::map<std::string, PrefValue, std::less<>> snapshot() const override { return values_; }

 private:
  template <typename T>
  T get(std::string_view key, T fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
  }
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace mervalo
