// The web page's entry: the shell is made once, then the browser calls one frame per display refresh.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "web/web_shell.h"

namespace {

struct Page {
  std::unique_ptr<mervalo::WebShell> shell;
  double last = 0;  // ms, the browser's clock at the previous frame
  bool drawn = false;
};

void frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  const double now = emscripten_get_now();
  // A tab in the background gets no frames: the first one back does not make up for the time away.
  const double dt = page.last == 0 ? 0 : std::min(now - page.last, 100.0);
  page.last = now;
  page.shell->frame(static_cast<float>(dt / 1000));
  // The web benchmark times start-up from navigation to this mark (scripts/bench-web).
  if (!page.drawn) {
    EM_ASM(performance.mark('first-frame'));
  }
  page.drawn = true;
}

}  // namespace

int main() {
  // libthai looks for its word dictionary here; the page preloads Debian's.
  setenv("LIBTHAI_DICTDIR", "/libthai", 1);
  static Page page;
  std::string error;
  page.shell = mervalo::WebShell::create({}, error);
  if (!page.shell) {
    std::fprintf(stderr, "mervalo: %s\n", error.c_str());
    return 1;
  }
  emscripten_set_main_loop_arg(frame, &page, 0, 1);
  return 0;
}
