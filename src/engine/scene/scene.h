// The scene: the root node "Canvas" (1080x1920 reference canvas), the scheduler and tweens of the frame,
// pointer routing and the draw list. Services may be null (tests): no renderer means nothing is drawn and
// no texture sizes are known; no rasterizer means labels lay out empty.
//
// The frame, in order: update(dt) = scheduler, tweens, component start/update, then destroyed nodes are
// swept; buildDrawList(list) after it. Pointer calls come between frames.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/anim/tween.h"
#include "engine/core/geometry.h"
#include "engine/input/pointer_event.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace mervalo {

class Component;
class TextRasterizer;
class Random;

struct SceneServices {
  Renderer* renderer = nullptr;
  TextRasterizer* text = nullptr;
  Random* random = nullptr;
};

class Scene {
 public:
  static constexpr Vec2 kCanvasSize = kReferenceCanvas;

  explicit Scene(SceneServices services = {}, Vec2 canvasSize = kCanvasSize);
  // Destroy the scene before the renderer it draws with: label textures are freed here.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Node& root() { return *root_; }
  const Node& root() const { return *root_; }
  // Absolute path starting with the root's name ("Canvas/Tips/TipsMenu"); inactive nodes included.
  Node* find(std::string_view path) const;
  // The node with this id while it lives: null for 0, once destroy() was called on it or an ancestor, and
  // after it is freed. A holder that may outlive a node keeps its id and looks it up at each use.
  Node* findLive(NodeId id) const;
  Vec2 canvasSize() const { return canvasSize_; }

  Scheduler& scheduler() { return scheduler_; }
  TweenRunner& tweens() { return tweens_; }
  Renderer* renderer() const { return services_.renderer; }
  TextRasterizer* textRasterizer() const { return services_.text; }
  Random* random() const { return services_.random; }
  void setServices(SceneServices services) { services_ = services; }

  void update(float dt);
  // Removes and frees the nodes destroyed so far (update does this at its end).
  void flushDestroyed();

  // --- input, canvas units
  void pointerDown(Vec2 position);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position);
  bool pointerHeld() const { return press_.held; }
  // The topmost active node with a raycast target under `position` (later siblings and children are on
  // top), or null. CanvasGroups with blocksRaycasts off let hits through; RectMasks clip.
  Node* hitTest(Vec2 position) const;

  // --- drawing
  void buildDrawList(DrawList& list);
  Rect worldRect(const Node& node) const { return node.worldRect(); }

 private:
  friend class Node;
  friend class Component;
  NodeId nextNodeId() { return ++lastNodeId_; }
  std::unique_ptr<Node> makeNode(std::string name);
  void requestDestroy(Node& node);
  void componentActivityChanged(Component& component);
  void collectUpdates(Node& node);
  void retireSubtree(Node& node);
  Node* hitNode(Node& node, Vec2 position, bool clipped, Rect clip) const;

  struct Press {
    bool held = false;
    bool dragging = false;
    NodeId pressNode = 0;
    NodeId dragNode = 0;
    Vec2 pressPosition, lastPosition;
  };
  void sendPress(NodeId id, void (Component::*hook)(const PointerEvent&), const PointerEvent& event);
  void sendDrag(NodeId id, void (Component::*hook)(const PointerEvent&), const PointerEvent& event);

  SceneServices services_;
  Vec2 canvasSize_;
  NodeId lastNodeId_ = 0;
  Scheduler scheduler_;
  TweenRunner tweens_;
  std::unique_ptr<Node> root_;
  std::vector<Node*> destroyQueue_;  // marked nodes; only flushDestroyed frees nodes
  bool flushing_ = false;
  std::vector<Component*> updateList_;  // reused every frame
  Press press_;
  class DrawBuilder;
  std::unique_ptr<DrawBuilder> draw_;
};

}  // namespace mervalo
