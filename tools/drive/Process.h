#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drive {

// Another program, which never outlives this one.
class Process {
 public:
  // The program is looked for on the path, and what it prints goes into `logFile`.
  Process(const std::vector<std::string>& command, std::filesystem::path logFile);
  ~Process() { end(); }
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  // Sends SIGTERM, waits, and gives the exit code: -1 if it did not exit in an orderly way.
  int end();
  // The same, but a program that has not ended within `patience` is killed, and has no exit code.
  std::optional<int> end(std::chrono::milliseconds patience);

  std::string log() const;
  pid_t id() const { return id_; }
  double processorSeconds() const;

 private:
  std::filesystem::path logFile_;
  pid_t id_ = 0;
};

// The memory that a process holds at this moment, shared libraries included.
double residentMebibytes(pid_t id);

}  // namespace drive
