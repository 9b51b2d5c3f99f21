/*
 * Runs the frame and routes the pointer for one node tree. update advances timers and tweens,
 * calls component hooks from a list collected up front, then sweeps the nodes marked by destroy.
 * Marking and freeing are separate steps, so raw pointers survive while hooks change the tree.
 * Pointer calls share press_, which remembers by id who took the press and who takes the drag.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/scene/canvas_group.h"
#include "engine/scene/component.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene_draw.h"

namespace mervalo {

Scene::Scene(SceneServices services, Vec2 canvasSize) : services_(services), canvasSize_(canvasSize) {
  root_ = makeNode("Canvas");
  root_->rect_.anchorMin = {0, 0};
  root_->rect_.anchorMax = {0, 0};
  root_->rect_.pivot = {0.5f, 0.5f};
  root_->rect_.sizeDelta = canvasSize;
  draw_ = std::make_unique<DrawBuilder>();
}

Scene::~Scene() {
  // Retire everything while the services are still there (labels free their textures).
  flushDestroyed();
  retireSubtree(*root_);
  root_.reset();
  draw_.reset();
}

std::unique_ptr<Node> Scene::makeNode(std::string name) {
  return std::unique_ptr<Node>(new Node(*this, nextNodeId(), std::move(name)));
}

Node* Scene::find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  if (first != root_->name()) return nullptr;
  if (slash == std::string_view::npos) return root_.get();
  return root_->find(path.substr(slash + 1));
}

// live_ records which hook ran last, so onEnable and onDisable alternate. It changes before the
// call, so a hook that toggles activity does not trigger the same hook again.
void Scene::componentActivityChanged(Component& c) {
  const bool should = c.isActiveAndEnabled();
  if (should && !c.live_) {
    c.live_ = true;
    c.onEnable();
  } else if (!should && c.live_) {
    c.live_ = false;
    c.onDisable();
  }
}

void Scene::requestDestroy(Node& node) {
  destroyQueue_.push_back(&node);
  // Components of the marked subtree stop being active now.
  std::vector<Node*> stack{&node};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    for (std::size_t i = 0; i < n->components_.size(); ++i) componentActivityChanged(*n->components_[i]);
    for (const auto& c : n->children_) stack.push_back(c.get());
  }
}

void Scene::collectUpdates(Node& node) {
  if (!node.activeInHierarchy_ || node.destroyRequested_) return;
  for (const auto& c : node.components_)
    if (c->enabled_) updateList_.push_back(c.get());
  for (const auto& child : node.children_) collectUpdates(*child);
}

void Scene::update(float dt) {
  // These run before collecting, so a component they activate is updated in the same frame; one
  // added during the loop below waits for the next.
  scheduler_.advance(dt);
  tweens_.advance(dt);
  updateList_.clear();
  collectUpdates(*root_);
  // Nothing is freed before flushDestroyed, so the pointers stay valid while hooks change the tree.
  for (std::size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (!c->isActiveAndEnabled()) continue;
    if (!c->started_) {
      c->started_ = true;
      c->start();
      if (!c->isActiveAndEnabled()) continue;
    }
    c->update(dt);
  }
  updateList_.clear();
  flushDestroyed();
}

// Parents retire before their children. onDisable goes only to live components, onDestroy also to
// those never enabled.
void Scene::retireSubtree(Node& node) {
  tweens_.killFor(node);
  for (std::size_t i = 0; i < node.components_.size(); ++i) {
    Component& c = *node.components_[i];
    if (c.live_) {
      c.live_ = false;
      c.onDisable();
    }
    c.onDestroy();
    c.cancelDelayRuns();
  }
  for (std::size_t i = 0; i < node.children_.size(); ++i) retireSubtree(*node.children_[i]);
}

void Scene::flushDestroyed() {
  if (flushing_) return;
  flushing_ = true;
  while (!destroyQueue_.empty()) {
    std::vector<Node*> batch;
    batch.swap(destroyQueue_);
    // Nodes below another marked node go with it.
    std::vector<Node*> tops;
    // If A and its child B are both marked, only A is kept, so B is not retired or freed twice.
    for (Node* n : batch)
      if (!n->parent_ || !n->parent_->isDestroyed()) tops.push_back(n);
    // The whole batch is retired before any of it is freed, so hooks can still reach other nodes
    // of the batch.
    for (Node* n : tops) retireSubtree(*n);
    for (Node* n : tops) {
      if (n->parent_) n->detachFromParent().reset();
    }
  }
  flushing_ = false;
}

// --- input

Node* Scene::hitNode(Node& node, Vec2 p, bool clipped, Rect clip) const {
  if (!node.activeInHierarchy_ || node.destroyRequested_) return nullptr;
  if (auto* group = node.getComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts)
    return nullptr;
  const Rect rect = node.worldRect();
  if (auto* mask = node.getComponent<RectMask>(); mask && mask->enabled()) {
    // clip is this call's own copy, so narrowing it affects the subtree and not the siblings.
    // Nested masks intersect: x 0..100 and 50..200 leave 50..100.
    clip = clipped ? intersect(clip, rect) : rect;
    clipped = true;
  }
  if (clipped && !clip.contains(p)) return nullptr;
  // Topmost first: the last child before earlier ones, and children before the node itself. A
  // child outside this node's rectangle can still be hit unless a mask clips it.
  for (auto it = node.children_.rbegin(); it != node.children_.rend(); ++it)
    if (Node* hit = hitNode(**it, p, clipped, clip)) return hit;
  bool target = false;
  for (const auto& c : node.components_) {
    if (!c->enabled_) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()); image && image->raycastTarget) target = true;
    if (auto* label = dynamic_cast<const Label*>(c.get()); label && label->raycastTarget) target = true;
  }
  return target && rect.contains(p) ? &node : nullptr;
}

Node* Scene::hitTest(Vec2 position) const { return hitNode(*root_, position, false, {}); }

namespace {

// Starts at the hit node itself and walks up, so a press on a plain child reaches the handler
// around it.
Node* nearestHandler(Node* node, unsigned want) {
  for (; node; node = node->parent()) {
    for (const auto& c : node->components())
      if (c->isActiveAndEnabled() && (c->pointerHandlers() & want)) return node;
  }
  return nullptr;
}

Node* findById(Node& node, NodeId id) {
  if (node.id() == id) return &node;
  for (const auto& c : node.children())
    if (Node* hit = findById(*c, id)) return hit;
  return nullptr;
}

}  // namespace

// Presses keep ids instead of pointers because a node can be freed between pointer calls; ids are
// not reused, so a stale one gives null. 0 stands for no node, as ids start at 1.
Node* Scene::findLive(NodeId id) const {
  if (id == 0) return nullptr;
  Node* n = findById(*root_, id);
  return n && !n->isDestroyed() ? n : nullptr;
}

void Scene::sendPress(NodeId id, void (Component::*hook)(const PointerEvent&), const PointerEvent& event) {
  Node* node = findLive(id);
  if (!node) return;
  // Collected first, as a hook may add components and reallocate the list being walked.
  std::vector<Component*> targets;
  for (const auto& c : node->components())
    if (c->isActiveAndEnabled() && (c->pointerHandlers() & kHandlesPress)) targets.push_back(c.get());
  for (Component* c : targets) (c->*hook)(event);
}

void Scene::sendDrag(NodeId id, void (Component::*hook)(const PointerEvent&), const PointerEvent& event) {
  Node* node = findLive(id);
  if (!node) return;
  std::vector<Component*> targets;
  for (const auto& c : node->components())
    if (c->isActiveAndEnabled() && (c->pointerHandlers() & kHandlesDrag)) targets.push_back(c.get());
  for (Component* c : targets) (c->*hook)(event);
}

void Scene::pointerDown(Vec2 position) {
  // A second down without an up ends the held press at its last position.
  if (press_.held) pointerUp(press_.lastPosition);
  Node* hit = hitTest(position);
  // The two can differ: a button inside a scroll view may take the press while the view takes the
  // drag.
  Node* pressNode = nearestHandler(hit, kHandlesPress);
  Node* dragNode = nearestHandler(hit, kHandlesDrag);
  press_ = Press{};
  press_.held = true;
  press_.pressNode = pressNode ? pressNode->id() : 0;
  press_.dragNode = dragNode ? dragNode->id() : 0;
  press_.pressPosition = press_.lastPosition = position;
  sendPress(press_.pressNode, &Component::onPointerDown, {position, {0, 0}, position, false});
}

void Scene::pointerMove(Vec2 position) {
  if (!press_.held) return;
  PointerEvent event{position, position - press_.lastPosition, press_.pressPosition, press_.dragging};
  press_.lastPosition = position;
  if (!press_.dragging && press_.dragNode) {
    const Vec2 moved = position - press_.pressPosition;
    // Measured from the press point, so slow steps add up. A total of (3, 4) compares 25 with the
    // squared threshold.
    if (moved.x * moved.x + moved.y * moved.y >= kDragThreshold * kDragThreshold) {
      press_.dragging = event.dragging = true;
      sendDrag(press_.dragNode, &Component::onBeginDrag, event);
      if (press_.pressNode) {
        // The drag takes the press over: the pressed node is released and will not be clicked.
        const NodeId pressed = std::exchange(press_.pressNode, 0);
        sendPress(pressed, &Component::onPointerUp, event);
      }
    }
  }
  if (press_.dragging) sendDrag(press_.dragNode, &Component::onDrag, event);
}

void Scene::pointerUp(Vec2 position) {
  if (!press_.held) return;
  // Delivers the last stretch of movement, which may still start a drag and so cancel the click.
  if (position != press_.lastPosition) pointerMove(position);
  // Reset before the hooks below, so they see no held press and may begin a new one.
  const Press press = std::exchange(press_, Press{});
  const PointerEvent event{position, {0, 0}, press.pressPosition, press.dragging};
  if (press.dragging) sendDrag(press.dragNode, &Component::onEndDrag, event);
  if (!press.pressNode) return;
  sendPress(press.pressNode, &Component::onPointerUp, event);
  Node* pressed = findLive(press.pressNode);
  Node* over = hitTest(position);
  // A click needs the release over the pressed node or below it, with no nearer press handler in
  // between: releasing on a nested button does not click the outer one.
  if (pressed && over && (over == pressed || over->isChildOf(*pressed)) &&
      nearestHandler(over, kHandlesPress) == pressed) {
    sendPress(press.pressNode, &Component::onPointerClick, event);
  }
}

void Scene::buildDrawList(DrawList& list) { draw_->build(*this, list); }

}  // namespace mervalo
