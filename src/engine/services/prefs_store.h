// The key-value preference store: ints, floats and strings under text keys.
// Every set reaches durable storage before it returns (where the implementation has any), unless another
// program holds that storage locked: then it follows as soon as the lock is gone (`retry`, once a frame).
// A store on disk may not know its record yet when it opens (the file is locked): nothing should read the
// record, nor write, before `ready()`.
#pragma once

#include <charconv>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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
  // The value a key holds, of whatever kind it was stored with; nothing for a missing key. A reader that
  // finds another kind than it wants can say so, and take a text that holds its number.
  virtual std::optional<PrefValue> get(std::string_view key) const {
    const auto all = snapshot();
    const auto it = all.find(key);
    if (it == all.end()) return std::nullopt;
    return it->second;
  }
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

  // False while the stored record is not known yet (its file is locked by another program); true once it
  // is read, when there is none, or when the store has given up on it and goes on in memory.
  virtual bool ready() const { return true; }
  // The runtime calls this once a frame. It returns at once unless something waits (the record to be read,
  // changes to be written) and a try is due; a try never waits on another program for more than moments.
  virtual void retry() {}

  // Everything stored, for diagnostics and tests.
  virtual std::map<std::string, PrefValue, std::less<>> snapshot() const = 0;
};

// An int as it is, or a text that is exactly a whole number within int range (digits, at most a leading
// '-'; no spaces, no '+', no fraction): how a count stored as text by another version reads. A float is not
// a whole number here, whatever its value.
inline std::optional<int> readWholeNumber(const PrefValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  const std::string* text = std::get_if<std::string>(&value);
  if (!text || text->empty()) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  int out = 0;
  const auto [end, error] = std::from_chars(first, last, out);
  if (error != std::errc() || end != last) return std::nullopt;
  return out;
}

// What a stored value holds as a T: the fallback when there is none, or when it was stored as another kind.
template <typename T>
T storedAs(const PrefValue* value, T fallback) {
  if (!value) return fallback;
  if (const T* typed = std::get_if<T>(value)) return *typed;
  return fallback;
}

// In memory only: the tests' store, and what a store that cannot write falls back to.
class MemoryPrefsStore : public PrefsStore {
 public:
  bool hasKey(std::string_view key) const override { return values_.find(key) != values_.end(); }
  std::optional<PrefValue> get(std::string_view key) const override {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
  }
  int getInt(std::string_view key, int fallback = 0) const override { return valueAs<int>(key, fallback); }
  float getFloat(std::string_view key, float fallback = 0.0f) const override {
    return valueAs<float>(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback = {}) const override {
    return valueAs<std::string>(key, std::string(fallback));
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
  T valueAs(std::string_view key, T fallback) const {
    const auto it = values_.find(key);
    return storedAs(it == values_.end() ? nullptr : &it->second, std::move(fallback));
  }
  std::map<std::string, PrefValue, std::less<>> values_;
};

}  // namespace mervalo
