// Public as a new run has it, bound to the target's own store and log for one input, and gone when that
// input is done: the next input starts from nothing.
#pragma once

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/data/public.h"

namespace mervalo::fuzz {

class FreshPublic {
 public:
  FreshPublic(PrefsStore& prefs, LogSink& log) { pub_.bind(&prefs, nullptr, &log); }
  FreshPublic(const FreshPublic&) = delete;
  FreshPublic& operator=(const FreshPublic&) = delete;

  Public& get() const { return pub_; }

 private:
  mutable Public pub_;
};

}  // namespace mervalo::fuzz
