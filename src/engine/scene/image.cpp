#include "engine/scene/image.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace mervalo {

const TextureInfo& Image::Cached::load(Renderer& renderer, const std::string& texturePath, int w, int h) {
  if (owner == &renderer && path == texturePath && width == w && height == h && !sliced) return info;
  // The new one first: when both name the same texture, it is never let go of in between.
  const TextureInfo loaded = renderer.loadTexture(texturePath, w, h);
  release();
  path = texturePath;
  width = w;
  height = h;
  info = loaded;
  owner = &renderer;
  return info;
}

const TextureInfo& Image::Cached::loadSliced(Renderer& renderer, const std::string& texturePath, int w, int h,
                                             const SliceLines& with) {
  static const TextureInfo none;
  const bool held = owner == &renderer && path == texturePath && sliced && lines == with && info.id;
  if (held && width == w && height == h) return info;
  // A panel whose size moves (a progress bar's fill) is drawn in its pieces from then on: a copy for each
  // size would be composed anew every frame, and one stretched would not look like the pieces.
  if (held || resized) {
    resized = true;
    release();
    return none;
  }
  const TextureInfo loaded = renderer.loadSlicedTexture(texturePath, w, h, with);
  release();
  if (!loaded.id) return none;  // none kept: the caller draws the pieces
  path = texturePath;
  width = w;
  height = h;
  info = loaded;
  owner = &renderer;
  sliced = true;
  lines = with;
  return info;
}

const TextureInfo& Image::Cached::loadSettled(Renderer& renderer, const std::string& texturePath, int w,
                                              int h) {
  // A failed load does not count as held, so a new size is tried at once.
  const bool held = owner == &renderer && path == texturePath && info.id;
  if (!held || (width == w && height == h)) {
    pendingFrames = 0;
    return load(renderer, texturePath, w, h);
  }
  if (pendingWidth == w && pendingHeight == h) {
    ++pendingFrames;
  } else {
    pendingWidth = w;
    pendingHeight = h;
    pendingFrames = 1;
  }
  // Going from width 100 to 140, the first two calls at 140 return the old texture and the third
  // loads the new one; another size in between restarts the count at 1.
  if (pendingFrames < kSettleFrames) return info;
  pendingFrames = 0;
  return load(renderer, texturePath, w, h);
}

void Image::Cached::release() {
  if (owner && info.id) owner->destroyTexture(info.id);
  info = {};
  owner = nullptr;
  path.clear();
  sliced = false;
}

Image::Cached& Image::nativeCache() const {
  if (!native_.held) native_.held = std::make_unique<Cached>();
  return *native_.held;
}

void Image::releaseNative() {
  if (!native_.held) return;
  native_.held->release();
  native_.held.reset();
}

void Image::onDestroy() {
  cache_.release();
  releaseNative();
}

void Image::setNativeSize() {
  Renderer* renderer = scene().renderer();
  if (!renderer || texture.empty()) return;
  // The size alone where the file's header tells it: the picture is then decoded once, for the size it is
  // drawn at, and not once more at its own size only to be measured.
  TextureInfo size = renderer->pictureSize(texture);
  if (size.width <= 0 || size.height <= 0) {
    size = nativeCache().load(*renderer, texture, 0, 0);
    if (!size.id) return;
  }
  if (size.width <= 0 || size.height <= 0) return;
  node().setSize({static_cast<float>(size.width), static_cast<float>(size.height)});
}

void Image::onDisable() {
  // A picture that is not shown holds no texture: what a screen draws is what it keeps. The renderer keeps
  // small ones a while after, so showing it again soon costs no decoding.
  cache_.release();
  releaseNative();
}

}  // namespace mervalo
