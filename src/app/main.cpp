#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Main.h"
#include "runtime/display/MovieClip.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/WindowHost.h"

namespace {

constexpr char TITLE[] = "Tavilune -タヴィルーン-";

int play(const rt::Settings& settings, const std::string& dataDirectory) {
  rt::WindowHost host({.title = TITLE, .iconBitmap = "AppIcon", .storageDirectory = dataDirectory});
  rt::Runtime runtime(host, settings);
  runtime.start([] { return rt::make<Main>(); });
  return host.run(runtime);
}

}  // namespace

int main(int argc, char** argv) try {
  std::string settingsFile;
  std::string dataDirectory;
  bool showVersion = false;
  CLI::App options(std::string(TITLE) + ": a hundred puzzle boxes.", "tavilune");
  options.add_option("--settings", settingsFile, "JSON whose values replace the shipped settings")
      ->type_name("FILE");
  options.add_option("--data", dataDirectory, "Keep the save data in this folder")
      ->type_name("DIR");
  options.add_flag("--version", showVersion, "Print the version and exit");
  try {
    options.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return options.exit(help);
  }

  rt::Settings settings = rt::Settings::shipped();
  if (!settingsFile.empty()) settings.overrideFrom(settingsFile);
  if (showVersion) {
    std::cout << "tavilune " << settings.version() << '\n';
    return 0;
  }
  return play(settings, dataDirectory);
} catch (const std::exception& error) {
  std::cerr << "tavilune: " << error.what() << '\n';
  return 1;
}
