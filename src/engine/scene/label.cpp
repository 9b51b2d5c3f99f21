/*
 * Lays out a label's text and turns its lines into textures, both on demand. Setters store a value
 * and clear validity flags; layout() fits the text again when its flag is down or the node's size
 * has changed, and lineTextures() calls it before judging its own list. Lines go to addTexture
 * whole, or cut where the colour changes. The textures belong to the label and go back through
 * textureOwner_, the renderer that made them.
 */
#include "engine/scene/label.h"

#include <algorithm>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/fit_text.h"
#include "engine/text/text_direction.h"
#include "engine/text/text_rasterizer.h"

namespace mervalo {

// The copy starts without layout, textures or owner: with a copied texture list both labels would
// destroy the same ids.
Label::Label(const Label& other)
    : Cloneable<Label>(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      drawnColumns(other.drawnColumns),
      text_(other.text_),
      style_(other.style_),
      minFontSize_(other.minFontSize_),
      colorRuns_(other.colorRuns_) {}

Label::~Label() { freeTextures(); }

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  // Runs are byte offsets into the old text, so new ones are set after the new text. An equal text
  // returns above and keeps them.
  colorRuns_.clear();
  invalidate();
}

void Label::setColorRuns(std::vector<ColorRun> runs) {
  if (runs == colorRuns_) return;
  colorRuns_ = std::move(runs);
  // Colours move no glyph, so the layout stays; the textures go because the runs decide where
  // lines are cut.
  texturesValid_ = false;
}

void Label::setStyle(TextStyle style) {
  if (style == style_) return;
  style_ = std::move(style);
  invalidate();
}

void Label::setFontSize(float size) {
  if (size == style_.font.size) return;
  style_.font.size = size;
  invalidate();
}

void Label::setMinFontSize(float size) {
  if (size == minFontSize_) return;
  minFontSize_ = size;
  invalidate();
}

float Label::fontSize() const {
  layout();
  return layoutFontSize_;
}

void Label::invalidate() {
  layoutValid_ = false;
  texturesValid_ = false;
}

const TextLayout& Label::layout() const {
  const Vec2 box = hasNode() ? node().size() : Vec2{0, 0};
  if (layoutValid_ && box == layoutBox_) return layout_;
  layoutBox_ = box;
  layoutValid_ = true;
  texturesValid_ = false;
  TextRasterizer* rasterizer = hasNode() ? scene().textRasterizer() : nullptr;
  if (rasterizer) {
    FittedText fitted = fitText(*rasterizer, text_, style_, box, minFontSize_);
    layout_ = std::move(fitted.layout);
    layoutFontSize_ = fitted.fontSize;
  } else {
    layout_ = TextLayout{};
    layoutFontSize_ = style_.font.size;
  }
  return layout_;
}

const std::vector<Label::LineTexture>& Label::lineTextures() const {
  // Must come before the flag is tested: a new layout clears texturesValid_.
  const TextLayout& laid = layout();
  if (texturesValid_) return textures_;
  freeTextures();
  // Set after freeTextures, which clears it. It stays set even without a renderer, so later calls
  // return the empty list until something is invalidated.
  texturesValid_ = true;
  Renderer* renderer = hasNode() ? scene().renderer() : nullptr;
  TextRasterizer* rasterizer = hasNode() ? scene().textRasterizer() : nullptr;
  if (!renderer || !rasterizer) return textures_;
  textureOwner_ = renderer;
  for (const auto& line : laid.lines) {
    if (!line.text.empty()) addLineTextures(line, *renderer, *rasterizer);
  }
  return textures_;
}

void Label::addTexture(std::string_view text, Vec2 offset, const ColorRun* run, Renderer& renderer,
                       TextRasterizer& rasterizer) const {
  FontSpec font = style_.font;
  font.size = layoutFontSize_;
  const PixelImage image = rasterizer.render(text, font);
  if (image.width <= 0 || image.height <= 0) return;
  const TextureInfo info = renderer.createTexture(image);
  if (info.id) textures_.push_back({info, offset, run != nullptr, run ? run->color : Color{}});
}

void Label::addOrderedLineTextures(const LaidLine& line, Renderer& renderer,
                                   TextRasterizer& rasterizer) const {
  // The line is in drawing order: cut it where the colour of the bytes it was made from changes.
  const auto colorAt = [&](int byte) {
    int found = -1;
    // There is no break, so the last of overlapping runs wins: with runs 0-10 and 4-6, byte 5
    // takes the second.
    for (std::size_t r = 0; r < colorRuns_.size(); ++r)
      if (byte >= colorRuns_[r].byteStart && byte < colorRuns_[r].byteEnd) found = static_cast<int>(r);
    return found;
  };
  struct Stretch {
    std::size_t from = 0, to = 0;
    int color = -1;
  };
  std::vector<Stretch> stretches;
  for (std::size_t i = 0; i < line.text.size(); ++i) {
    const int source = line.source[i];
    // A byte with no source keeps the colour of the stretch before it and so causes no cut; at the
    // line's start it counts as uncoloured.
    const int color = source < 0 ? (stretches.empty() ? -1 : stretches.back().color) : colorAt(source);
    if (stretches.empty() || stretches.back().color != color) stretches.push_back({i, i, color});
    stretches.back().to = i + 1;
  }
  if (stretches.size() <= 1 && (stretches.empty() || stretches.front().color < 0)) {
    addTexture(line.text, line.origin, nullptr, renderer, rasterizer);
    return;
  }
  for (const Stretch& stretch : stretches) {
    float left = 0;
    bool any = false;
    for (std::size_t i = stretch.from; i < stretch.to; ++i) {
      for (const LaidGlyph& g : line.glyphs) {
        if (g.cluster != line.source[i]) continue;
        left = any ? std::min(left, g.rect.x) : g.rect.x;
        any = true;
      }
    }
    if (!any) continue;
    std::string piece = line.text.substr(stretch.from, stretch.to - stretch.from);
    // Rasterized alone, the piece loses the rest of its line; the override in front keeps its
    // bytes in the drawing order they already have.
    if (!isShapedRightToLeft(piece)) piece.insert(0, kLeftToRightOverride);
    addTexture(piece, {left, line.origin.y}, stretch.color < 0 ? nullptr : &colorRuns_[stretch.color],
               renderer, rasterizer);
  }
}

void Label::addLineTextures(const LaidLine& line, Renderer& renderer, TextRasterizer& rasterizer) const {
  if (!line.source.empty()) {
    addOrderedLineTextures(line, renderer, rasterizer);
    return;
  }
  // The line's bytes in the whole text (a wrapped line may carry a direction mark of its own in front).
  const std::string_view whole(text_);
  std::size_t markBytes = 0;
  // A mismatch with the text at firstByte means a mark was put in front, 3 bytes in UTF-8. A
  // 13-byte line starting at byte 20 then covers bytes 20 to 30, not 33, which would reach into
  // what follows.
  if (whole.substr(static_cast<std::size_t>(line.firstByte)).substr(0, line.text.size()) != line.text)
    markBytes = std::min<std::size_t>(3, line.text.size());
  const int start = line.firstByte;
  const int end = start + static_cast<int>(line.text.size() - markBytes);
  std::vector<int> cuts{start, end};
  for (const ColorRun& run : colorRuns_) {
    // Runs that miss the line, or are empty, add no cut. For a line of bytes 10-30, a run 5-15
    // adds 10 and 15, which gives the pieces 10-15 and 15-30.
    if (run.byteEnd <= start || run.byteStart >= end || run.byteStart >= run.byteEnd) continue;
    cuts.push_back(std::max(start, run.byteStart));
    cuts.push_back(std::min(end, run.byteEnd));
  }
  if (cuts.size() == 2) {
    addTexture(line.text, line.origin, nullptr, renderer, rasterizer);
    return;
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  // Each piece drawn alone where its first glyph stands; the last run that covers it gives its colour.
  for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
    const int a = cuts[k], b = cuts[k + 1];
    float left = 0;
    bool any = false;
    for (const LaidGlyph& g : line.glyphs) {
      if (g.cluster < a || g.cluster >= b) continue;
      left = any ? std::min(left, g.rect.x) : g.rect.x;
      any = true;
    }
    if (!any) continue;
    const ColorRun* run = nullptr;
    // Both ends of a run are cuts, so it covers a piece wholly or not at all.
    for (const ColorRun& r : colorRuns_)
      if (r.byteStart <= a && r.byteEnd >= b) run = &r;
    addTexture(whole.substr(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a)),
               {left, line.origin.y}, run, renderer, rasterizer);
  }
}

void Label::freeTextures() const {
  // The owner is kept, so that renderer must outlive the textures; the emptied list makes a second
  // call destroy nothing.
  if (textureOwner_)
    for (const auto& t : textures_) textureOwner_->destroyTexture(t.info.id);
  textures_.clear();
  texturesValid_ = false;
}

void Label::onDisable() {
  // Text that is not shown holds no texture, as an image holds none: a dialog closed keeps only its layout,
  // and draws its lines again when it next opens.
  freeTextures();
}

void Label::onDestroy() {
  freeTextures();
  // The destructor frees again later; without an owner it no longer touches the renderer.
  textureOwner_ = nullptr;
}

}  // namespace mervalo
