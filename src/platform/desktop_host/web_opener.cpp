/*
 * Both openers refuse whatever isWebAddress rejects; one then records the address, the other
 * starts a program with it and keeps the child's pid until reap collects its exit status. True
 * from the second means only that the program started: its own failure shows later, as a log line
 * written by reap.
 */
#include "platform/desktop_host/web_opener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/web_address.h"
#include "engine/services/log_sink.h"

extern char** environ;

namespace mervalo {

bool RecordingWebOpener::open(const std::string& url) {
  if (!isWebAddress(url)) return false;
  log_.write("Web page (not opened in this run): " + url);
  opened_.push_back(url);
  return true;
}

bool SpawnedWebOpener::open(const std::string& url) {
  if (!isWebAddress(url)) {
    log_.write("Not a web address; not opened: " + url);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // argv takes writable char pointers, so both strings are copied; the copies must live until the
  // spawn call returns.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    log_.write("Could not start " + program_ + " for " + url + ": " + std::strerror(error));
    return false;
  }
  children_.push_back(pid);
  return true;
}

void SpawnedWebOpener::reap(bool block) {
  std::erase_if(children_, [&](pid_t pid) {
    int status = 0;
    pid_t done;
    do {
      done = ::waitpid(pid, &status, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    // With WNOHANG, waitpid gives 0 for a running child, whose pid stays listed. An error falls
    // through and drops the pid, so it is not waited for again.
    if (done == 0) return false;  // still running
    if (done == pid && WIFEXITED(status) && WEXITSTATUS(status) != 0)
      log_.write(program_ + " could not open the page (exit status " + std::to_string(WEXITSTATUS(status)) +
                 ")");
    else if (done == pid && WIFSIGNALED(status))
      log_.write(program_ + " ended by signal " + std::to_string(WTERMSIG(status)));
    return true;
  });
}

}  // namespace mervalo
