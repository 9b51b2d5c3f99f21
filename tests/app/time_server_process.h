// The time server of tools/timeserver as a process of its own on a free port of 127.0.0.1, stopped with
// this object.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace mervalo::testing {

inline std::filesystem::path timeServerBinary() {
  return std::filesystem::path(MERVALO_BINARY_DIR) / "timeserver";
}

class TimeServerProcess {
 public:
  // `flags` are the server's own (--fixed MS, --status N ...); the port is chosen by the system.
  explicit TimeServerProcess(const std::vector<std::string>& flags) {
    std::vector<std::string> args = {timeServerBinary().string(), "--port", "0"};
    args.insert(args.end(), flags.begin(), flags.end());
    int err[2];
    if (::pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    char* envp[] = {nullptr};
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp);
    posix_spawn_file_actions_destroy(&actions);
    ::close(err[1]);
    err_ = err[0];
    if (spawned != 0) {
      pid_ = -1;
      return;
    }
    readAddress();
  }
  ~TimeServerProcess() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    if (err_ >= 0) ::close(err_);
  }
  TimeServerProcess(const TimeServerProcess&) = delete;
  TimeServerProcess& operator=(const TimeServerProcess&) = delete;

  // "http://127.0.0.1:PORT", or "" when the server did not start.
  const std::string& url() const { return url_; }
  // What it wrote before it listened, for a failure message.
  const std::string& said() const { return said_; }

 private:
  // The server says where it listens once it does; a start that takes longer than this has failed.
  void readAddress() {
    static const std::string kListening = "listening on ";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (char buffer[512];;) {
      const auto at = said_.find(kListening);
      const auto end = at == std::string::npos ? at : said_.find('\n', at);
      if (end != std::string::npos) {
        url_ = said_.substr(at + kListening.size(), end - at - kListening.size());
        return;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd p{err_, POLLIN, 0};
      const int ready = left.count() > 0 ? ::poll(&p, 1, static_cast<int>(left.count())) : 0;
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return;
      const ssize_t n = ::read(err_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      said_.append(buffer, static_cast<std::size_t>(n));
    }
  }

  pid_t pid_ = -1;
  int err_ = -1;
  std::string url_;
  std::string said_;
};

}  // namespace mervalo::testing
