// Every box and every art folder joins these checks by existing.

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "drive/Script.h"
#include "framework/display/BitmapDataMaster.h"
#include "game/Tables.h"
#include "game/pop/StoryMC.h"
#include "runtime/art/Library.h"
#include "runtime/display/Bitmap.h"
#include "runtime/system/Files.h"
#include "support/EveryBoxTest.h"

namespace {

using testing::AllOf;
using testing::Ge;
using testing::Le;

constexpr int WIDEST_BOX_PICTURE = 266;  // Any wider, and a parked carousel shows on a tablet.
constexpr int HINT_WINDOW_WIDTH = 520;
constexpr int MOST_STORY_LINES = 7;
constexpr int WIDEST_STORY_LINE = 620;

// A script's commands, without comments and blank lines.
std::vector<std::string> commandsOf(const std::filesystem::path& script) {
  // A script that cannot be opened gives no lines, so the caller sees an empty list and reports
  // the script as missing.
  std::vector<std::string> commands;
  std::ifstream input(script);
  for (std::string line; std::getline(input, line);) {
    // Without a '#', find() returns npos and substr() keeps the whole line. A '#' in mid-line cuts
    // off only what follows it.
    const drive::Arguments words(std::string_view(line).substr(0, line.find('#')));
    if (words.size() > 0) commands.emplace_back(words.rest(0));
  }
  return commands;
}

using BoxContent = EveryBoxTest;

TEST_P(BoxContent, IsComplete) {
  const drive::Stage& stage = GetParam();
  game().launchAtStage(stage.no);

  const auto box = main().bitmapDataMaster->getBoxBmp(stage.no);
  const auto hint = main().bitmapDataMaster->getHintBmp(stage.no);
  const auto answer = main().bitmapDataMaster->getAnserBmp(stage.no);
  // These three stop the test, because the width checks below dereference the pictures. The
  // EXPECTs let one run report several breaches.
  ASSERT_TRUE(box) << "no BOX_BMP_" << stage.tag();
  ASSERT_TRUE(hint) << "no HINT_BMP_" << stage.tag();
  ASSERT_TRUE(answer) << "no ANSER_BMP_" << stage.tag();
  EXPECT_LE(box->width(), WIDEST_BOX_PICTURE);
  EXPECT_LE(hint->width(), HINT_WINDOW_WIDTH);
  EXPECT_LE(answer->width(), HINT_WINDOW_WIDTH);

  const int lines = main().gameTables->getStoryIndividualLength(stage.no);
  EXPECT_THAT(lines, AllOf(Ge(1), Le(MOST_STORY_LINES))) << "lines of story";
  // Story lines count from 1. Each is set in a fresh StoryMC, so the limit applies to the width of
  // the laid-out text and not to its number of letters.
  for (int lineNo = 1; lineNo <= lines; ++lineNo) {
    const auto line = rt::make<StoryMC>();
    line->changeStoryTxt(stage.no, lineNo);
    const auto& field = line->child<rt::TextField>("_storyTxt");
    EXPECT_LE(field.textWidth(), WIDEST_STORY_LINE) << field.text();
  }

  // The scripts themselves run as tests of their own, and the solution after the random input too.
  const auto solutionFile = stage.script(".solution");
  const auto script = commandsOf(stage.script(".play"));
  const auto solution = commandsOf(solutionFile);
  ASSERT_FALSE(script.empty()) << "no " << stage.script(".play");
  ASSERT_FALSE(solution.empty()) << "no " << solutionFile;
  // The include must be a whole command with the bare file name. The solution must end by
  // expecting an open box, as RandomInput also plays it to prove that the box can still be solved.
  EXPECT_EQ(script.front(), "stage " + std::to_string(stage.no));
  EXPECT_THAT(script, testing::Contains("include " + solutionFile.filename().string()));
  EXPECT_THAT(solution.back(), testing::StartsWith("expect open"));
}

INSTANTIATE_TEST_SUITE_P(, BoxContent, everyBox(), boxTag);

// Runs while GoogleTest registers the tests, before a test body has launched the game, so it walks
// the disk. The set names a folder once however many pictures it holds; a picture directly under
// art gives the empty string.
std::set<std::string> artFolders() {
  const auto root = rt::files::shippedAssets() / "art";
  std::set<std::string> folders;
  for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
    if (file.path().extension() != ".svg") continue;
    folders.insert(file.path().lexically_relative(root).parent_path().string());
  }
  return folders;
}

class ArtContent : public GameTest, public testing::WithParamInterface<std::string> {};

TEST_P(ArtContent, BuildsAndDraws) {
  launch();
  // Small pictures are enough to have every shape parsed.
  const rt::Matrix thumbnail = rt::Matrix{0.05, 0, 0, 0.05, 32, 32};
  for (const auto& [name, kind, file] : rt::Library::current().entries()) {
    // Compares folders in the form artFolders() gives them, so the empty parameter picks the
    // pictures at the top.
    if (std::filesystem::path(file).parent_path() != GetParam()) continue;
    // Caught per entry, so that one broken picture does not hide the others in its folder.
    try {
      const rt::Ref<rt::DisplayObject> object =
          kind == rt::Library::Entry::Kind::Clip
              ? rt::Ref<rt::DisplayObject>(rt::makeClip(name))
              : rt::Ref<rt::DisplayObject>(rt::make<rt::Bitmap>(rt::BitmapData::fromLibrary(name)));
      // The drawing is thrown away, since only an exception counts. At a scale of 0.05, a picture
      // 640 wide takes 32 pixels.
      rt::BitmapData::drawn(*object, 96, 96, thumbnail);
    } catch (const std::exception& error) {
      ADD_FAILURE() << name << " in " << file << ": " << error.what();
    }
  }
}

// GoogleTest wants unique names of letters, digits and underscores: "a/b" becomes "a_b", and the
// empty folder "top". Folders that differ only in punctuation would clash.
INSTANTIATE_TEST_SUITE_P(, ArtContent, testing::ValuesIn(artFolders()), [](const auto& info) {
  std::string name = info.param.empty() ? "top" : info.param;
  std::ranges::replace_if(
      name, [](unsigned char c) { return !std::isalnum(c); }, '_');
  return name;
});

}  // namespace
