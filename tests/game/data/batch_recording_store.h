// A store that keeps every write as one batch of keys, so a test can see which values went to the store
// together (one batch is one transaction of the real store).
#pragma once

#include <algorithm>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/prefs_store.h"

namespace mervalo::testing {

class BatchRecordingStore final : public PrefsStore {
 public:
  bool hasKey(std::string_view key) const override { return inner.hasKey(key); }
  int getInt(std::string_view key, int fallback) const override { return inner.getInt(key, fallback); }
  float getFloat(std::string_view key, float fallback) const override {
    return inner.getFloat(key, fallback);
  }
  std::string getString(std::string_view key, std::string_view fallback) const override {
    return inner.getString(key, fallback);
  }
  void setInt(std::string_view key, int value) override { one(key), inner.setInt(key, value); }
  void setFloat(std::string_view key, float value) override { one(key), inner.setFloat(key, value); }
  void setString(std::string_view key, std::string_view value) override {
    one(key), inner.setString(key, value);
  }
  void setMany(std::span<const PrefEntry> entries) override {
    std::vector<std::string> keys;
    for (const PrefEntry& e : entries) keys.push_back(e.key);
    std::sort(keys.begin(), keys.end());
    batches.push_back(keys);
    inner.setMany(entries);
  }
  void deleteAll() override { inner.deleteAll(); }
  std::map<std::string, PrefValue, std::less<>> snapshot() const override { return inner.snapshot(); }

  std::vector<std::vector<std::string>> batches;
  MemoryPrefsStore inner;

 private:
  void one(std::string_view key) { batches.push_back({std::string(key)}); }
};

}  // namespace mervalo::testing
