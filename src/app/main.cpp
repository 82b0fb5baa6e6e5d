#include <CLI/CLI.hpp>
#include <iostream>

#include "app/Main.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Files.h"
#include "runtime/system/Quitting.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "runtime/system/WindowHost.h"

namespace {

constexpr char TITLE[] = "Tavilune -タヴィルーン-";

// What a second game on the same save shows, until its window is closed.
rt::Ref<rt::Sprite> alreadyRunning(const std::string& folder) {
  constexpr double MARGIN = 50;
  auto notice = rt::make<rt::Sprite>();
  notice->addChild(rt::make<rt::Bitmap>(
      rt::BitmapData::filled(Main::stageWidth, Main::stageHeight, 0xFFFAFAD2)));
  auto& text = notice->addChild(rt::make<rt::TextField>(
      rt::TextFormat{.font = "VL PGothic", .color = 0x241F44, .leading = 12}));
  text.setPosition({MARGIN, MARGIN});
  text.setWordWrap(true);
  text.setBoxSize(Main::stageWidth - 2 * MARGIN, Main::stageHeight - 2 * MARGIN);
  text.setText(
      "タヴィルーンはすでに起動しています。\n"
      "同じセーブデータで二つ同時には遊べません。\n"
      "起動中のタヴィルーンでお楽しみください。\n"
      "このウィンドウは閉じてください。\n\n"
      "セーブデータのフォルダー：\n" +
      folder);
  return notice;
}

int play(const rt::Settings& settings, const std::string& dataDirectory) {
  rt::WindowHost host({.title = TITLE, .iconBitmap = "AppIcon", .storageDirectory = dataDirectory});
  // Two games on one save would each write over what the other has saved.
  const rt::files::FolderLock lock(host.storageDirectory());
  if (lock.refused()) {
    const std::string folder = host.storageDirectory().string();
    std::cerr << "tavilune: the game is already running on the save folder " << folder << '\n';
    rt::Runtime runtime(host, settings);
    runtime.start([&] { return alreadyRunning(folder); });
    host.run(runtime);
    return 1;
  }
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
  // The save is closed by now. A page's job that would not stop when asked may still run, and must
  // neither keep the game going nor see the program's statics go from under it.
  return rt::quitting(play(settings, dataDirectory));
} catch (const std::exception& error) {
  // The runtime has been taken down on the way here, the app and its save first.
  std::cerr << "tavilune: " << error.what() << '\n';
  return rt::quitting(1);
}
