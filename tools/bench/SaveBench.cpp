#include <benchmark/benchmark.h>

#include "app/Main.h"
#include "drive/GameDriver.h"
#include "drive/GameStages.h"
#include "runtime/system/Files.h"
#include "save/BaseSharedObject.h"
#include "save/OneSQL.h"

namespace {

// The whole check that a save passes before it is used, copied over its backup or restored, on
// the save of a player who has cleared every box. A scene change runs it once behind the curtain
// when something was written since the last backup.
void SaveCheck(benchmark::State& state) {
  drive::GameDriver game;
  game.launchWithClears(static_cast<int>(drive::shippedStages().size()));
  const auto engine = OneSQL::getInstance("box");
  const auto& save = engine->getUserDB_PATH();
  state.counters["bytes"] = static_cast<double>(rt::files::size(save).value_or(0));
  for (auto _ : state) {
    if (engine->examine(save) != SaveContents::Usable) state.SkipWithError("the save is unusable");
  }
}

// The backup as a scene change takes it: the check and the copy.
void SaveBackup(benchmark::State& state) {
  drive::GameDriver game;
  game.launchWithClears(static_cast<int>(drive::shippedStages().size()));
  BaseSharedObject& store = *Main::getInstance()->so;
  for (int round = 0; auto _ : state) {
    state.PauseTiming();
    store.data.set("lastStageNo", ++round % 100 + 1);
    store.flush();
    state.ResumeTiming();
    if (!store.backupEXE()) state.SkipWithError("no backup");
  }
}

}  // namespace

BENCHMARK(SaveCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveBackup)->Unit(benchmark::kMillisecond);
