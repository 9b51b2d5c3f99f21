// The scripted mode's view of the running game.
#pragma once

#include "app/script_target.h"

namespace mervalo {

class GameApp;
class Node;

class GameScriptTarget final : public ScriptTarget {
 public:
  explicit GameScriptTarget(GameApp& app) : app_(app) {}

  CommandResult wait(double seconds) override;
  CommandResult tap(const std::string& path) override;
  CommandResult tile(int id) override;
  CommandResult play(int level) override;
  CommandResult drag(const std::string& path, float dx) override;
  CommandResult host(const std::string& method, const std::string& arg) override;
  CommandResult state() override;
  CommandResult tree(const std::string& path) override;
  CommandResult shot(const std::string& file) override;
  CommandResult log() override;
  CommandResult hostCalls() override;

  static constexpr float kFrame = 1.0f / 60.0f;

 private:
  void frames(int count);
  // The node at `path` if a pointer at its centre would reach it; otherwise why not.
  CommandResult reachable(const std::string& path, Node*& node);

  GameApp& app_;
};

}  // namespace mervalo
