// What the platform draws with. The engine turns the scene into a DrawList; the platform rasterizes it.
// Canvas units: the 1080x1920 reference canvas, origin top-left, y down. The platform letterboxes it into the
// window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace mervalo {

// The size every position of the game is given in.
inline constexpr Vec2 kReferenceCanvas{1080, 1920};

using TextureId = std::uint32_t;  // 0: no texture (solid colour)

struct TextureInfo {
  TextureId id = 0;
  int width = 0, height = 0;  // pixels
};

// Straight (not premultiplied) RGBA, row-major, top row first.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

struct Vertex {
  Vec2 pos;     // canvas units
  Color color;  // multiplies the texture
  Vec2 uv;      // 0..1
};

struct DrawCommand {
  TextureId texture = 0;
  std::vector<Vertex> vertices;  // triangle list
  bool clipped = false;
  Rect clip;  // canvas units, when clipped
};

struct DrawList {
  Color clear{0, 0, 0, 1};
  std::vector<DrawCommand> commands;
};

// A sliced picture (9-slice) as drawn: where its slice lines lie in the picture's pixels, and how wide its
// edges are drawn, in canvas units.
struct SliceLines {
  float left = 0, top = 0, right = 0, bottom = 0;                      // in the picture
  float drawnLeft = 0, drawnTop = 0, drawnRight = 0, drawnBottom = 0;  // on the canvas
  friend bool operator==(const SliceLines&, const SliceLines&) = default;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual Vec2 canvasSize() const = 0;

  // A picture from the assets ("art/tile_03.png"); id 0 when it cannot be loaded.
  // `drawWidth`/`drawHeight` > 0 ask for a copy scaled to the size it is drawn at (cheaper to blit).
  virtual TextureInfo loadTexture(std::string_view path, int drawWidth = 0, int drawHeight = 0) = 0;
  // The sliced picture composed once at the size it is drawn, to be drawn whole; id 0 where the renderer
  // keeps no such copies (then the nine pieces are drawn from the picture itself).
  virtual TextureInfo loadSlicedTexture(std::string_view /*path*/, int /*drawWidth*/, int /*drawHeight*/,
                                        const SliceLines& /*lines*/) {
    return {};
  }
  // A picture's size in pixels, read from its file's header where the renderer can, with no texture made
  // (id 0); width and height 0 when it cannot tell, and the picture is then loaded to learn its size.
  virtual TextureInfo pictureSize(std::string_view /*path*/) { return {}; }
  virtual TextureInfo createTexture(const PixelImage& image) = 0;
  virtual void destroyTexture(TextureId id) = 0;

  virtual void draw(const DrawList& list) = 0;
  // The last frame drawn, at canvas resolution.
  virtual PixelImage readPixels() = 0;
};

}  // namespace mervalo
