// The root of one run of the game: it owns the run's per-run state (Public) and its data loader
// (ReadJSON), builds every screen of the scene over them and hands each feature what it uses. It must
// outlive the scene it built, whose components refer to what it owns.
#pragma once

#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/services/game_context.h"

namespace mervalo {

class CrossAndroidObject;
class Main;
class Scene;

class GameRoot {
 public:
  // Binds the state to the context's services (which outlive this object) and lays out the scene.
  GameRoot(Scene& scene, const GameContext& context);
  GameRoot(const GameRoot&) = delete;
  GameRoot& operator=(const GameRoot&) = delete;

  Main& main() const { return *main_; }
  Public& state() { return state_; }
  const Public& state() const { return state_; }
  // The host bridge once it has started, and until it goes with the scene; else null.
  CrossAndroidObject* bridge() const;

 private:
  Public state_;
  ReadJSON loader_;
  Main* main_ = nullptr;
  CrossAndroidObject* bridge_ = nullptr;
};

}  // namespace mervalo
