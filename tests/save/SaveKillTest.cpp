#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <random>
#include <thread>

#include "save/SaveTesting.h"

namespace {

constexpr int KEYS = 6;

// Every key of a state names its step and spans pages, so a torn write cannot pass for a state.
std::string filling(int step) {
  return std::to_string(step) + std::string(2000 + step % 7 * 900, 'x');
}

StoredRows stateAt(int step) {
  StoredRows rows{{"step", "P:" + std::to_string(step)}};
  for (int key = 0; key < KEYS; ++key) rows[std::to_string(key)] = "P:" + filling(step);
  return rows;
}

bool saveStep(MySqlLite& store, int step) {
  store.data.set("step", step);
  for (int key = 0; key < KEYS; ++key) store.data.set(std::to_string(key), filling(step));
  return store.flush();
}

// Reports each step to the pipe as soon as it is committed.
[[noreturn]] void saveUntilKilled(int pipe) {
  const auto store = MySqlLite::getLocal("box");
  for (int step = store->data["step"].toInt() + 1;; ++step) {
    const bool saved = saveStep(*store, step) && write(pipe, &step, sizeof step) == sizeof step;
    if (!saved || !store->backupEXE()) _exit(1);
  }
}

// SAVE_KILLS=1000 in the environment makes a long run of it.
TEST_F(StoreTest, AKilledProcessComesBackWithACommittedState) {
  const char* const wanted = std::getenv("SAVE_KILLS");
  const int kills = wanted ? std::atoi(wanted) : 36;
  ASSERT_TRUE(saveStep(restart(), 0) && store->backupEXE());

  std::mt19937 dice(1);
  int insideAFlush = 0, beforeTheBackup = 0;
  for (int round = 0; round < kills; ++round) {
    store.reset();  // A connection must not cross a fork.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveUntilKilled(ends[1]);
    close(ends[1]);

    // One whole step is timed, so that the kill falls anywhere in the next on any storage.
    int reported = 0;
    const auto nextReport = [&] { return read(ends[0], &reported, sizeof reported) > 0; };
    nextReport();
    const auto began = std::chrono::steady_clock::now();
    nextReport();
    std::this_thread::sleep_for((std::chrono::steady_clock::now() - began) *
                                std::uniform_real_distribution(0.0, 1.5)(dice));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (nextReport()) continue;
    close(ends[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the saving failed";

    insideAFlush += rt::files::exists(save.string() + "-journal");
    const int step = restart().data["step"].toInt();
    ASSERT_TRUE(step == reported || step == reported + 1) << step << " after " << reported;
    ASSERT_TRUE(storedRows(save) == stateAt(step)) << "the save is torn at step " << step;
    const StoredRows backedUp = storedRows(backup);
    ASSERT_TRUE(backedUp == stateAt(step) || backedUp == stateAt(step - 1))
        << "the backup is torn at step " << step;
    beforeTheBackup += backedUp != stateAt(step);
  }
  // What the kills left half copied went when the store opened again.
  for (const auto& entry : std::filesystem::directory_iterator(save.parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == SAVE_NAME || name == BACKUP_NAME || name == SAVE_NAME + "-journal" ||
                name.starts_with("boxDB_Master"))
        << name << " is left in the storage folder";
  }
  std::cout << kills << " kills: " << insideAFlush << " inside a flush, " << beforeTheBackup
            << " between a commit and the end of its backup\n";
}

}  // namespace
