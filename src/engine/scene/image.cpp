#include "engine/scene/image.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace mervalo {

void Image::setNativeSize() {
  Renderer* renderer = scene().renderer();
  if (!renderer || texture.empty()) return;
  if (native_.path != texture || native_.width != 0 || native_.height != 0) {
    native_.path = texture;
    native_.width = native_.height = 0;
    native_.info = renderer->loadTexture(texture);
  }
  if (!native_.info.id || native_.info.width <= 0 || native_.info.height <= 0) return;
  node().setSize({static_cast<float>(native_.info.width), static_cast<float>(native_.info.height)});
}

}  // namespace mervalo
