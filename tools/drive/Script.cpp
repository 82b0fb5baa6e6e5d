/*
 * Reads play scripts line by line and turns each line into a call on the driver. The constructor
 * fills a table of commands; runLine looks a line's first words up in it, checks the number of
 * arguments and calls the command, which fails by throwing. The stack places_ holds the files
 * being read and the current line of each. An include pops its entry only on success, so the entry
 * points run and execute can turn an exception into a trail of places.
 */
#include "drive/Script.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "drive/Driver.h"
#include "drive/Lookup.h"

namespace drive {
namespace {

constexpr std::string_view BLANKS = " \t\r";
constexpr std::size_t DEEPEST_INCLUDE = 16;

template <class Number>
Number parseNumber(std::string_view text) {
  // from_chars skips no blanks and takes no plus sign, and the whole text has to be used up, so
  // "12px", "+3" and an empty text all fail. For a double it would accept "inf" and "nan", which
  // isfinite turns away.
  Number number{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
  if (error != std::errc{} || end != text.end() || !std::isfinite(number)) {
    throw Failure(fmt::format("expected a number, found \"{}\"", text));
  }
  return number;
}

int parseCount(std::string_view text) {
  const int count = parseNumber<int>(text);
  if (count < 0) throw Failure(fmt::format("expected 0 or more, found {}", count));
  return count;
}

// A # opens a comment only at the start of the line or after a blank: "tap box#2 # again" keeps
// "box#2".
std::string_view withoutComment(std::string_view line) {
  for (auto at = line.find('#'); at != line.npos; at = line.find('#', at + 1)) {
    if (at == 0 || BLANKS.find(line[at - 1]) != BLANKS.npos) return line.substr(0, at);
  }
  return line;
}

void require(bool holds, std::string_view expected, std::string_view found) {
  if (!holds) throw Failure(fmt::format("expected {}, found {}", expected, found));
}

std::string listed(const std::vector<std::string>& items) {
  return items.empty() ? "none" : fmt::format("{}", fmt::join(items, ", "));
}

}  // namespace

// Splits at the first comma, so "1,2,3" fails: its second half, "2,3", is not a number.
rt::Point parsePair(std::string_view text) {
  const auto comma = text.find(',');
  if (comma == text.npos) throw Failure(fmt::format("expected X,Y, found \"{}\"", text));
  return {parseNumber<double>(text.substr(0, comma)), parseNumber<double>(text.substr(comma + 1))};
}

// The words are views into the text, which has to outlive this object.
Arguments::Arguments(std::string_view text) {
  for (auto start = text.find_first_not_of(BLANKS); start != text.npos;) {
    // For the last word this can be npos. substr then takes all that is left, and the next search,
    // starting from npos, finds nothing and ends the loop.
    const auto end = text.find_first_of(BLANKS, start);
    words_.push_back(text.substr(start, end - start));
    start = text.find_first_not_of(BLANKS, end);
  }
}

int Arguments::count(std::size_t index) const { return parseCount(words_.at(index)); }

int Arguments::count(std::size_t index, int otherwise) const {
  return index < size() ? count(index) : otherwise;
}

std::string_view Arguments::rest(std::size_t index) const {
  if (index >= size()) return {};
  // Works because the words are views into one text. Blanks between words are kept, those after
  // the last word are not.
  return {words_[index].begin(), words_.back().end()};
}

// The commands capture this object's address, so it has to stay where it was built, and the driver
// and the output have to outlive it.
Script::Script(Driver& driver, std::ostream& output) : driver_(driver), output_(output) {
  defineGestures();
  defineExpectations();
  define("include FILE", [this](const Arguments& a) { include(a[0]); });
  define("shot FILE", [this](const Arguments& a) { driver_.shot(a[0]); });
  define("tree [NAME]",
         [this](const Arguments& a) { output_ << driver_.tree(a.rest(0)) << std::flush; });
  define("echo [TEXT...]", [this](const Arguments& a) {
    output_ << a.rest(0) << '\n' << std::flush;
  });
  define("allow error TEXT...",
         [this](const Arguments& a) { driver_.allowError(std::string(a.rest(0))); });
}

void Script::defineGestures() {
  define("tap P...", [this](const Arguments& a) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      // "door*3" taps door three times, and "door*0" not at all. Without a star, substr up to npos
      // gives the whole word.
      const auto star = a[i].find('*');
      const int times = star == a[i].npos ? 1 : parseCount(a[i].substr(star + 1));
      for (int n = 0; n < times; ++n) driver_.tap(a[i].substr(0, star));
    }
  });
  define("drag P Q...", [this](const Arguments& a) {
    std::vector<rt::Point> path;
    // All points are resolved before the drag begins, so an object that moves during it does not
    // shift the path.
    for (std::size_t i = 0; i < a.size(); ++i) path.push_back(driver_.point(a[i]));
    driver_.drag(path);
  });
  define("flick P DX,DY",
         [this](const Arguments& a) { driver_.flick(driver_.point(a[0]), parsePair(a[1])); });
  define("press P", [this](const Arguments& a) { driver_.press(driver_.point(a[0])); });
  define("move P", [this](const Arguments& a) { driver_.move(driver_.point(a[0])); });
  define("release", [this](const Arguments&) { driver_.release(); });
  define("gap N", [this](const Arguments& a) { driver_.setGap(a.count(0)); });
  define("wait N", [this](const Arguments& a) { driver_.wait(a.count(0)); });
  define("back", [this](const Arguments&) { driver_.back(); });
  define("type TEXT...", [this](const Arguments& a) { driver_.type(a.rest(0)); });
  define("away SECONDS", [this](const Arguments& a) { driver_.away(a.count(0)); });
}

void Script::defineExpectations() {
  define("until visible NAME [N]",
         [this](const Arguments& a) { driver_.untilVisible(a[0], a.count(1, Driver::PATIENCE)); });
  define("until hidden NAME [N]",
         [this](const Arguments& a) { driver_.untilHidden(a[0], a.count(1, Driver::PATIENCE)); });
  define("if visible NAME COMMAND...", [this](const Arguments& a) {
    // The rest is a complete command line, so one condition can hold another. While NAME is not
    // visible the rest is not even looked up, and a misspelt command in it goes unnoticed.
    if (driver_.visible(a[0])) runLine(a.rest(1));
  });
  define("expect visible NAME", [this](const Arguments& a) {
    require(driver_.visible(a[0]), fmt::format("{} visible", a[0]), "it hidden");
  });
  define("expect hidden NAME", [this](const Arguments& a) {
    require(!driver_.visible(a[0]), fmt::format("{} hidden", a[0]), "it visible");
  });
  define("expect text NAME [TEXT...]", [this](const Arguments& a) {
    const std::string text = onOneLine(driver_.text(a[0]));
    // The script writes a line break as \n, the way onOneLine does. With TEXT left out, the field
    // has to be empty.
    require(text == a.rest(1), fmt::format("\"{}\" in {}", a.rest(1), a[0]), '"' + text + '"');
  });
  define("expect sound NAME", [this](const Arguments& a) {
    const auto sounds = driver_.takeSounds();
    require(std::ranges::count(sounds, a[0]) > 0, fmt::format("the sound {}", a[0]),
            listed(sounds));
  });
  define("expect unheard NAME", [this](const Arguments& a) {
    const auto sounds = driver_.takeSounds();
    require(std::ranges::count(sounds, a[0]) == 0, fmt::format("no {}", a[0]), listed(sounds));
  });
  define("expect log TEXT...", [this](const Arguments& a) {
    require(driver_.logged(a.rest(0)), fmt::format("a log line with \"{}\"", a.rest(0)), "none");
  });
}

// Words that begin with a lower-case letter form the name, and the others are arguments. "until
// visible NAME [N]" is stored under "until visible" with 1 to 2 arguments; "[TEXT...]" allows none
// and sets practically no upper limit.
void Script::define(std::string_view usage, Command command) {
  Definition definition{.usage = std::string(usage), .command = std::move(command)};
  std::string name;
  const Arguments words(usage);
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (word.front() >= 'a' && word.front() <= 'z') {
      name += (name.empty() ? "" : " ") + std::string(word);
      continue;
    }
    definition.least += !word.starts_with('[');
    definition.most =
        word.find("...") == word.npos ? definition.most + 1 : std::numeric_limits<int>::max();
  }
  // Defining a name again replaces the earlier command.
  commands_.insert_or_assign(name, std::move(definition));
}

std::optional<std::string> Script::run(std::istream& input, const std::filesystem::path& name) {
  try {
    runLines(input, name);
    driver_.quit();
    // Catches errors from the quitting itself. places_ is cleared only afterwards, so such a
    // failure is still reported at the script's last line.
    failOnLoggedErrors();
    places_.clear();
    return std::nullopt;
  } catch (const std::exception& error) {
    return describe(error);
  }
}

std::optional<std::string> Script::runFile(const std::filesystem::path& file) {
  std::ifstream input(file);
  // On Linux a directory can be opened as a stream and fails only when read, hence the separate
  // test.
  if (!input || std::filesystem::is_directory(file)) {
    return file.string() + ":0: expected a script, found no readable file";
  }
  return run(input, file);
}

void Script::execute(std::string_view lines) {
  std::istringstream input{std::string(lines)};
  try {
    runLines(input, "script");
    places_.clear();
  } catch (const std::exception& error) {
    throw Failure(describe(error));
  }
}

void Script::include(std::string_view file) {
  // Relative to the folder of the including file, not to the working directory: "../common/b.play"
  // in "plays/a.play" means "common/b.play".
  const auto path = (places_.back().file.parent_path() / file).lexically_normal();
  std::ifstream input(path);
  require(input && !std::filesystem::is_directory(path), "the script " + path.string(),
          "no readable file");
  // The stack counts the outermost script too, so at most 16 files are open at a time. A file that
  // includes itself ends here.
  require(places_.size() < DEEPEST_INCLUDE, "an end to the includes", "them going round");
  runLines(input, path);
  // Makes the including file the top of the stack again, so that its line count goes on.
  places_.pop_back();
}

// The place is left on the stack, for a failure to report.
void Script::runLines(std::istream& input, const std::filesystem::path& name) {
  places_.push_back({name});
  for (std::string line; std::getline(input, line);) {
    ++places_.back().line;
    runLine(withoutComment(line));
    // Checking after each line ties a logged error to the line during which it turned up.
    failOnLoggedErrors();
  }
}

void Script::runLine(std::string_view line) {
  const Arguments words(line);
  if (words.size() == 0) return;
  // A command's name is its first two words or its first.
  std::size_t nameLength = std::min<std::size_t>(words.size(), 2);
  // Two words are tried first, so "expect text" is found as such, while "tap door" falls through
  // to "tap". A lone word is looked up doubled, as "back back", which fits no command defined
  // here, and then by itself.
  auto found = commands_.find(fmt::format("{} {}", words[0], words[nameLength - 1]));
  if (found == commands_.end()) {
    nameLength = 1;
    found = commands_.find(words[0]);
  }
  const std::string quoted = fmt::format("\"{}\"", words.rest(0));
  require(found != commands_.end(), "a command", quoted);

  const Definition& definition = found->second;
  const Arguments arguments(words.rest(nameLength));
  require(arguments.size() >= definition.least && arguments.size() <= definition.most,
          '"' + definition.usage + '"', quoted);
  definition.command(arguments);
}

void Script::failOnLoggedErrors() {
  const auto errors = driver_.takeErrors();
  if (!errors.empty()) throw Failure("expected no error line, found " + onOneLine(errors.front()));
}

std::string Script::describe(const std::exception& error) {
  std::string text;
  // Outermost file first, as in "a.play:3: b.play:7: expected ...". The exchange also empties the
  // stack, ready for another run.
  for (const auto& [file, line] : std::exchange(places_, {})) {
    text += fmt::format("{}:{}: ", file.string(), line);
  }
  // A Failure brings its own wording. Other exceptions are put into the same "expected, found"
  // form.
  if (!dynamic_cast<const Failure*>(&error)) text += "expected no exception, found ";
  text += error.what();
  // An error line from before the failure is most likely its cause.
  if (const auto errors = driver_.takeErrors(); !errors.empty()) {
    text += " (after " + onOneLine(errors.front()) + ")";
  }
  return text;
}

}  // namespace drive
