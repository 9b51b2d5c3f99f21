/*
 * Keeps a label's links, colour runs, underlines and tap boxes in step with its marked-up text.
 * Nearly every entry point goes through refresh, which works in two stages: it parses the source
 * when new text waits, then measures the boxes again when the text, the node's size or the label's
 * style has changed. Taps are tested against those same boxes, in the layout's frame.
 */
#include "game/text/textlink.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/web_address.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"

namespace mervalo {
namespace {

// A child laid over `box` (label frame: top-left origin, y down).
Node& overlay(Node& parent, std::string name, Rect box, Color color) {
  Node& n = parent.createChild(std::move(name));
  RectTransform& r = n.rectTransform();
  // Anchor and pivot sit at the parent's top-left corner, where y grows upwards, so a box at {10,
  // 30} is placed at {10, -30}.
  r.anchorMin = r.anchorMax = {0, 1};
  r.pivot = {0, 1};
  r.sizeDelta = {box.w, box.h};
  r.anchoredPosition = {box.x, -box.y};
  Image& image = n.addComponent<Image>(std::string{}, color);
  image.raycastTarget = false;
  return n;
}

}  // namespace

Label* Textlink::label() const { return hasNode() ? node().getComponent<Label>() : nullptr; }

void Textlink::setText(std::string marked) {
  source_ = std::move(marked);
  // Without a label the flag stays set, and the first refresh that finds one reads the text.
  pending_ = true;
  refresh();
}

// The reference is to the live list, which a later refresh may clear and refill.
const std::vector<HyperlinkInfo>& Textlink::hyperlinks() {
  refresh();
  return links_;
}

const std::vector<MarkupColor>& Textlink::colorRuns() {
  refresh();
  return markup_.colors;
}

void Textlink::refresh() {
  Label* shownBy = label();
  if (!shownBy) return;
  // Text set on the label directly is marked-up text too.
  if (!pending_ && shownBy->text() != shown_) {
    // The last parse left shown_ in the label, so a difference means that the label was set from
    // elsewhere. A waiting setText skips this check and wins.
    source_ = shownBy->text();
    pending_ = true;
  }
  if (pending_) {
    markup_ = parseLinkMarkup(source_);
    // Must match what the label gets: otherwise the next refresh would take the stripped text for
    // a new source and lose the links.
    shown_ = markup_.shown;
    shownBy->setText(shown_);
    std::vector<Label::ColorRun> runs;
    for (const MarkupColor& c : markup_.colors) runs.push_back({c.byteStart, c.byteEnd, c.color});
    shownBy->setColorRuns(std::move(runs));
    pending_ = false;
    // New text needs new boxes even at the same size and style.
    built_ = false;
  }
  const Vec2 size = node().size();
  // Makes the call from each update cheap. A change of underLineColor or _showTestBound alone does
  // not get past this line.
  if (built_ && size == builtSize_ && shownBy->style() == builtStyle_) return;
  built_ = true;
  builtSize_ = size;
  builtStyle_ = shownBy->style();
  const TextLayout& layout = shownBy->layout();
  links_.clear();
  for (const MarkupLink& link : markup_.links)
    links_.push_back(
        {link.StartIndex, link.EndIndex, link.Name, linkBoxes(layout, shown_, link.byteStart, link.byteEnd)});
  rebuildDecorations(*shownBy, layout);
}

void Textlink::rebuildDecorations(const Label& shownBy, const TextLayout& layout) {
  clearDecorations();
  if (links_.empty() || layout.lines.empty()) return;
  // Just under the baseline, as an underscore sits; thin, growing with the font.
  const float size = shownBy.fontSize();  // as drawn: a paragraph too long for its box is drawn smaller
  // Font size 48 gives 3; 32 and below stay at 2.
  const float thickness = std::max(2.0f, size / 16);
  const float belowBaseline = size * 0.08f;
  // The first line's ascent serves the boxes of all lines. With size 50, ascent 40 and a box at y
  // 10, the bar starts at 10 + 40 + 4 = 54.
  const float ascent = layout.lines.front().ascent;
  // Named by the link's place, not its target: a target's "/" would split the node's path.
  for (std::size_t k = 0; k < links_.size(); ++k) {
    for (const Rect& box : links_[k].BoxList) {
      const Rect bar{box.x, box.y + ascent + belowBaseline, box.w, thickness};
      underlines_.push_back(&overlay(node(), "LinkLine[" + std::to_string(k) + "]", bar, underLineColor));
    }
  }
  if (!_showTestBound) return;
  Random* random = scene().random();
  for (const HyperlinkInfo& link : links_) {
    Color c{0, 0, 0, 0.2f};
    if (random) {
      c.r = static_cast<float>(random->next01());
      c.g = static_cast<float>(random->next01());
      c.b = static_cast<float>(random->next01());
    } else {
      // The three lowest bytes of the hash become the channels, so a target keeps its colour
      // across rebuilds.
      const std::size_t h = std::hash<std::string>{}(link.Name);
      c.r = static_cast<float>(h & 0xFF) / 255, c.g = static_cast<float>(h >> 8 & 0xFF) / 255;
      c.b = static_cast<float>(h >> 16 & 0xFF) / 255;
    }
    for (const Rect& box : link.BoxList)
      bounds_.push_back(&overlay(node(), "GOBoundBox[" + link.Name + "]", box, c));
  }
}

void Textlink::clearDecorations() {
  for (Node* n : underlines_) n->destroy();
  for (Node* n : bounds_) n->destroy();
  underlines_.clear();
  bounds_.clear();
}

void Textlink::start() {
  if (Label* l = label()) l->raycastTarget = true;
  refresh();
}

void Textlink::update(float /*dt*/) { refresh(); }

// Undoes the node's transform, then measures from the rectangle's top-left corner with y down. In
// a rectangle {-100, -50, 200, 100}, local {-80, 40} becomes {20, 10}.
Vec2 Textlink::layoutPoint(Vec2 canvas) const {
  const Vec2 local = node().localToCanvas().inverse().apply(canvas);
  const Rect r = node().localRect();
  return {local.x - r.x, r.y + r.h - local.y};
}

void Textlink::onPointerClick(const PointerEvent& event) {
  // Brings the boxes up to date before the hit test; the first box holding the point ends the
  // search.
  refresh();
  const Vec2 p = layoutPoint(event.position);
  for (const HyperlinkInfo& link : links_) {
    for (const Rect& box : link.BoxList) {
      if (!box.contains(p)) continue;
      if (!isWebAddress(link.Name)) {
        log_.write("Textlink: not a web address, not opened: " + link.Name);
        return;
      }
      log_.write("Textlink: open " + link.Name);
      if (openLink) openLink(link.Name);
      return;
    }
  }
}

// Only forgets the pointers, where clearDecorations also destroys the nodes; the overlays are
// children of this component's node.
void Textlink::onDestroy() {
  underlines_.clear();
  bounds_.clear();
}

}  // namespace mervalo
