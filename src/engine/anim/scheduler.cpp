#include "engine/anim/scheduler.h"

#include <algorithm>
#include <limits>

namespace mervalo {
namespace {
// Frame times are floats summed in a double: a call short of its time by rounding alone is due.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

struct DelayHandle::Core {
  enum class Kind { Once, Repeat, Frame };
  struct Task {
    std::uint64_t id = 0;
    std::uint64_t order = 0;  // ties between equal due times
    Kind kind = Kind::Once;
    double due = 0;
    float interval = 0;
    std::function<void()> action;
    std::function<void(float)> frameAction;
    bool dead = false;
  };
  std::vector<Task> tasks;
  std::uint64_t lastId = 0;
  std::uint64_t lastOrder = 0;
  double now = 0;
  int advancing = 0;

  Task* findTask(std::uint64_t id) {
    auto it = std::lower_bound(tasks.begin(), tasks.end(), id,
                               [](const Task& t, std::uint64_t v) { return t.id < v; });
    return it != tasks.end() && it->id == id && !it->dead ? &*it : nullptr;
  }
  void kill(std::uint64_t id) {
    if (Task* t = findTask(id)) {
      t->dead = true;
      // Free the captured state at once (it may hold the owner's resources), but keep the slot while an
      // advance is walking the list.
      t->action = nullptr;
      t->frameAction = nullptr;
      if (!advancing) sweep();
    }
  }
  void sweep() {
    std::erase_if(tasks, [](const Task& t) { return t.dead; });
  }
  std::uint64_t add(Task task) {
    task.id = ++lastId;
    task.order = ++lastOrder;
    tasks.push_back(std::move(task));  // ids increase, so the list stays sorted by id
    return lastId;
  }
};

DelayHandle::DelayHandle(DelayHandle&& other) noexcept : core_(std::move(other.core_)), id_(other.id_) {
  other.id_ = 0;
  other.core_.reset();
}

DelayHandle& DelayHandle::operator=(DelayHandle&& other) noexcept {
  if (this != &other) {
    cancel();
    core_ = std::move(other.core_);
    id_ = other.id_;
    other.id_ = 0;
    other.core_.reset();
  }
  return *this;
}

void DelayHandle::cancel() {
  if (auto core = core_.lock()) core->kill(id_);
  core_.reset();
  id_ = 0;
}

bool DelayHandle::pending() const {
  auto core = core_.lock();
  return core && core->findTask(id_) != nullptr;
}

void DelayHandle::detach() {
  core_.reset();
  id_ = 0;
}

Scheduler::Scheduler() : core_(std::make_shared<DelayHandle::Core>()) {}
Scheduler::~Scheduler() = default;

DelayHandle Scheduler::delay(std::function<void()> action, float seconds) {
  DelayHandle::Core::Task task;
  task.kind = DelayHandle::Core::Kind::Once;
  task.due = core_->now + std::max(0.0f, seconds);
  task.action = std::move(action);
  return DelayHandle(core_, core_->add(std::move(task)));
}

DelayHandle Scheduler::repeat(std::function<void()> action, float interval) {
  DelayHandle::Core::Task task;
  task.kind = interval > 0 ? DelayHandle::Core::Kind::Repeat : DelayHandle::Core::Kind::Frame;
  task.interval = interval;
  task.due = core_->now + std::max(0.0f, interval);
  if (interval > 0) {
    task.action = std::move(action);
  } else {
    task.frameAction = [fn = std::move(action)](float) { fn(); };
  }
  return DelayHandle(core_, core_->add(std::move(task)));
}

DelayHandle Scheduler::everyFrame(std::function<void(float)> action) {
  DelayHandle::Core::Task task;
  task.kind = DelayHandle::Core::Kind::Frame;
  task.frameAction = std::move(action);
  return DelayHandle(core_, core_->add(std::move(task)));
}

void Scheduler::advance(float dt) {
  using Kind = DelayHandle::Core::Kind;
  auto core = core_;  // a call may destroy the scheduler's owner; keep the core alive for this walk
  const std::uint64_t lastBefore = core->lastId;
  ++core->advancing;
  core->now += std::max(0.0f, dt);

  // Index-based: calls may append tasks (which may reallocate the list).
  for (std::size_t i = 0; i < core->tasks.size() && core->tasks[i].id <= lastBefore; ++i) {
    if (core->tasks[i].dead || core->tasks[i].kind != Kind::Frame) continue;
    auto fn = core->tasks[i].frameAction;  // the call may cancel itself
    fn(dt);
  }

  for (;;) {
    // Earliest due task that existed when this advance began.
    std::size_t best = std::numeric_limits<std::size_t>::max();
    for (std::size_t i = 0; i < core->tasks.size(); ++i) {
      const auto& t = core->tasks[i];
      if (t.dead || t.kind == Kind::Frame || t.id > lastBefore || t.due > core->now + kTimeEpsilon) continue;
      if (best == std::numeric_limits<std::size_t>::max() || t.due < core->tasks[best].due ||
          (t.due == core->tasks[best].due && t.order < core->tasks[best].order)) {
        best = i;
      }
    }
    if (best == std::numeric_limits<std::size_t>::max()) break;
    auto& t = core->tasks[best];
    std::function<void()> fn;
    if (t.kind == Kind::Once) {
      fn = std::move(t.action);
      t.dead = true;
    } else {
      fn = t.action;
      t.due += t.interval;
      t.order = ++core->lastOrder;
    }
    fn();
  }

  --core->advancing;
  if (!core->advancing) core->sweep();
}

double Scheduler::now() const { return core_->now; }

std::size_t Scheduler::pendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(core_->tasks.begin(), core_->tasks.end(), [](const auto& t) { return !t.dead; }));
}

}  // namespace mervalo
