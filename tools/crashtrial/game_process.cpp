/*
 * Runs one child process over two pipes: one feeds its standard input, the other brings back its
 * standard output, which readLine cuts into lines through a buffer that lasts between calls. start
 * must succeed before the other calls have a child to work on. The child then ends through kill or
 * finish, and both collect its exit status and set pid_ to -1, so a second call of either returns
 * at once.
 */
#include "game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace mervalo::tools {

bool GameProcess::start(const std::vector<std::string>& args, const std::filesystem::path& errorFile) {
  int in[2], out[2];
  // Close-on-exec leaves the child only the copies made by dup2 as 0 and 1. If it also inherited
  // in[1], it would hold its own input open and never see the end of file that finish relies on.
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]), ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // Kept even when the spawn failed, so that the destructor closes both.
  in_ = in[1];
  out_ = out[0];
  if (spawned != 0) {
    pid_ = -1;
    return false;
  }
  // A game that died must not take the tool with it through SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
  return true;
}

GameProcess::~GameProcess() {
  if (pid_ > 0) kill();
  if (in_ >= 0) ::close(in_);
  if (out_ >= 0) ::close(out_);
}

bool GameProcess::write(const std::string& text) {
  // A pipe may take only part of the text, so each turn sends the rest.
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> GameProcess::readLine(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (char chunk[65536];;) {
    // The buffer comes before the pipe, since one read can bring several lines: "a\nb\n" gives a
    // now and b on the next call.
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    // Worked out anew each turn, so output without a newline can't stretch the limit.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{out_, POLLIN, 0};
    const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    // At end of file an unfinished line stays in buffer_, so an answer cut short by a kill doesn't
    // count as one.
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

std::vector<std::string> GameProcess::kill() {
  std::vector<std::string> lines;
  if (pid_ <= 0) return lines;
  ::kill(pid_, SIGKILL);
  reap();
  // The pipe keeps what was written before the end; a dead writer means end of file after it.
  while (auto line = readLine(std::chrono::milliseconds(2000))) lines.push_back(*line);
  return lines;
}

int GameProcess::finish(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  ::close(in_);
  in_ = -1;
  // Output is drained first, because a child blocked on a full pipe could not exit.
  while (readLine(limit)) {
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      reap();
      return -1;
    }
    ::usleep(10000);
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GameProcess::reap() {
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace mervalo::tools
