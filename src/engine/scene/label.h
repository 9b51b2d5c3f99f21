// Text in the node's rectangle, laid out with layoutText through the scene's TextRasterizer. The layout is
// cached until the text, the style, the floor or the rectangle size changes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/text/text_layout.h"

namespace mervalo {

class Label : public Cloneable<Label> {
 public:
  Label() = default;
  explicit Label(std::string text, TextStyle style = {}) : text_(std::move(text)), style_(std::move(style)) {}
  Label(const Label& other);
  ~Label() override;

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const TextStyle& style() const { return style_; }
  void setStyle(TextStyle style);
  void setFontSize(float size);
  // The smallest font size the text may shrink to where it would leave its box (fitText); 0, the
  // default, keeps the style's size. With the style's `wrap` off the text stays one line.
  float minFontSize() const { return minFontSize_; }
  void setMinFontSize(float size);
  // The size the text is laid out and drawn at: the style's, or less where it had to shrink.
  float fontSize() const;

  Color color;
  bool raycastTarget = false;
  // When set, only these columns of the rectangle are drawn (label units from its left edge): an overlay
  // that decorates another label's text stops where that text's letters do.
  struct Columns {
    float left = 0, right = 0;
    friend bool operator==(const Columns&, const Columns&) = default;
  };
  std::optional<Columns> drawnColumns;

  // Stretches of the text (byte offsets) drawn in their own colour instead of `color`; group alpha still
  // multiplies. A new text clears them.
  struct ColorRun {
    int byteStart = 0, byteEnd = 0;
    Color color;
    friend bool operator==(const ColorRun&, const ColorRun&) = default;
  };
  const std::vector<ColorRun>& colorRuns() const { return colorRuns_; }
  void setColorRuns(std::vector<ColorRun> runs);

  // Lines and per-glyph rectangles relative to the label rectangle's top-left corner (canvas units, y down,
  // before scale).
  const TextLayout& layout() const;
  bool overflows() const { return layout().overflow; }

  // Textures of the laid-out lines, made on first draw and kept until the layout changes.
  // A line, or a piece of one when colour runs split it.
  struct LineTexture {
    TextureInfo info;
    Vec2 offset;  // top-left relative to the label rectangle's top-left
    bool ownColor = false;
    Color color;  // instead of the label's, when ownColor
  };
  const std::vector<LineTexture>& lineTextures() const;
  // Whether the next draw finds its textures made (none to lay out or rasterize).
  bool texturesMade() const { return texturesValid_; }
  void onDisable() override;
  void onDestroy() override;

 private:
  void invalidate();
  void freeTextures() const;
  void addLineTextures(const LaidLine& line, Renderer& renderer, TextRasterizer& rasterizer) const;
  void addOrderedLineTextures(const LaidLine& line, Renderer& renderer, TextRasterizer& rasterizer) const;
  void addTexture(std::string_view text, Vec2 offset, const ColorRun* run, Renderer& renderer,
                  TextRasterizer& rasterizer) const;

  std::string text_;
  TextStyle style_;
  float minFontSize_ = 0;
  std::vector<ColorRun> colorRuns_;
  mutable TextLayout layout_;
  mutable float layoutFontSize_ = 0;
  mutable bool layoutValid_ = false;
  mutable Vec2 layoutBox_{-1, -1};
  mutable std::vector<LineTexture> textures_;
  mutable bool texturesValid_ = false;
  mutable Renderer* textureOwner_ = nullptr;
};

}  // namespace mervalo
