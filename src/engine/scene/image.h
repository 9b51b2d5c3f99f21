// A picture (or a solid colour when no texture is set) filling the node's rectangle.
#pragma once

#include <memory>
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
  // A sliced picture whose centre piece has no see-through pixel (a dialog's panel): drawn in full colour,
  // what lies under that piece is not drawn at all.
  bool opaqueCentre = false;

  // Sizes the node to the picture's pixels; without a renderer or a readable picture the size stays.
  void setNativeSize();

  // Draw-time cache (kept across frames so steady frames do not ask the renderer again). It owns the
  // texture it holds: a new picture or size hands the old one back, and so does the image going away.
  struct Cached {
    std::string path;
    int width = 0, height = 0;  // the size asked for
    TextureInfo info;
    Renderer* owner = nullptr;  // who loaded `info`
    bool sliced = false;
    bool resized = false;  // a sliced picture whose size changed: drawn in pieces since
    SliceLines lines;

    Cached() = default;
    // A cloned image loads its own: sharing the texture would hand it back twice.
    Cached(const Cached&) {}
    Cached& operator=(const Cached&) { return *this; }
    // Loads `path` at `w` x `h` unless that is what is held, then hands back what was held before.
    const TextureInfo& load(Renderer& renderer, const std::string& path, int w, int h);
    // The same, except that a size still changing (a size tween, a tile flying to the tray) keeps the held
    // texture, stretched, until the size has rested for a few frames: a new copy every frame of a move
    // would decode and scale the picture again each time.
    const TextureInfo& loadSettled(Renderer& renderer, const std::string& path, int w, int h);
    // A sliced picture composed at its drawn size (see Renderer::loadSlicedTexture); id 0 when there is
    // none to draw whole, then the pieces are drawn.
    const TextureInfo& loadSliced(Renderer& renderer, const std::string& path, int w, int h,
                                  const SliceLines& lines);
    void release();

    static constexpr int kSettleFrames = 3;
    int pendingWidth = -1, pendingHeight = -1, pendingFrames = 0;
  };
  Cached& cache() const { return cache_; }
  // Made when first asked for: most images are never drawn at their own size (only sliced and
  // proportion-keeping ones are), and a scene holds thousands of images.
  Cached& nativeCache() const;
  bool holdsNativeTexture() const { return native_.held && native_.held->info.id != 0; }

  void onDestroy() override;
  void onDisable() override;

 private:
  // A clone starts without one, as a Cached copy holds nothing.
  struct LazyCached {
    std::unique_ptr<Cached> held;
    LazyCached() = default;
    LazyCached(const LazyCached&) {}
    LazyCached& operator=(const LazyCached&) { return *this; }
  };
  void releaseNative();

  mutable Cached cache_;
  mutable LazyCached native_;
};

}  // namespace mervalo
