#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Geometry.h"

namespace drive {

class Driver;

// "10,-40". Anything else is a Failure.
rt::Point parsePair(std::string_view text);

// The words that follow a command's name.
class Arguments {
 public:
  explicit Arguments(std::string_view text);

  std::size_t size() const { return words_.size(); }
  std::string_view operator[](std::size_t index) const { return words_.at(index); }
  // A whole number that is not negative. Anything else is a Failure.
  int count(std::size_t index) const;
  int count(std::size_t index, int otherwise) const;
  // The line from that word on, as written; empty when there is no such word.
  std::string_view rest(std::size_t index) const;

 private:
  std::vector<std::string_view> words_;
};

// Follows play scripts (docs/play-scripts.md) on a driver. It starts with the commands that need
// nothing of the game.
class Script {
 public:
  using Command = std::function<void(const Arguments&)>;

  // `tree` prints to `output`.
  Script(Driver& driver, std::ostream& output);

  // The usage gives the name in lower case and then the arguments, whose number is checked against
  // it: "stage N", "expect open [N]", "expect saved KEY [VALUE...]". A command fails by throwing.
  void define(std::string_view usage, Command command);

  // Runs each line as it arrives and then quits the app. Answers with nothing, or with the first
  // failure as "FILE:LINE: reason". An exception or an error line of the app's is a failure too.
  [[nodiscard]] std::optional<std::string> run(std::istream& input,
                                               const std::filesystem::path& name);
  [[nodiscard]] std::optional<std::string> runFile(const std::filesystem::path& file);
  // Runs lines and leaves the app running, for tests that go on to look inside. Throws Failure.
  void execute(std::string_view lines);

 private:
  struct Definition {
    std::string usage;
    std::size_t least = 0;
    std::size_t most = 0;
    Command command;
  };
  struct Place {
    std::filesystem::path file;
    int line = 0;
  };

  void defineGestures();
  void defineExpectations();
  void include(std::string_view file);
  void runLines(std::istream& input, const std::filesystem::path& name);
  void runLine(std::string_view line);
  void failOnLoggedErrors();
  std::string describe(const std::exception& error);

  Driver& driver_;
  std::ostream& output_;
  std::map<std::string, Definition, std::less<>> commands_;
  std::vector<Place> places_;  // The script, and then the files that it is including.
};

}  // namespace drive
