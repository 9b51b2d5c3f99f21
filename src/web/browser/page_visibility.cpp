#include "web/browser/page_visibility.h"

#include <emscripten/html5.h>

namespace mervalo {
namespace {

EM_BOOL onChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& changed = *static_cast<std::function<void(bool)>*>(self);
  if (changed) changed(event->hidden != 0);
  return EM_FALSE;  // SDL's own listener on the same event still runs
}

}  // namespace

PageVisibility::PageVisibility(std::function<void(bool hidden)> changed) : changed_(std::move(changed)) {
  emscripten_set_visibilitychange_callback(&changed_, EM_FALSE, &onChange);
}

// Emscripten removes every listener of the event at once, SDL's too: the page is going away with the game.
PageVisibility::~PageVisibility() { emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr); }

bool PageVisibility::hiddenNow() {
  EmscriptenVisibilityChangeEvent status{};
  return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden != 0;
}

}  // namespace mervalo
