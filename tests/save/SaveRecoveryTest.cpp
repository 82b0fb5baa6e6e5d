/*
 * Damages the save, its backup or the folder around them, starts the game on the result, and
 * checks what the player sees and what remains on disk. A test usually plays first, quits so that
 * the files are at rest, spoils them, sets their times and launches again. The times matter: with
 * a damaged save, a newer backup is restored silently, while an older one is offered through the
 * overlay's button. A restore takes effect at the next launch, so progress is checked after one.
 * FullDisk, Immutable and the host's pretended free space make the system refuse work for a
 * limited scope.
 */
#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <random>
#include <regex>

#include "game/Pro.h"
#include "game/select/SelectScene.h"
#include "save/SaveMessages.h"
#include "save/SaveTesting.h"
#include "support/GameTest.h"

namespace {

namespace files = rt::files;
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

// Names of things moved aside can follow this text, so it is compared as a beginning. The failure
// text below is likewise followed by a cause and the folder.
const std::string SUCCESS =
    "バックアップデータからの復旧に成功しました。\nアプリを再起動してください。";
const std::string FAILURE = "バックアップデータから復旧できませんでした。\n";

class SaveRecovery : public GameTest {
 protected:
  // Both paths are worked out at each call, because useDevice can give the host another storage
  // folder in the middle of a test.
  files::Path save() { return host().storageDirectory() / SAVE_NAME; }
  files::Path backup() { return host().storageDirectory() / BACKUP_NAME; }
  // Empty while there is no overlay.
  std::string message() { return game().lookUp("saveOverlay") ? game().text("textF") : ""; }

  // Five boxes cleared, then the save spoiled and the backup older, so that the player is offered
  // the restore.
  void offerTheRestore(const std::function<void(const files::Path& save)>& spoilSave) {
    useDevice({});
    game().launchWithClears(5);
    game().quit();
    spoilSave(save());
    // The hour is taken from the save's own time, so spoilSave must leave something in the save's
    // place. A newer backup would be restored without asking, and the button would not appear.
    fs::last_write_time(backup(), fs::last_write_time(save()) - 1h);
    launch();
    // A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(game().visible("errBtn"));
  }

  // Leaves a backup that says "old" and a save that says "new".
  void playOnce() {
    // The backup is taken between the two values. Quitting writes "new" to the save without
    // another backup, so the value read later tells which of the two files it came from.
    BaseSharedObject& store = *start().so;
    store.data.set("progress", "old");
    ASSERT_TRUE(store.flush() && store.backupEXE());
    store.data.set("progress", "new");
    game().quit();
  }

  // An installation whose master database is the test's to spoil.
  void installWithoutMaster(rt::Platform platform) {
    // Every shipped asset except the master database is linked, not copied. The master's path
    // stays free, so a test can put its own file there without touching the shipped one.
    for (const auto& entry : fs::directory_iterator(files::shippedAssets())) {
      const auto link = application.path() / entry.path().filename();
      if (link != master) fs::create_symlink(entry.path(), link);
    }
    useDevice({.platform = platform, .applicationDirectory = application.path()});
  }

  // This has to stand before master, whose initial value is built from it: members are initialised
  // in the order of their declaration.
  const files::TemporaryDirectory application;
  const files::Path master = application.path() / "boxDB_Master.db";
};

enum class File { Sound, Missing, Empty, OneByte, CutShort, TailLost, Garbage };
enum class Age { Older, Newer };
// The order counts. The test below treats everything up to StartsAfresh as a start without an
// overlay, so a new outcome must go on the right side of it.
enum class Outcome { KeepsSave, Restores, StartsAfresh, ButtonRestores, ButtonFails, NoButton };

void spoil(const files::Path& file, File damage) {
  switch (damage) {
    case File::Sound: return;
    case File::Missing: return files::remove(file);
    case File::Empty: return fs::resize_file(file, 0);
    case File::OneByte: return fs::resize_file(file, 1);
    // With pages of 4096 bytes, 5000 bytes are one whole page and part of a second: the start of
    // the file is intact and the rest is missing. TailLost takes only two bytes, so that just the
    // last page is incomplete.
    case File::CutShort: return fs::resize_file(file, 5000);
    case File::TailLost: return fs::resize_file(file, fs::file_size(file) - 2);
    case File::Garbage: return files::write(file, std::string(9000, '#'));
  }
}

// A sound save wins even over a newer backup. A save that is missing, empty or a single byte holds
// nothing to lose, so an older backup replaces it silently. A save with damaged content is
// replaced silently only by a newer sound backup; an older one needs the player's consent, because
// it may lack progress.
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
    // The times are set after the spoiling, which would otherwise renew them. The save is two
    // hours old and the backup three or one, so the gap is an hour either way.
    const auto now = fs::file_time_type::clock::now();
    if (row.save != File::Missing) fs::last_write_time(save(), now - 2h);
    if (row.backup != File::Missing) {
      fs::last_write_time(backup(), now - (row.backupAge == Age::Older ? 3h : 1h));
    }
    const auto bytes = [](const files::Path& f) {
      return files::exists(f) ? files::read(f) : "none";
    };
    // Taken before the launch, so that any change made by the launch or by a failed restore shows
    // up in the comparison at the end.
    const auto spoiled = std::pair(bytes(save()), bytes(backup()));

    BaseSharedObject& store = *launch().so;
    const std::string progress = store.data["progress"].toString();
    if (row.outcome <= Outcome::StartsAfresh) {
      EXPECT_EQ(message(), "");
      // A fresh start has no such key, and a missing key reads as empty text.
      EXPECT_EQ(progress, row.outcome == Outcome::KeepsSave  ? "new"
                          : row.outcome == Outcome::Restores ? "old"
                                                             : "");
      // After a silent start the store must be fully usable, and its next backup must replace even
      // a garbage one.
      store.data.set("progress", "newest");
      EXPECT_TRUE(store.flush() && store.backupEXE());
      EXPECT_EQ(storedRows(backup())["progress"], "P:newest");
      continue;
    }

    EXPECT_THAT(message(),
                HasSubstr("エラーコード：1\u3000\tセーブデータの読み込みに失敗しました。"));
    // While the damage is unresolved, the store refuses to write and to back up. Otherwise the
    // damaged save could replace the only good copy.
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
    // The button is gone after one tap, whether the restore worked or not, and was not shown at
    // all if there was no backup.
    EXPECT_FALSE(game().visible("errBtn"));
    game().quit();
    if (row.outcome == Outcome::ButtonRestores) {
      EXPECT_EQ(start().so->data["progress"], "old");
    } else {
      // Where nothing could be restored, both files must be byte for byte what they were, so that
      // they can still be rescued by other means.
      EXPECT_TRUE(std::pair(bytes(save()), bytes(backup())) == spoiled);
    }
  }
}

// The index of the keys, taken from another save whose keys are others.
void swapKeyIndex(const files::Path& save, const files::TemporaryDirectory& scratch) {
  const files::Path other = scratch.path() / "other.db";
  tamper(other,
         "CREATE TABLE etc_data_box (key  TEXT NOT NULL, value  TEXT, type  TEXT, "
         "PRIMARY KEY (key ASC))");
  tamper(other, "INSERT INTO etc_data_box VALUES ('a', '1', 'P'), ('b', '2', 'P')");
  const std::string index =
      "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_etc_data_box_1'";
  // Finds where the key index starts in a file. SQLite keeps the number of that page in
  // sqlite_master.
  const auto pageOf = [&](const files::Path& file) {
    SqlConnection connection;
    connection.open(file, SqlConnection::Mode::Read);
    return connection.run(index).front()["rootpage"].toInt();
  };
  // The page is written at the same place in the other file, so the two numbers must agree. Pages
  // count from 1: page 3 would start at 2 * 4096 = 8192.
  ASSERT_EQ(pageOf(save), pageOf(other));
  constexpr std::size_t PAGE = 4096;
  const auto at = (pageOf(save) - 1) * PAGE;
  std::string bytes = files::read(save);
  bytes.replace(at, PAGE, files::read(other).substr(at, PAGE));
  files::write(save, bytes);
}

// Rebuilds the table by these statements, from a copy of its rows in `t`.
void rebuild(const files::Path& save, std::initializer_list<std::string> statements) {
  // A table made by AS SELECT has the rows but no key or constraint, so the statements can give
  // the new table any shape. Dropping t at the end leaves that shape as the only difference.
  tamper(save, "CREATE TABLE t AS SELECT * FROM etc_data_box");
  tamper(save, "DROP TABLE etc_data_box");
  for (const std::string& sql : statements) tamper(save, sql);
  tamper(save, "DROP TABLE t");
}

void replaceByFolder(const files::Path& file) {
  // The file has to go first, as a folder cannot be created under a name that is taken.
  files::remove(file);
  fs::create_directory(file);
}

// As a player who unpacks an archive of saves where the save was.
void replaceByFolderWithAFile(const files::Path& file) {
  replaceByFolder(file);
  // A folder that is not empty cannot be removed by a plain rmdir, nor replaced by renaming a file
  // onto it, so the game has to move it away whole.
  files::write(file / "notes.txt", "mine");
}

// The kind of a file, without following a link, and what a folder holds.
std::string describe(const files::Path& file) {
  // The status is that of the link itself. Following it would describe the device behind the link,
  // and the loop below reads only what lies in a real folder, so no pipe or device is opened here.
  std::string description = std::to_string(static_cast<int>(fs::symlink_status(file).type()));
  if (fs::is_symlink(file)) description += " to " + fs::read_symlink(file).string();
  if (fs::is_directory(fs::symlink_status(file))) {
    for (const auto& entry : fs::directory_iterator(file)) {
      description += " " + entry.path().filename().string() + ":" + files::read(entry.path());
    }
  }
  return description;
}

// What was moved out of a file's place: "NAME.yyyymmdd-hhmmss", with "-2" and on after it.
std::vector<files::Path> asideOf(const files::Path& file) {
  // The dots of the name are escaped to match only dots. For boxDB.db this finds
  // boxDB.db.20250616-120000 and the same with -2. What was moved from its journal is not found,
  // since the whole name must match.
  const std::regex dated(std::regex_replace(file.filename().string(), std::regex("\\."), "\\.") +
                         "\\.\\d{8}-\\d{6}(-\\d+)?");
  std::vector<files::Path> found;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) {
    if (std::regex_match(entry.path().filename().string(), dated)) found.push_back(entry.path());
  }
  std::ranges::sort(found);
  return found;
}

void replaceByDevice(const files::Path& file) {
  files::remove(file);
  // Reading /dev/zero does not come to an end, so code that reads the whole file before looking at
  // its kind would hang or run out of memory.
  fs::create_symlink("/dev/zero", file);
}

void replaceByPipe(const files::Path& file) {
  files::remove(file);
  // Opening a pipe for reading normally waits for a writer, and there is none here. The game must
  // see what kind of file it is before it opens it.
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
}

// The files that SQLite keeps beside a database: the journal, the write-ahead log and its index.
files::Path journalOf(const files::Path& file) { return file.string() + "-journal"; }
files::Path logOf(const files::Path& file) { return file.string() + "-wal"; }
files::Path indexOf(const files::Path& file) { return file.string() + "-shm"; }

// Leaves beside the file the write-ahead log of a copy of it on which `sql` was run, as a program
// that kept its changes in a log and died would leave it.
void leaveALog(const files::Path& file, const std::string& sql,
               const files::TemporaryDirectory& scratch) {
  // The changes are made to a copy, so the file itself stays as it was and only the log beside it
  // holds them. The file must still be in its place when this is called.
  const files::Path copy = scratch.path() / "logged.db";
  files::copy(file, copy);
  SqlConnection connection;
  connection.open(copy, SqlConnection::Mode::Create);
  ASSERT_EQ(connection.run("PRAGMA journal_mode = WAL").front()["journal_mode"], "wal");
  connection.run(sql);
  // Copied while the connection is open, because SQLite moves the log into the database and
  // deletes it when the last connection closes.
  files::copy(logOf(copy), logOf(file));
}

// A save with the first five boxes cleared, and its backup, spoiled in every way that a device, a
// crash or a curious player can manage. Whatever the damage, the player gets the five boxes back:
// at once, or through the restore button, and nothing damaged is ever copied over the backup.
TEST_F(SaveRecovery, NoDamageCostsAClearOrReachesTheBackup) {
  enum class Outcome {
    KeepsSave,       // The save opens as it is, and the backup is taken afresh at the next change.
    Restores,        // Without a word.
    ButtonRestores,  // The overlay offers the backup, and its button restores it.
  };
  using Spoil = std::function<void(const files::Path& save, const files::Path& backup)>;
  // Makes a case out of one statement, run on the save alone. The text is captured by value, since
  // the lambda outlives this call.
  const auto sql = [](std::string statement) {
    return [statement](const files::Path& save, const files::Path&) { tamper(save, statement); };
  };
  const files::TemporaryDirectory scratch;
  const struct {
    const char* damage;
    Spoil spoil;
    Outcome outcome;
  } cases[] = {
      // Rows
      {"ini is 0", sql("UPDATE etc_data_box SET value = '0' WHERE key = 'ini'"),
       Outcome::ButtonRestores},
      {"ini is text", sql("UPDATE etc_data_box SET value = 'x' WHERE key = 'ini'"),
       Outcome::ButtonRestores},
      {"ini is gone", sql("DELETE FROM etc_data_box WHERE key = 'ini'"), Outcome::ButtonRestores},
      {"no stage is set up",
       sql("UPDATE etc_data_box SET value = replace(value, '1', '0') WHERE key = 'initDataFlgArr'"),
       Outcome::ButtonRestores},
      {"states are null", sql("UPDATE etc_data_box SET value = NULL WHERE key = 'stageStatArr'"),
       Outcome::ButtonRestores},
      {"three states",
       sql("UPDATE etc_data_box SET value = '5' || char(10) || '5' || char(10) || '5' || char(10) "
           "WHERE key = 'stageStatArr'"),
       Outcome::ButtonRestores},
      {"states of another type",
       sql("UPDATE etc_data_box SET type = 'Q' WHERE key = 'stageStatArr'"),
       Outcome::ButtonRestores},
      {"every box locked",
       sql("UPDATE etc_data_box SET value = replace(replace(value, '5', '0'), '2', '0') "
           "WHERE key = 'stageStatArr'"),
       Outcome::ButtonRestores},
      {"states are gone", sql("DELETE FROM etc_data_box WHERE key = 'stageStatArr'"),
       Outcome::ButtonRestores},
      {"the table is empty", sql("DELETE FROM etc_data_box"), Outcome::Restores},
      // Pages
      {"the key index of another save",
       [&](const files::Path& save, const files::Path&) { swapKeyIndex(save, scratch); },
       Outcome::ButtonRestores},
      // The table's shape
      {"every key twice",
       [](const files::Path& save, const files::Path&) {
         // Without the primary key the table accepts the second copy of each row. Which of two
         // rows for a key counts would be undefined, so the table is treated as damage.
         rebuild(save, {"CREATE TABLE etc_data_box (key  TEXT NOT NULL, value  TEXT, type  TEXT)",
                        "INSERT INTO etc_data_box SELECT * FROM t",
                        "INSERT INTO etc_data_box SELECT * FROM t"});
       },
       Outcome::ButtonRestores},
      {"no type column", sql("ALTER TABLE etc_data_box DROP COLUMN type"), Outcome::ButtonRestores},
      {"a constraint",
       [](const files::Path& save, const files::Path&) {
         // The rows are the same as before. The added CHECK is the only difference, and it could
         // refuse a longer value later, so a table of another shape is not accepted even with good
         // content.
         rebuild(save, {"CREATE TABLE etc_data_box (key  TEXT NOT NULL, value  TEXT "
                        "CHECK (length(value) < 1000), type  TEXT, PRIMARY KEY (key ASC))",
                        "INSERT INTO etc_data_box SELECT * FROM t"});
       },
       Outcome::ButtonRestores},
      {"a trigger",
       sql("CREATE TRIGGER no BEFORE UPDATE ON etc_data_box BEGIN SELECT RAISE(ABORT, 'no'); END"),
       Outcome::ButtonRestores},
      // Files
      {"the save is a folder", [](const auto& save, const auto&) { replaceByFolder(save); },
       Outcome::ButtonRestores},
      {"the save is a folder with a file in it",
       [](const auto& save, const auto&) { replaceByFolderWithAFile(save); },
       Outcome::ButtonRestores},
      {"the save is a device", [](const auto& save, const auto&) { replaceByDevice(save); },
       Outcome::ButtonRestores},
      {"the save is a pipe", [](const auto& save, const auto&) { replaceByPipe(save); },
       Outcome::ButtonRestores},
      {"the backup is a folder", [](const auto&, const auto& backup) { replaceByFolder(backup); },
       Outcome::KeepsSave},
      {"the backup is a folder with a file in it",
       [](const auto&, const auto& backup) { replaceByFolderWithAFile(backup); },
       Outcome::KeepsSave},
      {"the backup is a device", [](const auto&, const auto& backup) { replaceByDevice(backup); },
       Outcome::KeepsSave},
      {"the backup is a pipe", [](const auto&, const auto& backup) { replaceByPipe(backup); },
       Outcome::KeepsSave},
      // Journals
      {"a stray journal beside the backup",
       [](const files::Path& save, const files::Path& backup) {
         // The save is cut so that a restore is needed, which then has to read the backup in spite
         // of the journal lying next to it.
         fs::resize_file(save, 5000);
         files::write(journalOf(backup),
                      std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7") + std::string(4000, '\1'));
       },
       Outcome::ButtonRestores},
      // The logs
      // A log of the save that it was, which SQLite would play back into the restored copy.
      {"the save is a folder, beside a log of the save it was",
       [&](const files::Path& save, const files::Path&) {
         // The log is made before the folder takes the save's place, because it is built from a
         // copy of the save. If it were still there after the restore, it could bring back the
         // damaged ini.
         leaveALog(save, "UPDATE etc_data_box SET value = '0' WHERE key = 'ini'", scratch);
         replaceByFolder(save);
       },
       Outcome::ButtonRestores},
      {"a stray log beside the backup",
       [&](const files::Path& save, const files::Path& backup) {
         // Both files of the restore are involved here: the save is cut short, and the log beside
         // the backup would turn its good ini into 0 for anyone who reads through it.
         fs::resize_file(save, 5000);
         leaveALog(backup, "UPDATE etc_data_box SET value = '0' WHERE key = 'ini'", scratch);
       },
       Outcome::ButtonRestores},
      {"the save's log is a folder",
       [](const auto& save, const auto&) { replaceByFolder(logOf(save)); }, Outcome::KeepsSave},
      {"the save's log is a folder with a file in it",
       [](const auto& save, const auto&) { replaceByFolderWithAFile(logOf(save)); },
       Outcome::KeepsSave},
      {"the save's log is a pipe",
       [](const auto& save, const auto&) { replaceByPipe(logOf(save)); }, Outcome::KeepsSave},
      {"the save's log is a link",
       [](const auto& save, const auto&) { replaceByDevice(logOf(save)); }, Outcome::KeepsSave},
      {"the index of the save's log is a folder",
       [](const auto& save, const auto&) { replaceByFolder(indexOf(save)); }, Outcome::KeepsSave},
      {"the index of the save's log is a link",
       [](const auto& save, const auto&) { replaceByDevice(indexOf(save)); }, Outcome::KeepsSave},
      {"the backup's log is a folder",
       [](const auto&, const auto& backup) { replaceByFolder(logOf(backup)); }, Outcome::KeepsSave},
      {"the backup's log is a folder with a file in it",
       [](const auto&, const auto& backup) { replaceByFolderWithAFile(logOf(backup)); },
       Outcome::KeepsSave},
      {"the index of the backup's log is a folder",
       [](const auto&, const auto& backup) { replaceByFolder(indexOf(backup)); },
       Outcome::KeepsSave},
      {"the index of the backup's log is a pipe",
       [](const auto&, const auto& backup) { replaceByPipe(indexOf(backup)); }, Outcome::KeepsSave},
  };
  for (const auto& [damage, spoil, outcome] : cases) {
    SCOPED_TRACE(damage);
    useDevice({});
    game().launchWithClears(5);
    game().quit();
    const std::string good = files::read(backup());
    spoil(save(), backup());
    // What stands in a file's place is the player's, and is kept beside it under a dated name.
    std::vector<std::pair<files::Path, std::string>> inTheWay;
    // Both files and the three companions of each are examined after the spoiling and before the
    // launch, as the launch may already move something. The description is kept to compare with
    // what is found under the dated name later.
    for (const files::Path& file : {save(), backup()}) {
      for (const files::Path& place : {file, journalOf(file), logOf(file), indexOf(file)}) {
        if (files::standsInTheWay(place)) inTheWay.emplace_back(place, describe(place));
      }
    }
    // Older than anything that the spoiling has touched, so that the player must choose.
    if (files::isFile(backup())) {
      fs::last_write_time(
          backup(), std::chrono::file_clock::from_sys(rt::LocalTime{2001, 1, 1, 0, 0, 0}.date()));
    }

    launch();
    // Looked up before its visibility is asked for, since a start without trouble has no overlay
    // and so no button.
    const bool offered = game().lookUp("errBtn") && game().visible("errBtn");
    EXPECT_EQ(offered, outcome == Outcome::ButtonRestores) << message();
    if (offered) {
      EXPECT_THAT(message(),
                  HasSubstr("エラーコード：1\u3000\tセーブデータの読み込みに失敗しました。"));
      // A backup attempted now would copy the damaged save over the last good state. It must
      // report failure and leave every byte of the backup alone.
      EXPECT_FALSE(main().so->backupEXE());
      EXPECT_TRUE(files::read(backup()) == good);
      game().tap("errBtn");
      EXPECT_THAT(message(), StartsWith(SUCCESS));
      // Each thing that was moved is named to the player. Only the beginning of the dated name is
      // compared, as in boxDB.db.2025, because the rest depends on the moment of the move.
      for (const auto& [place, was] : inTheWay) {
        EXPECT_THAT(message(), HasSubstr("次の名前で残してあります。\n" +
                                         place.filename().string() + ".2025"));
      }
      // The restored file is loaded only by a new start, as the success message tells the player.
      launch();
    }
    EXPECT_EQ(message(), "");

    const Pro& pro = *main().pro;
    // Five cleared boxes make box 5 cleared, box 6 new and box 7 not yet open. Checking both sides
    // of the border catches a state with too many clears as well as one with too few.
    EXPECT_EQ(pro.checkStageStat(5), Tables::STEP_CLEAR);
    EXPECT_EQ(pro.checkStageStat(6), Tables::STEP_NEW);
    EXPECT_EQ(pro.checkStageStat(7), Tables::STEP_MIKAIHO);
    // A changed value makes a new backup due, and the scene change takes it. Without the change
    // there might be nothing to copy, and the comparison below would prove nothing.
    main().so->data.set("lastStageNo", 6);
    main().so->flush();
    changeTo(sceneClassOf<SelectScene>());
    EXPECT_TRUE(files::isFile(backup()) && files::read(backup()) == files::read(save()));
    for (const auto& [place, was] : inTheWay) {
      const auto kept = asideOf(place);
      // Exactly one: a second would mean that something was moved twice, and none that the
      // player's file was thrown away.
      ASSERT_EQ(kept.size(), 1U) << place;
      EXPECT_EQ(describe(kept.front()), was);
    }
  }
}

// The restore button, when the backup cannot take the save's place: the player is told why and
// where, and loses nothing that is still there.
TEST_F(SaveRecovery, AFailedRestoreNamesItsCause) {
  // The checks read the backup before anything is touched. The copy comes after the save's place
  // has been cleared, and the read-back examines the finished copy. The further a restore gets,
  // the more it has changed by the time it fails.
  enum class Reach { TheChecks, TheCopy, TheReadBack };  // How far the restore gets.
  const files::TemporaryDirectory scratch;
  const struct {
    const char* trouble;
    std::function<void(const files::Path& backup)> before;  // The tap.
    Reach reach;
    std::string cause;
  } cases[] = {
      {"the backup is gone", [](const auto& backup) { files::remove(backup); }, Reach::TheChecks,
       "バックアップデータが見つかりません。"},
      {"nothing is played on the backup", [](const auto& backup) { files::write(backup, ""); },
       Reach::TheChecks, "バックアップデータには、まだ遊んだ記録がありません。"},
      {"the backup is damaged too", [](const auto& backup) { spoil(backup, File::Garbage); },
       Reach::TheChecks, "バックアップデータも壊れています。"},
      {"the disk is full", [](const auto&) {}, Reach::TheCopy,
       "ストレージの空き容量が不足しています。\n"
       "空き容量を増やしてから、アプリを再起動してください。"},
      // Read through a log that turned up beside it, the backup is sound, but the copy is of the
      // file alone.
      {"the backup is damaged under a log that mends it",
       [&](const auto& backup) {
         // The file alone has an ini of 0, and the log gives it back its 1. The log is built
         // second, from the file that is already damaged. The check reads both and passes, the
         // copy takes only the file, and so the fault appears when the copy is read back.
         tamper(backup, "UPDATE etc_data_box SET value = '0' WHERE key = 'ini'");
         leaveALog(backup, "UPDATE etc_data_box SET value = '1' WHERE key = 'ini'", scratch);
       },
       Reach::TheReadBack, "バックアップデータも壊れています。"},
  };
  for (const auto& [trouble, before, reach, cause] : cases) {
    SCOPED_TRACE(trouble);
    // The save is a folder with a file in it for every cause, so whether it was moved shows how
    // far the restore went.
    ASSERT_NO_FATAL_FAILURE(offerTheRestore(replaceByFolderWithAFile));
    before(backup());
    const auto kept = files::exists(backup()) ? files::read(backup()) : "";
    {
      // The limit lasts only for the tap. Reading the message and the relaunch below need a disk
      // that works again.
      std::optional<FullDisk> full;
      if (reach == Reach::TheCopy) full.emplace(1000);
      game().tap("errBtn");
    }
    // The folder in the save's place is kept, in its place or beside it.
    const auto aside = asideOf(save());
    // The whole message is compared: the heading, the cause and the folder, then the name of what
    // was moved, but only if it was moved.
    EXPECT_EQ(message(), FAILURE + cause + "\n\n" + host().storageDirectory().string() +
                             (aside.empty() ? ""
                                            : "\n\nセーブデータの場所にあったものは、次の名前で"
                                              "残してあります。\n" +
                                                  aside.front().filename().string()));
    EXPECT_EQ(files::exists(backup()) ? files::read(backup()) : "", kept);
    const files::Path folder = aside.empty() ? save() : aside.front();
    EXPECT_TRUE(files::read(folder / "notes.txt") == "mine");
    // A restore stopped by its checks has not touched the save's place. Once it has come to the
    // copy, the folder is already beside it.
    EXPECT_EQ(aside.size(), reach == Reach::TheChecks ? 0U : 1U);
    if (reach == Reach::TheCopy) {
      // The save is now missing, so the next start restores the backup by itself.
      launch();
      EXPECT_EQ(message(), "");
      EXPECT_EQ(main().pro->checkStageStat(5), Tables::STEP_CLEAR);
    }
  }
}

// While this lives nothing can change the file or folder, not even root: it cannot be renamed, and
// a folder takes no new file.
class Immutable {
 public:
  // O_NONBLOCK keeps the opening of a pipe from waiting for a writer. The flags are set through
  // the descriptor, so no write access to the file is needed.
  explicit Immutable(const files::Path& path)
      : descriptor_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
    // The present flags are read first and only one is added, so the others survive. The flag
    // counts as held only if every call succeeded, which takes the privilege and a file system
    // that knows it.
    held_ = descriptor_ >= 0 && ioctl(descriptor_, FS_IOC_GETFLAGS, &flags_) == 0 &&
            ioctl(descriptor_, FS_IOC_SETFLAGS, &(flags_ |= FS_IMMUTABLE_FL)) == 0;
  }
  ~Immutable() {
    // The flag must be lifted before the temporary folder is cleaned up, as nothing can be deleted
    // while it is set. If it was not held, the file's flags are left alone.
    flags_ &= ~FS_IMMUTABLE_FL;
    if (held_) ioctl(descriptor_, FS_IOC_SETFLAGS, &flags_);
    if (descriptor_ >= 0) close(descriptor_);
  }
  // A copy would lift the flag and close the descriptor a second time.
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool held() const { return held_; }

 private:
  int descriptor_;
  int flags_ = 0;
  bool held_ = false;
};

// The causes that need a folder or a file that refuses even root, which only some file systems and
// privileges allow.
TEST_F(SaveRecovery, ARestoreThatTheFolderRefusesNamesItsCause) {
  // Either the whole folder is immutable, so no copy can be created in it, or only the folder in
  // the save's place, so that it cannot be renamed. The two give different advice to the player.
  const struct {
    const char* trouble;
    void (*spoil)(const files::Path& save);
    bool folderRefuses;  // Else the save's place.
    std::string cause;
  } cases[] = {
      {"the folder takes no file", [](const auto& save) { spoil(save, File::Garbage); }, true,
       "次のフォルダー、またはその中のセーブデータを使う権限がありません。\n"
       "使えるようにしてから、アプリを再起動してください。"},
      {"a folder in the save's place cannot be moved", replaceByFolderWithAFile, false,
       "セーブデータの場所にある「boxDB.db」を動かせません。\n"
       "次のフォルダーの外へ移してから、アプリを再起動してください。"},
  };
  for (const auto& [trouble, spoilSave, folderRefuses, cause] : cases) {
    SCOPED_TRACE(trouble);
    ASSERT_NO_FATAL_FAILURE(offerTheRestore(spoilSave));
    const auto spoiled = describe(save()), kept = files::read(backup());
    {
      const Immutable refusing(folderRefuses ? save().parent_path() : save());
      // The skip leaves the test from inside this scope, and the destructor still closes the
      // descriptor.
      if (!refusing.held()) GTEST_SKIP() << "this file system or process cannot make it immutable";
      game().tap("errBtn");
    }
    // No moved name follows the folder here, since nothing was moved.
    EXPECT_EQ(message(), FAILURE + cause + "\n\n" + host().storageDirectory().string());
    EXPECT_EQ(describe(save()), spoiled);
    EXPECT_TRUE(files::read(backup()) == kept);
    EXPECT_TRUE(asideOf(save()).empty());
  }
}

// Whatever already has the dated name, even a link that leads nowhere, is never renamed over.
TEST_F(SaveRecovery, WhatIsMovedAsideTakesANameThatNothingHas) {
  start();  // For the clock.
  // The expected name is built from the same clock that moveAside uses, so it holds only as long
  // as that clock stays within this second.
  const auto time = rt::LocalTime::of(rt::now());
  const std::string dated =
      fmt::format("{}.{:04}{:02}{:02}-{:02}{:02}{:02}", save().string(), time.year, time.month,
                  time.day, time.hour, time.minute, time.second);
  // A check that follows links would report this name as free, because the link's target does not
  // exist.
  fs::create_symlink("nowhere", dated);
  files::write(dated + "-2", "mine");
  replaceByFolderWithAFile(save());
  // The plain dated name belongs to the link and -2 to the file, so the folder gets -3. The pipe
  // then finds -3 taken too and gets -4.
  EXPECT_EQ(files::moveAside(save()), dated + "-3");
  replaceByPipe(save());
  EXPECT_EQ(files::moveAside(save()), dated + "-4");
  EXPECT_EQ(fs::read_symlink(dated), "nowhere");
  EXPECT_TRUE(files::read(dated + "-2") == "mine" && files::read(dated + "-3/notes.txt") == "mine");
  EXPECT_TRUE(fs::is_fifo(dated + "-4"));
  // Asked of the place itself, without following a link, so even a dangling one left there would
  // be noticed.
  EXPECT_FALSE(fs::exists(fs::symlink_status(save())));
}

// The same error can mean different things in the two steps. EPERM while copying is a matter of
// permission, but while moving something aside it means that the thing in the save's place refuses
// to move. EROFS is a read-only folder in both.
TEST(SaveRestoreFailure, ComesFromTheSystemsError) {
  using enum SaveMessages::RestoreFailure;
  const struct {
    int number;
    bool movingAside;
    SaveMessages::RestoreFailure cause;
  } cases[] = {
      {ENOSPC, false, NoSpace},     {EDQUOT, false, NoSpace}, {EFBIG, false, NoSpace},
      {EROFS, false, ReadOnly},     {EROFS, true, ReadOnly},  {EACCES, true, NoPermission},
      {EPERM, false, NoPermission}, {EPERM, true, InTheWay},  {EBUSY, true, InTheWay},
      {EIO, false, Other},          {ENOTDIR, false, Other},
  };
  for (const auto& [number, movingAside, cause] : cases) {
    EXPECT_EQ(
        SaveMessages::restoreFailure(std::error_code(number, std::generic_category()), movingAside),
        cause)
        << std::strerror(number) << (movingAside ? " moving aside" : "");
  }
  // A read-only file system cannot be made here, nor a failure of any other kind.
  EXPECT_EQ(SaveMessages::notRestored(ReadOnly, "/saves/<1>"),
            "バックアップデータから復旧できませんでした。<br>"
            "次のフォルダーが読み取り専用になっています。<br>"
            "書き込めるようにしてから、アプリを再起動してください。<br><br>/saves/&lt;1&gt;");
  // The path and the system's text are escaped, because the message is markup: "<error>" must
  // appear as written and not be taken for a tag. The system's text gets its own line after the
  // cause.
  EXPECT_EQ(SaveMessages::notRestored(Other, "/saves", "Input/output <error>"),
            "バックアップデータから復旧できませんでした。<br>"
            "バックアップデータをコピーできませんでした。<br>Input/output &lt;error&gt;<br><br>"
            "/saves");
}

// The two waiting states are never entered in play, but they are read, so a save that holds them
// is no damage: it opens as it is and is backed up.
TEST_F(SaveRecovery, TheWaitingStatesAreNoDamage) {
  game().launchWithClears(5);
  game().quit();
  // Each 5 becomes 4 and each 0 becomes 1 in the list of states. Box 5 must still count as cleared
  // and box 7 as locked, although the exact values are others.
  tamper(save(),
         "UPDATE etc_data_box SET value = replace(replace(value, '5', '4'), '0', '1') "
         "WHERE key = 'stageStatArr'");
  // The backup is far older than the save, so if the states were taken for damage, the button
  // would appear and the empty message below would fail.
  fs::last_write_time(backup(),
                      std::chrono::file_clock::from_sys(rt::LocalTime{2001, 1, 1, 0, 0, 0}.date()));

  launch();
  EXPECT_EQ(message(), "");
  const Pro& pro = *main().pro;
  EXPECT_TRUE(Tables::isCleared(pro.checkStageStat(5)));
  EXPECT_EQ(pro.checkStageStat(6), Tables::STEP_NEW);
  EXPECT_TRUE(Tables::isLocked(pro.checkStageStat(7)));
  main().so->data.set("lastStageNo", 6);
  main().so->flush();
  changeTo(sceneClassOf<SelectScene>());
  EXPECT_TRUE(files::read(backup()) == files::read(save()));
}

// Random damage to a save with five boxes cleared: single bits flipped, or a few bytes overwritten,
// the file's time kept. Each is followed by a launch, the restore if it is offered, and a second
// launch into the next box. SAVE_FLIPS=1000 SAVE_OVERWRITES=200 in the environment make a long run
// of it, which prints how many saves kept every clear.
TEST_F(SaveRecovery, RandomDamageCostsNoClear) {
  // Text that is not a number gives 0 rounds from atoi. With neither variable set there are 12
  // flips and 4 overwrites, 16 launches or more.
  const auto wanted = [](const char* name, int otherwise) {
    const char* const value = std::getenv(name);
    return value ? std::atoi(value) : otherwise;
  };
  const int flips = wanted("SAVE_FLIPS", 12), overwrites = wanted("SAVE_OVERWRITES", 4);
  game().launchWithClears(5);
  game().quit();
  // Every round starts from these same bytes and times, so the damage of one round does not add to
  // that of the next.
  const std::string played = files::read(save()), backedUp = files::read(backup());
  const auto playedAt = fs::last_write_time(save()), backedUpAt = fs::last_write_time(backup());
  ASSERT_GT(playedAt, backedUpAt);

  // The fixed seed and the plain remainders below give the same damage on every run, so a loss can
  // be repeated with the same counts.
  std::mt19937 dice(1);
  // For the flips and for the overwrites: how many kept every clear, and how many of them through
  // the restore.
  int kept[2] = {}, offered[2] = {};
  std::string lost;
  for (int round = 0; round < flips + overwrites; ++round) {
    std::string bytes = played;
    std::string damage;
    if (round < flips) {
      // Counts through the bits of the whole file. Bit 8195 is in byte 1024, as 8195 / 8, and is
      // its bit 3, so the mask is 8.
      const std::size_t bit = dice() % (bytes.size() * 8);
      bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << bit % 8));
      damage = fmt::format("bit {}", bit);
    } else {
      const std::size_t at = dice() % bytes.size(), count = 1 + dice() % 8;
      // Between one and eight bytes are overwritten, fewer when the end of the file comes first,
      // so the size of the file stays the same.
      for (std::size_t byte = at; byte < std::min(at + count, bytes.size()); ++byte) {
        bytes[byte] = static_cast<char>(dice());
      }
      damage = fmt::format("{} bytes at {}", count, at);
    }
    // A journal from the round before would be rolled back into the new bytes and hide or change
    // the damage.
    files::remove(journalOf(save()));
    files::write(save(), bytes);
    files::write(backup(), backedUp);
    // Set after the writing, which renews both times. The save must look newer than its backup
    // again.
    fs::last_write_time(save(), playedAt);
    fs::last_write_time(backup(), backedUpAt);

    launch();
    const int kind = round < flips ? 0 : 1;
    const bool restored = game().lookUp("errBtn") && game().visible("errBtn");
    if (restored) {
      game().tap("errBtn");
      launch();
    }
    // Any message that is left after the restore and the second launch counts as a loss, even if
    // the five boxes are there.
    bool keeps = message().empty();
    for (int stageNo = 1; stageNo <= 5; ++stageNo) {
      keeps &= main().pro->checkStageStat(stageNo) == Tables::STEP_CLEAR;
    }
    // A state can look right and still fail when box 6 is opened. The exception is counted as a
    // loss, so the remaining rounds go on and the damage is listed at the end.
    try {
      game().enterStage(6);
    } catch (const std::exception&) {
      keeps = false;
    }
    if (keeps) {
      ++kept[kind];
      // Counted only among the saves that kept every clear, so this number is a part of the one
      // above.
      offered[kind] += restored ? 1 : 0;
    } else {
      lost += "\n" + damage;
    }
  }
  std::cout << fmt::format(
      "Kept every clear: {} of {} saves with a flipped bit ({} through the restore), {} of {} with "
      "overwritten bytes ({} through the restore)\n",
      kept[0], flips, offered[0], kept[1], overwrites, offered[1]);
  EXPECT_EQ(kept[0] + kept[1], flips + overwrites) << "lost by:" << lost;
}

// A file that changes while the game runs is checked again before it becomes the backup.
TEST_F(SaveRecovery, DamageFoundAtASceneChangeOffersTheBackup) {
  game().launchWithClears(5);
  const std::string good = files::read(backup());
  // The game has already accepted this save at launch. The change comes from outside, so the
  // running store knows nothing of it until the file is read again.
  tamper(save(), "UPDATE etc_data_box SET value = '0' WHERE key = 'ini'");
  main().so->data.set("lastStageNo", 6);
  // The flush itself goes through and makes a backup due. The check stands between this and the
  // copy, and it happens at the scene change.
  main().so->flush();
  changeTo(sceneClassOf<SelectScene>());
  EXPECT_THAT(message(), HasSubstr("セーブデータの読み込みに失敗しました。"));
  EXPECT_TRUE(files::read(backup()) == good);
  game().tap("errBtn");
  launch();
  EXPECT_EQ(main().pro->checkStageStat(5), Tables::STEP_CLEAR);
}

TEST_F(SaveRecovery, ALostSaveThatCannotBeRestoredLeavesTheBackupAlone) {
  playOnce();
  files::remove(save());
  fs::last_write_time(backup(),
                      std::chrono::file_clock::from_sys(rt::LocalTime{2025, 3, 4, 5, 6, 7}.date()));
  // The limit covers the whole start, because the temporary lives to the end of the expression.
  // The silent restore therefore fails, and the overlay offers the backup with its date.
  FullDisk(1000), start();
  settle();
  EXPECT_THAT(message(), HasSubstr("バックアップは  【2025年3月4日 5時6分7秒】 まで"));
  game().tap("errBtn");
  // The disk has room again, so the backup's progress is back after the tap and a new start.
  EXPECT_EQ(start().so->data["progress"], "old");
}

TEST_F(SaveRecovery, TheGameNeedsFiftyMillionFreeBytes) {
  // One byte below the limit is refused and exactly the limit is accepted. The refusal comes
  // before a save is created, so none is left behind.
  host().pretendedFreeSpace = 49'999'999;
  EXPECT_FALSE(launch().so->flush());
  EXPECT_EQ(message(),
            "空き容量が不足しています。\n50MB 以上の空き容量が必要です\n残容量：49,999,999 byte");
  EXPECT_FALSE(files::exists(save()));

  host().pretendedFreeSpace = 50'000'000;
  EXPECT_TRUE(start().so->flush());
}

TEST_F(SaveRecovery, AFolderTooFarDownForTheStoreIsNamed) {
  const files::TemporaryDirectory root;
  const auto folderOf = [&](std::size_t length) {
    files::Path folder = root.path();
    while (folder.string().size() < length) {
      // A single name may have at most 255 bytes on common file systems, so the path grows by
      // names of up to 200. The 1 is for the slash: with 300 to go, 200 are added, then 98, and
      // the two slashes complete the length.
      folder /= std::string(std::min<std::size_t>(length - folder.string().size() - 1, 200), 'x');
    }
    files::makeDirectory(folder);
    return folder;
  };
  // The backup's journal has the longest name of the files that SQLite would open.
  const std::size_t longest =
      SqlConnection::longestPath() - std::string("/boxDB_BACKUP.db-journal").size();
  // At the first length the journal's path just fits, and one more character is too many. The
  // folder itself can be created in both cases.
  for (const std::size_t length : {longest, longest + 1}) {
    SCOPED_TRACE(length);
    const files::Path folder = folderOf(length);
    useDevice({.dataDirectory = folder});
    launch();
    if (length == longest) {
      EXPECT_EQ(message(), "");
      changeTo(sceneClassOf<SelectScene>());
      EXPECT_TRUE(files::isFile(save()) && files::isFile(backup()));
    } else {
      EXPECT_EQ(message(),
                "セーブデータを保存できません。\n次のフォルダーの場所が長すぎます。\n"
                "もっと短い場所のフォルダーを使ってください。\n\n" +
                    folder.string());
    }
  }
}

TEST_F(SaveRecovery, APhoneNeedsItsMasterDatabase) {
  installWithoutMaster(rt::Platform::Android);
  EXPECT_FALSE(launch().so->flush());
  EXPECT_EQ(message(), "マスターデータが存在しません");

  // A master that is present but unreadable gets another message than a missing one. The restore
  // button stays hidden, as the backup is one of the save and cannot mend the master.
  spoil(master, File::Garbage);
  EXPECT_FALSE(start().so->flush());
  EXPECT_THAT(message(),
              HasSubstr("エラーコード：3\u3000マスターデータの読み込みに失敗しました。"));
  EXPECT_FALSE(game().visible("errBtn"));

  // With the shipped master back in its place the next start works, so neither failure left
  // anything lasting behind.
  files::copy(files::shippedAssets() / master.filename(), master);
  EXPECT_TRUE(start().so->flush());
}

TEST_F(SaveRecovery, ADesktopMakesAMissingMasterAndNeverWritesToOneThatExists) {
  installWithoutMaster(rt::Platform::Desktop);
  EXPECT_TRUE(start().so->flush());
  EXPECT_TRUE(files::exists(master));

  // The master is opened for reading only, so even a valid statement that would change it ends in
  // an error.
  start().so->selectActionMaster("CREATE TABLE t (x)");
  EXPECT_THAT(message(), HasSubstr("readonly"));
}

TEST_F(SaveRecovery, AFailedFlushLosesOnlyItsOwnWrites) {
  playOnce();
  // More than the game requires at its start, so the launch goes through and only the flush fails.
  // The same number is expected at the end of the message.
  host().pretendedFreeSpace = 60'000'000;
  BaseSharedObject* store = launch().so.get();
  store->data.set("progress", std::string(100'000, 'x'));
  // The value alone is twice the limit, so the write breaks off inside the flush. The limit is
  // gone on the next line, yet the next flush is still refused: after a failed write the store
  // stays shut until a new start.
  EXPECT_FALSE((FullDisk(50'000), store->flush()));
  EXPECT_THAT(message(), StartsWith("データの書き込みに失敗しました。"));
  EXPECT_THAT(message(), EndsWith("残容量：60,000,000 byte"));
  EXPECT_FALSE(store->flush());

  store = start().so.get();
  EXPECT_EQ(store->data["progress"], "new");
  // Put in behind the store's back, which takes the key for new and tries to insert it. The
  // primary key refuses that with error 19. The write of "half" belongs to the same transaction
  // and must be undone with it.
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
  // The faulty statement brings up the overlay, and its text contains "<", which must be shown and
  // not read as markup.
  app.so->execute("<b>");
  EXPECT_THAT(message(), HasSubstr(R"(near "<": syntax error)"));
  const rt::DisplayObject& overlay = game().find("saveOverlay");
  ASSERT_GT(app.displayHeight, Main::stageHeight);
  EXPECT_EQ(overlay.stageBounds().centre(), (rt::Point{320, 560}));
  EXPECT_EQ(overlay.height(), app.displayHeight);

  // A new child lies above the overlay. While chudanFlg is set, the overlay leaves the order
  // alone; once it is cleared, the overlay puts itself back on top.
  app.addChild(rt::make<rt::Sprite>());
  app.chudanFlg = true;
  wait();
  EXPECT_NE(app.children().back(), &overlay);
  app.chudanFlg = false;
  wait();
  EXPECT_EQ(app.children().back(), &overlay);
}

}  // namespace
