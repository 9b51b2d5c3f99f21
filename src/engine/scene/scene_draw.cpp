/*
 * Turns the node tree into the frame's draw commands. build() walks the tree depth-first, passing
 * down the transform, alpha and clip; each drawable component becomes quads, and quad() appends
 * them to the list, joining neighbours that share texture and clip. With emitting_ off the same
 * walk only makes textures, within a per-frame budget, and quad() drops the geometry. Opaque panel
 * centres are gathered on the way and handed to hideCovered once the list is complete.
 */
#include "engine/scene/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/canvas_group.h"
#include "engine/scene/draw_occlusion.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/particles.h"
#include "engine/scene/rect_mask.h"

namespace mervalo {
namespace {

TextureInfo loadCached(Renderer& renderer, Image::Cached& cache, const std::string& path, int w, int h) {
  return cache.load(renderer, path, w, h);
}

// Never below 1: a width of 0.3 asks for 1 pixel, since 0 x 0 is what the native-size loads pass.
int roundSize(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

}  // namespace

void Scene::DrawBuilder::build(Scene& scene, DrawList& list) {
  renderer_ = scene.renderer();
  list_ = &list;
  // Last frame's commands are overwritten in place, which reuses their vertex storage.
  used_ = 0;
  occluders_.clear();
  readyLeft_ = kReadyPerFrame;
  walk(scene.root(), scene.root().localToCanvas(), 1.0f, {});
  // Drops commands left from a longer frame, before hideCovered can see them.
  list.commands.resize(used_);
  hideCovered(list, occluders_);
  list_ = nullptr;
}

void Scene::DrawBuilder::walk(Node& node, const Affine& m, float alpha, Clip clip) {
  if (!node.activeInHierarchy() || node.markedForDestroy()) return;
  // Groups and masks are gathered before anything is drawn, so they also apply to this node's own
  // picture whatever the component order. Alpha and clip are passed by value, so siblings are not
  // affected.
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) alpha *= group->alpha;
    if (dynamic_cast<const RectMask*>(c.get())) {
      const Rect r = node.worldRect();
      clip.rect = clip.on ? intersect(clip.rect, r) : r;
      clip.on = true;
    }
  }
  if (alpha <= 0) return;
  for (const auto& c : node.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get())) {
      drawImage(*image, node, m, alpha, clip);
    } else if (auto* label = dynamic_cast<const Label*>(c.get())) {
      drawLabel(*label, node, m, alpha, clip);
    } else if (auto* particles = dynamic_cast<const Particles*>(c.get())) {
      drawParticles(*particles, m, alpha, clip);
    }
  }
  // What lies under the last child that covers this node is never seen: not drawn, and its pictures not
  // even loaded (the loading screen's first frame needs none of the screens under it).
  std::size_t first = 0;
  bool ready = false;
  // Searched from the end: with five children of which index 3 covers, only 3 and 4 are drawn.
  // Without a cover, first stays 0.
  for (std::size_t i = node.children().size(); i-- > 0;) {
    const Node& child = *node.children()[i];
    if (child.coversParent() && child.activeInHierarchy() && !child.markedForDestroy()) {
      first = i;
      ready = child.keepsCoveredReady();
      break;
    }
  }
  // Within an unseen pass, covered children are skipped rather than readied, and only the
  // outermost pass turns emitting_ back on.
  if (ready && emitting_) {
    emitting_ = false;
    for (std::size_t i = 0; i < first; ++i) {
      Node& child = *node.children()[i];
      walk(child, m * child.localToParent(), alpha, clip);
    }
    emitting_ = true;
  }
  for (std::size_t i = first; i < node.children().size(); ++i) {
    Node& child = *node.children()[i];
    walk(child, m * child.localToParent(), alpha, clip);
  }
}

bool Scene::DrawBuilder::affordable(bool made) {
  // What is really drawn is never held back. In an unseen pass each item not yet made takes one
  // from the budget shared by the whole walk; those refused are asked about again next frame.
  if (emitting_ || made) return true;
  if (readyLeft_ <= 0) return false;
  --readyLeft_;
  return true;
}

void Scene::DrawBuilder::drawImage(const Image& image, Node& node, const Affine& m, float alpha,
                                   const Clip& clip) {
  Color color = image.color;
  color.a *= alpha;
  if (color.a <= 0) return;
  Rect local = node.localRect();
  if (local.empty()) return;
  const Rect fullUv{0, 0, 1, 1};
  if (image.texture.empty()) {
    // Texture 0 is a solid colour, so this works without a renderer.
    quad(0, clip, m, local, fullUv, color);
    return;
  }
  if (!renderer_) return;
  if (!affordable(image.cache().info.id != 0 || image.holdsNativeTexture())) return;
  if (image.border.any()) {
    const TextureInfo tex = loadCached(*renderer_, image.nativeCache(), image.texture, 0, 0);
    if (!tex.id || tex.width <= 0 || tex.height <= 0) return;
    const SliceBorder& b = image.border;
    const float tw = static_cast<float>(tex.width), th = static_cast<float>(tex.height);
    // Borders wider than the rectangle (a short progress fill) shrink in proportion, so the corner pieces
    // meet inside it instead of overlapping and spilling out.
    const float kx = b.left + b.right > local.w ? local.w / (b.left + b.right) : 1.0f;
    // Borders of 30 and 30 in a height of 40 give 40/60: each is drawn 20 high and the middle row
    // vanishes.
    const float ky = b.top + b.bottom > local.h ? local.h / (b.top + b.bottom) : 1.0f;
    // Columns and rows in local units (x left to right, y top to bottom) and in uv.
    const float xs[4] = {local.x, local.x + b.left * kx, local.x + local.w - b.right * kx, local.x + local.w};
    // Runs downwards while local y is up, so ys[r] is the upper edge of row r.
    const float ys[4] = {local.y + local.h, local.y + local.h - b.top * ky, local.y + b.bottom * ky, local.y};
    // One copy of the whole panel at its drawn size where the renderer keeps them: nine stretched pieces
    // cost the software rasterizer several times more than one piece copied pixel for pixel.
    const SliceLines lines{b.left,      b.top,      b.right,      b.bottom,
                           b.left * kx, b.top * ky, b.right * kx, b.bottom * ky};
    // Held in a different cache from the native texture: one cache would hand tex back here, and
    // the pieces below still need it.
    const TextureInfo whole =
        image.cache().loadSliced(*renderer_, image.texture, roundSize(local.w), roundSize(local.h), lines);
    if (whole.id) {
      quad(whole.id, clip, m, local, fullUv, color);
    } else {
      // The uv cuts use the unshrunk borders: 20 pixels of a 100-pixel texture is 0.2 however
      // small the corner is drawn.
      const float us[4] = {0, b.left / tw, (tw - b.right) / tw, 1};
      const float vs[4] = {0, b.top / th, (th - b.bottom) / th, 1};
      for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
          const float w = xs[c + 1] - xs[c], h = ys[r] - ys[r + 1];
          if (w <= 0 || h <= 0) continue;
          quad(tex.id, clip, m, {xs[c], ys[r + 1], w, h},
               {us[c], vs[r], us[c + 1] - us[c], vs[r + 1] - vs[r]}, color);
        }
      }
    }
    // Only while upright and in full colour: turned, or faded in, it lets through what lies under it.
    if (image.opaqueCentre && emitting_ && color.a >= 1 && m.b == 0 && m.c == 0 && used_ > 0) {
      // The canvas has y down, so the mapped corners may swap; min and abs rebuild the rectangle.
      const Vec2 p = m.apply({xs[1], ys[2]}), q = m.apply({xs[2], ys[1]});
      Rect centre{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
      if (clip.on) centre = intersect(centre, clip.rect);
      // used_ - 1 is the command that took the panel's quads.
      occluders_.push_back({centre, used_ - 1});
    }
    return;
  }
  if (image.preserveAspect) {
    const TextureInfo native = loadCached(*renderer_, image.nativeCache(), image.texture, 0, 0);
    if (native.width > 0 && native.height > 0) {
      // The smaller ratio fits both ways: a 200x100 picture in a 100x100 rectangle gets k = 0.5
      // and is drawn 100x50, moved up 25 to the middle.
      const float k = std::min(local.w / native.width, local.h / native.height);
      const float w = native.width * k, h = native.height * k;
      local = {local.x + (local.w - w) / 2, local.y + (local.h - h) / 2, w, h};
    }
  }
  // The copy is made at the layout size; scale tweens stretch it instead of asking for new copies, and so do
  // size changes until the size rests.
  const TextureInfo tex =
      image.cache().loadSettled(*renderer_, image.texture, roundSize(local.w), roundSize(local.h));
  // Id 0 would be drawn as a solid rectangle.
  if (!tex.id) return;
  quad(tex.id, clip, m, local, fullUv, color);
}

void Scene::DrawBuilder::drawLabel(const Label& label, Node& node, const Affine& m, float alpha,
                                   const Clip& clip) {
  Color color = label.color;
  color.a *= alpha;
  if (color.a <= 0 || !renderer_) return;
  if (!affordable(label.texturesMade())) return;
  const Rect local = node.localRect();
  const float top = local.y + local.h;
  Clip own = clip;
  if (label.drawnColumns && local.w > 0) {
    const Rect r = node.worldRect();
    // Columns are in label units and the clip in canvas units: a 200-wide label shown 300 wide has
    // k = 1.5, so columns 20 to 60 start 30 from its left edge and span 60.
    const float k = r.w / local.w;
    const Rect part{r.x + label.drawnColumns->left * k, r.y,
                    std::max(0.0f, label.drawnColumns->right - label.drawnColumns->left) * k, r.h};
    own.rect = own.on ? intersect(own.rect, part) : part;
    own.on = true;
  }
  // This call makes missing textures, which is how an unseen pass readies a label.
  for (const auto& line : label.lineTextures()) {
    const float w = static_cast<float>(line.info.width), h = static_cast<float>(line.info.height);
    Color tint = color;
    // Only the inherited alpha applies: under a group at 0.8, an opaque run is drawn at 0.8 even
    // if the label's own colour is at 0.5.
    if (line.ownColor) tint = {line.color.r, line.color.g, line.color.b, line.color.a * alpha};
    quad(line.info.id, own, m, {local.x + line.offset.x, top - line.offset.y - h, w, h}, {0, 0, 1, 1}, tint);
  }
}

void Scene::DrawBuilder::drawParticles(const Particles& particles, const Affine& m, float alpha,
                                       const Clip& clip) {
  TextureId texture = 0;
  if (!particles.texture.empty()) {
    if (!renderer_ || !affordable(particles.cache().info.id != 0)) return;
    texture = loadCached(*renderer_, particles.cache(), particles.texture, 0, 0).id;
    if (!texture) return;
  }
  for (const auto& p : particles.particles()) {
    Color color = p.color;
    color.a *= alpha;
    // At age 0.5 of a lifetime of 2, 0.75 of the alpha is left; a zero lifetime skips the
    // division.
    if (particles.fadeOut && p.lifetime > 0) color.a *= std::max(0.0f, 1 - p.age / p.lifetime);
    if (color.a <= 0) continue;
    if (particles.flip) {
      // A rotation of 60 degrees halves the side; abs keeps it from going negative past 90.
      const float turn = std::abs(std::cos(p.rotation * 3.14159265358979f / 180.0f));
      const float w = p.spin > 0 ? p.size * turn : p.size, h = p.spin > 0 ? p.size : p.size * turn;
      quad(texture, clip, m * Affine::translate(p.position), {-w / 2, -h / 2, w, h}, {0, 0, 1, 1}, color);
      continue;
    }
    // The turn applies first, about the particle's centre; in the other order the particle would
    // swing round the node's pivot.
    const Affine pm = m * Affine::translate(p.position) * Affine::rotateDegrees(p.rotation);
    const float h = p.size / 2;
    quad(texture, clip, pm, {-h, -h, p.size, p.size}, {0, 0, 1, 1}, color);
  }
}

void Scene::DrawBuilder::quad(TextureId texture, const Clip& clip, const Affine& m, const Rect& local,
                              const Rect& uv, const Color& color) {
  if (!emitting_) return;
  auto& commands = list_->commands;
  DrawCommand* cmd = nullptr;
  if (used_ > 0) {
    DrawCommand& last = commands[used_ - 1];
    // Only the last command is tried, since joining an earlier one would change what lies on top.
    // Colour is held per vertex, so it need not match.
    if (last.texture == texture && last.clipped == clip.on && (!clip.on || last.clip == clip.rect))
      cmd = &last;
  }
  if (!cmd) {
    // The pointer is taken after emplace_back, which may move the commands. A reused command still
    // holds old values, so each field is set again.
    if (used_ == commands.size()) commands.emplace_back();
    cmd = &commands[used_++];
    cmd->texture = texture;
    cmd->vertices.clear();
    cmd->clipped = clip.on;
    cmd->clip = clip.on ? clip.rect : Rect{};
  }
  // Local y is up, so the top edge is local.y + local.h; uv y is down.
  const Vertex tl{m.apply({local.x, local.y + local.h}), color, {uv.x, uv.y}};
  const Vertex tr{m.apply({local.x + local.w, local.y + local.h}), color, {uv.x + uv.w, uv.y}};
  const Vertex br{m.apply({local.x + local.w, local.y}), color, {uv.x + uv.w, uv.y + uv.h}};
  const Vertex bl{m.apply({local.x, local.y}), color, {uv.x, uv.y + uv.h}};
  auto& v = cmd->vertices;
  // Two triangles sharing the diagonal from top left to bottom right.
  v.push_back(tl);
  v.push_back(tr);
  v.push_back(br);
  v.push_back(tl);
  v.push_back(br);
  v.push_back(bl);
}

}  // namespace mervalo
