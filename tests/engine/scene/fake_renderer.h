// A renderer that draws nothing: it hands out texture ids, knows a few texture sizes and records what was
// created and freed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace mervalo::testing {

class FakeRenderer final : public Renderer {
 public:
  std::map<std::string, TextureInfo> sizes;  // native sizes by path; unknown paths fail to load
  std::vector<std::string> loads;            // "path@WxH" per load call
  std::set<TextureId> live;                  // created and not yet destroyed
  std::vector<TextureId> destroyed;

  Vec2 canvasSize() const override { return {1080, 1920}; }
  TextureInfo loadTexture(std::string_view path, int w, int h) override {
    loads.push_back(std::string(path) + "@" + std::to_string(w) + "x" + std::to_string(h));
    auto it = sizes.find(std::string(path));
    if (it == sizes.end()) return {};
    TextureInfo info = it->second;
    info.id = ++lastId_;
    live.insert(info.id);
    if (w > 0 && h > 0) {
      info.width = w;
      info.height = h;
    }
    return info;
  }
  TextureInfo createTexture(const PixelImage& image) override {
    const TextureId id = ++lastId_;
    live.insert(id);
    return {id, image.width, image.height};
  }
  void destroyTexture(TextureId id) override {
    live.erase(id);
    destroyed.push_back(id);
  }
  void draw(const DrawList&) override {}
  PixelImage readPixels() override { return {}; }

 private:
  TextureId lastId_ = 100;
};

}  // namespace mervalo::testing
