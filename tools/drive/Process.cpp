/*
 * Runs a child program by fork and exec, with its output going to a log file that the parent reads
 * back whole. Control hangs on id_: it is positive while there is a child to wait for and 0 once
 * that is done, so a further call of either end, the destructor's included, does nothing.
 */
#include "drive/Process.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <fstream>
#include <utility>

#include "drive/Driver.h"
#include "runtime/system/Files.h"

namespace drive {

Process::Process(const std::vector<std::string>& command, std::filesystem::path logFile)
    : logFile_(std::move(logFile)) {
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  // O_CLOEXEC closes this descriptor at the exec. The copies that dup2 makes do not carry the flag
  // and stay open.
  const int log = open(logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log < 0) throw Failure("cannot write " + logFile_.string());

  id_ = fork();
  if (id_ == 0) {
    // Covers a parent that dies without running destructors: the kernel then sends the signal.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    execvp(arguments.front(), arguments.data());
    // Reached only if the exec failed. _exit skips the exit handlers and buffers copied from the
    // parent.
    _exit(127);
  }
  close(log);
  if (id_ < 0) throw Failure("cannot start " + command.front());
}

int Process::end() {
  if (id_ <= 0) return -1;
  int status = 0;
  kill(id_, SIGTERM);
  waitpid(std::exchange(id_, 0), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::optional<int> Process::end(std::chrono::milliseconds patience) {
  if (id_ <= 0) return std::nullopt;
  kill(id_, SIGTERM);
  const auto last = std::chrono::steady_clock::now() + patience;
  int status = 0;
  while (waitpid(id_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > last) {
      kill(id_, SIGKILL);
      waitpid(std::exchange(id_, 0), &status, 0);
      return std::nullopt;
    }
    usleep(10'000);
  }
  id_ = 0;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Process::log() const { return rt::files::read(logFile_); }

double Process::processorSeconds() const {
  clockid_t clock = 0;
  timespec used{};
  if (clock_getcpuclockid(id_, &clock) != 0 || clock_gettime(clock, &used) != 0) {
    throw Failure("expected a running program, found it has ended");
  }
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

double residentMebibytes(pid_t id) {
  double size = 0;
  double residentPages = 0;
  // The second field counts resident pages: 25600 pages of 4096 bytes give 100. For a process that
  // is gone the file does not open, and the result is 0.
  std::ifstream(fmt::format("/proc/{}/statm", id)) >> size >> residentPages;
  return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

}  // namespace drive
