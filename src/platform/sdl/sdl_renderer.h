// Draws the engine's DrawList with SDL: into a window, or headless into a picture in memory (no window and no
// video driver needed, for screenshots and tests). The 1080x1920 canvas is letterboxed into the output.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "platform/picture/letterbox.h"
#include "platform/picture/sized_pictures.h"
#include "platform/sdl/sdl_textures.h"

struct SDL_Color;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace mervalo {

class SdlWindow;

class SdlRenderer final : public Renderer {
 public:
  // Software rasterizer on an output picture of `width` x `height` pixels. Null (and a log line) on failure.
  static std::unique_ptr<SdlRenderer> createHeadless(const ResourceSource& assets, LogSink& log,
                                                     int width = static_cast<int>(kReferenceCanvas.x),
                                                     int height = static_cast<int>(kReferenceCanvas.y));
  // Draws into `window`, which must outlive the renderer. Software unless the window was opened accelerated;
  // an accelerated renderer that cannot be made falls back to software.
  static std::unique_ptr<SdlRenderer> createForWindow(SdlWindow& window, const ResourceSource& assets,
                                                      LogSink& log);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  Vec2 canvasSize() const override { return kReferenceCanvas; }
  TextureInfo loadTexture(std::string_view path, int drawWidth = 0, int drawHeight = 0) override;
  TextureInfo loadSlicedTexture(std::string_view path, int drawWidth, int drawHeight,
                                const SliceLines& lines) override;
  TextureInfo pictureSize(std::string_view path) override;
  TextureInfo createTexture(const PixelImage& image) override;
  void destroyTexture(TextureId id) override;
  // Clears, draws every command and presents the frame.
  void draw(const DrawList& list) override;
  PixelImage readPixels() override;
  // What the output shows, bars included, at its own size. Software outputs only: empty otherwise.
  PixelImage readOutput();

  // The canvas inside the output as it stands now (the window may have been resized).
  Letterbox letterbox() const;
  // Window coordinates to canvas units and back; for a headless output these are its pixels.
  Vec2 windowToCanvas(float x, float y) const;
  Vec2 canvasToWindow(Vec2 canvas) const;
  bool software() const { return software_; }
  // Every texture made since the renderer was: pictures, text, tinted copies, read-back targets. A steady or
  // animating screen whose pictures are all loaded makes none.
  std::uint64_t texturesMade() const { return textures_->made() + targetsMade_; }

 private:
  SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SdlWindow* window, bool software,
              const ResourceSource& assets, LogSink& log);
  void outputSize(int& w, int& h) const;
  float pointsToPixels() const;
  void render(const DrawList& list, const Letterbox& box, int outputW, int outputH, bool forScreen);
  // The quads of `command`, each drawn as `frame`: its four edges copied and its middle filled.
  void drawFrame(const DrawCommand& command, const SdlTextures::Frame& frame, const Letterbox& box,
                 const SDL_Rect& want, SDL_Rect& clip, SDL_Surface* direct);
  // The quads of `command` copied from the palette picture straight into the output's pixels, when each
  // covers it pixel for pixel, upright; else false and nothing drawn.
  bool drawIndexed(const DrawCommand& command, SDL_Surface* picture, const Letterbox& box,
                   const SDL_Rect& want, SDL_Surface* direct);
  // The quads of `command` blended from a mapped picture into the output's pixels, a few of its rows at a
  // time widened through its colours, when each covers it pixel for pixel, upright; else false and nothing
  // drawn. The blit is the one the renderer's own copy of the texture makes, so the pixels come out the same.
  bool drawMapped(const DrawCommand& command, const SdlTextures::Mapped& picture, const SDL_Rect& want,
                  const Letterbox& box, SDL_Surface* direct);
  // Rows `fy`.. of a byte-a-pixel picture from column `fx`, widened through `colours` a few rows at a time
  // and blended into `direct` at `to` (the same size) with the modulation `mod`: the blit the renderer's copy
  // of the picture's texture makes.
  void blitWidened(SDL_Surface* indices, const std::uint32_t* colours, int fx, int fy, const SDL_Rect& to,
                   SDL_Color mod, SDL_Surface* direct);
  // The software output's pixels, when solid rectangles can be blended into them by hand; else null.
  SDL_Surface* directSurface() const;

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // headless output, owned
  SdlWindow* window_;
  bool software_;
  const ResourceSource& assets_;
  SizedPictures sized_;
  LogSink& log_;
  std::unique_ptr<SdlTextures> textures_;  // released before the SDL renderer that owns them
  std::vector<SDL_Vertex> vertices_;
  std::vector<std::uint32_t> widened_;  // a mapped picture's rows on their way into the output
  struct UprightCopy;
  std::vector<UprightCopy> copies_;  // the quads drawIndexed and drawMapped copy, reused from draw to draw
  DrawList last_;  // kept when the frame cannot be read back as it is, to redraw it for readPixels
  bool lastDirect_ = false;
  std::uint64_t targetsMade_ = 0;
};

}  // namespace mervalo
