// The renderer's textures: pictures from the assets, cached by path and drawn size, and pictures made at run
// time. A picture asked for at a drawn size is kept as a copy scaled to the pixels it covers on the output,
// and scaled again (decoded anew from the assets) when the output scale changes, so the rasterizer copies it
// pixel for pixel. Each picture is held once, by the texture: its decoded pixels go as soon as it is
// uploaded; tinted copies are drawn from the texture itself.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "platform/picture/png_file.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace mervalo {

class SdlTextures {
 public:
  static constexpr std::size_t kRetiredBudgetBytes = 1u << 20;

  SdlTextures(SDL_Renderer* renderer, const ResourceSource& assets, LogSink& log);
  ~SdlTextures();
  SdlTextures(const SdlTextures&) = delete;
  SdlTextures& operator=(const SdlTextures&) = delete;

  // A picture at its own size (no drawn size given) is decoded when it is first drawn: until then only its
  // size is read, which is all a sliced panel drawn whole, or a picture sized to itself or kept to its
  // proportions, asks of it.
  // Loading the same path at the same drawn size again hands out the same id; each load needs its own
  // destroy. A picture nobody holds any more waits a while under its path and size, within a small budget,
  // so the next level's tiles (the same pictures at the same sizes) need no new decoding; its id is dead
  // all the same, and asking again hands out a new one.
  TextureInfo load(std::string_view path, int drawWidth, int drawHeight, float outputScale);
  // A sliced picture composed at its drawn size: each of its nine pieces scaled to the pixels it covers.
  // Kept, retired and rescaled like a loaded picture.
  TextureInfo loadSliced(std::string_view path, int drawWidth, int drawHeight, const SliceLines& lines,
                         float outputScale);
  TextureInfo create(const PixelImage& image);

  // A sliced picture whose middle is one colour, kept as its four edges at their drawn size and that
  // colour: a dialog's panel is mostly middle, which is filled rather than copied, and held as no pixels.
  // The top and bottom edges run the whole width, corners included; the left and right ones lie between.
  struct Frame {
    SDL_Texture* top = nullptr;
    SDL_Texture* bottom = nullptr;
    SDL_Texture* left = nullptr;
    SDL_Texture* right = nullptr;
    int width = 0, height = 0;           // pixels of the whole
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // where the middle begins and ends
    std::uint32_t middle = 0;            // RGBA, 0..255 each, red in the highest byte
    // A strip of few colours (ours have a few dozen) is held as its indices and colours, and its texture
    // (top, bottom, left, right in turn) is made only for a draw that stretches or turns it.
    struct Held {
      SDL_Surface* indices = nullptr;      // INDEX8; its own palette is not used
      std::vector<std::uint32_t> colours;  // 256, ARGB8888
    };
    Held held[4];
  };
  // The frame `id` is drawn as, or null when it is drawn from a texture of its own.
  const Frame* frame(TextureId id) const;
  // The texture of a frame's strip `which` (0 top, 1 bottom, 2 left, 3 right), made from its indices if it
  // is held so; null when it has none.
  SDL_Texture* frameStrip(TextureId id, int which);
  // A frame drawn from its held strips again lets go of the textures a stretched draw made of them.
  void dropFrameStrips(TextureId id);
  // A large picture stored as a palette of opaque colours (a full-screen background) and drawn at its own
  // size is held at a byte a pixel, a quarter of a texture, for the software renderer to copy into the
  // output itself: null for any other. `expanded` makes and keeps the texture for the draws that cannot
  // (another scale, a turn, an output read back off screen).
  SDL_Surface* indexed(TextureId id) const;
  SDL_Texture* expanded(TextureId id);
  // Any other palette picture (see-through colours too) drawn at its own size by the software renderer is
  // held the same way, a byte a pixel and its colours, which the renderer widens a few rows at a time into
  // pixels to blend, exactly the texture's: most of our art is such pictures, and a texture of one holds four
  // bytes a pixel. Nothing for any other picture.
  struct Mapped {
    SDL_Surface* indices = nullptr;          // INDEX8; its own palette is not used
    const std::uint32_t* colours = nullptr;  // 256 of them, ARGB8888 as the texture's pixels
  };
  std::optional<Mapped> mapped(TextureId id) const;
  // A mapped picture's colours times an opaque `tint`, as its tinted copy would hold them, on the same terms
  // (see `tinted`); null where the texture would be modulated instead.
  const std::uint32_t* tintedColours(TextureId id, std::uint32_t tint);
  // A mapped picture drawn from its indices again lets go of the texture a stretched draw expanded.
  void dropExpanded(TextureId id);
  void destroy(TextureId id);

  // The texture to draw `id` with at `outputScale`, rescaled first if it follows the drawn size; null if
  // unknown.
  SDL_Texture* prepare(TextureId id, float outputScale);
  // The texture as it is, for one-off draws at another scale (screenshots).
  SDL_Texture* current(TextureId id);
  // A copy of the texture with `tint` (RGBA, 0..255) multiplied in, or null: then the caller modulates. The
  // software rasterizer copies a texture three to four times slower when it has to modulate it on the way,
  // and covered tiles are drawn tinted every frame, so the first few opaque tints of a texture are copied
  // and kept as long as it is. A see-through tint is a fade on its way (a dialog coming in, confetti) with a
  // new alpha every frame: it modulates, as do tints beyond the few, so no frame makes a texture. Whether a
  // tint is copied depends only on the tints asked for before, never on time, so a frame drawn twice comes
  // out the same. The copy is drawn by the renderer's own modulation into a texture of the same size, so it
  // holds exactly what a modulated draw would, and no pixels need be kept beside it.
  SDL_Texture* tinted(TextureId id, std::uint32_t tint);
  std::size_t size() const { return entries_.size(); }
  // Every texture made so far, copies included: what shows churn.
  std::uint64_t made() const { return made_; }

 private:
  struct Entry {
    SDL_Texture* texture = nullptr;
    TextureInfo info;
    std::string key;  // empty for textures made from pixels
    int refs = 1;
    std::string path;  // of a picture that follows the output scale; empty otherwise
    int builtWidth = 0, builtHeight = 0;
    bool sliced = false;
    SliceLines lines;
    std::optional<Frame> frame;          // instead of the texture
    SDL_Surface* indexed = nullptr;      // instead of the texture until it is expanded
    std::vector<std::uint32_t> colours;  // a mapped picture's, with `indexed`; empty otherwise
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> tintedColours;
    std::string pending;  // a picture at its own size not decoded yet: its path
    struct Tint {
      std::uint32_t tint = 0;
      SDL_Texture* texture = nullptr;
    };
    std::vector<Tint> tints;
  };

  static void release(Entry& entry);
  // Decodes a picture at its own size when it is first drawn.
  void materialize(Entry& entry);
  static std::size_t bytesOf(const Entry& entry);
  // Lets go of the longest-retired pictures until the retired ones fit the budget.
  void trimRetired();

  // A picture to build textures from: decoded already (another texture is being made from it), or its
  // bytes, with its size.
  struct Source {
    std::shared_ptr<PixelImage> decoded;
    std::string bytes;
    PictureSize size;
  };
  // The picture at `path`, or nothing with the reason in `why`.
  std::optional<Source> source(std::string_view path, std::string& why);
  // A texture of the picture at `width` x `height` pixels. At its own size it is decoded straight into the
  // texture: no decoded copy stands beside it, even for a moment.
  SDL_Texture* build(std::string_view path, Source source, int width, int height);
  SDL_Texture* decodeIntoTexture(std::string_view bytes, PictureSize size);
  // A texture of `indices` through `colours` (256 of them, ARGB8888), or null.
  SDL_Texture* widened(const SDL_Surface& indices, const std::uint32_t* colours);
  // The picture as a palette surface, or null when it is not one of opaque colours.
  static SDL_Surface* decodeIndexed(std::string_view bytes, PictureSize size);
  // The picture's indices and colours into `entry` when it is a palette picture; false otherwise.
  static bool decodeMapped(std::string_view bytes, PictureSize size, Entry& entry);
  // The strip's pixels as indices and colours into `held` when it has 256 colours at most.
  bool hold(SDL_Texture* strip, Frame::Held& held);
  // `image` as a mapped picture of white at each pixel's alpha into `entry`, when it is all white (a line of
  // text); false otherwise.
  static bool coverageOnly(const PixelImage& image, Entry& entry);
  // The expanded texture of a mapped picture, and its tinted copies, let go of.
  static void dropExpanded(Entry& entry);
  // The sliced picture at `width` x `height` pixels into `entry`: a frame when its middle is one colour,
  // else one texture of the whole. False when it could not be made.
  bool buildSliced(Entry& entry, std::string_view path, int width, int height, const SliceLines& lines,
                   float scale);
  // The pieces of `picture` that fall in the strip at `x`, `y` of `width` x `height` in the whole, drawn
  // into a texture of the strip's size: the pieces as composing the whole would draw them.
  SDL_Texture* composeStrip(SDL_Texture* picture, const int sx[4], const int sy[4], const int dx[4],
                            const int dy[4], int x, int y, int width, int height);
  // `image` scaled to `width` x `height`, taking its pixels when it is the only holder and needs no scaling.
  static PixelImage scaledCopy(std::shared_ptr<PixelImage> image, int width, int height);
  // The pixels are converted to the texture's order where they lie: a second full copy would double the
  // peak for a moment.
  SDL_Texture* upload(PixelImage image);
  TextureId add(Entry entry);
  // The texture made for `key` before, in use (one more reference) or taken back from the retired pool.
  std::optional<TextureInfo> reuse(const std::string& key);
  SDL_Texture* drawTinted(SDL_Texture* source, int width, int height, std::uint32_t tint);

  SDL_Renderer* renderer_;
  bool software_;  // copies palette pictures into the output itself
  const ResourceSource& assets_;
  LogSink& log_;
  TextureId next_ = 1;
  std::uint64_t uses_ = 0;
  std::uint64_t made_ = 0;
  std::unordered_map<TextureId, Entry> entries_;
  // Pictures let go of, by key, with when (in uses_) they were: revived as new entries when asked for again.
  std::unordered_map<std::string, std::pair<Entry, std::uint64_t>> retired_;
  std::size_t retiredBytes_ = 0;
  std::unordered_map<std::string, TextureId> byKey_;
  std::unordered_map<std::string, std::weak_ptr<PixelImage>> pictures_;
};

}  // namespace mervalo
