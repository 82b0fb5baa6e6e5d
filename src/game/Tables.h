#pragma once

#include <string>
#include <string_view>
#include <vector>

// The stage, theme and story tables, parsed from the two shipped text files at the first lookup.
//
// A box has two numbers. The stage number is its row, and the order in which boxes unlock. The
// management number indexes the save record, so that a later file can reorder boxes without
// disturbing anybody's progress. Asking for a number outside a table throws std::out_of_range.
class Tables {
 public:
  // The values of both enums are stored in the save record.
  enum class StageStat {
    STEP_MIKAIHO,      // Locked.
    STEP_KAIHO_TAIKI,  // Waiting for an unlock effect. Never entered, and read as locked.
    STEP_NEW,          // Unlocked, not yet entered.
    STEP_TAIKI,        // Entered, not yet cleared.
    STEP_CLEAR_TAIKI,  // Waiting for a clear effect. Never entered, and read as cleared.
    STEP_CLEAR,
  };
  enum class HintStat {
    HINT_STEP_MIKAIHO,      // Nothing is open.
    HINT_STEP_HINT_KAIHO,   // The hint is open.
    HINT_STEP_ANSER_KAIHO,  // The answer is open, and the hint with it.
  };
  using enum StageStat;
  using enum HintStat;

  static constexpr int ONE_THEME_MAX = 10;
  static constexpr int THEME_MAX = 10;
  static constexpr int KANRI_NO_MAX = 500;

  static constexpr bool isLocked(StageStat stat) { return stat < STEP_NEW; }
  static constexpr bool isCleared(StageStat stat) { return stat >= STEP_CLEAR_TAIKI; }
  static constexpr int themeNoOf(int stageNo) { return (stageNo - 1) / ONE_THEME_MAX + 1; }
  static constexpr int firstStageNoOf(int themeNo) { return (themeNo - 1) * ONE_THEME_MAX + 1; }

  struct Stage {
    int kanriNo = 0;
    std::string themeTag;
    std::string nameTag;
    int orderNo = 0;  // The position within its theme, from 1.
    std::vector<std::string> story;
  };

  // Throws rt::Error, naming the row, for a table that the game could not run on.
  static std::vector<Stage> parseStages(std::string_view text);
  // Gives each stage the lines of the last row that bears its two tags.
  static void parseStories(std::string_view text, std::vector<Stage>& stages);

  // The first call parses both files and lets Pro load the stages' progress. A missing or broken
  // stage file is logged and thrown as rt::Error before any progress is written.
  void loadStageData();
  void loadStoryData();

  int getStageNum();
  int getStageKanriNo(int stageNo) { return stage(stageNo).kanriNo; }
  const std::string& getStageThemeTag(int stageNo) { return stage(stageNo).themeTag; }
  const std::string& getStageNameTag(int stageNo) { return stage(stageNo).nameTag; }
  int getStageOrderNo(int stageNo) { return stage(stageNo).orderNo; }

  // A theme is a run of consecutive rows with one theme tag.
  int getThemeMax();
  const std::string& getThemeTag(int themeNo);

  int getStoryIndividualLength(int stageNo);
  // Lines count from 1 and keep their markup.
  const std::string& getStoryIndividual(int stageNo, int lineNo);

 private:
  const Stage& stage(int stageNo);

  std::vector<Stage> STAGE_DATA_ARR;
  std::vector<std::string> THEME_DATA_ARR;
  bool storyLoaded = false;
};
