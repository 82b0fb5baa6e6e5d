/*
 * Turns the two tab-separated text files into the stage and theme tables, and loads them at the
 * first lookup. The public lookups all pass through loadStageData, which parses and checks the
 * stages, derives the themes, has Pro set up its progress and then adds the stories. Pro and
 * loadStoryData call back into the lookups during that load, so the stage table must be filled
 * before either is called.
 */
#include "game/Tables.h"

#include <fmt/format.h>

#include <algorithm>
#include <bitset>
#include <charconv>

#include "app/Main.h"
#include "framework/TextManager.h"
#include "game/Pro.h"
#include "runtime/core/Error.h"
#include "util/Log.h"
#include "util/MyUtil.h"

namespace {

constexpr std::string_view STAGE_FILE = "stageData.txt";
constexpr std::string_view STORY_FILE = "storyData.txt";

// The two files share their first three columns.
constexpr std::size_t INDEX_KANRI_NO = 0;
constexpr std::size_t INDEX_THEME_TAG = 1;
constexpr std::size_t INDEX_NAME_TAG = 2;
constexpr std::size_t INDEX_STORY = 3;

auto rowsOf(std::string_view text) { return MyUtil::textFieldToArrayArray(text, "\t", 0, 0); }

// 0 for a cell that is not a number.
int numberIn(std::string_view cell) {
  // The whole cell must be a number: "12a" gives 0, which parseStages refuses as it does a written
  // 0.
  int number = 0;
  const auto [end, error] = std::from_chars(cell.begin(), cell.end(), number);
  return error == std::errc{} && end == cell.end() ? number : 0;
}

std::vector<std::string> linesOf(std::string_view story) {
  // Starts with one line, so back() is valid at once. "a@b" gives two lines, and an empty cell
  // gives one empty line.
  std::vector<std::string> lines(1);
  for (const char letter : story) {
    if (letter == '@') {
      lines.emplace_back();
    } else {
      lines.back() += letter;
    }
  }
  return lines;
}

[[noreturn]] void refuse(std::string_view fault) {
  throw rt::Error(fmt::format("textfile/{}: {}", STAGE_FILE, fault));
}

}  // namespace

std::vector<Tables::Stage> Tables::parseStages(std::string_view text) {
  const auto rows = rowsOf(text);
  // Row 0 is skipped below, so a table with a stage has at least two rows, and a row's index is
  // its stage number.
  if (rows.size() < 2) refuse("the file is missing or holds no stage");

  std::vector<Stage> stages;
  std::bitset<KANRI_NO_MAX + 1> taken;
  int themeNum = 0;
  for (std::size_t stageNo = 1; stageNo < rows.size(); ++stageNo) {
    const auto& cells = rows[stageNo];
    if (cells.size() <= INDEX_NAME_TAG) {
      refuse(fmt::format("row {} has fewer than three cells", stageNo));
    }
    Stage stage{numberIn(cells[INDEX_KANRI_NO]), cells[INDEX_THEME_TAG], cells[INDEX_NAME_TAG]};
    // Must come before the lookup in `taken`, whose operator[] does not check its range.
    if (stage.kanriNo < 1 || stage.kanriNo > KANRI_NO_MAX) {
      refuse(fmt::format("the No of row {} is not within 1..{}", stageNo, KANRI_NO_MAX));
    }
    if (taken[stage.kanriNo]) refuse(fmt::format("row {} repeats No {}", stageNo, stage.kanriNo));
    taken.set(stage.kanriNo);

    const bool sameTheme = !stages.empty() && stages.back().themeTag == stage.themeTag;
    // Only the row before is compared, so the tags A, A, B, A give 1, 2, 1, 1 and count as three
    // themes.
    stage.orderNo = sameTheme ? stages.back().orderNo + 1 : 1;
    if (!sameTheme && ++themeNum > THEME_MAX) {
      refuse(fmt::format("row {} begins a theme beyond the first {}", stageNo, THEME_MAX));
    }
    stages.push_back(std::move(stage));
  }
  // The screens show ten boxes for every theme.
  if (std::ssize(stages) < themeNum * ONE_THEME_MAX) {
    refuse(fmt::format("{} stages are too few for {} themes", stages.size(), themeNum));
  }
  return stages;
}

void Tables::parseStories(std::string_view text, std::vector<Stage>& stages) {
  for (const auto& cells : rowsOf(text)) {
    if (cells.size() <= INDEX_STORY) continue;
    const auto found = std::ranges::find_if(stages, [&](const Stage& stage) {
      return stage.themeTag == cells[INDEX_THEME_TAG] && stage.nameTag == cells[INDEX_NAME_TAG];
    });
    // A later row with the same tags replaces the story, and a row that matches no stage is passed
    // over.
    if (found != stages.end()) found->story = linesOf(cells[INDEX_STORY]);
  }
}

void Tables::loadStageData() {
  if (!STAGE_DATA_ARR.empty()) return;
  Main& main = *Main::getInstance();
  try {
    // If parsing throws, the table stays empty, and the next lookup tries again.
    STAGE_DATA_ARR = parseStages(main.textManager->getLoadText(STAGE_FILE));
  } catch (const rt::Error& error) {
    Log::logError("Tables", error.what());
    throw;
  }
  for (const Stage& stage : STAGE_DATA_ARR) {
    // Position 1 marks the start of each run of one theme tag, so themes are listed in row order.
    if (stage.orderNo == 1) THEME_DATA_ARR.push_back(stage.themeTag);
  }
  main.pro->addToPlayData();
  loadStoryData();
}

void Tables::loadStoryData() {
  // Stories attach to stages, so those come first. When this call does the loading, the stories
  // are read inside it and the check below returns.
  loadStageData();
  if (std::exchange(storyLoaded, true)) return;
  parseStories(Main::getInstance()->textManager->getLoadText(STORY_FILE), STAGE_DATA_ARR);
}

int Tables::getStageNum() {
  loadStageData();
  return static_cast<int>(STAGE_DATA_ARR.size());
}

int Tables::getThemeMax() {
  loadStageData();
  return static_cast<int>(THEME_DATA_ARR.size());
}

const std::string& Tables::getThemeTag(int themeNo) {
  loadStageData();
  // Number 0 wraps to a huge index, which at() refuses like one past the end.
  return THEME_DATA_ARR.at(themeNo - 1);
}

int Tables::getStoryIndividualLength(int stageNo) {
  return static_cast<int>(stage(stageNo).story.size());
}

const std::string& Tables::getStoryIndividual(int stageNo, int lineNo) {
  return stage(stageNo).story.at(lineNo - 1);
}

const Tables::Stage& Tables::stage(int stageNo) {
  loadStageData();
  return STAGE_DATA_ARR.at(stageNo - 1);
}
