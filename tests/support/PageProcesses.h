#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The page processes that a process has started and that still run, as /proc lists them.
inline std::vector<pid_t> pageProcessesOf(pid_t parent = getpid()) {
  std::vector<pid_t> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    std::getline(file, stat);
    // The program's name is in brackets, and may hold blanks; its state and parent follow.
    const auto open = stat.find('('), close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    pid_t of = 0;
    rest >> state >> of;
    if (of == parent && state != 'Z' &&
        stat.substr(open + 1, close - open - 1) == "tavilune-page") {
      found.push_back(std::stoi(name));
    }
  }
  return found;
}

// A limit of a process as /proc shows it: its soft value, or "unlimited".
inline std::string softLimitOf(pid_t process, const std::string& name) {
  std::ifstream limits("/proc/" + std::to_string(process) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (!line.starts_with(name)) continue;
    std::istringstream values(line.substr(name.size()));
    std::string soft;
    values >> soft;
    return soft;
  }
  return "";
}
