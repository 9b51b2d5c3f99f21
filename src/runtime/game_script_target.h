// The scripted mode's view of the running game, in whichever shell runs it.
#pragma once

#include "engine/core/geometry.h"
#include "runtime/script_shell.h"
#include "runtime/script_target.h"

namespace mervalo {

class Node;

class GameScriptTarget final : public ScriptTarget {
 public:
  // `framesPerSecond`: how many frames a second of waiting steps, each of them stepped, drawn and shown;
  // fewer, longer frames play the same moves in less time (a long soak in a window).
  explicit GameScriptTarget(ScriptShell& shell, int framesPerSecond = 60)
      : shell_(shell), game_(shell.runtime()), perSecond_(framesPerSecond > 0 ? framesPerSecond : 60) {}

  CommandResult wait(double seconds) override;
  CommandResult tap(const std::string& path) override;
  CommandResult tapAt(float x, float y) override;
  CommandResult key(const std::string& name) override;
  CommandResult tile(int id) override;
  CommandResult play(int level) override;
  CommandResult drag(const std::string& path, float dx) override;
  CommandResult pointer(Pointer kind, float x, float y) override;
  CommandResult turn(int step) override;
  CommandResult host(const std::string& method, const std::string& arg) override;
  CommandResult pause() override;
  CommandResult resume() override;
  CommandResult state() override;
  CommandResult tree(const std::string& path) override;
  CommandResult shot(const std::string& file) override;
  CommandResult log() override;
  CommandResult hostCalls() override;
  bool ended() const override;

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  void frames(int count);
  // Where a player's finger reaches the node at `path` (see reachPoint); otherwise why not.
  CommandResult reachable(const std::string& path, Vec2& at);
  void press(Vec2 at);

  ScriptShell& shell_;
  Runtime& game_;
  int perSecond_;
};

}  // namespace mervalo
