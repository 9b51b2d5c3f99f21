/*
 * Draws small scenes with a headless SdlRenderer and checks the pixels it reads back. Pictures are
 * written into a scratch folder or built in memory, turned into texture ids, placed in a DrawList
 * as quads and drawn; expectProbes or a full comparison then judges the 1080 by 1920 canvas.
 * Besides the colours, the tests watch texturesMade to see when a texture is really made, and the
 * log to see that failures are told. Ids are owned by count: a load takes a share and
 * destroyTexture gives it back.
 */
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <tuple>

#include "draw_helpers.h"
#include "platform/files/file_resources.h"
#include "platform/picture/png_file.h"
#include "scratch_dir.h"

namespace mervalo {
namespace {

using testing::near;
using testing::pixelAt;
using testing::quad;
using testing::Rgba;
using testing::solidImage;

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// The same colours as bytes, the form in which pixels are read back; kGreyPx is the clear colour
// of frame().
constexpr Rgba kRedPx{255, 0, 0, 255}, kBluePx{0, 0, 255, 255}, kGreyPx{40, 40, 40, 255};

class HeadlessRenderer : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createHeadless(assets, log);
    ASSERT_NE(renderer, nullptr);
  }
  // Clears to a grey that is neither black nor one of the drawn colours, so a probe can tell an
  // untouched pixel from one painted black or red.
  DrawList frame() const {
    DrawList list;
    list.clear = {40 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1};
    return list;
  }

  // Order matters: assets is built from dir, and the renderer is created from assets and log.
  // Destruction runs the other way, so the renderer goes before what it was given.
  testing::ScratchDir dir;
  FileResources assets{dir.path()};
  MemoryLog log;
  std::unique_ptr<SdlRenderer> renderer;
};

struct Probe {
  int x, y;
  Rgba want;
};

// The size is asserted first because the probes index the picture directly. A failed ASSERT leaves
// only this function; the calling test goes on.
void expectProbes(const PixelImage& image, std::initializer_list<Probe> probes) {
  ASSERT_EQ(image.width, 1080);
  ASSERT_EQ(image.height, 1920);
  for (const Probe& p : probes) {
    EXPECT_TRUE(near(pixelAt(image, p.x, p.y), p.want))
        << "at " << p.x << "," << p.y << " got " << ::testing::PrintToString(pixelAt(image, p.x, p.y));
  }
}

TEST_F(HeadlessRenderer, SolidQuadsCoverExactlyTheirRectangle) {
  DrawList list = frame();
  list.commands.push_back(quad({100, 200, 300, 400}, kRed));
  list.commands.push_back(quad({300, 500, 100, 100}, kBlue));  // overlaps the red one, drawn later
  renderer->draw(list);
  // A quad covers its start but not its end: x 100 to 399 and y 200 to 599 here. The probes sit on
  // the last pixels inside and the first outside, so an edge off by one shows up. At 350, 550 both
  // quads lie, and the later one wins.
  expectProbes(renderer->readPixels(), {{100, 200, kRedPx},
                                        {399, 499, kRedPx},
                                        {100, 599, kRedPx},
                                        {350, 550, kBluePx},
                                        {99, 300, kGreyPx},
                                        {400, 300, kGreyPx},
                                        {200, 600, kGreyPx},
                                        {0, 0, kGreyPx},
                                        {1079, 1919, kGreyPx}});
}

TEST_F(HeadlessRenderer, TranslucentColourBlendsOverWhatIsBelow) {
  DrawList list = frame();
  list.clear = {0, 0, 0, 1};
  // Half of white over black: 0.5 * 255 is about 128 in each channel, while the output's own alpha
  // stays 255.
  list.commands.push_back(quad({0, 0, 200, 200}, {1, 1, 1, 0.5f}));
  renderer->draw(list);
  expectProbes(renderer->readPixels(), {{100, 100, {128, 128, 128, 255}}, {300, 100, {0, 0, 0, 255}}});
}

TEST_F(HeadlessRenderer, TexturedQuadShowsThePictureTintedByVertexColour) {
  // Left half green, right half transparent.
  PixelImage picture = solidImage(16, 8, {0, 255, 0, 255});
  for (int y = 0; y < 8; ++y) {
    // Clears only the alpha byte of columns 8 to 15. Their green stays in the picture, so a
    // renderer that ignored alpha would show it.
    for (int x = 8; x < 16; ++x) picture.rgba[(y * 16 + x) * 4 + 3] = 0;
  }
  ASSERT_TRUE(writePng(picture, dir.file("half.png")));

  const TextureInfo natural = renderer->loadTexture("half.png");
  const TextureInfo scaled = renderer->loadTexture("half.png", 160, 80);
  ASSERT_NE(natural.id, 0u);
  ASSERT_NE(scaled.id, 0u);
  // The requested size is part of what makes a load the same: one file at two sizes gives two
  // textures.
  EXPECT_NE(natural.id, scaled.id);
  EXPECT_EQ(natural.width, 16);
  EXPECT_EQ(natural.height, 8);
  EXPECT_EQ(scaled.width, 160);
  EXPECT_EQ(scaled.height, 80);

  DrawList list = frame();
  list.commands.push_back(quad({100, 100, 160, 80}, {1, 1, 1, 1}, scaled.id));
  // Tinting multiplies channel by channel: green 0, 255, 0 times 1, 0, 1 leaves opaque black,
  // which differs from the grey behind it.
  list.commands.push_back(quad({100, 400, 160, 80}, {1, 0, 1, 1}, natural.id));  // tint removes green
  renderer->draw(list);
  expectProbes(renderer->readPixels(),
               {{120, 140, {0, 255, 0, 255}},
                {240, 140, kGreyPx},  // transparent half lets the clear colour through
                {120, 440, {0, 0, 0, 255}},
                {240, 440, kGreyPx}});
}

TEST_F(HeadlessRenderer, TintedTexturesMatchModulationForManyTintsInOneFrame) {
  // More tints of one texture than are kept at once, twice over, some in one command.
  const TextureId white = renderer->createTexture(solidImage(40, 40, {255, 255, 255, 255})).id;
  struct Case {
    Color tint;
    Rgba want;  // over black
  };
  // Each expected value is tint times alpha times 255, since the texture is white and the ground
  // black. For the fourth case green is 1 * 0.25 * 255 = 63.75, so 64.
  const std::vector<Case> cases = {
      {{0.5f, 0.5f, 0.5f, 1}, {128, 128, 128, 255}},
      {{1, 0, 0, 1}, kRedPx},
      {{1, 1, 1, 0.5f}, {128, 128, 128, 255}},
      {{0, 1, 0, 0.25f}, {0, 64, 0, 255}},
      {{0.2f, 0.4f, 0.6f, 1}, {51, 102, 153, 255}},
      {{1, 1, 1, 1}, {255, 255, 255, 255}},
      {{0, 0, 0, 1}, {0, 0, 0, 255}},
      {{0.1f, 0.1f, 0.1f, 1}, {26, 26, 26, 255}},
      {{0.9f, 0.8f, 0.7f, 1}, {230, 204, 179, 255}},
      {{0, 0, 1, 0.5f}, {0, 0, 128, 255}},
  };
  // The second round asks again for tints that the first may have pushed out, so a copy rebuilt or
  // reused under the wrong tint would show.
  for (int round = 0; round < 2; ++round) {
    DrawList list = frame();
    list.clear = {0, 0, 0, 1};
    DrawCommand batch;
    batch.texture = white;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      // Squares 40 wide at steps of 50 leave a gap of 10 between neighbours, and the probe at 50 *
      // i + 20 is the middle of square i. All ten go into one command, so the tint has to change
      // within a batch.
      const auto q = quad({50.0f * i, 0, 40, 40}, cases[i].tint, white).vertices;
      batch.vertices.insert(batch.vertices.end(), q.begin(), q.end());
    }
    list.commands.push_back(batch);
    renderer->draw(list);
    const PixelImage image = renderer->readPixels();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      EXPECT_TRUE(near(pixelAt(image, 50 * i + 20, 20), cases[i].want))
          << "round " << round << " tint " << i << " got "
          << ::testing::PrintToString(pixelAt(image, 50 * i + 20, 20));
    }
  }
}

// A full-screen picture stored as a palette (our backgrounds): left half one colour, right half another.
bool writePalettePng(const std::string& path, int w, int h, Rgba left, Rgba right) {
  // libpng wants the struct zeroed and its version set before anything else. With a colour-map
  // format the pixel buffer holds one index byte a pixel, so the row stride is w, and the map
  // holds three bytes for each entry.
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(w);
  png.height = static_cast<png_uint_32>(h);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = 2;
  const std::uint8_t map[6] = {static_cast<std::uint8_t>(left.r),  static_cast<std::uint8_t>(left.g),
                               static_cast<std::uint8_t>(left.b),  static_cast<std::uint8_t>(right.r),
                               static_cast<std::uint8_t>(right.g), static_cast<std::uint8_t>(right.b)};
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h);
  // The vector starts as zeros, so the left half already points at entry 0 and only the right half
  // needs writing.
  for (int y = 0; y < h; ++y)
    for (int x = w / 2; x < w; ++x) indices[static_cast<std::size_t>(y) * w + x] = 1;
  return png_image_write_to_file(&png, path.c_str(), 0, indices.data(), w, map) != 0;
}

// Held at a byte a pixel and copied into the output by hand when drawn whole at its own size; drawn any
// other way (smaller, tinted, clipped, read back off screen) it shows what a texture of it would.
TEST_F(HeadlessRenderer, APalettePictureShowsItsColoursDrawnWholeTintedClippedOrSmaller) {
  const Rgba left{200, 100, 50, 255}, right{20, 180, 240, 255};
  ASSERT_TRUE(writePalettePng(dir.file("bg.png"), 1080, 1920, left, right));
  const TextureInfo bg = renderer->loadTexture("bg.png", 1080, 1920);
  ASSERT_NE(bg.id, 0u);
  // Scales the colour and cuts the fraction off, while alpha is passed in as it is. The probes
  // allow a difference of 3, which takes in the renderer's rounding.
  const auto half = [](Rgba c, float k, int a) {
    return Rgba{static_cast<int>(c.r * k), static_cast<int>(c.g * k), static_cast<int>(c.b * k), a};
  };
  struct Case {
    const char* what;
    Color tint;
    Rect at;
    std::optional<Rect> clip;
    std::vector<Probe> probes;
  };
  // In the see-through case half the picture mixes with half the grey: 200 * 0.5 + 40 * 0.5 = 120,
  // likewise 70 and 45. The smaller case spans x 270 to 809, so its colours meet at 540. In the
  // whole case 539 is the last column of the left colour.
  const std::vector<Case> cases = {
      {"whole",
       {1, 1, 1, 1},
       {0, 0, 1080, 1920},
       {},
       {{10, 10, left}, {1070, 1910, right}, {539, 960, left}}},
      {"tinted",
       {0.5f, 0.5f, 0.5f, 1},
       {0, 0, 1080, 1920},
       {},
       {{10, 10, half(left, 0.5f, 255)}, {1070, 10, half(right, 0.5f, 255)}}},
      {"see-through", {1, 1, 1, 0.5f}, {0, 0, 1080, 1920}, {}, {{10, 10, {120, 70, 45, 255}}}},
      {"clipped",
       {1, 1, 1, 1},
       {0, 0, 1080, 1920},
       Rect{0, 0, 540, 960},
       {{10, 10, left}, {1000, 1000, kGreyPx}}},
      {"smaller",
       {1, 1, 1, 1},
       {270, 480, 540, 960},
       {},
       {{280, 490, left}, {800, 1400, right}, {10, 10, kGreyPx}}},
  };
  for (const Case& c : cases) {
    DrawList list = frame();
    list.commands.push_back(quad(c.at, c.tint, bg.id));
    if (c.clip) {
      list.commands.back().clipped = true;
      list.commands.back().clip = *c.clip;
    }
    renderer->draw(list);
    const PixelImage shown = renderer->readPixels();
    for (const Probe& p : c.probes)
      EXPECT_TRUE(near(pixelAt(shown, p.x, p.y), p.want, 3))
          << c.what << " at " << p.x << "," << p.y << " got "
          << ::testing::PrintToString(pixelAt(shown, p.x, p.y));
  }
  EXPECT_TRUE(log.lines().empty());
}

// A background cut round a dialog's panel is drawn as pieces, each showing its own part of the picture.
TEST_F(HeadlessRenderer, APalettePictureCutIntoPiecesCopiesEachPartWithoutAFullColourCopy) {
  const Rgba left{200, 100, 50, 255}, right{20, 180, 240, 255};
  ASSERT_TRUE(writePalettePng(dir.file("bg.png"), 1080, 1920, left, right));
  const TextureInfo bg = renderer->loadTexture("bg.png", 1080, 1920);
  ASSERT_NE(bg.id, 0u);
  // The picture's right half drawn on the screen's left, and its left half on the right: each piece's own
  // texels, wherever it lands.
  const auto piece = [&](Rect at, float u0, float u1) {
    DrawCommand c = quad(at, {1, 1, 1, 1}, bg.id);
    // Moves only the horizontal texture coordinates: the quad's 0 becomes u0 and its other edge
    // u1. The height is still the picture's whole height, so each half is drawn at its own size.
    for (Vertex& v : c.vertices) v.uv.x = v.uv.x == 0 ? u0 : u1;
    return c;
  };
  DrawList list = frame();
  list.commands.push_back(piece({0, 0, 540, 1920}, 0.5f, 1));
  list.commands.push_back(piece({540, 0, 540, 1920}, 0, 0.5f));
  // Taken after the load, so that only textures made by the draw itself count.
  const std::uint64_t before = renderer->texturesMade();
  renderer->draw(list);
  const PixelImage shown = renderer->readPixels();
  EXPECT_TRUE(near(pixelAt(shown, 10, 10), right, 3)) << ::testing::PrintToString(pixelAt(shown, 10, 10));
  EXPECT_TRUE(near(pixelAt(shown, 1070, 1910), left, 3))
      << ::testing::PrintToString(pixelAt(shown, 1070, 1910));
  EXPECT_EQ(renderer->texturesMade(), before) << "the pieces made a full-colour copy of the picture";
}

// A small see-through palette picture (buttons, flags) and a line of text are held a byte a pixel and
// widened as they are drawn: every pixel comes out as the renderer drew them from full-colour textures
// before, by the same blits on the same pixels (for an opaque tint, its tinted copy first).
TEST_F(HeadlessRenderer, PalettePicturesAndTextHeldAByteAPixelDrawAsTheirTexturesDid) {
  constexpr int kW = 37, kH = 23;
  // The four alphas are opaque, half, none and faint, so the blend is tried at both ends and in
  // between.
  std::uint8_t map[4 * 4] = {250, 20, 30, 255, 10, 200, 90, 128, 255, 255, 255, 0, 60, 70, 240, 17};
  std::vector<std::uint8_t> indices(kW * kH);
  // Along a row the index runs 0, 3, 2, 1 and starts over, so neighbouring pixels differ and a
  // shift by one column is seen. The odd width also shows up a row length that was rounded up.
  for (int k = 0; k < kW * kH; ++k) indices[k] = static_cast<std::uint8_t>((k * 7 + k / kW) % 4);
  {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = kW;
    png.height = kH;
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    png.colormap_entries = 4;
    ASSERT_NE(png_image_write_to_file(&png, dir.file("button.png").c_str(), 0, indices.data(), kW, map), 0);
  }
  PixelImage text = solidImage(kW, kH, {255, 255, 255, 0});
  // 37 shares no factor with 256, so the 851 pixels go through each of the 256 alpha values at
  // least once.
  for (int k = 0; k < kW * kH; ++k) text.rgba[k * 4 + 3] = static_cast<std::uint8_t>(k * 37 % 256);
  const std::optional<PixelImage> decoded = readPng(dir.file("button.png"));
  ASSERT_TRUE(decoded);

  struct Case {
    const char* what;
    bool isText;
    Color tint;
    Rect at;  // canvas units: the headless output is the canvas, pixel for pixel
    // uv is a start and an extent, not two corners. The case that draws a part takes 10 of the 37
    // columns into 10 pixels, so it is still unscaled; stretching would take another route through
    // the renderer.
    Rect uv = {0, 0, 1, 1};
    std::optional<Rect> clip = {};
  };
  const std::vector<Case> cases = {
      {"plain", false, {1, 1, 1, 1}, {100, 100, kW, kH}},
      {"an opaque tint (a covered tile)", false, {0.6f, 0.5f, 0.4f, 1}, {100, 100, kW, kH}},
      {"fading in", false, {1, 1, 1, 0.3f}, {100, 100, kW, kH}},
      {"tinted and fading", false, {0.2f, 0.9f, 0.5f, 0.7f}, {100, 100, kW, kH}},
      {"clipped", false, {1, 1, 1, 1}, {100, 100, kW, kH}, {0, 0, 1, 1}, Rect{110, 105, 15, 9}},
      {"a part of it", false, {1, 1, 1, 1}, {300, 40, 10, kH}, {10.0f / kW, 0, 10.0f / kW, 1}},
      {"a line of text in its colour", true, {0.23f, 0.16f, 0.33f, 1}, {100, 100, kW, kH}},
      {"a line of text fading", true, {1, 0.8f, 0.1f, 0.45f}, {100, 100, kW, kH}},
  };
  for (const Case& c : cases) {
    const TextureInfo info =
        c.isText ? renderer->createTexture(text) : renderer->loadTexture("button.png", kW, kH);
    ASSERT_NE(info.id, 0u) << c.what;
    DrawCommand command = quad(c.at, c.tint, info.id);
    // Maps the quad's 0 and 1 corners onto the wanted part: 0 becomes the start, 1 the start plus
    // the extent.
    for (Vertex& v : command.vertices) {
      v.uv.x = v.uv.x == 0 ? c.uv.x : c.uv.x + c.uv.w;
      v.uv.y = v.uv.y == 0 ? c.uv.y : c.uv.y + c.uv.h;
    }
    if (c.clip) {
      command.clipped = true;
      command.clip = *c.clip;
    }
    DrawList list = frame();
    list.clear = {0.3f, 0.55f, 0.7f, 1};
    list.commands.push_back(command);
    // Read between load and draw, so a texture made by the load does not count against the draw.
    const std::uint64_t made = renderer->texturesMade();
    renderer->draw(list);
    EXPECT_EQ(renderer->texturesMade(), made) << c.what << ": drawn from a full-colour texture";
    const PixelImage shown = renderer->readPixels();

    // The same draw with SDL's own surfaces, as the renderer's copy of a texture makes it.
    const PixelImage& from = c.isText ? text : *decoded;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(picture && out);
    SDL_ConvertPixels(kW, kH, SDL_PIXELFORMAT_RGBA32, from.rgba.data(), kW * 4, SDL_PIXELFORMAT_ARGB8888,
                      picture->pixels, picture->pitch);
    // The same ground as the list's clear colour, rounded to bytes: 0.3 * 255 = 76.5 gives 77,
    // 0.55 gives 140 and 0.7 gives 179. A difference here would spoil the comparison of the whole
    // screen.
    SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 77, 140, 179, 255));
    const auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    const Uint8 r = byte(c.tint.r), g = byte(c.tint.g), b = byte(c.tint.b), a = byte(c.tint.a);
    // An opaque tint on a picture is multiplied into a copy first and blended afterwards; text,
    // fades and plain pictures are tinted during the blend. The two ways can round differently,
    // and since the comparison below allows no difference, the reference has to take the
    // renderer's way.
    if (!c.isText && a == 255 && (r != 255 || g != 255 || b != 255)) {
      SDL_SetSurfaceColorMod(picture, r, g, b);
      // Without blending the copy receives colour and alpha unchanged apart from the tint; with it
      // the see-through pixels would be mixed into the empty copy and lose their alpha.
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
      SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_BlitSurface(picture, nullptr, copy, nullptr);
      SDL_FreeSurface(picture);
      // The untinted surface is already freed, so picture owns the copy from here and the one
      // SDL_FreeSurface below serves both branches.
      picture = copy;
    } else {
      SDL_SetSurfaceColorMod(picture, r, g, b);
      SDL_SetSurfaceAlphaMod(picture, a);
    }
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    // The source part is in texels and the target in pixels. Both have the same width and height,
    // because SDL_BlitSurface copies without scaling.
    SDL_Rect part{static_cast<int>(c.uv.x * kW), static_cast<int>(c.uv.y * kH), static_cast<int>(c.at.w),
                  static_cast<int>(c.at.h)};
    SDL_Rect to{static_cast<int>(c.at.x), static_cast<int>(c.at.y), part.w, part.h};
    if (c.clip) {
      const SDL_Rect clip{static_cast<int>(c.clip->x), static_cast<int>(c.clip->y),
                          static_cast<int>(c.clip->w), static_cast<int>(c.clip->h)};
      SDL_SetClipRect(out, &clip);
    }
    SDL_BlitSurface(picture, &part, out, &to);
    PixelImage want{1080, 1920, std::vector<std::uint8_t>(1080 * 1920 * 4)};
    // Back to the byte order red, green, blue, alpha, in which readPixels gives its picture.
    SDL_ConvertPixels(1080, 1920, SDL_PIXELFORMAT_ARGB8888, out->pixels, out->pitch, SDL_PIXELFORMAT_RGBA32,
                      want.rgba.data(), 1080 * 4);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(out);
    int differ = 0;
    // Counts bytes, not pixels, over the whole screen, so paint outside the quad or the clip fails
    // as well as a wrong shade inside it.
    for (std::size_t k = 0; k < want.rgba.size(); ++k) differ += shown.rgba[k] != want.rgba[k];
    EXPECT_EQ(differ, 0) << c.what;
    renderer->destroyTexture(info.id);
  }
  EXPECT_TRUE(log.lines().empty());
}

// Drawn stretched (a button pressed), such a picture is widened into a texture for the while, and lets it
// go once it is drawn at its own size again.
TEST_F(HeadlessRenderer, APalettePictureDrawnStretchedShowsItAndComesBackToItsBytes) {
  ASSERT_TRUE(writePalettePng(dir.file("small.png"), 40, 20, kRedPx, kBluePx));
  const TextureInfo info = renderer->loadTexture("small.png", 40, 20);
  ASSERT_NE(info.id, 0u);
  DrawList list = frame();
  list.commands.push_back(quad({100, 100, 80, 40}, {1, 1, 1, 1}, info.id));
  renderer->draw(list);
  // Twice as wide, the colours meet at x 140 instead of 120: 110 is red and 170 blue.
  expectProbes(renderer->readPixels(), {{110, 120, kRedPx}, {170, 120, kBluePx}, {90, 120, kGreyPx}});
  list.commands.back() = quad({100, 100, 40, 20}, {1, 1, 1, 1}, info.id);
  renderer->draw(list);
  expectProbes(renderer->readPixels(), {{105, 110, kRedPx}, {135, 110, kBluePx}, {150, 110, kGreyPx}});
  // Stretched once more: widened anew, so the texture of the first stretch was let go of.
  const std::uint64_t made = renderer->texturesMade();
  list.commands.back() = quad({100, 100, 80, 40}, {1, 1, 1, 1}, info.id);
  renderer->draw(list);
  // Exactly one more: none would mean that the first stretched texture had been kept, two that it
  // was made more than once.
  EXPECT_EQ(renderer->texturesMade(), made + 1);
}

TEST_F(HeadlessRenderer, ClipRectCutsWhatLiesOutside) {
  DrawList list = frame();
  DrawCommand clipped = quad({0, 0, 1080, 1920}, kRed);
  clipped.clipped = true;
  clipped.clip = {200, 300, 100, 50};
  list.commands.push_back(clipped);
  DrawCommand empty = quad({0, 0, 1080, 1920}, kBlue);  // a clip of no area draws nothing
  empty.clipped = true;
  empty.clip = {500, 500, 0, 100};
  list.commands.push_back(empty);
  list.commands.push_back(quad({600, 600, 10, 10}, kBlue));  // the clip does not leak into later commands
  renderer->draw(list);
  // The clip leaves x 200 to 299 and y 300 to 349; the probes take both corners and the pixels
  // just past the edges. Were the empty clip taken for no clip, its blue would cover the whole
  // screen, the probe at 500, 500 included.
  expectProbes(renderer->readPixels(), {{200, 300, kRedPx},
                                        {299, 349, kRedPx},
                                        {199, 320, kGreyPx},
                                        {300, 320, kGreyPx},
                                        {250, 350, kGreyPx},
                                        {500, 500, kGreyPx},
                                        {605, 605, kBluePx}});
}

TEST_F(HeadlessRenderer, SameTextureLoadIsSharedAndLivesUntilItsLastDestroy) {
  ASSERT_TRUE(writePng(solidImage(4, 4, {255, 0, 0, 255}), dir.file("red.png")));
  const TextureId a = renderer->loadTexture("red.png", 50, 50).id;
  const TextureId b = renderer->loadTexture("red.png", 50, 50).id;
  ASSERT_NE(a, 0u);
  EXPECT_EQ(a, b);

  DrawList list = frame();
  list.commands.push_back(quad({0, 0, 50, 50}, {1, 1, 1, 1}, a));
  // Two loads took two shares, so this gives back only one and the texture lives on under b, which
  // is the same id. The draw list holds ids alone, so the same list can be drawn again after each
  // destroy.
  renderer->destroyTexture(a);
  renderer->draw(list);
  expectProbes(renderer->readPixels(), {{25, 25, kRedPx}});

  renderer->destroyTexture(b);
  renderer->draw(list);  // gone now: skipped, not drawn as a white box
  expectProbes(renderer->readPixels(), {{25, 25, kGreyPx}});
  // A list that still holds the old id must find nothing, not some other picture loaded later.
  EXPECT_NE(renderer->loadTexture("red.png", 50, 50).id, a);  // ids are not reused
}

// A picture let go of waits a while: the next level asks for the same tiles, which then need no decoding
// (here the file is gone by then, so only the kept picture can answer). A picture too large to keep is not.
TEST_F(HeadlessRenderer, APictureLetGoOfComesBackWithoutDecodingWithinTheBudget) {
  ASSERT_TRUE(writePng(solidImage(4, 4, {255, 0, 0, 255}), dir.file("red.png")));
  const TextureId first = renderer->loadTexture("red.png", 50, 50).id;
  ASSERT_NE(first, 0u);
  renderer->destroyTexture(first);
  // With the file gone, a second load can succeed only from the picture kept after the destroy.
  std::filesystem::remove(dir.file("red.png"));
  const TextureId again = renderer->loadTexture("red.png", 50, 50).id;
  ASSERT_NE(again, 0u) << "served from the kept pictures";
  EXPECT_NE(again, first) << "a new id: the old one stays dead";
  DrawList list = frame();
  list.commands.push_back(quad({0, 0, 50, 50}, {1, 1, 1, 1}, again));
  renderer->draw(list);
  expectProbes(renderer->readPixels(), {{25, 25, kRedPx}});

  ASSERT_TRUE(writePng(solidImage(4, 4, {255, 0, 0, 255}), dir.file("huge.png")));
  // 2000 * 1000 * 4 bytes is 8,000,000, against 10,000 for the 50 by 50 picture above. The size
  // asked for decides, not the file's 4 by 4.
  const TextureId huge = renderer->loadTexture("huge.png", 2000, 1000).id;  // 8 MB at this size
  ASSERT_NE(huge, 0u);
  renderer->destroyTexture(huge);
  std::filesystem::remove(dir.file("huge.png"));
  EXPECT_EQ(renderer->loadTexture("huge.png", 2000, 1000).id, 0u) << "over the budget: let go at once";
}

// At its own size a picture is often asked for its size alone (a panel drawn whole, a picture kept to its
// proportions): it is decoded when first drawn, and one that breaks off after its header says so then.
TEST_F(HeadlessRenderer, APictureAtItsOwnSizeIsDecodedWhenFirstDrawn) {
  ASSERT_TRUE(writePng(solidImage(8, 8, {0, 0, 255, 255}), dir.file("blue.png")));
  std::string cut = *encodePng(solidImage(64, 64, {9, 9, 9, 255}));
  // Half of the file keeps the header, which comes first in a PNG, but loses the end of the pixel
  // data. Its size can therefore be read while its decoding fails.
  cut.resize(cut.size() / 2);
  {
    std::ofstream out(dir.file("cut.png"), std::ios::binary);
    out << cut;
  }
  const std::uint64_t before = renderer->texturesMade();
  const TextureInfo blue = renderer->loadTexture("blue.png");
  const TextureInfo broken = renderer->loadTexture("cut.png");
  ASSERT_NE(blue.id, 0u);
  EXPECT_EQ(blue.width, 8);
  EXPECT_EQ(broken.width, 64) << "its size is in its header";
  EXPECT_EQ(renderer->texturesMade(), before) << "nothing decoded for the size alone";
  DrawList list = frame();
  list.commands.push_back(quad({100, 100, 80, 80}, {1, 1, 1, 1}, blue.id));
  list.commands.push_back(quad({300, 100, 80, 80}, {1, 1, 1, 1}, broken.id));
  renderer->draw(list);
  const std::uint64_t drawn = renderer->texturesMade();
  // Only growth is asked for, as the count may or may not include an attempt for the broken
  // picture. The second draw must then leave the count unchanged.
  EXPECT_GT(drawn, before);
  renderer->draw(list);
  EXPECT_EQ(renderer->texturesMade(), drawn) << "each decoded once, the broken one not tried again";
  expectProbes(renderer->readPixels(), {{140, 140, kBluePx}, {340, 140, kGreyPx}});
  ASSERT_EQ(log.lines().size(), 1u) << "told once, at the first draw";
  EXPECT_NE(log.lines().front().find("cut.png"), std::string::npos);
}

TEST_F(HeadlessRenderer, BadPicturesGiveNoTextureAndALogLine) {
  {
    std::ofstream junk(dir.file("junk.png"));
    junk << "not a picture";
  }
  EXPECT_EQ(renderer->loadTexture("missing.png").id, 0u);
  EXPECT_EQ(renderer->loadTexture("junk.png", 10, 10).id, 0u);
  // A name that climbs out of the assets folder gives id 0 and a log line, as the missing and the
  // unreadable file do.
  EXPECT_EQ(renderer->loadTexture("../escape.png").id, 0u);
  EXPECT_EQ(log.lines().size(), 3u);

  // A 4 by 4 picture needs 64 bytes and this one has 7, so creating it must fail before the pixels
  // are read. The log was counted above, so these two cases make no demand on it.
  PixelImage wrongSize{4, 4, std::vector<std::uint8_t>(7)};
  EXPECT_EQ(renderer->createTexture(wrongSize).id, 0u);
  EXPECT_EQ(renderer->createTexture(PixelImage{}).id, 0u);
  const TextureInfo good = renderer->createTexture(solidImage(3, 2, {0, 0, 255, 255}));
  EXPECT_NE(good.id, 0u);
  EXPECT_EQ(good.width, 3);
  EXPECT_EQ(good.height, 2);
}

// A texture is allocated before its picture decodes: a picture beyond what the game's art can be is refused
// from its header, with the reason, before anything of its size is allocated.
TEST_F(HeadlessRenderer, PicturesBeyondTheLargestAssetSideAreRefusedFromTheirHeaderWithTheReason) {
  // One pixel past the limit on one side and a single pixel on the other: each side is tested by
  // itself, with only about 16 KB of pixels.
  for (const auto& [name, width, height] : {std::tuple{"wide.png", kLargestAssetPictureSide + 1, 1},
                                            std::tuple{"tall.png", 1, kLargestAssetPictureSide + 1}}) {
    ASSERT_TRUE(writePng(solidImage(width, height, {9, 9, 9, 255}), dir.file(name)));
    // Empties the log, so the two lines counted below are those of this name's two loads, one at
    // its own size and one scaled. The limit applies to the file's size, so asking for 10 by 10
    // does not get round it.
    log.take();
    EXPECT_EQ(renderer->loadTexture(name).id, 0u) << name;
    EXPECT_EQ(renderer->loadTexture(name, 10, 10).id, 0u) << name;
    const std::vector<std::string> lines = log.take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines.front().find("is beyond the largest picture (4096 pixels a side)"), std::string::npos)
        << lines.front();
  }
  ASSERT_TRUE(writePng(solidImage(kLargestAssetPictureSide, 1, {9, 9, 9, 255}), dir.file("widest.png")));
  EXPECT_NE(renderer->loadTexture("widest.png").id, 0u) << "the largest side itself is a picture";
}

TEST_F(HeadlessRenderer, BrokenGeometryIsDroppedNotDrawn) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  DrawList list = frame();
  DrawCommand bad = quad({100, 100, 100, 100}, kRed);
  bad.vertices[0].pos.x = nan;              // first triangle dropped
  // Seven vertices make two triangles and one left over, which must be ignored without costing the
  // whole command.
  bad.vertices.push_back(bad.vertices[3]);  // a stray vertex that makes no triangle
  list.commands.push_back(bad);
  // The numbers are finite but far beyond the canvas. The quad would cover 400, 400 if it were cut
  // to the screen, so grey there shows that it was dropped.
  list.commands.push_back(quad({300, 300, 1e9f, 1e9f}, kRed));
  list.commands.push_back(quad({500, 500, 10, 10}, kBlue, 9999));  // unknown texture
  renderer->draw(list);
  // The second triangle (bottom-left half) of the damaged quad still draws.
  expectProbes(renderer->readPixels(),
               {{190, 110, kGreyPx}, {110, 190, kRedPx}, {400, 400, kGreyPx}, {505, 505, kGreyPx}});
}

TEST(HeadlessRendererSize, LetterboxedOutputReadsBackAtCanvasResolution) {
  testing::ScratchDir dir;
  FileResources assets{dir.path()};
  MemoryLog log;
  auto renderer = SdlRenderer::createHeadless(assets, log, 1920, 1080);
  ASSERT_NE(renderer, nullptr);
  const Letterbox box = renderer->letterbox();
  // The height decides: 1080 / 1920 = 0.5625. The canvas is then 1080 * 0.5625 = 607.5 wide, and
  // half of the remaining 1312.5 is 656.25, which becomes a whole offset of 656.
  EXPECT_FLOAT_EQ(box.scale, 0.5625f);
  EXPECT_EQ(box.offset, (Vec2{656, 0}));
  EXPECT_EQ(renderer->windowToCanvas(656, 0), (Vec2{0, 0}));
  const Vec2 centre = renderer->canvasToWindow({540, 960});
  // The way to the window and back is allowed a small error, as the scale is applied once in each
  // direction.
  EXPECT_NEAR(renderer->windowToCanvas(centre.x, centre.y).x, 540, 1e-3);
  EXPECT_NEAR(renderer->windowToCanvas(centre.x, centre.y).y, 960, 1e-3);

  ASSERT_TRUE(writePng(solidImage(8, 8, {0, 0, 255, 255}), dir.file("blue.png")));
  DrawList list;
  list.clear = {1, 0, 0, 1};
  list.commands.push_back(
      quad({0, 0, 540, 960}, {1, 1, 1, 1}, renderer->loadTexture("blue.png", 540, 960).id));
  renderer->draw(list);

  // readOutput gives the window's own pixels with the bars, readPixels below the canvas without
  // them. Window 700, 100 is canvas 78, 178 and so inside the blue quad; 1200, 800 is about 967,
  // 1422 and shows the clear colour.
  const PixelImage shown = renderer->readOutput();
  ASSERT_EQ(shown.width, 1920);
  EXPECT_EQ(pixelAt(shown, 100, 500), (Rgba{0, 0, 0, 255}));   // left bar
  EXPECT_EQ(pixelAt(shown, 1800, 500), (Rgba{0, 0, 0, 255}));  // right bar
  EXPECT_EQ(pixelAt(shown, 700, 100), kBluePx);
  EXPECT_EQ(pixelAt(shown, 1200, 800), kRedPx);

  expectProbes(renderer->readPixels(), {{10, 10, kBluePx}, {530, 950, kBluePx}, {600, 1000, kRedPx}});
}

TEST(HeadlessRendererSize, ImpossibleSizesAreRefused) {
  FileResources assets{"."};
  MemoryLog log;
  // Zero, negative and far too large: each gives a null renderer and one log line, so a caller has
  // to test the pointer before drawing.
  EXPECT_EQ(SdlRenderer::createHeadless(assets, log, 0, 100), nullptr);
  EXPECT_EQ(SdlRenderer::createHeadless(assets, log, 100, -1), nullptr);
  EXPECT_EQ(SdlRenderer::createHeadless(assets, log, 100000, 100), nullptr);
  EXPECT_EQ(log.lines().size(), 3u);
}

}  // namespace
}  // namespace mervalo
