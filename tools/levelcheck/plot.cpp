/*
 * Draws the per-level picture by running gnuplot as a child process. writePlot puts a data file
 * and a script into a new temporary folder, starts gnuplot on the script, waits for it and removes
 * the folder again.
 */
#include "plot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

// POSIX leaves this declaration to the program; it hands our environment on to gnuplot.
extern char** environ;

namespace mervalo::levelcheck {
namespace {

// Paths go into the gnuplot script as quoted strings; anything that could end the string is refused.
bool safeForScript(const std::string& path) {
  if (path.empty()) return false;
  // Unsigned, so that UTF-8 bytes above 0x7f do not turn negative and pass for control characters.
  for (unsigned char c : path)
    if (c < 0x20 || c == '\'' || c == '"' || c == '\\' || c == 0x7f) return false;
  return true;
}

}  // namespace

bool writePlot(const std::vector<LevelReport>& reports, const std::string& pngPath, std::string& error) {
  namespace fs = std::filesystem;
  // The absolute form is what the script will contain, so a quote in the current folder's name is
  // caught as well.
  const std::string out = fs::absolute(pngPath).string();
  if (!safeForScript(out)) {
    error = "plot path must not contain quotes, backslashes or control characters";
    return false;
  }
  std::string dirTemplate = (fs::temp_directory_path() / "levelcheck-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the string holds the real folder name only after this
  // call.
  if (!mkdtemp(dirTemplate.data())) {
    error = "cannot make a temporary folder";
    return false;
  }
  const fs::path dir = dirTemplate;
  const std::string data = (dir / "levels.csv").string();
  const std::string script = (dir / "plot.gp").string();
  {
    // The enclosing block closes both files, and so flushes them, before gnuplot reads them.
    std::ofstream d(data);
    for (const LevelReport& r : reports)
      d << r.level << ',' << r.percent(r.solvable) << ',' << r.percent(r.botWins) << ',' << r.tiles << ','
        << r.pictures << '\n';
    std::ofstream s(script);
    // Percentages use the left axis, tiles and pictures the right one. The line at 99 is fixed and
    // does not follow --min-solvable.
    s << "set terminal pngcairo size 1400,700 font 'Sans,10'\n"
      << "set output '" << out << "'\n"
      << "set datafile separator ','\n"
      << "set title 'Deals solvable without aids and won by the greedy bot, per level'\n"
      << "set xlabel 'level'\nset ylabel 'percent of deals'\nset yrange [0:105]\n"
      << "set y2label 'tiles / pictures'\nset y2tics\nset ytics nomirror\nset grid\n"
      << "set key outside bottom center horizontal\n"
      << "plot '" << data << "' using 1:2 with lines lw 2 lc rgb '#1f77b4' title 'solvable %', "
      << "'' using 1:3 with lines lw 2 lc rgb '#d62728' title 'bot wins %', "
      << "'' using 1:4 axes x1y2 with lines lw 1 lc rgb '#7f7f7f' title 'tiles', "
      << "'' using 1:5 axes x1y2 with steps lw 1 lc rgb '#2ca02c' title 'pictures', "
      << "99 with lines dt 2 lc rgb '#000000' title '99 % bar'\n";
  }
  char arg0[] = "gnuplot";
  std::string scriptArg = script;
  char* argv[] = {arg0, scriptArg.data(), nullptr};
  pid_t pid = 0;
  int status = 0;
  // Waiting makes sense only after a successful start, and the exit code is valid only after a
  // normal exit, so the order of these tests matters.
  const bool ran = posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv, environ) == 0 &&
                   waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::error_code ignored;
  // Runs after failures too; the error_code overload keeps a failed cleanup from throwing or
  // changing the result.
  fs::remove_all(dir, ignored);
  if (!ran) error = "gnuplot failed (is gnuplot-nox installed?)";
  return ran;
}

}  // namespace mervalo::levelcheck
