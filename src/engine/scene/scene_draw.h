// Turns the active part of a scene into a DrawList: parent before children, siblings in order. Reuses the
// list's buffers from frame to frame and batches neighbouring quads of the same texture.
#pragma once

#include <vector>

#include "engine/render/renderer.h"
#include "engine/scene/draw_occlusion.h"
#include "engine/scene/scene.h"

namespace mervalo {

class Image;
class Label;
class Particles;

class Scene::DrawBuilder {
 public:
  void build(Scene& scene, DrawList& list);

 private:
  struct Clip {
    bool on = false;
    Rect rect;
  };
  void walk(Node& node, const Affine& toCanvas, float alpha, Clip clip);
  void drawImage(const Image& image, Node& node, const Affine& m, float alpha, const Clip& clip);
  void drawLabel(const Label& label, Node& node, const Affine& m, float alpha, const Clip& clip);
  void drawParticles(const Particles& particles, const Affine& m, float alpha, const Clip& clip);
  // `local` is y up (x, y = bottom-left); `uv` is y down (x, y = top-left), like textures.
  void quad(TextureId texture, const Clip& clip, const Affine& m, const Rect& local, const Rect& uv,
            const Color& color);

  Renderer* renderer_ = nullptr;
  DrawList* list_ = nullptr;
  std::size_t used_ = 0;
  // What a cover hides is made a few pictures and texts a frame: the frame the cover comes up in (an advert
  // over a dialog that just opened) would otherwise make them all.
  static constexpr int kReadyPerFrame = 2;
  bool affordable(bool made);

  std::vector<Occluder> occluders_;
  bool emitting_ = true;  // false while walking what a cover hides: pictures made, nothing drawn
  int readyLeft_ = 0;
};

}  // namespace mervalo
