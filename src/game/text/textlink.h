// A label whose text carries link markup: the label shows the text without its tags, each link gets hit
// boxes from the laid-out glyphs (one per line it covers) and a coloured underline, and a tap on a box asks
// `openLink` to open the link's target. Sits beside the node's Label and follows its text: a screen may set
// marked-up text on the Label or through setText.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/label.h"
#include "engine/services/log_sink.h"
#include "engine/text/text_layout.h"
#include "game/text/color_algorithm_conversion.h"
#include "game/text/link_markup.h"

namespace mervalo {

class Node;

struct HyperlinkInfo {
  int StartIndex = 0;
  int EndIndex = 0;
  std::string Name;
  std::vector<Rect> BoxList;  // the label rectangle's top-left corner is the origin, y down
};

class Textlink : public Component {
 public:
  explicit Textlink(LogSink& log = NullLog::instance()) : log_(log) {}

  // The root wires this to the bridge's webPageShow; only http and https targets get this far.
  std::function<void(const std::string&)> openLink;
  // Translucent boxes over the links, to check them by eye; off in the shipped game.
  bool _showTestBound = false;
  Color underLineColor = ColorAlgorithmConversion::hexToColor("F9F256");

  void setText(std::string marked);
  const std::string& text() const { return source_; }
  const std::vector<HyperlinkInfo>& hyperlinks();
  // Where the colour tags ask for colours, in bytes of the shown text (handed to the label to draw).
  const std::vector<MarkupColor>& colorRuns();
  const std::vector<Node*>& underlines() const { return underlines_; }

  void start() override;
  void update(float dt) override;
  unsigned pointerHandlers() const override { return kHandlesPress; }
  void onPointerClick(const PointerEvent& event) override;
  void onDestroy() override;

 private:
  Label* label() const;
  void refresh();
  void rebuildDecorations(const Label& label, const TextLayout& layout);
  void clearDecorations();
  Vec2 layoutPoint(Vec2 canvas) const;

  LogSink& log_;
  std::string source_;
  std::string shown_;
  bool pending_ = false;  // source_ waits to be read
  MarkupText markup_;
  std::vector<HyperlinkInfo> links_;
  std::vector<Node*> underlines_;
  std::vector<Node*> bounds_;
  // What the boxes were computed for.
  TextStyle builtStyle_;
  Vec2 builtSize_{-1, -1};
  bool built_ = false;
};

}  // namespace mervalo
