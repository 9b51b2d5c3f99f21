#include "engine/scene/draw_occlusion.h"

#include <algorithm>
#include <vector>

namespace mervalo {
namespace {

// Quads smaller than this, or covered by less, are drawn whole: cutting them would save little.
constexpr float kCutArea = 128 * 128;

struct Box {
  float x0, y0, x1, y1;
  float area() const { return (x1 - x0) * (y1 - y0); }
};

Box boxOf(const Vertex* q) {
  Box b{q[0].pos.x, q[0].pos.y, q[0].pos.x, q[0].pos.y};
  for (int k = 1; k < 6; ++k) {
    b.x0 = std::min(b.x0, q[k].pos.x), b.x1 = std::max(b.x1, q[k].pos.x);
    b.y0 = std::min(b.y0, q[k].pos.y), b.y1 = std::max(b.y1, q[k].pos.y);
  }
  return b;
}

bool same(const Vertex& a, const Vertex& b) {
  return a.pos.x == b.pos.x && a.pos.y == b.pos.y && a.uv.x == b.uv.x && a.uv.y == b.uv.y &&
         a.color == b.color;
}

// An axis-aligned quad of one colour whose texture runs along the axes: a part of it is the same quad with
// its corners and texture coordinates moved in proportion.
bool cuttable(const Vertex* q) {
  const Vertex &tl = q[0], &tr = q[1], &br = q[2], &bl = q[5];
  if (!same(q[3], tl) || !same(q[4], br)) return false;
  if (!(tl.color == tr.color) || !(tl.color == br.color) || !(tl.color == bl.color)) return false;
  return tl.pos.y == tr.pos.y && tr.pos.x == br.pos.x && br.pos.y == bl.pos.y && bl.pos.x == tl.pos.x &&
         tl.pos.x != tr.pos.x && tl.pos.y != bl.pos.y && tl.uv.y == tr.uv.y && tr.uv.x == br.uv.x &&
         br.uv.y == bl.uv.y && bl.uv.x == tl.uv.x;
}

// The part of the cuttable quad `q` inside `part` (canvas), appended to `out` in the quad's own corner order.
void appendPart(const Vertex* q, const Box& part, std::vector<Vertex>& out) {
  const Vertex &tl = q[0], &tr = q[1], &bl = q[5];
  const auto along = [](float p, float from, float to) { return (p - from) / (to - from); };
  // Where the part's edges fall along the quad's own left-to-right and top-to-bottom, 0..1.
  float s0 = along(part.x0, tl.pos.x, tr.pos.x), s1 = along(part.x1, tl.pos.x, tr.pos.x);
  float t0 = along(part.y0, tl.pos.y, bl.pos.y), t1 = along(part.y1, tl.pos.y, bl.pos.y);
  if (s0 > s1) std::swap(s0, s1);
  if (t0 > t1) std::swap(t0, t1);
  const auto at = [&](float s, float t) {
    // Edges are taken from the part itself so that neighbouring parts meet exactly.
    const float x =
        s == s0 ? (tl.pos.x < tr.pos.x ? part.x0 : part.x1) : (tl.pos.x < tr.pos.x ? part.x1 : part.x0);
    const float y =
        t == t0 ? (tl.pos.y < bl.pos.y ? part.y0 : part.y1) : (tl.pos.y < bl.pos.y ? part.y1 : part.y0);
    return Vertex{{x, y}, tl.color, {tl.uv.x + s * (tr.uv.x - tl.uv.x), tl.uv.y + t * (bl.uv.y - tl.uv.y)}};
  };
  const Vertex a = at(s0, t0), b = at(s1, t0), c = at(s1, t1), d = at(s0, t1);
  out.insert(out.end(), {a, b, c, a, c, d});
}

// `quad` less what `o` hides, appended to `out`.
void appendUncovered(const Vertex* quad, const Box& o, std::vector<Vertex>& out) {
  const Box q = boxOf(quad);
  const Box in{std::max(q.x0, o.x0), std::max(q.y0, o.y0), std::min(q.x1, o.x1), std::min(q.y1, o.y1)};
  if (in.x0 >= in.x1 || in.y0 >= in.y1) {
    out.insert(out.end(), quad, quad + 6);
    return;
  }
  if (in.x0 == q.x0 && in.y0 == q.y0 && in.x1 == q.x1 && in.y1 == q.y1) return;  // wholly hidden
  if (q.area() < kCutArea || in.area() < kCutArea || !cuttable(quad)) {
    out.insert(out.end(), quad, quad + 6);
    return;
  }
  // Bands above and below what is hidden, the whole width; beside it, its height.
  if (q.y0 < in.y0) appendPart(quad, {q.x0, q.y0, q.x1, in.y0}, out);
  if (in.y1 < q.y1) appendPart(quad, {q.x0, in.y1, q.x1, q.y1}, out);
  if (q.x0 < in.x0) appendPart(quad, {q.x0, in.y0, in.x0, in.y1}, out);
  if (in.x1 < q.x1) appendPart(quad, {in.x1, in.y0, q.x1, in.y1}, out);
}

}  // namespace

void hideCovered(DrawList& list, std::span<const Occluder> occluders) {
  if (occluders.empty()) return;
  std::vector<Vertex> kept, next;
  const std::size_t last =
      std::max_element(occluders.begin(), occluders.end(), [](const Occluder& a, const Occluder& b) {
        return a.command < b.command;
      })->command;
  for (std::size_t i = 0; i < std::min(last, list.commands.size()); ++i) {
    std::vector<Vertex>& vertices = list.commands[i].vertices;
    if (vertices.size() % 6 != 0) continue;
    kept.assign(vertices.begin(), vertices.end());
    for (const Occluder& o : occluders) {
      if (o.command <= i || o.rect.empty()) continue;
      const Box box{o.rect.x, o.rect.y, o.rect.x + o.rect.w, o.rect.y + o.rect.h};
      next.clear();
      for (std::size_t v = 0; v < kept.size(); v += 6) appendUncovered(&kept[v], box, next);
      kept.swap(next);
    }
    vertices.assign(kept.begin(), kept.end());
  }
}

}  // namespace mervalo
