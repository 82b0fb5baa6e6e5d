#include <gmock/gmock.h>

#include "save/SaveTesting.h"
#include "support/GameTest.h"

namespace {

namespace files = rt::files;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class SaveRecovery : public GameTest {
 protected:
  files::Path save() { return host().storageDirectory() / SAVE_NAME; }
  files::Path backup() { return host().storageDirectory() / BACKUP_NAME; }
  // Empty while there is no overlay.
  std::string message() { return game().lookUp("saveOverlay") ? game().text("textF") : ""; }

  // Leaves a backup that says "old" and a save that says "new".
  void playOnce() {
    BaseSharedObject& store = *start().so;
    store.data.set("progress", "old");
    ASSERT_TRUE(store.flush() && store.backupEXE());
    store.data.set("progress", "new");
    game().quit();
  }

  // An installation whose master database is the test's to spoil.
  void installWithoutMaster(rt::Platform platform) {
    for (const auto& entry : fs::directory_iterator(files::shippedAssets())) {
      const auto link = application.path() / entry.path().filename();
      if (link != master) fs::create_symlink(entry.path(), link);
    }
    useDevice({.platform = platform, .applicationDirectory = application.path()});
  }

  const files::TemporaryDirectory application;
  const files::Path master = application.path() / "boxDB_Master.db";
};

enum class File { Sound, Missing, Empty, OneByte, CutShort, TailLost, Garbage };
enum class Age { Older, Newer };
enum class Outcome { KeepsSave, Restores, StartsAfresh, ButtonRestores, ButtonFails, NoButton };

void spoil(const files::Path& file, File damage) {
  switch (damage) {
    case File::Sound: return;
    case File::Missing: return files::remove(file);
    case File::Empty: return fs::resize_file(file, 0);
    case File::OneByte: return fs::resize_file(file, 1);
    case File::CutShort: return fs::resize_file(file, 5000);
    case File::TailLost: return fs::resize_file(file, fs::file_size(file) - 2);
    case File::Garbage: return files::write(file, std::string(9000, '#'));
  }
}

TEST_F(SaveRecovery, DamageNeverCostsAGoodCopy) {
  const struct {
    File save, backup;
    Age backupAge;
    Outcome outcome;
  } cases[] = {
      {File::Sound, File::Missing, Age::Older, Outcome::KeepsSave},
      {File::Sound, File::Garbage, Age::Newer, Outcome::KeepsSave},
      {File::Sound, File::Sound, Age::Newer, Outcome::KeepsSave},
      {File::Missing, File::Sound, Age::Older, Outcome::Restores},
      {File::Empty, File::Sound, Age::Older, Outcome::Restores},
      {File::OneByte, File::Sound, Age::Older, Outcome::Restores},
      {File::Missing, File::Garbage, Age::Older, Outcome::StartsAfresh},
      {File::Empty, File::Missing, Age::Older, Outcome::StartsAfresh},
      {File::Garbage, File::Sound, Age::Newer, Outcome::Restores},
      {File::CutShort, File::Sound, Age::Newer, Outcome::Restores},
      {File::TailLost, File::Sound, Age::Newer, Outcome::Restores},
      {File::Garbage, File::Sound, Age::Older, Outcome::ButtonRestores},
      {File::CutShort, File::Sound, Age::Older, Outcome::ButtonRestores},
      {File::CutShort, File::Garbage, Age::Newer, Outcome::ButtonFails},
      {File::CutShort, File::Empty, Age::Newer, Outcome::ButtonFails},
      {File::Garbage, File::CutShort, Age::Older, Outcome::ButtonFails},
      {File::Garbage, File::Missing, Age::Older, Outcome::NoButton},
  };
  for (int number = 0; const auto& row : cases) {
    SCOPED_TRACE("case " + std::to_string(++number));
    useDevice({});
    playOnce();
    spoil(save(), row.save);
    spoil(backup(), row.backup);
    const auto now = fs::file_time_type::clock::now();
    if (row.save != File::Missing) fs::last_write_time(save(), now - 2h);
    if (row.backup != File::Missing) {
      fs::last_write_time(backup(), now - (row.backupAge == Age::Older ? 3h : 1h));
    }
    const auto bytes = [](const files::Path& f) {
      return files::exists(f) ? files::read(f) : "none";
    };
    const auto spoiled = std::pair(bytes(save()), bytes(backup()));

    BaseSharedObject& store = *launch().so;
    const std::string progress = store.data["progress"].toString();
    if (row.outcome <= Outcome::StartsAfresh) {
      EXPECT_EQ(message(), "");
      EXPECT_EQ(progress, row.outcome == Outcome::KeepsSave  ? "new"
                          : row.outcome == Outcome::Restores ? "old"
                                                             : "");
      store.data.set("progress", "newest");
      EXPECT_TRUE(store.flush() && store.backupEXE());
      EXPECT_EQ(storedRows(backup())["progress"], "P:newest");
      continue;
    }

    EXPECT_THAT(message(),
                HasSubstr("エラーコード：1\u3000\tセーブデータの読み込みに失敗しました。"));
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.backupEXE());
    if (row.outcome == Outcome::NoButton) {
      EXPECT_THAT(message(), EndsWith("アプリを起動してください。\n"));
    } else {
      game().tap("errBtn");
      EXPECT_THAT(message(),
                  HasSubstr(row.outcome == Outcome::ButtonRestores ? "復旧に成功しました。"
                                                                   : "復旧できませんでした。"));
    }
    EXPECT_FALSE(game().visible("errBtn"));
    game().quit();
    if (row.outcome == Outcome::ButtonRestores) {
      EXPECT_EQ(start().so->data["progress"], "old");
    } else {
      EXPECT_TRUE(std::pair(bytes(save()), bytes(backup())) == spoiled);
    }
  }
}

TEST_F(SaveRecovery, ALostSaveThatCannotBeRestoredLeavesTheBackupAlone) {
  playOnce();
  files::remove(save());
  fs::last_write_time(backup(),
                      std::chrono::file_clock::from_sys(rt::LocalTime{2025, 3, 4, 5, 6, 7}.date()));
  FullDisk(1000), start();
  settle();
  EXPECT_THAT(message(), HasSubstr("バックアップは  【2025年3月4日 5時6分7秒】 まで"));
  game().tap("errBtn");
  EXPECT_EQ(start().so->data["progress"], "old");
}

TEST_F(SaveRecovery, TheGameNeedsFiftyMillionFreeBytes) {
  host().pretendedFreeSpace = 49'999'999;
  EXPECT_FALSE(launch().so->flush());
  EXPECT_EQ(message(),
            "空き容量が不足しています。\n50MB 以上の空き容量が必要です\n残容量：49,999,999 byte");
  EXPECT_FALSE(files::exists(save()));

  host().pretendedFreeSpace = 50'000'000;
  EXPECT_TRUE(start().so->flush());
}

TEST_F(SaveRecovery, APhoneNeedsItsMasterDatabase) {
  installWithoutMaster(rt::Platform::Android);
  EXPECT_FALSE(launch().so->flush());
  EXPECT_EQ(message(), "マスターデータが存在しません");

  spoil(master, File::Garbage);
  EXPECT_FALSE(start().so->flush());
  EXPECT_THAT(message(),
              HasSubstr("エラーコード：3\u3000マスターデータの読み込みに失敗しました。"));
  EXPECT_FALSE(game().visible("errBtn"));

  files::copy(files::shippedAssets() / master.filename(), master);
  EXPECT_TRUE(start().so->flush());
}

TEST_F(SaveRecovery, ADesktopMakesAMissingMasterAndNeverWritesToOneThatExists) {
  installWithoutMaster(rt::Platform::Desktop);
  EXPECT_TRUE(start().so->flush());
  EXPECT_TRUE(files::exists(master));

  start().so->selectActionMaster("CREATE TABLE t (x)");
  EXPECT_THAT(message(), HasSubstr("readonly"));
}

TEST_F(SaveRecovery, AFailedFlushLosesOnlyItsOwnWrites) {
  playOnce();
  host().pretendedFreeSpace = 60'000'000;
  BaseSharedObject* store = launch().so.get();
  store->data.set("progress", std::string(100'000, 'x'));
  EXPECT_FALSE((FullDisk(50'000), store->flush()));
  EXPECT_THAT(message(), StartsWith("データの書き込みに失敗しました。"));
  EXPECT_THAT(message(), EndsWith("残容量：60,000,000 byte"));
  EXPECT_FALSE(store->flush());

  store = start().so.get();
  EXPECT_EQ(store->data["progress"], "new");
  tamper(save(), "INSERT INTO etc_data_box VALUES ('taken', '1', 'P')");
  store->data.set("progress", "half");
  store->data.set("taken", 2);
  EXPECT_FALSE(store->flush());
  EXPECT_THAT(message(), StartsWith("SQLエラー\n-------------------\n\n19\nconstraint failed\n"));
  // This would find the file locked if the transaction were still open.
  tamper(save(), "DELETE FROM etc_data_box WHERE key = 'taken'");
  EXPECT_EQ(storedRows(save())["progress"], "P:new");
}

TEST_F(SaveRecovery, TheOverlayCoversTheVisibleAreaAndStaysOnTop) {
  useDevice({.platform = rt::Platform::Ios});
  Main& app = launch();
  app.so->execute("<b>");
  EXPECT_THAT(message(), HasSubstr(R"(near "<": syntax error)"));
  const rt::DisplayObject& overlay = game().find("saveOverlay");
  ASSERT_GT(app.displayHeight, Main::stageHeight);
  EXPECT_EQ(overlay.stageBounds().centre(), (rt::Point{320, 560}));
  EXPECT_EQ(overlay.height(), app.displayHeight);

  app.addChild(rt::make<rt::Sprite>());
  app.chudanFlg = true;
  wait();
  EXPECT_NE(app.children().back(), &overlay);
  app.chudanFlg = false;
  wait();
  EXPECT_EQ(app.children().back(), &overlay);
}

}  // namespace
