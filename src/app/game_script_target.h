// The scripted mode's view of the running game.
#pragma once

#include "app/game_app.h"
#include "app/script_target.h"
#include "engine/core/geometry.h"

namespace mervalo {

class Node;

// Keeps a reference to the app, not a copy, so the GameApp must outlive it; main's runScripted
// holds it on the stack for one run. The script runner has already checked word counts and number
// formats before these methods are called.
class GameScriptTarget final : public ScriptTarget {
 public:
  explicit GameScriptTarget(GameApp& app) : app_(app) {}

  // The runner lets through only finite values from 0 to 86400.
  CommandResult wait(double seconds) override;
  CommandResult tap(const std::string& path) override;
  CommandResult tapAt(float x, float y) override;
  CommandResult key(const std::string& name) override;
  CommandResult tile(int id) override;
  CommandResult play(int level) override;
  CommandResult drag(const std::string& path, float dx) override;
  CommandResult pointer(Pointer kind, float x, float y) override;
  CommandResult turn(int step) override;
  // `arg` is empty when the script line names just the method.
  CommandResult host(const std::string& method, const std::string& arg) override;
  CommandResult state() override;
  CommandResult tree(const std::string& path) override;
  CommandResult shot(const std::string& file) override;
  CommandResult log() override;
  CommandResult hostCalls() override;
  // Asked after each command that succeeds; true makes the runner stop reading the script.
  bool ended() const override;

  static constexpr float kFrame = GameApp::kFrame;

 private:
  void frames(int count);
  // Where a player's finger reaches the node at `path` (see reachPoint); otherwise why not.
  CommandResult reachable(const std::string& path, Vec2& at);
  void press(Vec2 at);

  GameApp& app_;
};

}  // namespace mervalo
