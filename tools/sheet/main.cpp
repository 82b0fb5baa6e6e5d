/*
 * Reads the command line into a sheet::Order, then either prints the matching names or draws the
 * sheet and writes it as a PNG. Most options are bound straight to the order's fields. The area,
 * the background and the caption flag go through locals first, as they need checking or
 * converting. Errors from parsing, drawing and writing all reach the handler at the end of main,
 * which prints them and returns 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "runtime/system/Files.h"
#include "sheet/Sheet.h"

namespace {

constexpr char EXAMPLES[] = R"(Examples:
  tavilune-sheet -o box.png BOX_STAR_PUSH --hide _hakoCloseMC --show _hakoOpenMC
  tavilune-sheet -o sky.png THEME_STAR@1,24,48-96/12 --area 0,0,640,640 --scale .5
  tavilune-sheet -o one.png THEME_STAR@30 --play _starMC=ANIM_START
  tavilune-sheet -o panels.png 'GIMIC_STAR_*' --columns 8 --background fffaf0)";

// "241f44" and "#241f44" both give 0xFF241F44, which is fully opaque, while "none" gives 0, which
// is transparent.
rt::Argb parseBackground(std::string text) {
  if (text == "none") return 0;
  if (text.starts_with('#')) text.erase(0, 1);
  // Checked before std::stoul, which would accept a sign or a "0x" prefix and stop quietly at the
  // first stray character.
  if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != text.npos) {
    throw std::runtime_error("--background takes rrggbb or none");
  }
  return 0xFF000000 | static_cast<rt::Argb>(std::stoul(text, nullptr, 16));
}

}  // namespace

int main(int argc, char** argv) try {
  sheet::Order order;
  std::string file = "sheet.png";
  std::string background = "241f44";
  std::vector<double> area;
  bool list = false;
  bool bare = false;

  CLI::App options("Draws library clips and bitmaps into one PNG.", "tavilune-sheet");
  // Each use of such an option takes one argument and splits it at the commas. Without that limit,
  // "--hide a,b BOX" would take BOX as a third child instead of a name to draw.
  const auto addList = [&](const char* name, auto& values, const char* type, const char* help) {
    options.add_option(name, values, help)
        ->delimiter(',')
        ->allow_extra_args(false)
        ->type_name(type);
  };
  options.footer(EXAMPLES);
  options.add_option("names", order.subjects, "NAME or NAME@FRAMES, where * matches anything")
      ->required();
  options.add_option("-o,--out", file, "The PNG to write")->capture_default_str();
  options.add_option("-f,--frames", order.frames, "For clips without their own: 1,12,24-96/8")
      ->capture_default_str();
  addList("--show", order.shown, "CHILD,...", "Show these children; * matches anything");
  addList("--hide", order.hidden, "CHILD,...", "Hide these children, before any are shown");
  addList("--play", order.played, "CHILD=FRAME,...", "Play children from a frame or label");
  addList("--hold", order.held, "CHILD=FRAME,...", "Stop children on a frame or label");
  addList("--area", area, "X,Y,W,H", "The part of a clip to draw, in place of its bounds");
  options.add_option("-s,--scale", order.scale)->check(CLI::Range(0.01, 32.0));
  options.add_option("-c,--columns", order.columns)->check(CLI::PositiveNumber);
  options.add_option("-b,--background", background, "rrggbb or none")->capture_default_str();
  options.add_option("--art", order.artFolders, "Another folder of art")
      ->allow_extra_args(false)
      ->check(CLI::ExistingDirectory);
  options.add_flag("--no-captions", bare, "Leave out the names");
  options.add_flag("--list", list, "Print the matching names and their files, and draw nothing");
  try {
    options.parse(argc, argv);
  } catch (const CLI::CallForHelp& help) {
    return options.exit(help);
  }

  // Any count other than four leaves the order's area unset, so the next test refuses it along
  // with an empty rectangle. Without --area both steps are passed over, and the clips' own bounds
  // are used.
  if (area.size() == 4) order.area = rt::Rect{area[0], area[1], area[2], area[3]};
  if (!area.empty() && (!order.area || order.area->empty())) {
    throw std::runtime_error("--area takes X,Y,W,H");
  }
  order.background = parseBackground(background);
  order.captions = !bare;

  if (list) {
    std::cout << sheet::list(order);
    return 0;
  }
  const rt::BitmapData::Ptr picture = sheet::draw(order);
  const std::vector<std::uint8_t> png = picture->encodePng();
  // Reached only once the drawing has succeeded, so a failed order leaves an earlier file as it
  // was.
  rt::files::write(file, {reinterpret_cast<const char*>(png.data()), png.size()});
  std::cout << file << ": " << picture->width() << " x " << picture->height() << '\n';
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tavilune-sheet: " << error.what() << '\n';
  return 1;
}
