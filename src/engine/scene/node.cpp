/*
 * Tree, activity and layout logic of a node. A node owns its children and points back to its
 * parent, so moving, cloning and removing hand unique_ptrs between child lists while parent_ is
 * set by hand. activeInHierarchy_ is cached and pushed down when it changes, whereas sizes and
 * positions are recomputed on demand by walking up to the root. Component hooks go through the
 * scene, which decides whether onEnable or onDisable is due.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace mervalo {

Node::Node(Scene& scene, NodeId id, std::string name) : scene_(&scene), id_(id), name_(std::move(name)) {}

Node::~Node() = default;

std::string Node::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

void Node::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActivity(parent_ ? parent_->activeInHierarchy_ : true);
}

// The early return prunes the subtree: children derive their flag from this one, so if it did not
// change, neither did theirs. The flag is written before the hooks run, so they see the new state.
void Node::refreshActivity(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a hook may add components or children.
  for (std::size_t i = 0; i < components_.size(); ++i) scene_->componentActivityChanged(*components_[i]);
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActivity(activeInHierarchy_);
}

Node* Node::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

Node& Node::createChild(std::string name) {
  auto node = scene_->makeNode(std::move(name));
  node->parent_ = this;
  node->activeInHierarchy_ = activeInHierarchy_ && node->activeSelf_;
  children_.push_back(std::move(node));
  return *children_.back();
}

// The node must have a parent. The caller takes ownership, and dropping the result frees the
// subtree.
std::unique_ptr<Node> Node::detachFromParent() {
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& n) { return n.get() == this; });
  std::unique_ptr<Node> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

bool Node::setParent(Node* newParent, bool keepWorldPosition) {
  if (!parent_) return false;
  if (!newParent) newParent = &scene_->root();
  if (newParent == this || newParent->isChildOf(*this)) return false;
  // Must be read before detaching, since localToCanvas walks up parent_.
  const Affine before = localToCanvas();
  auto self = detachFromParent();
  newParent->children_.push_back(std::move(self));
  parent_ = newParent;
  if (keepWorldPosition) {
    // Solve for the local transform that maps to the same canvas placement (rotation kept as is).
    const Affine parentInv = parent_->localToCanvas().inverse();
    const Affine rel = parentInv * before;
    const Vec2 pivotInParent = {rel.tx, rel.ty};
    const float sx = std::sqrt(rel.a * rel.a + rel.b * rel.b);
    const float sy = std::sqrt(rel.c * rel.c + rel.d * rel.d);
    rect_.localScale = {sx, sy};
    rect_.anchoredPosition = pivotInParent - anchorReference();
  }
  // Comes last, so hooks fired by the move see the new parent and the new rectangle.
  refreshActivity(parent_->activeInHierarchy_);
  return true;
}

int Node::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index counts positions after the node has been taken out: in A B C D, moving A to 2 gives B
// C A D.
void Node::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = siblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (index == from) return;
  auto self = std::move(s[static_cast<std::size_t>(from)]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(self));
}

void Node::setAsLastSibling() {
  if (parent_) setSiblingIndex(parent_->childCount() - 1);
}

bool Node::isChildOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

// Empty parts are skipped, so an empty path returns this node. The first child with a matching
// name is followed without backtracking, even if a later namesake holds the rest of the path.
Node* Node::find(std::string_view path) const {
  const Node* at = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty()) continue;
    const Node* next = nullptr;
    for (const auto& c : at->children_) {
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Node*>(at);
}

// Builds the copy without adding it to newParent's children. Children already marked for
// destruction are left out.
std::unique_ptr<Node> Node::cloneTree(Node* newParent) const {
  auto copy = scene_->makeNode(name_);
  copy->parent_ = newParent;
  copy->activeSelf_ = activeSelf_;
  copy->activeInHierarchy_ = false;  // turned on below, so the copies get onEnable
  copy->rect_ = rect_;
  for (const auto& c : components_) {
    if (auto cc = c->clone()) {
      cc->node_ = copy.get();
      cc->started_ = false;
      cc->live_ = false;
      copy->components_.push_back(std::move(cc));
    }
  }
  for (const auto& c : children_) {
    if (c->destroyRequested_) continue;
    copy->children_.push_back(c->cloneTree(copy.get()));
  }
  return copy;
}

Node* Node::clone(Node* parent) const {
  if (!parent) parent = parent_;
  if (!parent) return nullptr;
  // The copy is complete before it is linked, so a parent inside this subtree does not make the
  // copy contain itself. refreshActivity then enables it from the top down.
  auto copy = cloneTree(parent);
  Node* raw = copy.get();
  parent->children_.push_back(std::move(copy));
  raw->refreshActivity(parent->activeInHierarchy_);
  return raw;
}

void Node::destroy() {
  if (!parent_ || destroyRequested_) return;
  // Set before the request, since the scene re-evaluates the subtree's components at once. It also
  // keeps a node from being queued twice.
  destroyRequested_ = true;
  scene_->requestDestroy(*this);
}

bool Node::isDestroyed() const {
  for (const Node* n = this; n; n = n->parent_)
    if (n->destroyRequested_) return true;
  return false;
}

// --- layout

Vec2 Node::parentSizeOr() const { return parent_ ? parent_->size() : Vec2{0, 0}; }

// Spread anchors add a share of the parent: 0 to 1 in a 1080 wide parent with sizeDelta -40 gives
// 1040. The root's sizeDelta is its size and ends the recursion.
Vec2 Node::size() const {
  if (!parent_) return rect_.sizeDelta;
  return mul(rect_.anchorMax - rect_.anchorMin, parent_->size()) + rect_.sizeDelta;
}

void Node::setSize(Vec2 size) {
  rect_.sizeDelta = size - mul(rect_.anchorMax - rect_.anchorMin, parentSizeOr());
}

// For a parent 1000 wide with a centred pivot, anchors 0 and 1 lie at x = -500 and 500, and a
// pivot of 0.25 puts the reference at -250.
Vec2 Node::anchorReference() const {
  if (!parent_) return {0, 0};
  const Vec2 ps = parent_->size();
  const Vec2 parentMin = -mul(parent_->rect_.pivot, ps);
  const Vec2 anchorMinPt = parentMin + mul(rect_.anchorMin, ps);
  const Vec2 anchorMaxPt = parentMin + mul(rect_.anchorMax, ps);
  return anchorMinPt + mul(anchorMaxPt - anchorMinPt, rect_.pivot);
}

Vec2 Node::localPosition() const { return anchorReference() + rect_.anchoredPosition; }

void Node::setLocalPosition(Vec2 position) { rect_.anchoredPosition = position - anchorReference(); }

Rect Node::localRect() const {
  const Vec2 s = size();
  const Vec2 min = -mul(rect_.pivot, s);
  return {min.x, min.y, s.x, s.y};
}

Affine Node::localToParent() const {
  return Affine::translate(localPosition()) * Affine::rotateDegrees(rect_.rotation) *
         Affine::scale(rect_.localScale);
}

Affine Node::localToCanvas() const {
  if (!parent_) {
    // The root's pivot sits at its place on the canvas, and the y axis flips to point down.
    const Vec2 s = size();
    const Vec2 pivotOnCanvas{rect_.pivot.x * s.x, (1 - rect_.pivot.y) * s.y};
    return Affine{1, 0, 0, -1, pivotOnCanvas.x, pivotOnCanvas.y} * Affine::scale(rect_.localScale);
  }
  return parent_->localToCanvas() * localToParent();
}

Rect Node::worldRect() const {
  // Scale and translation only: walk up accumulating, ignoring rotation.
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};  // maps local p to (offset + scale*p) in root local space
  for (const Node* n = this; n->parent_; n = n->parent_) {
    const Vec2 s = n->rect_.localScale;
    const Vec2 t = n->localPosition();
    // With the node at x = 10 in a parent at x = 100 scaled by 2, offset goes from 10 to 100 + 2 *
    // 10 = 120.
    offset = t + mul(s, offset);
    scale = mul(s, scale);
  }
  const Affine toCanvas = scene_->root().localToCanvas();
  const Rect lr = localRect();
  // The y flip gives the bottom-left corner the larger y, and a negative scale swaps corners too,
  // so the result is rebuilt from minimum and distance.
  const Vec2 a = toCanvas.apply(offset + mul(scale, Vec2{lr.x, lr.y}));
  const Vec2 b = toCanvas.apply(offset + mul(scale, Vec2{lr.x + lr.w, lr.y + lr.h}));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

Vec2 Node::worldPosition() const { return localToCanvas().apply({0, 0}); }

// node_ must be set before the scene checks activity. On an active node onEnable can run here,
// before addComponent returns, so it cannot see fields the caller sets afterwards.
void Node::attach(std::unique_ptr<Component> component) {
  component->node_ = this;
  components_.push_back(std::move(component));
  scene_->componentActivityChanged(*components_.back());
}

}  // namespace mervalo
