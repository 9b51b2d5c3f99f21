#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/picture/blend_fill.h"
#include "platform/picture/png_file.h"
#include "platform/sdl/sdl_window.h"

namespace mervalo {
namespace {

constexpr int kCanvasW = static_cast<int>(kReferenceCanvas.x);
constexpr int kCanvasH = static_cast<int>(kReferenceCanvas.y);
constexpr int kLargestOutput = 16384;
// Beyond this the rasterizer's fixed-point maths overflows; nothing the game draws is near it.
constexpr float kFarthest = 1.0e6f;

Uint8 channel(float c) {
  if (!(c > 0)) return 0;  // also NaN
  return c >= 1 ? 255 : static_cast<Uint8>(std::lround(c * 255));
}

bool usable(const Vertex& v) {
  return std::isfinite(v.pos.x) && std::isfinite(v.pos.y) && std::isfinite(v.uv.x) && std::isfinite(v.uv.y) &&
         std::abs(v.pos.x) < kFarthest && std::abs(v.pos.y) < kFarthest;
}

SDL_Rect toPixels(const Rect& r, const Letterbox& box) {
  const Vec2 a = box.toOutput({r.x, r.y});
  const Vec2 b = box.toOutput({r.x + r.w, r.y + r.h});
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return {0, 0, 0, 0};
  const auto px = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -kFarthest, kFarthest))); };
  const int x0 = px(a.x), y0 = px(a.y), x1 = px(b.x), y1 = px(b.y);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  if (!SDL_IntersectRect(&a, &b, &out)) return {0, 0, 0, 0};
  return out;
}

std::uint32_t packed(const SDL_Color& c) {
  return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
         static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Two distinct values at most along each axis: half of an upright rectangle (or a sliver of one).
bool upright(const SDL_FPoint p[3]) {
  const auto twoValues = [](float a, float b, float c) { return a == b || b == c || a == c; };
  return twoValues(p[0].x, p[1].x, p[2].x) && twoValues(p[0].y, p[1].y, p[2].y);
}

// A texture coordinate on a texel edge, nudged a little inside the texel after it. The rasterizer cuts
// uv * size to whole texels for an upright rectangle, and a uv a hair short of the edge (176 / 240 is) would
// take in the last texel of the slice before it.
float onTexelEdge(float uv, int size) {
  const float texels = uv * static_cast<float>(size);
  const float edge = std::floor(texels + 0.5f);
  if (edge <= 0 || edge >= static_cast<float>(size) || std::abs(texels - edge) > 0.01f) return uv;
  return (edge + 1.0f / 256) / static_cast<float>(size);
}

// The rasterizer copies an upright rectangle with its position and size each cut to whole pixels, so pieces
// that meet at a fractional edge (the nine of a sliced image) would leave a pixel's gap between them or cover
// it twice. Edges rounded to whole pixels first meet exactly: the same edge rounds the same way in both.
// Turned shapes keep their fractions so they move and turn smoothly.
void snapUpright(SDL_Vertex v[3], int textureW, int textureH) {
  const SDL_FPoint p[3] = {v[0].position, v[1].position, v[2].position};
  if (!upright(p)) return;
  for (int k = 0; k < 3; ++k) {
    v[k].position.x = std::floor(v[k].position.x + 0.5f);
    v[k].position.y = std::floor(v[k].position.y + 0.5f);
    if (textureW > 0 && textureH > 0) {
      v[k].tex_coord.x = onTexelEdge(v[k].tex_coord.x, textureW);
      v[k].tex_coord.y = onTexelEdge(v[k].tex_coord.y, textureH);
    }
  }
}

// Two triangles, snapped, that cover an upright rectangle between them, in whole pixels; or false. With
// `textured`, only when the picture runs the right way up: uv 0,0 at its top-left corner, 1,1 at the other;
// given `part`, any upright part of the picture may be drawn (a piece cut round what covers it), and `part`
// is that part's uv at the top-left and bottom-right corners.
bool uprightRectangle(const SDL_Vertex v[6], bool textured, SDL_Rect& out, SDL_FRect* part = nullptr) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int k = 1; k < 6; ++k) {
    x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
    y0 = std::min(y0, v[k].position.y), y1 = std::max(y1, v[k].position.y);
  }
  if (!(x0 < x1 && y0 < y1)) return false;
  // Corners numbered around: top-left, top-right, bottom-right, bottom-left.
  int missing[2] = {0, 0};
  // The uv of the left, top, right and bottom edges, as the corners give them.
  float edges[4] = {part ? NAN : 0.f, part ? NAN : 0.f, part ? NAN : 1.f, part ? NAN : 1.f};
  for (int t = 0; t < 2; ++t) {
    int seen = 0;
    for (int k = 3 * t; k < 3 * t + 3; ++k) {
      const SDL_FPoint& p = v[k].position;
      if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
      const int corner = p.y == y0 ? (p.x == x0 ? 0 : 1) : (p.x == x1 ? 2 : 3);
      if (seen & 1 << corner) return false;
      seen |= 1 << corner;
      if (textured) {
        // Which of the part's left or right, top or bottom uv this corner must have.
        const SDL_FPoint uv = v[k].tex_coord;
        const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
        float& u = right ? edges[2] : edges[0];
        float& w = bottom ? edges[3] : edges[1];
        if (std::isnan(u)) u = uv.x;
        if (std::isnan(w)) w = uv.y;
        if (uv.x != u || uv.y != w) return false;
      }
    }
    missing[t] = __builtin_ctz(~seen & 0xf);
  }
  // Each half leaves out one corner; together they cover the whole when those corners are opposite.
  if ((missing[0] + 2) % 4 != missing[1]) return false;
  if (textured && !(edges[0] < edges[2] && edges[1] < edges[3])) return false;
  out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
  if (part) *part = {edges[0], edges[1], edges[2] - edges[0], edges[3] - edges[1]};
  return true;
}

// Two triangles of one colour that make an upright rectangle (the scene's solid quads): its corners in output
// pixels, rounded as snapUpright rounds them, or false.
bool solidRectangle(const Vertex* v, const Letterbox& box, SDL_Rect& out) {
  for (int k = 1; k < 6; ++k)
    if (!(v[k].color == v[0].color)) return false;
  float xs[2] = {v[0].pos.x, v[0].pos.x}, ys[2] = {v[0].pos.y, v[0].pos.y};
  for (int k = 1; k < 6; ++k) {
    xs[0] = std::min(xs[0], v[k].pos.x), xs[1] = std::max(xs[1], v[k].pos.x);
    ys[0] = std::min(ys[0], v[k].pos.y), ys[1] = std::max(ys[1], v[k].pos.y);
  }
  // Every corner on the rectangle's corners, and the two halves covering it: twice its area between them.
  for (int k = 0; k < 6; ++k)
    if ((v[k].pos.x != xs[0] && v[k].pos.x != xs[1]) || (v[k].pos.y != ys[0] && v[k].pos.y != ys[1]))
      return false;
  const auto area = [](const Vertex* t) {
    return std::abs((t[1].pos.x - t[0].pos.x) * (t[2].pos.y - t[0].pos.y) -
                    (t[2].pos.x - t[0].pos.x) * (t[1].pos.y - t[0].pos.y));
  };
  const float whole = (xs[1] - xs[0]) * (ys[1] - ys[0]);
  if (!(whole > 0) || std::abs(area(v) + area(v + 3) - 2 * whole) > 1e-3f * whole) return false;
  const Vec2 a = box.toOutput({xs[0], ys[0]}), b = box.toOutput({xs[1], ys[1]});
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
      std::abs(a.x) > kFarthest || std::abs(a.y) > kFarthest || std::abs(b.x) > kFarthest ||
      std::abs(b.y) > kFarthest)
    return false;
  const int x0 = static_cast<int>(std::floor(a.x + 0.5f)), y0 = static_cast<int>(std::floor(a.y + 0.5f));
  const int x1 = static_cast<int>(std::floor(b.x + 0.5f)), y1 = static_cast<int>(std::floor(b.y + 0.5f));
  out = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// A quad (six vertices) of a picture of `w` x `h` texels in output pixels, snapped as the renderer snaps it:
// true when it is usable, of one colour, and an upright rectangle (`at`; its corners' uv in `uv`).
bool uprightQuad(const Vertex* q, const Letterbox& box, int w, int h, SDL_Vertex out[6], SDL_Rect& at,
                 SDL_FRect& uv) {
  for (int k = 0; k < 6; ++k) {
    if (!usable(q[k]) || !(q[k].color == q[0].color)) return false;
    const Vec2 p = box.toOutput(q[k].pos);
    out[k] = SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{}, SDL_FPoint{q[k].uv.x, q[k].uv.y}};
  }
  snapUpright(out, w, h);
  snapUpright(out + 3, w, h);
  return uprightRectangle(out, true, at, &uv);
}

SDL_Color sdlColor(const Color& c) {
  return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

// A quad copied straight into the output: where, which texels, and its tint.
struct SdlRenderer::UprightCopy {
  SDL_Rect at, from;
  SDL_Color tint;
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SdlWindow* window, bool software,
                         const ResourceSource& assets, LogSink& log)
    : renderer_(renderer),
      surface_(surface),
      window_(window),
      software_(software),
      assets_(assets),
      sized_(assets),
      log_(log),
      textures_(std::make_unique<SdlTextures>(renderer, assets, log)) {}

SdlRenderer::~SdlRenderer() {
  textures_.reset();
  SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

std::unique_ptr<SdlRenderer> SdlRenderer::createHeadless(const ResourceSource& assets, LogSink& log,
                                                         int width, int height) {
  if (width <= 0 || height <= 0 || width > kLargestOutput || height > kLargestOutput) {
    log.write("Headless output size out of range: " + std::to_string(width) + "x" + std::to_string(height));
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    log.write(std::string("Headless surface not created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    log.write(std::string("Software renderer not created: ") + SDL_GetError());
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, nullptr, true, assets, log));
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SdlWindow& window, const ResourceSource& assets,
                                                          LogSink& log) {
  SDL_Renderer* renderer = nullptr;
  if (window.accelerated()) {
    renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
      log.write(std::string("Accelerated renderer not available, drawing in software: ") + SDL_GetError());
  }
  if (!renderer) renderer = SDL_CreateRenderer(window.handle(), -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    log.write(std::string("Renderer not created: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, &window, software, assets, log));
}

void SdlRenderer::outputSize(int& w, int& h) const {
  w = h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
}

float SdlRenderer::pointsToPixels() const {
  if (!window_) return 1.0f;
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_->handle(), &w, &h);
  outputSize(pw, ph);
  return w > 0 && pw > 0 ? static_cast<float>(pw) / w : 1.0f;
}

Letterbox SdlRenderer::letterbox() const {
  int w = 0, h = 0;
  outputSize(w, h);
  return fitCanvas(kReferenceCanvas, w, h);
}

Vec2 SdlRenderer::windowToCanvas(float x, float y) const {
  const float ratio = pointsToPixels();
  return letterbox().toCanvas({x * ratio, y * ratio});
}

Vec2 SdlRenderer::canvasToWindow(Vec2 canvas) const {
  const float ratio = pointsToPixels();
  const Vec2 p = letterbox().toOutput(canvas);
  return {p.x / ratio, p.y / ratio};
}

TextureInfo SdlRenderer::loadTexture(std::string_view path, int drawWidth, int drawHeight) {
  const float scale = letterbox().scale;
  // A copy the build made at the very pixels asked for decodes straight into its texture, with no larger
  // picture decoded and resampled first.
  const auto pixels = [scale](int units) {
    return std::max(1, static_cast<int>(std::lround(units * scale)));
  };
  if (drawWidth > 0 && drawHeight > 0) {
    if (const std::string sized = sized_.find(path, pixels(drawWidth), pixels(drawHeight)); !sized.empty()) {
      if (const TextureInfo info = textures_->load(sized, drawWidth, drawHeight, scale); info.id) return info;
    }
  }
  return textures_->load(path, drawWidth, drawHeight, scale);
}

TextureInfo SdlRenderer::pictureSize(std::string_view path) {
  const std::optional<std::string> bytes = assets_.read(path);
  const std::optional<PictureSize> size = bytes ? mervalo::pictureSize(*bytes) : std::nullopt;
  // What the textures would refuse to load has no size to give either.
  if (!size || size->width > kLargestAssetPictureSide || size->height > kLargestAssetPictureSide) return {};
  return {0, size->width, size->height};
}

TextureInfo SdlRenderer::loadSlicedTexture(std::string_view path, int drawWidth, int drawHeight,
                                           const SliceLines& lines) {
  // Composing saves the software rasterizer its nine stretched pieces; a GPU draws them for nothing, and
  // composing would cost it a render target (a framebuffer check that waits on the GPU).
  if (!software_) return {};
  return textures_->loadSliced(path, drawWidth, drawHeight, lines, letterbox().scale);
}

TextureInfo SdlRenderer::createTexture(const PixelImage& image) {
  const TextureInfo info = textures_->create(image);
  if (info.id == 0)
    log_.write("Texture not created from pixels: " + std::to_string(image.width) + "x" +
               std::to_string(image.height));
  return info;
}

void SdlRenderer::destroyTexture(TextureId id) { textures_->destroy(id); }

void SdlRenderer::render(const DrawList& list, const Letterbox& box, int outputW, int outputH,
                         bool forScreen) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Rect output{0, 0, outputW, outputH};
  const SDL_Rect view = intersect(toPixels({0, 0, kReferenceCanvas.x, kReferenceCanvas.y}, box), output);
  // Black bars only where the canvas leaves some: on a canvas that fills the output, clearing it black
  // first would cost the software rasterizer a pass over every pixel for nothing.
  const bool bars = !sameRect(view, output);
  if (bars) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  if (view.w == 0 || view.h == 0) return;
  SDL_SetRenderDrawColor(renderer_, channel(list.clear.r), channel(list.clear.g), channel(list.clear.b),
                         channel(list.clear.a));
  if (bars)
    SDL_RenderFillRect(renderer_, &view);
  else
    SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  // Nothing lands on the bars, clipped or not.
  SDL_Rect clip = view;
  SDL_RenderSetClipRect(renderer_, &clip);
  SDL_Surface* direct = forScreen ? directSurface() : nullptr;
  for (const DrawCommand& command : list.commands) {
    const SDL_Rect want = command.clipped ? intersect(view, toPixels(command.clip, box)) : view;
    if (want.w == 0 || want.h == 0) continue;
    SDL_Texture* texture = nullptr;
    if (command.texture != 0) {
      texture =
          forScreen ? textures_->prepare(command.texture, box.scale) : textures_->current(command.texture);
      if (const SdlTextures::Frame* frame = textures_->frame(command.texture)) {
        drawFrame(command, *frame, box, want, clip, direct);
        continue;
      }
      if (const auto picture = textures_->mapped(command.texture)) {
        if (direct && drawMapped(command, *picture, want, box, direct)) {
          textures_->dropExpanded(command.texture);
          continue;
        }
        texture = textures_->expanded(command.texture);
      }
      if (SDL_Surface* picture = textures_->indexed(command.texture)) {
        if (direct && drawIndexed(command, picture, box, want, direct)) continue;
        texture = textures_->expanded(command.texture);
      }
      if (!texture) continue;  // destroyed or never made: drawing it blank would hide the fault less well
    }
    // Its size in texels, for the slice edges; tinted copies have the same.
    int textureW = 0, textureH = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
    // Triangles go out in runs that share one texture: the plain one, or a tinted copy for a triangle of one
    // colour, so the rasterizer copies without modulating.
    vertices_.clear();
    SDL_Texture* run = nullptr;
    const auto flush = [&] {
      if (vertices_.empty()) return;
      if (!sameRect(want, clip)) {
        clip = want;
        SDL_RenderSetClipRect(renderer_, &clip);
      }
      SDL_RenderGeometry(renderer_, run, vertices_.data(), static_cast<int>(vertices_.size()), nullptr, 0);
      vertices_.clear();
    };
    const std::size_t whole = command.vertices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
      const Vertex* tri = &command.vertices[i];
      SDL_Rect solid;
      if (direct && !texture && i % 6 == 0 && i + 6 <= whole && solidRectangle(tri, box, solid)) {
        // Blended here rather than by the rasterizer, which takes several times longer over a full screen.
        flush();
        const SDL_Rect area = intersect(solid, want);
        if (area.w > 0 && area.h > 0) {
          SDL_RenderFlush(renderer_);
          const Color& c = tri[0].color;
          blendFill({static_cast<std::uint32_t*>(direct->pixels), direct->pitch / 4}, area.x, area.y, area.w,
                    area.h, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
        }
        i += 3;
        continue;
      }
      if (!usable(tri[0]) || !usable(tri[1]) || !usable(tri[2])) continue;
      SDL_Color colors[3];
      for (int k = 0; k < 3; ++k) colors[k] = sdlColor(tri[k].color);
      // Blended at no alpha it changes nothing (confetti at the end of its fade): not worth rasterizing.
      if (colors[0].a == 0 && colors[1].a == 0 && colors[2].a == 0) continue;
      SDL_Texture* use = texture;
      if (texture) {
        const std::uint32_t tint = packed(colors[0]);
        // Tinted copies spare the software rasterizer its slow modulation; a GPU modulates for free.
        if (software_ && tint != 0xffffffffu && tint == packed(colors[1]) && tint == packed(colors[2])) {
          if (SDL_Texture* copy = textures_->tinted(command.texture, tint)) {
            use = copy;
            colors[0] = colors[1] = colors[2] = SDL_Color{255, 255, 255, 255};
          }
        }
      }
      if (use != run) {
        flush();
        run = use;
      }
      SDL_Vertex out[3];
      for (int k = 0; k < 3; ++k) {
        const Vec2 p = box.toOutput(tri[k].pos);
        out[k] = SDL_Vertex{SDL_FPoint{p.x, p.y}, colors[k], SDL_FPoint{tri[k].uv.x, tri[k].uv.y}};
      }
      snapUpright(out, textureW, textureH);
      vertices_.insert(vertices_.end(), out, out + 3);
    }
    flush();
  }
}

void SdlRenderer::drawFrame(const DrawCommand& command, const SdlTextures::Frame& frame, const Letterbox& box,
                            const SDL_Rect& want, SDL_Rect& clip, SDL_Surface* direct) {
  const auto clipTo = [&] {
    if (!sameRect(want, clip)) {
      clip = want;
      SDL_RenderSetClipRect(renderer_, &clip);
    }
  };
  const float fw = static_cast<float>(frame.width), fh = static_cast<float>(frame.height);
  // Whether a held strip needed its texture: else the textures a stretched draw made of them go.
  bool stretched = false;
  for (std::size_t i = 0; i + 6 <= command.vertices.size(); i += 6) {
    const Vertex* q = &command.vertices[i];
    if (!usable(q[0]) || !usable(q[1]) || !usable(q[2])) continue;
    // Where a pixel of the whole lands: along the quad's edge from its first corner to the one beside it in
    // u, and to the one below it in v. Points on one column of an upright quad get exactly one x, so its
    // pieces stay upright to the last bit.
    const Vertex *side = nullptr, *below = nullptr;
    bool whole = true;
    for (int k = 1; k < 6; ++k) {
      whole = whole && usable(q[k]);
      if (q[k].uv.y == q[0].uv.y && q[k].uv.x != q[0].uv.x) side = &q[k];
      if (q[k].uv.x == q[0].uv.x && q[k].uv.y != q[0].uv.y) below = &q[k];
    }
    if (!whole || !side || !below) continue;
    const float du = side->uv.x - q[0].uv.x, dv = below->uv.y - q[0].uv.y;
    const Vec2 across{side->pos.x - q[0].pos.x, side->pos.y - q[0].pos.y};
    const Vec2 down{below->pos.x - q[0].pos.x, below->pos.y - q[0].pos.y};
    const auto place = [&](float px, float py) {
      const float a = (px / fw - q[0].uv.x) / du, b = (py / fh - q[0].uv.y) / dv;
      return Vec2{q[0].pos.x + a * across.x + b * down.x, q[0].pos.y + a * across.y + b * down.y};
    };
    const SDL_Color tint = sdlColor(q[0].color);
    if (tint.a == 0) continue;
    const struct {
      SDL_Texture* texture;
      int x0, y0, x1, y1;
    } strips[4] = {{frame.top, 0, 0, frame.width, frame.y1},
                   {frame.bottom, 0, frame.y2, frame.width, frame.height},
                   {frame.left, 0, frame.y1, frame.x1, frame.y2},
                   {frame.right, frame.x2, frame.y1, frame.width, frame.y2}};
    for (int k = 0; k < 4; ++k) {
      const auto& strip = strips[k];
      const SdlTextures::Frame::Held& held = frame.held[k];
      if ((!strip.texture && !held.indices) || strip.x1 <= strip.x0 || strip.y1 <= strip.y0) continue;
      const float xs[2] = {static_cast<float>(strip.x0), static_cast<float>(strip.x1)};
      const float ys[2] = {static_cast<float>(strip.y0), static_cast<float>(strip.y1)};
      SDL_Vertex corner[4];
      for (int k = 0; k < 4; ++k) {
        const int cx = k == 1 || k == 2, cy = k >= 2;
        const Vec2 p = box.toOutput(place(xs[cx], ys[cy]));
        corner[k] = SDL_Vertex{SDL_FPoint{p.x, p.y}, tint,
                               SDL_FPoint{static_cast<float>(cx), static_cast<float>(cy)}};
      }
      SDL_Vertex out[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
      snapUpright(out, strip.x1 - strip.x0, strip.y1 - strip.y0);
      snapUpright(out + 3, strip.x1 - strip.x0, strip.y1 - strip.y0);
      clipTo();
      SDL_Rect to;
      const bool upright = uprightRectangle(out, true, to);
      if (upright && held.indices && direct && to.w == held.indices->w && to.h == held.indices->h) {
        // Blended from its indices as the copy of its texture below would be, pixel for pixel.
        const SDL_Rect shown = intersect(to, want);
        if (shown.w > 0 && shown.h > 0) {
          SDL_RenderFlush(renderer_);
          blitWidened(held.indices, held.colours.data(), shown.x - to.x, shown.y - to.y, shown, tint, direct);
        }
        continue;
      }
      SDL_Texture* texture = held.indices ? textures_->frameStrip(command.texture, k) : strip.texture;
      if (!texture) continue;
      stretched = stretched || held.indices;
      if (upright) {
        // Copied as a rectangle: the rasterizer draws each triangle into a picture of its own first, made
        // and freed every frame.
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_RenderCopy(renderer_, texture, nullptr, &to);
        continue;
      }
      SDL_RenderGeometry(renderer_, texture, out, 6, nullptr, 0);
    }
    if (frame.x2 <= frame.x1 || frame.y2 <= frame.y1) continue;
    // The middle's colour times the tint, as a modulated copy of it would come out.
    const auto times = [](std::uint32_t m, Uint8 t) {
      return static_cast<float>(m & 0xffu) * t / (255.0f * 255);
    };
    const Color fill{times(frame.middle >> 24, tint.r), times(frame.middle >> 16, tint.g),
                     times(frame.middle >> 8, tint.b), times(frame.middle, tint.a)};
    const float x0 = static_cast<float>(frame.x1), x1 = static_cast<float>(frame.x2);
    const float y0 = static_cast<float>(frame.y1), y1 = static_cast<float>(frame.y2);
    const SDL_Color colour = sdlColor(fill);
    const Vec2 corners[4] = {box.toOutput(place(x0, y0)), box.toOutput(place(x1, y0)),
                             box.toOutput(place(x1, y1)), box.toOutput(place(x0, y1))};
    SDL_Vertex out[6];
    for (int k = 0; k < 6; ++k) {
      const Vec2& p = corners[(const int[]){0, 1, 2, 0, 2, 3}[k]];
      out[k] = SDL_Vertex{SDL_FPoint{p.x, p.y}, colour, SDL_FPoint{0, 0}};
    }
    snapUpright(out, 0, 0);
    snapUpright(out + 3, 0, 0);
    SDL_Rect solid;
    if (direct && uprightRectangle(out, false, solid)) {
      // Blended here rather than by the rasterizer's triangles, as the solid quads are.
      const SDL_Rect area = intersect(solid, want);
      if (area.w > 0 && area.h > 0) {
        SDL_RenderFlush(renderer_);
        blendFill({static_cast<std::uint32_t*>(direct->pixels), direct->pitch / 4}, area.x, area.y, area.w,
                  area.h, colour.r, colour.g, colour.b, colour.a);
      }
      continue;
    }
    clipTo();
    SDL_RenderGeometry(renderer_, nullptr, out, 6, nullptr, 0);
  }
  if (!stretched) textures_->dropFrameStrips(command.texture);
}

bool SdlRenderer::drawIndexed(const DrawCommand& command, SDL_Surface* picture, const Letterbox& box,
                              const SDL_Rect& want, SDL_Surface* direct) {
  // Each quad the picture covers pixel for pixel, upright, or none of them drawn here.
  copies_.clear();
  for (std::size_t i = 0; i + 6 <= command.vertices.size(); i += 6) {
    const Vertex* q = &command.vertices[i];
    SDL_Vertex out[6];
    SDL_Rect at;
    SDL_FRect uv;
    if (!uprightQuad(q, box, picture->w, picture->h, out, at, uv)) return false;
    // The part of the picture it shows, texel for pixel (a whole background, or a piece of it cut round a
    // dialog's panel), or none of the quads is drawn here.
    const SDL_Rect from{
        static_cast<int>(std::lround(uv.x * picture->w)), static_cast<int>(std::lround(uv.y * picture->h)),
        static_cast<int>(std::lround(uv.w * picture->w)), static_cast<int>(std::lround(uv.h * picture->h))};
    if (from.w != at.w || from.h != at.h) return false;
    copies_.push_back({at, from, sdlColor(q[0].color)});
  }
  SDL_RenderFlush(renderer_);
  SDL_Palette* palette = picture->format->palette;
  for (const UprightCopy& copy : copies_) {
    const SDL_Rect& at = copy.at;
    const SDL_Color& tint = copy.tint;
    SDL_Rect to = intersect(at, want);
    if (to.w <= 0 || to.h <= 0 || tint.a == 0) continue;
    SDL_Rect from{copy.from.x + to.x - at.x, copy.from.y + to.y - at.y, to.w, to.h};
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    std::vector<SDL_Color> plain;
    if (tinted) {
      // The palette's colours times the tint, for this copy, as the rasterizer would modulate them.
      plain.assign(palette->colors, palette->colors + palette->ncolors);
      std::vector<SDL_Color> times(plain);
      for (SDL_Color& k : times)
        k = {static_cast<Uint8>(k.r * tint.r / 255), static_cast<Uint8>(k.g * tint.g / 255),
             static_cast<Uint8>(k.b * tint.b / 255), 255};
      SDL_SetPaletteColors(palette, times.data(), 0, palette->ncolors);
    }
    SDL_SetSurfaceAlphaMod(picture, tint.a);
    SDL_SetSurfaceBlendMode(picture, tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_LowerBlit(picture, &from, direct, &to);
    SDL_SetSurfaceAlphaMod(picture, 255);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (tinted) SDL_SetPaletteColors(palette, plain.data(), 0, palette->ncolors);
  }
  return true;
}

bool SdlRenderer::drawMapped(const DrawCommand& command, const SdlTextures::Mapped& picture,
                             const SDL_Rect& want, const Letterbox& box, SDL_Surface* direct) {
  SDL_Surface* indices = picture.indices;
  const float texW = static_cast<float>(indices->w), texH = static_cast<float>(indices->h);
  copies_.clear();
  for (std::size_t i = 0; i + 6 <= command.vertices.size(); i += 6) {
    const Vertex* q = &command.vertices[i];
    SDL_Vertex out[6];
    SDL_Rect at;
    SDL_FRect uv;
    if (!uprightQuad(q, box, indices->w, indices->h, out, at, uv)) return false;
    // The texels as the renderer's copy of an upright quad takes them: from its corners' uv, cut to whole
    // texels; a copy that would be scaled is left to the texture.
    const SDL_FPoint* first = nullptr;
    const SDL_FPoint* last = nullptr;
    for (const SDL_Vertex& v : out) {
      if (v.position.x == static_cast<float>(at.x) && v.position.y == static_cast<float>(at.y))
        first = &v.tex_coord;
      if (v.position.x == static_cast<float>(at.x + at.w) && v.position.y == static_cast<float>(at.y + at.h))
        last = &v.tex_coord;
    }
    if (!first || !last) return false;
    SDL_Rect from;
    from.x = static_cast<int>(first->x * texW);
    from.y = static_cast<int>(first->y * texH);
    from.w = static_cast<int>(last->x * texW - static_cast<float>(from.x));
    from.h = static_cast<int>(last->y * texH - static_cast<float>(from.y));
    if (from.w != at.w || from.h != at.h || from.x < 0 || from.y < 0 || from.x + from.w > indices->w ||
        from.y + from.h > indices->h)
      return false;
    copies_.push_back({at, from, sdlColor(q[0].color)});
  }
  SDL_RenderFlush(renderer_);
  for (const UprightCopy& copy : copies_) {
    const SDL_Rect to = intersect(copy.at, want);
    if (to.w <= 0 || to.h <= 0 || copy.tint.a == 0) continue;
    const int fx = copy.from.x + to.x - copy.at.x, fy = copy.from.y + to.y - copy.at.y;
    // As the texture would be drawn: an opaque tint from its tinted copy (here its colours times the tint),
    // any other modulated on the way.
    const std::uint32_t tint = packed(copy.tint);
    const std::uint32_t* colours = picture.colours;
    SDL_Color mod = copy.tint;
    if (tint != 0xffffffffu) {
      if (const std::uint32_t* tinted = textures_->tintedColours(command.texture, tint)) {
        colours = tinted;
        mod = SDL_Color{255, 255, 255, 255};
      }
    }
    blitWidened(indices, colours, fx, fy, to, mod, direct);
  }
  return true;
}

void SdlRenderer::blitWidened(SDL_Surface* indices, const std::uint32_t* colours, int fx, int fy,
                              const SDL_Rect& to, SDL_Color mod, SDL_Surface* direct) {
  constexpr int kWidenedPixels = 16 * 1024;
  widened_.resize(kWidenedPixels);
  const int band = std::max(1, std::min(to.h, kWidenedPixels / to.w));  // outputs are narrower
  SDL_Surface* rows =
      SDL_CreateRGBSurfaceWithFormatFrom(widened_.data(), to.w, band, 32, to.w * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!rows) return;
  SDL_SetSurfaceBlendMode(rows, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(rows, mod.r, mod.g, mod.b);
  SDL_SetSurfaceAlphaMod(rows, mod.a);
  for (int y = 0; y < to.h; y += band) {
    const int h = std::min(band, to.h - y);
    for (int r = 0; r < h; ++r) {
      const auto* from = static_cast<const std::uint8_t*>(indices->pixels) +
                         static_cast<std::ptrdiff_t>(fy + y + r) * indices->pitch + fx;
      std::uint32_t* into = widened_.data() + static_cast<std::ptrdiff_t>(r) * to.w;
      for (int x = 0; x < to.w; ++x) into[x] = colours[from[x]];
    }
    SDL_Rect part{0, 0, to.w, h}, into{to.x, to.y + y, to.w, h};
    SDL_LowerBlit(rows, &part, direct, &into);
  }
  SDL_FreeSurface(rows);
}

SDL_Surface* SdlRenderer::directSurface() const {
  if (!software_) return nullptr;
  SDL_Surface* out = surface_ ? surface_ : window_ ? SDL_GetWindowSurface(window_->handle()) : nullptr;
  if (!out || SDL_MUSTLOCK(out) || !out->pixels) return nullptr;
  const Uint32 format = out->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? out : nullptr;
}

void SdlRenderer::draw(const DrawList& list) {
  int w = 0, h = 0;
  outputSize(w, h);
  const Letterbox box = fitCanvas(kReferenceCanvas, w, h);
  render(list, box, w, h, true);
  SDL_RenderPresent(renderer_);
  // A software output keeps its pixels after presenting; a GPU back buffer does not.
  lastDirect_ = software_ && w == kCanvasW && h == kCanvasH;
  if (!lastDirect_) last_ = list;
}

PixelImage SdlRenderer::readOutput() {
  int w = 0, h = 0;
  outputSize(w, h);
  if (!software_ || w <= 0 || h <= 0) return {};
  PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
    log_.write(std::string("Output not read: ") + SDL_GetError());
    return {};
  }
  return image;
}

PixelImage SdlRenderer::readPixels() {
  PixelImage image;
  image.width = kCanvasW;
  image.height = kCanvasH;
  image.rgba.resize(static_cast<std::size_t>(kCanvasW) * kCanvasH * 4);
  const int pitch = kCanvasW * 4;
  if (lastDirect_) {
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch) == 0)
      return image;
    log_.write(std::string("Frame not read: ") + SDL_GetError());
    return {};
  }
  // Draw the frame again at canvas resolution, off screen.
  SDL_Texture* target =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kCanvasW, kCanvasH);
  if (target) ++targetsMade_;
  if (target) ++targetsMade_;
  if (!target || SDL_SetRenderTarget(renderer_, target) != 0) {
    log_.write(std::string("Frame not read: ") + SDL_GetError());
    if (target) SDL_DestroyTexture(target);
    return {};
  }
  render(last_, Letterbox{1, {}}, kCanvasW, kCanvasH, false);
  const bool read =
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch) == 0;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_DestroyTexture(target);
  if (!read) {
    log_.write(std::string("Frame not read: ") + SDL_GetError());
    return {};
  }
  return image;
}

}  // namespace mervalo
