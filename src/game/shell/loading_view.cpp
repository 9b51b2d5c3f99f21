#include "game/shell/loading_view.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/view_kit.h"
#include "game/shell/loading.h"

namespace mervalo {

Loading& buildLoading(Node& root) {
  Node& screen = ui::fill(root, "Loading");
  Loading& loading = screen.addComponent<Loading>();
  ui::fill(screen, "BG").addComponent<Image>("art/ui/bg_main.png");

  // ChangeLogo swaps in the current country's logo; the start language's one shows until then.
  loading.Logo = &ui::image(screen, "Title", {0, 420}, {900, 330}, logoPicture("America"));
  loading.Logo->raycastTarget = false;

  Node& fill = ui::progressBar(screen, "Bar", {0, -560}, {Loading::kFullWidth + 16, Loading::kHeight + 16},
                               "gress", Loading::kHeight, 8);
  loading.gress = &fill;

  loading.sprRotate = &ui::image(screen, "sprRotate", {0, -700}, {110, 110}, "art/ui/spinner.png");
  Node& process = ui::node(screen, "ProcessTime", {0, -660}, {800, 60});
  loading.lab_wait =
      &ui::label(process, "Text", {0, 0}, {800, 60}, "Loading…", 44, ui::kInk, HAlign::Center, false);
  process.setActive(false);
  loading.ProcessTime = &process;
  return loading;
}

}  // namespace mervalo
