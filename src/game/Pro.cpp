/*
 * Keeps the player's progress in memory and carries it to and from the save record. createPlayData
 * comes first, since on a new save it creates the arrays that addToPlayData fills once the stage
 * table is parsed. From then on the state arrays are what the game reads and changes; a change
 * raises soFlushFlg, and `_loop` copies everything into the record and writes it. Sound switches
 * and opened hints skip that wait and are flushed at once. States are indexed by management
 * number, while callers pass stage numbers.
 */
#include "game/Pro.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "ads/AdManager.h"
#include "app/Main.h"
#include "framework/sound/SoundMaster.h"
#include "runtime/display/MovieClip.h"
#include "runtime/system/Clock.h"
#include "save/BaseSharedObject.h"
#include "services/SysUtil.h"

namespace {

using enum Tables::StageStat;
using enum Tables::HintStat;

// Flags and states are stored as numbers.
int stored(auto value) { return static_cast<int>(value); }

// The four arrays that writeFirstRunValues creates together. A record with "ini" must have them
// all, and one without "ini" must have none.
constexpr std::string_view PROGRESS_KEYS[] = {"stageStatArr", "hintKaihoArr", "initDataFlgArr",
                                              "kaihoStageNoStock"};

// Whether the element is one of the digits that the game stores there.
bool holdsState(const SaveValue& array, int index, std::string_view stored) {
  // Compared as text, so that "12" or "1.0" fails on its length instead of being rounded or cut to
  // a valid state.
  const std::string text = array[index].toString();
  return text.size() == 1 && stored.find(text[0]) != std::string_view::npos;
}

// A time in milliseconds as it was stored, or nothing when it is not a finite number. An absent
// one is 0.
std::optional<double> storedTime(const SaveValue& value) {
  if (value.isNull()) return 0.0;
  const std::string text = value.toString();
  double time = 0;
  // The whole text must be used up: "12x" parses as 12 but stops short of the end. The check for a
  // finite number is needed as well, because from_chars accepts "inf" and "nan".
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), time);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(time)) {
    return std::nullopt;
  }
  return time;
}

void showSwitch(bool on, rt::MovieClip& button, rt::MovieClip& lettering) {
  button.gotoAndStop(on ? 1 : 2);
  lettering.gotoAndStop(on ? 1 : 2);
}

}  // namespace

// The date minus the counter gives the date at which the counter read 0, and now() adds the
// counter back. With a date of 1,000,000 and a counter of 400 this is 999,600; when the counter
// reads 900, now() gives 1,000,500.
Pro::Pro(Main& main)
    : main(main),
      startUpDataObj(static_cast<double>(rt::epochMilliseconds() - rt::milliseconds())) {}

SaveContents Pro::judgeSave(const SaveRecord& data) {
  const auto has = [&](std::string_view key) { return data.has(key); };
  if (!data.has("ini")) {
    // The first-run values come before any progress, in one flush.
    const bool progress = std::ranges::any_of(PROGRESS_KEYS, has) || data.has("iniStage");
    return progress ? SaveContents::Damaged : SaveContents::Fresh;
  }
  const bool arrays =
      std::ranges::all_of(PROGRESS_KEYS, [&](std::string_view key) { return data[key].isArray(); });
  if (data["ini"].toString() != "1" || !arrays) return SaveContents::Damaged;
  // "iniStage" is written only by addToPlayData, so a record without it has its first-run values
  // but no stage states yet, and there is nothing more to check.
  if (!data.has("iniStage")) return SaveContents::Usable;

  // Once the stages have their first states, each stage that is marked as set up has a state and
  // a hint state, and the first stage at least can be played.
  const SaveValue& initialised = data["initDataFlgArr"];
  bool anyPlayable = false;
  for (int kanriNo = 0; kanriNo < initialised.size(); ++kanriNo) {
    const std::string flag = initialised[kanriNo].toString();
    // Empty text marks a management number that has not been set up, so its states are not looked
    // at.
    if (flag.empty()) continue;
    // Play stores four of the six states, but a save made elsewhere may hold the two waiting ones,
    // which are read as locked and as cleared.
    if (flag != "1" || !holdsState(data["stageStatArr"], kanriNo, "012345") ||
        !holdsState(data["hintKaihoArr"], kanriNo, "012")) {
      return SaveContents::Damaged;
    }
    // holdsState has let through only the digits 0 to 5, so the conversion to the enum gives a
    // real state. 0 and 1 are locked; 2 to 5 count as playable.
    anyPlayable |= !Tables::isLocked(Tables::StageStat{data["stageStatArr"][kanriNo].toInt()});
  }
  const bool usable = data["iniStage"].toString() == "1" && anyPlayable;
  return usable ? SaveContents::Usable : SaveContents::Damaged;
}

void Pro::createPlayData() {
  const SaveRecord& data = main.so->data;
  // Must come before the readings below, each of which finds its key among the values written
  // here.
  if (data["ini"].toInt() == 0) writeFirstRunValues();

  isTutorial = data["tutorial"].toInt() != 0;
  lastStageNo = data["lastStageNo"].toInt();
  soundBgmFlg = data["soundBgmFlg"].toInt() != 0;
  soundSeFlg = data["soundSeFlg"].toInt() != 0;
  reviewFlg = data["reviewFlg"].toInt() != 0;
  hintFreeStock = data["hintFreeStock"].toInt();
  // A time that cannot be read counts as now, so that the wait is never longer than its six hours.
  hintFreeLastTime = storedTime(data["hintFreeLastTime"]).value_or(now());
  themeClearEffectFlg = data["themeClearEffectFlg"].toInt() != 0;
  applyBgmSwitch();
  applySeSwitch();
}

// Leaves "iniStage" out on purpose of order: addToPlayData sets it when the stages get their first
// states, and judgeSave tells the two steps apart by it.
void Pro::writeFirstRunValues() {
  SaveRecord& data = main.so->data;
  for (const char* key : {"ini", "soundBgmFlg", "soundSeFlg"}) data.set(key, 1);
  for (const char* key : {"soundFlg", "tutorial", "reviewFlg", "kokutiFlg", "lastStageNo",
                          "themeClearEffectFlg", "hintFreeLastTime"}) {
    data.set(key, 0);
  }
  for (const char* key : {"stageStatArr", "hintKaihoArr", "initDataFlgArr", "kaihoStageNoStock"}) {
    data.set(key, SaveValue::Array{});
  }
  data.set("hintFreeStock", FREE_HINT_MAX);
  main.so->flush();
}

void Pro::addToPlayData() {
  // The lookups below go back into Tables, and this flag keeps the set-up to one pass per run.
  if (std::exchange(iniStageFlg, true)) return;
  SaveRecord& data = main.so->data;

  for (int stageNo = 1; stageNo <= stageMax(); ++stageNo) {
    const int kanriNo = kanriNoOf(stageNo);
    if (data["initDataFlgArr"][kanriNo].toInt() > 0) continue;
    // A stage added by a later stage file opens at once if an earlier clear found nothing to
    // unlock and left an entry for its number; otherwise it starts locked.
    const Tables::StageStat stat = takeOwedUnlock(stageNo) ? STEP_NEW : STEP_MIKAIHO;
    data.edit("initDataFlgArr").set(kanriNo, 1);
    data.edit("stageStatArr").set(kanriNo, stored(stat));
    data.edit("hintKaihoArr").set(kanriNo, stored(HINT_STEP_MIKAIHO));
  }
  // Runs once in the life of a save. Stage 1 starts as entered, since no earlier clear could
  // unlock it.
  if (data["iniStage"].toInt() == 0) {
    data.set("iniStage", 1);
    data.edit("stageStatArr").set(kanriNoOf(1), stored(STEP_TAIKI));
    writeHeadStart();
  }
  main.so->flush();

  // Copied only after the record is complete, so new and old stages are loaded alike. Numbers that
  // no stage uses keep the zero state, which is locked.
  for (int stageNo = 1; stageNo <= stageMax(); ++stageNo) {
    const int kanriNo = kanriNoOf(stageNo);
    STAGE_STAT_ARR[kanriNo] = Tables::StageStat{data["stageStatArr"][kanriNo].toInt()};
    HINT_KAIHO_ARR[kanriNo] = Tables::HintStat{data["hintKaihoArr"][kanriNo].toInt()};
  }
}

// Runs after stage 1 has been set to entered: AllUnlocked leaves that state alone, while
// WaitingAt80 replaces it with cleared. With TEST_MODE off nothing is written.
void Pro::writeHeadStart() {
  constexpr int WAITING_STAGE = 80;
  SaveValue& stats = main.so->data.edit("stageStatArr");
  for (int stageNo = 1; stageNo <= stageMax(); ++stageNo) {
    if (TEST_MODE == TestMode::AllUnlocked && stageNo > 1) {
      stats.set(kanriNoOf(stageNo), stored(STEP_NEW));
    } else if (TEST_MODE == TestMode::WaitingAt80 && stageNo <= WAITING_STAGE) {
      stats.set(kanriNoOf(stageNo),
                stored(stageNo < WAITING_STAGE ? STEP_CLEAR : STEP_KAIHO_TAIKI));
    }
  }
}

bool Pro::takeOwedUnlock(int stageNo) {
  SaveValue& owed = main.so->data.edit("kaihoStageNoStock");
  for (int index = 0; index < owed.size(); ++index) {
    if (owed[index].toInt() != stageNo) continue;
    // Removing the entry uses the unlock up. The loop ends here, so the shifted indexes do no
    // harm.
    owed.removeAt(index);
    return true;
  }
  return false;
}

void Pro::_loop() {
  if (!std::exchange(soFlushFlg, false)) return;
  SaveRecord& data = main.so->data;
  // Only numbers in the present table are written, so the progress of a box that the stage file
  // has dropped stays in the record. The last stage and the sound switches are absent below
  // because their setters put them in the record themselves.
  for (int stageNo = 1; stageNo <= stageMax(); ++stageNo) {
    const int kanriNo = kanriNoOf(stageNo);
    data.edit("stageStatArr").set(kanriNo, stored(STAGE_STAT_ARR[kanriNo]));
    data.edit("hintKaihoArr").set(kanriNo, stored(HINT_KAIHO_ARR[kanriNo]));
  }
  data.set("tutorial", stored(isTutorial));
  data.set("hintFreeStock", hintFreeStock);
  data.set("hintFreeLastTime", hintFreeLastTime);
  data.set("reviewFlg", stored(reviewFlg));
  data.set("themeClearEffectFlg", stored(themeClearEffectFlg));
  main.so->flush();
}

void Pro::setStageSelectNo(int stageNo) {
  // Takes effect only on a new stage; entering a cleared one again leaves it cleared.
  changeStageStat(stageNo, STEP_TAIKI);
  stageSelectNo = lastStageNo = stageNo;
  main.so->data.set("lastStageNo", stageNo);
}

int Pro::getLastStageNo() const {
  return lastStageNo >= 1 && lastStageNo <= stageMax() ? lastStageNo : 1;
}

Tables::StageStat Pro::checkStageStat(int stageNo) const {
  return STAGE_STAT_ARR[kanriNoOf(stageNo)];
}

void Pro::changeStageStat(int stageNo, Tables::StageStat stat) {
  Tables::StageStat& current = STAGE_STAT_ARR[kanriNoOf(stageNo)];
  if ((current == STEP_MIKAIHO && stat == STEP_NEW) ||
      (current == STEP_NEW && stat == STEP_TAIKI) ||
      (current == STEP_TAIKI && stat == STEP_CLEAR)) {
    current = stat;
  }
  // Raised even when the request was ignored. setStageSelectNo relies on this to get "lastStageNo"
  // written when a stage is entered again.
  soFlushFlg = true;
}

int Pro::checkClearProgress(std::string_view themeTag) const {
  int cleared = 0;
  for (int stageNo = 1; stageNo <= stageMax(); ++stageNo) {
    if (main.gameTables->getStageThemeTag(stageNo) != themeTag) continue;
    // Ends the run at the first gap: states of cleared, cleared, entered, cleared give 2.
    if (!Tables::isCleared(checkStageStat(stageNo))) break;
    ++cleared;
  }
  return cleared;
}

void Pro::setClearFlg() {
  stageClearFlg = true;
  ++stageClearNum;
  // Repeated clears are counted above but go no further, so a stage can unlock only one box.
  if (checkStageStat(stageSelectNo) != STEP_TAIKI) return;

  SysUtil::sendEventUnique("StageClear", stageSelectNo);
  changeStageStat(stageSelectNo, STEP_CLEAR);
  // The last box of a theme has a number divisible by ten: box 20 ends the second theme.
  if (stageSelectNo % Tables::ONE_THEME_MAX == 0) themeClearEffectFlg = true;
  unlockNextStage();
}

// Opens the lowest locked stage, which need not be the one after the selected stage.
void Pro::unlockNextStage() {
  for (int stageNo = 1; stageNo <= stageMax(); ++stageNo) {
    if (checkStageStat(stageNo) != STEP_MIKAIHO) continue;
    changeStageStat(stageNo, STEP_NEW);
    return;
  }
  // Nothing is left to unlock, so the unlock is owed to a box of a later stage file.
  SaveValue& owed = main.so->data.edit("kaihoStageNoStock");
  // Each entry is one past the last, so with 100 stages the first is 101 and the next 102.
  // setClearFlg has already marked the record for writing.
  owed.push((owed.size() == 0 ? stageMax() : owed[owed.size() - 1].toInt()) + 1);
}

bool Pro::isFirstThemeCleared() const {
  // Looks at box 10 alone, not at the nine before it. parseStages refuses a table with fewer than
  // ten rows, so the lookup finds one.
  return Tables::isCleared(checkStageStat(Tables::ONE_THEME_MAX));
}

bool Pro::getIsTutorialTiming() {
  if (isTutorial || !isFirstThemeCleared()) return false;
  isTutorial = soFlushFlg = true;
  themeClearEffectFlg = false;  // The notice stands in for the first theme's banner.
  return true;
}

bool Pro::getReviewTiming() {
  if (!main.adManager->sinsaCheck() || reviewFlg || !isFirstThemeCleared()) return false;
  reviewFlg = soFlushFlg = true;
  return true;
}

bool Pro::checkThemeClearEffectFlg() {
  if (!std::exchange(themeClearEffectFlg, false)) return false;
  soFlushFlg = true;
  return true;
}

bool Pro::checkAllClearPopDisp() {
  // allClearPopDispFlg is not saved, so this answers true once in each run after the last box is
  // cleared.
  if (allClearPopDispFlg || !Tables::isCleared(checkStageStat(stageMax()))) return false;
  allClearPopDispFlg = true;
  return true;
}

// Needs a selected stage: number 0 has no row, and the lookup throws std::out_of_range.
Tables::HintStat Pro::getHintKaihoFlg() const { return HINT_KAIHO_ARR[kanriNoOf(stageSelectNo)]; }

void Pro::setHintKaihoFlg(Tables::HintStat stat, PaidWith paidWith) {
  const int kanriNo = kanriNoOf(stageSelectNo);
  if (HINT_KAIHO_ARR[kanriNo] == HINT_STEP_ANSER_KAIHO || stat == HINT_STEP_MIKAIHO) return;
  HINT_KAIHO_ARR[kanriNo] = stat;

  // An answer opened with a free use is sent as "AnserFree". The event carries the management
  // number, whereas "StageClear" carries the stage number.
  std::string event = stat == HINT_STEP_HINT_KAIHO ? "Hint" : "Anser";
  if (paidWith == PaidWith::FreeUse) event += "Free";
  SysUtil::sendEventUnique(event, kanriNo);

  // Written straight to the record, so that an opening already paid for does not hang on the next
  // `_loop`.
  main.so->data.edit("hintKaihoArr").set(kanriNo, stored(stat));
  main.so->flush();
}

bool Pro::useHintFree() {
  if (hintFreeStock <= 0) return false;
  // From a stock of 3, the first two uses leave the date alone and the third sets it.
  if (--hintFreeStock == 0) hintFreeLastTime = static_cast<double>(rt::epochMilliseconds());
  soFlushFlg = true;
  return true;
}

double Pro::now() const { return startUpDataObj + static_cast<double>(rt::milliseconds()); }

std::string Pro::checkRemainingRecoveryTime() {
  const double time = now();
  // The clock may have been set back since the last free use.
  if (hintFreeLastTime > time) {
    // Brings the wait back to the full six hours, shown as 6:00:00, rather than more.
    hintFreeLastTime = time;
    soFlushFlg = true;
  }
  // If the last use was 1,500,000 ms ago, 20,100,000 of the 21,600,000 ms remain, which is 20,100
  // seconds and reads 5:35:00.
  const double remaining = RECOVERY_TIME_MAX - (time - hintFreeLastTime);
  if (remaining < 0) {
    hintFreeStock = FREE_HINT_MAX;
    hintFreeLastTime = 0;
    soFlushFlg = true;
    return std::string(RECOVERY_TIME_OVER);
  }
  const auto seconds = static_cast<std::int64_t>(remaining / 1000);
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

void Pro::changeSoundBgmFlg(rt::MovieClip& button, rt::MovieClip& lettering) {
  soundBgmFlg = !soundBgmFlg;
  main.so->data.set("soundBgmFlg", stored(soundBgmFlg));
  main.so->flush();
  // Follows the toggle, because the clips are set from the new value.
  changeSoundBgmMC(button, lettering);
  applyBgmSwitch();
}

void Pro::changeSoundSeFlg(rt::MovieClip& button, rt::MovieClip& lettering) {
  soundSeFlg = !soundSeFlg;
  main.so->data.set("soundSeFlg", stored(soundSeFlg));
  main.so->flush();
  changeSoundSeMC(button, lettering);
  applySeSwitch();
}

void Pro::changeSoundBgmMC(rt::MovieClip& button, rt::MovieClip& lettering) const {
  showSwitch(soundBgmFlg, button, lettering);
}

void Pro::changeSoundSeMC(rt::MovieClip& button, rt::MovieClip& lettering) const {
  showSwitch(soundSeFlg, button, lettering);
}

void Pro::applyBgmSwitch() const {
  soundBgmFlg ? main.soundMaster->volOnBGM() : main.soundMaster->volOffBGM();
}

void Pro::applySeSwitch() const {
  soundSeFlg ? main.soundMaster->volOnSE() : main.soundMaster->volOffSE();
}

int Pro::getStdY() const {
  // Half of what the display shows beyond stageHeight, as a negative: 100 units more give -50.
  // displayHeightMax caps the excess.
  return (Main::stageHeight - std::min(main.displayHeight, main.displayHeightMax)) / 2;
}

int Pro::stageMax() const { return main.gameTables->getStageNum(); }

// The first lookup parses the stage file and so runs addToPlayData, which means the states are
// loaded before the index comes back. parseStages keeps the result within 1..KANRI_NO_MAX, so it
// fits the state arrays.
int Pro::kanriNoOf(int stageNo) const { return main.gameTables->getStageKanriNo(stageNo); }
