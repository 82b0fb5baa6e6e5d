#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/Tables.h"
#include "save/SaveContents.h"

class Main;
namespace rt {
class MovieClip;
}

// The player's progress and small settings. Most changes only mark the save record as out of date;
// the scenes call `_loop` at the end of each step, so a burst of changes costs one write.
class Pro {
 public:
  enum class PaidWith { Video, FreeUse };
  enum class TestMode {
    Off,
    AllUnlocked,
    WaitingAt80,  // Stages 1 to 79 are cleared, and stage 80 waits for its unlock effect.
  };

  static constexpr int FREE_HINT_MAX = 3;
  static constexpr std::int64_t RECOVERY_TIME_MAX = 6 * 60 * 60 * 1000;
  static constexpr std::string_view RECOVERY_TIME_OVER = "0:00:00";

  explicit Pro(Main& main);

  // What the progress of a record read from a file comes to. Every key that the progress needs must
  // hold a value that this class wrote, or the record would start the player over.
  static SaveContents judgeSave(const SaveRecord& data);

  // Writes the first-run values if need be, loads the settings and applies the sound switches.
  void createPlayData();
  // Gives stages that this save has not seen their first state, and loads the states of all.
  // Tables calls it once the stage file is parsed.
  void addToPlayData();
  // Writes whatever is pending.
  void _loop();

  // 0 until a stage has been chosen in this run.
  int getStageSelectNo() const { return stageSelectNo; }
  void setStageSelectNo(int stageNo);
  // Always a row of the stage table: 1 when none has been chosen or the saved one is gone.
  int getLastStageNo() const;
  Tables::StageStat checkStageStat(int stageNo) const;
  // A stage only moves on by one state: locked, new, entered, cleared. Other requests are ignored.
  void changeStageStat(int stageNo, Tables::StageStat stat);
  // How many boxes of the theme are cleared in an unbroken run from its first.
  int checkClearProgress(std::string_view themeTag) const;
  // Records a clear of the selected stage. The first one unlocks the next box.
  void setClearFlg();

  // One-time moments. Each `...Timing` and `check...` uses its moment up when it answers true.
  bool getIsTutorialTiming();
  bool getIsTutorialFlg() const { return isTutorial; }
  bool getReviewTiming();
  bool checkThemeClearEffectFlg();
  bool checkAllClearPopDisp();

  // Both concern the selected stage. Opening is saved at once, and an open answer is final.
  Tables::HintStat getHintKaihoFlg() const;
  void setHintKaihoFlg(Tables::HintStat stat, PaidWith paidWith);

  int getHintFreeStock() const { return hintFreeStock; }
  // False when the stock is empty. Taking the last use starts the six hours.
  bool useHintFree();
  // The time until the refill as H:MM:SS. Asking after that time is what refills the stock.
  std::string checkRemainingRecoveryTime();

  // The clips show a switch: frame 1 for on, frame 2 for off. `...Flg` toggles and saves it first.
  void changeSoundBgmFlg(rt::MovieClip& button, rt::MovieClip& lettering);
  void changeSoundSeFlg(rt::MovieClip& button, rt::MovieClip& lettering);
  void changeSoundBgmMC(rt::MovieClip& button, rt::MovieClip& lettering) const;
  void changeSoundSeMC(rt::MovieClip& button, rt::MovieClip& lettering) const;
  bool getSoundBgmFlg() const { return soundBgmFlg; }
  bool getSoundSeFlg() const { return soundSeFlg; }

  // Where the top of the visible area lies on the stage, -75..0. Its negation is the margin by
  // which screens move their top parts up and their bottom parts down.
  int getStdY() const;

  // The interstitial policy reads and resets these: whether, and how often, a result was shown.
  bool stageClearFlg = false;
  int stageClearNum = 0;

  // A head start for testers. It shapes a new save, and leaves one that has been played alone.
  TestMode TEST_MODE = TestMode::Off;

 private:
  // The date in milliseconds, as the free uses count it.
  double now() const;
  void writeFirstRunValues();
  void writeHeadStart();
  bool takeOwedUnlock(int stageNo);
  void unlockNextStage();
  bool isFirstThemeCleared() const;
  void applyBgmSwitch() const;
  void applySeSwitch() const;
  int stageMax() const;
  int kanriNoOf(int stageNo) const;

  Main& main;
  std::array<Tables::StageStat, Tables::KANRI_NO_MAX + 1> STAGE_STAT_ARR{};
  std::array<Tables::HintStat, Tables::KANRI_NO_MAX + 1> HINT_KAIHO_ARR{};
  int stageSelectNo = 0;
  int lastStageNo = 0;
  int hintFreeStock = 0;
  double hintFreeLastTime = 0;  // The date, in milliseconds, at which the stock ran out.
  double startUpDataObj = 0;    // The date at which the millisecond counter read 0.
  bool soundBgmFlg = true;
  bool soundSeFlg = true;
  bool isTutorial = false;
  bool reviewFlg = false;
  bool themeClearEffectFlg = false;
  bool allClearPopDispFlg = false;
  bool iniStageFlg = false;
  bool soFlushFlg = false;
};
