/*
 * Gives each display test its own temporary folder of SVG art, a library over that folder and a
 * stage of 200 by 200. A test writes art through write() or show() and then examines the clip on
 * the stage.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/art/Library.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

namespace rt {

// Lives in the namespace of Rect because GoogleTest looks for it there when it prints a failed
// comparison.
inline void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.x << ',' << rect.y << ' ' << rect.width << 'x' << rect.height;
}

// A stage, and a library of art that each test writes for itself.
class ArtTest : public testing::Test {
 protected:
  ArtTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tavilune-art-XXXXXX").string();
    // mkdtemp() fills in the X's inside the string itself, so the pattern has to be writable.
    folder = mkdtemp(pattern.data());
  }
  ~ArtTest() override { std::filesystem::remove_all(folder); }

  void write(std::string_view file, std::string_view content) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the library is rebuilt.
    std::ofstream(folder / file) << R"(<svg xmlns="http://www.w3.org/2000/svg">)" << content
                                 << "</svg>";
    library.emplace(std::vector{folder});
  }

  // Puts a clip with that content and those attributes on the stage.
  MovieClip& show(const std::string& content, const std::string& attributes = "") {
    write("art.svg", R"(<g data-symbol="Clip" )" + attributes + ">" + content + "</g>");
    stage->removeAllChildren();
    return stage->addChild(makeClip("Clip"));
  }

  static void advance(int frames) {
    while (frames-- > 0) MovieClip::advanceAll();
  }

  std::filesystem::path folder;
  std::optional<Library> library;
  Ref<Stage> stage = make<Stage>(200, 200);
};

}  // namespace rt
