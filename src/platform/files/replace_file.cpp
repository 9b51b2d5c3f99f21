/*
 * Replaces a file so that readers see the old contents or the new, not a partial mix. The bytes go
 * to a temporary file in the target's folder, are flushed, and are then renamed over the target.
 * An empty string means success; otherwise the message tells which step failed.
 */
#include "platform/files/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace mervalo {
namespace {

namespace fs = std::filesystem;

std::string failure(const std::string& what, const fs::path& target, int error) {
  return "cannot " + what + " " + target.string() + ": " + std::strerror(error);
}

// Names never clash between processes (the pid) or between calls in one process (the counter).
fs::path temporaryName(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  // The same folder matters because rename cannot cross file systems.
  return target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                                 "-" + std::to_string(counter++));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the message.
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string replaceFile(const fs::path& target, std::string_view bytes) {
  if (target.empty() || !target.has_filename()) return "cannot write to an empty file name";
  std::error_code ec;
  // Links are not followed, so a symbolic link is refused rather than replaced.
  const fs::file_status status = fs::symlink_status(target, ec);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    return "cannot write " + target.string() + ": it is not a regular file";
  }

  fs::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = temporaryName(target);
    // Mode 0666 as any new file: the umask decides, as it would for the target itself.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try, with the next counter value.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure("create a file beside", target, errno);

  std::string error;
  if (!writeAll(fd, bytes)) {
    error = failure("write", target, errno);
  } else if (::fsync(fd) != 0) {
    error = failure("flush", target, errno);
  }
  // Closes even after a failure, but keeps the first error.
  if (::close(fd) != 0 && error.empty()) error = failure("close", target, errno);
  if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = failure("replace", target, errno);
  if (!error.empty()) ::unlink(temporary.c_str());
  return error;
}

}  // namespace mervalo
