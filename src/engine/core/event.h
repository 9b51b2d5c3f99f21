// A list of callbacks fired together (a button's click listeners, a scroll view's drag events).
// Listeners added or removed while it fires take effect from the next fire.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace mervalo {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::uint32_t;

  ListenerId add(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void clear() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  std::size_t size() const { return listeners_.size(); }

  void invoke(Args... args) const {
    if (listeners_.empty()) return;
    const auto snapshot = listeners_;  // a listener may change the list
    for (const auto& e : snapshot) e.fn(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  ListenerId lastId_ = 0;
};

}  // namespace mervalo
