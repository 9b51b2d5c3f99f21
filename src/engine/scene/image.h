// A picture (or a solid colour when no texture is set) filling the node's rectangle.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace mervalo {

// 9-slice borders in texture pixels; they are drawn at the same size in canvas units.
struct SliceBorder {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool any() const { return left > 0 || top > 0 || right > 0 || bottom > 0; }
  friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

class Image : public Cloneable<Image> {
 public:
  Image() = default;
  explicit Image(std::string texturePath, Color color = {}) : texture(std::move(texturePath)), color(color) {}

  std::string texture;        // assets-relative ("art/tile_03.png"); empty: solid colour
  Color color;                // multiplies the texture
  bool raycastTarget = true;  // catches pointer hits (and so blocks what lies under it)
  bool preserveAspect = false;
  SliceBorder border;

  // Sizes the node to the texture's pixels; without a renderer or a loadable texture the size stays.
  void setNativeSize();

  // Draw-time cache (kept across frames so steady frames do not ask the renderer again).
  struct Cached {
    std::string path;
    int width = 0, height = 0;  // the size asked for
    TextureInfo info;
  };
  Cached& cache() const { return cache_; }
  Cached& nativeCache() const { return native_; }

 private:
  mutable Cached cache_;
  mutable Cached native_;
};

}  // namespace mervalo
