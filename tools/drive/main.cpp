/*
 * Plays each script named on the command line on a driver of its own, prints "ok" or "FAIL" for
 * it, and ends with the totals. A script's failure comes back as a value, so the next script still
 * runs and the exit code is 1. An exception that gets as far as main, such as one for a bad
 * option, ends the whole run with 2.
 */
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

#include "drive/GameDriver.h"
#include "drive/Script.h"
#include "runtime/system/Quitting.h"

namespace {

// The %c is there to catch leftovers: "100x200" fills two fields, but "100x200px" fills three and
// is refused. Each side may have four characters at most, so "12345x10" fails as well.
rt::PixelSize parseScreen(const std::string& text) {
  rt::PixelSize size;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%4dx%4d%c", &size.width, &size.height, &extra) != 2 ||
      size.width < 1 || size.height < 1) {
    throw std::runtime_error("--screen takes WIDTHxHEIGHT, such as 1170x2532");
  }
  return size;
}

std::optional<std::string> follow(const std::string& file, const drive::Options& options,
                                  const std::string& settingsFile) {
  // Declared before the script, which refers to it and is therefore destroyed first. The settings
  // are replaced before any line runs.
  drive::GameDriver driver(options);
  if (!settingsFile.empty()) driver.settings().overrideFrom(settingsFile);
  drive::Script script(driver, std::cout);
  driver.defineCommands(script);
  return file == "-" ? script.run(std::cin, file) : script.runFile(file);
}

}  // namespace

int main(int argc, char** argv) try {
  const std::map<std::string, rt::Platform> platforms{{"desktop", rt::Platform::Desktop},
                                                      {"ios", rt::Platform::Ios},
                                                      {"android", rt::Platform::Android}};
  drive::Options options;
  std::vector<std::string> scripts;
  std::string platform = "desktop";
  std::string screen;
  std::string data;
  std::string out = ".";
  std::string settingsFile;

  CLI::App app("Follows play scripts on the real game, without a window.", "tavilune-drive");
  app.add_option("scripts", scripts, "Script files; - reads standard input")->required();
  app.add_option("--seed", options.seed, "For the game's random numbers")->capture_default_str();
  app.add_option("--screen", screen, "The screen in pixels")->type_name("WxH");
  app.add_option("--platform", platform)->check(CLI::IsMember(platforms));
  app.add_option("--data", data, "The save folder, in place of a fresh one")->type_name("DIR");
  app.add_option("--out", out, "Where shots go")->type_name("DIR");
  app.add_option("--settings", settingsFile, "Replaces shipped settings")->type_name("FILE");
  app.add_flag("--log,!--quiet", options.echoLog, "Print the game's log");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    // CLI11 reports a request for help by throwing. Other parse errors pass on to the handler at
    // the end.
    return app.exit(help);
  }
  // The lookup cannot fail: the option's check admits only the map's keys, and the default is one
  // of them.
  options.platform = platforms.at(platform);
  if (!screen.empty()) options.screen = parseScreen(screen);
  options.dataDirectory = data;
  options.outDirectory = out;

  std::size_t failed = 0;
  for (const std::string& file : scripts) {
    const auto failure = follow(file, options, settingsFile);
    failed += failure.has_value();
    std::cout << (failure ? "FAIL " + *failure : "ok " + file) << '\n' << std::flush;
  }
  std::cout << scripts.size() - failed << " passed, " << failed << " failed\n";
  return rt::quitting(failed == 0 ? 0 : 1);
} catch (const std::exception& error) {
  std::cerr << "tavilune-drive: " << error.what() << '\n';
  return rt::quitting(2);
}
