// A node of the scene: name, activity, parent/children in sibling order, a RectTransform and components.
// Nodes are created by Scene (root) or by createChild; a node owns its children and its components.
// Coordinate conventions are in rect_transform.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/rect_transform.h"

namespace mervalo {

class Component;
class Scene;

using NodeId = std::uint64_t;

class Node {
 public:
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  NodeId id() const { return id_; }  // unique for the life of the scene, never reused
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }
  // "Canvas/Tips/TipsMenu": names from the root down.
  std::string path() const;

  // --- activity
  bool activeSelf() const { return activeSelf_; }
  // Set by a screen that fills its parent with opaque pixels (a full-screen background): the siblings
  // before it cannot be seen while it shows, so they are not drawn.
  bool coversParent() const { return coversParent_; }
  void setCoversParent(bool covers) { coversParent_ = covers; }
  // A cover that comes and goes over screens in use (an advert): what it hides still gets its pictures and
  // texts made, unseen, so the frame it goes in shows them without making them all at once.
  bool keepsCoveredReady() const { return keepsCoveredReady_; }
  void setKeepsCoveredReady(bool ready) { keepsCoveredReady_ = ready; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Components get onEnable/onDisable when the node's activity in the hierarchy changes.
  void setActive(bool active);

  // --- hierarchy
  Node* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Node* child(int index) const;
  Node& createChild(std::string name);
  // Moves this node to be the last child of `newParent` (the root when null). `keepWorldPosition` keeps its
  // canvas position and scale. Refused (false) for the root, or when newParent is this node or below it.
  bool setParent(Node* newParent, bool keepWorldPosition = false);
  int siblingIndex() const;
  void setSiblingIndex(int index);  // clamped to the sibling range
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  bool isChildOf(const Node& ancestor) const;  // strictly below `ancestor`
  // Relative path lookup ("A/B/C"), inactive nodes included; first match by sibling order; null if none.
  Node* find(std::string_view path) const;
  // Deep copy (children, components, transform, activity) placed as the last child of `parent`, or of this
  // node's parent when null. The root cannot be cloned (null). Components that do not implement clone are
  // left out.
  Node* clone(Node* parent = nullptr) const;
  // Marks this node and its subtree; at the end of the frame it is removed, its components get onDisable
  // (if enabled) and onDestroy, its tweens and calls die, then it is freed. Until then it is not drawn,
  // hit or updated. The root cannot be destroyed.
  void destroy();
  // destroy() was called on this node or an ancestor.
  bool isDestroyed() const;
  // destroy() was called on this node itself.
  bool markedForDestroy() const { return destroyRequested_; }

  // --- layout
  RectTransform& rectTransform() { return rect_; }
  const RectTransform& rectTransform() const { return rect_; }
  Vec2 size() const;        // the node's own rectangle size in local units
  void setSize(Vec2 size);  // keeps the anchors, changes sizeDelta
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 position);
  Vec2 localScale() const { return rect_.localScale; }
  void setLocalScale(Vec2 scale) { rect_.localScale = scale; }
  void setLocalScale(float scale) { rect_.localScale = {scale, scale}; }
  float rotation() const { return rect_.rotation; }
  void setRotation(float degrees) { rect_.rotation = degrees; }
  // The node's rectangle in its own local space (y up, origin at the pivot).
  Rect localRect() const;  // x, y = bottom-left corner here
  // Local space to canvas units (y down), rotation included.
  Affine localToCanvas() const;
  // Local space to the parent's local space.
  Affine localToParent() const;
  // Canvas rectangle, scale included, rotation ignored.
  Rect worldRect() const;
  // The pivot's canvas position.
  Vec2 worldPosition() const;

  // --- components
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // This node first, then the nearest ancestor.
  template <class T>
  T* getComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->getComponent<T>()) return t;
    return nullptr;
  }
  // This node first, then its subtree depth-first in sibling order.
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<Node>>& children() const { return children_; }

 private:
  friend class Scene;
  Node(Scene& scene, NodeId id, std::string name);

  void attach(std::unique_ptr<Component> component);
  void refreshActivity(bool parentActive);
  Vec2 parentSizeOr() const;
  Vec2 anchorReference() const;  // the anchor reference point in the parent's local space
  std::unique_ptr<Node> detachFromParent();
  std::unique_ptr<Node> cloneTree(Node* newParent) const;

  Scene* scene_;
  NodeId id_;
  std::string name_;
  bool activeSelf_ = true;
  bool coversParent_ = false;
  bool keepsCoveredReady_ = false;
  bool activeInHierarchy_ = true;
  bool destroyRequested_ = false;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
};

}  // namespace mervalo
