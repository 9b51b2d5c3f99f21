#include "engine/scene/label.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/text_rasterizer.h"

namespace mervalo {

Label::Label(const Label& other)
    : Cloneable<Label>(other),
      color(other.color),
      raycastTarget(other.raycastTarget),
      text_(other.text_),
      style_(other.style_) {}

Label::~Label() { freeTextures(); }

void Label::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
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
  layout_ = rasterizer ? layoutText(*rasterizer, text_, style_, box) : TextLayout{};
  return layout_;
}

const std::vector<Label::LineTexture>& Label::lineTextures() const {
  const TextLayout& laid = layout();
  if (texturesValid_) return textures_;
  freeTextures();
  texturesValid_ = true;
  Renderer* renderer = hasNode() ? scene().renderer() : nullptr;
  TextRasterizer* rasterizer = hasNode() ? scene().textRasterizer() : nullptr;
  if (!renderer || !rasterizer) return textures_;
  textureOwner_ = renderer;
  for (const auto& line : laid.lines) {
    if (line.text.empty()) continue;
    const PixelImage image = rasterizer->render(line.text, style_.font);
    if (image.width <= 0 || image.height <= 0) continue;
    const TextureInfo info = renderer->createTexture(image);
    if (info.id) textures_.push_back({info, line.origin});
  }
  return textures_;
}

void Label::freeTextures() const {
  if (textureOwner_)
    for (const auto& t : textures_) textureOwner_->destroyTexture(t.info.id);
  textures_.clear();
  texturesValid_ = false;
}

void Label::onDestroy() {
  freeTextures();
  textureOwner_ = nullptr;
}

}  // namespace mervalo
