/*
 * Checks how saved values convert, which rows a flush writes to the database, and how the backup,
 * the copied master tables, the migration and the object files behave. The store tests follow one
 * path: values are set in the store's data, flush turns them into rows of type and text, and
 * storedRows reads the file independently of the store. A restart in between forces the next read
 * to come from the file instead of memory. tamper changes the file behind the store's back, which
 * shows what the store remembers and what it leaves alone.
 */
#include <cmath>
#include <cstdlib>

#include "save/Migration.h"
#include "save/MyFile.h"
#include "save/OneSQL.h"
#include "save/SaveTesting.h"

namespace {

using Array = SaveValue::Array;
using Element = SaveValue::Element;

// Text counts as true unless it is empty, so "0" is true although its integer is 0, while the
// number 0 is false. Integers are cut towards zero: " -3.9 " gives -3 in spite of its spaces. Text
// that is no number, or one too large such as "1e300", gives 0.
TEST(SaveValue, ConvertsWhateverItHolds) {
  const struct {
    SaveValue value;
    std::int64_t integer;
    bool boolean;
    std::string text;
  } cases[] = {
      {{}, 0, false, ""},
      {nullptr, 0, false, ""},
      {"", 0, false, ""},
      {"12 boxes", 0, true, "12 boxes"},
      {"nan", 0, true, "nan"},
      {"3.9", 3, true, "3.9"},
      {" -3.9 ", -3, true, " -3.9 "},
      {"0", 0, true, "0"},
      {-0.0, 0, false, "0"},
      {5.0, 5, true, "5"},
      {0.1, 0, true, "0.1"},
      {true, 1, true, "true"},
      {false, 0, false, "false"},
      {1'750'000'000'000, 1'750'000'000'000, true, "1750000000000"},
      {"1750042800123", 1'750'042'800'123, true, "1750042800123"},
      {"1e300", 0, true, "1e300"},
      {NAN, 0, false, "NaN"},
      {Array{{}, 5, "x"}, 0, true, ",5,x"},
  };
  for (const auto& [value, integer, boolean, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(value.toInt64(), integer);
    EXPECT_EQ(value.toBool(), boolean);
    EXPECT_EQ(value.toString(), text);
  }
}

TEST(SaveRecord, ReadingMakesNoKeyAndWritingAnElementMakesTheArray) {
  SaveRecord data;
  EXPECT_EQ(data["steps"][3].toInt(), 0);
  EXPECT_TRUE(data.empty());

  // Setting index 2 of a missing key fills the gap: the array becomes empty, empty, 7. The push
  // adds 8, and removing index 0 leaves empty, 7, 8.
  data.edit("steps").set(2, 7);
  data.edit("steps").push(8);
  data.edit("steps").removeAt(0);
  EXPECT_EQ(data["steps"], (Array{{}, 7, 8}));
  EXPECT_THROW(data.edit("steps").set(-1, 0), std::out_of_range);
}

TEST_F(StoreTest, EveryTypeCodeSurvivesARestart) {
  const auto vector = SaveValue::vector;
  const auto table = SaveValue::vectorOfVectors;
  const struct {
    SaveValue written;
    std::string row;
    std::optional<SaveValue> readBack;  // When it is not what was written.
  } cases[] = {
      {"月の箱 'x'\t\n", "P:月の箱 'x'\t\n"},
      {"", "P:"},
      {"007", "P:007"},
      {true, "P:true"},
      {"false", "P:false", false},
      {5, "P:5", "5"},
      {-0.25, "P:-0.25", "-0.25"},
      {1'750'042'800'123, "P:1750042800123", "1750042800123"},
      {Array{}, "A:"},
      {Array{1, 2, 3}, "A:1\n2\n3\n", Array{"1", "2", "3"}},
      {Array{{}, nullptr, NAN, "undefined", true, "a\nb"}, "A:\nnull\n\n\ntrue\na\nb\n",
       Array{"", "null", "", "", true, "a", "b"}},
      {Array{Array{1, false}, Array{}, "plain", Array{{}, Array{3, 4}}},
       "AA:1\tfalse\t\n\nplain\n\t3,4\t\n",
       Array{Array{"1", false}, Array{}, Array{}, Array{"", "3,4"}}},
      {vector(Element::Int, {-1, 2.9, "x"}), "VI:-1\n2\n0\n"},
      {vector(Element::UInt, {-1, 7}), "VUI:4294967295\n7\n"},
      {vector(Element::Number, {0.1, NAN}), "VN:0.1\n0\n", vector(Element::Number, {0.1, 0})},
      {vector(Element::Text, {"true", nullptr, ""}), "VS:true\nnull\n\n"},
      {vector(Element::Boolean, {true, false}), "VB:true\nfalse\n"},
      {table(Element::Int, {Array{1, -2}, Array{}}), "VVI:1\t-2\t\n\n"},
      {table(Element::UInt, {Array{3, 4}, Array{}}), "VVUI:3\t4\t\n\n"},
      {table(Element::Number, {Array{1.5, 2}, Array{0, 1}}), "VVN:1.5\t2\t\n0\t1\t\n"},
      {table(Element::Text, {Array{"a", nullptr}, Array{}}), "VVS:a\tnull\t\n\n"},
      {table(Element::Boolean, {Array{false, true}, Array{}}), "VVB:false\ttrue\t\n\n"},
  };

  StoredRows expected;
  restart();
  for (const auto& [written, row, readBack] : cases) {
    // The expected row serves as the key too. All these texts differ, so one flush can write every
    // case, and a failure names its own.
    store->data.set(row, written);
    expected[row] = row;
  }
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(storedRows(save), expected);

  // Numbers in plain values and plain arrays come back as text, so 5 is read as "5". The typed
  // vectors keep their element type.
  restart();
  for (const auto& [written, row, readBack] : cases) {
    EXPECT_EQ(store->data[row], readBack.value_or(written)) << row;
  }
}

TEST_F(StoreTest, AFlushWritesExactlyWhatHasChanged) {
  const struct {
    SaveValue before, after;
    std::string row;  // Empty when nothing is to be written.
  } cases[] = {
      {"5", 5, ""},
      {true, "true", ""},
      {Array{1, {}}, Array{1, {}}, ""},
      {"5", "6", "P:6"},
      {"0", false, "P:false"},
      {0, "", "P:"},
      {1234, "01234", "P:01234"},
      {"", Array{}, "A:"},
      {Array{"1", "2"}, Array{1, 2}, "A:1\n2\n"},
      {Array{1, 2}, SaveValue::vector(Element::Int, {1, 2}), "VI:1\n2\n"},
  };
  // Values are compared by the row they would make: "5" and 5 both give P:5, so nothing is
  // written, whereas 1234 and "01234" differ. The same elements under another type code, A against
  // VI, are a change.
  restart();
  for (const auto& [before, after, row] : cases) {
    store->data.set("key", before);
    ASSERT_TRUE(store->flush());
    // The mark stays for as long as the store leaves the row alone.
    tamper(save, "UPDATE etc_data_box SET value = 'mark', type = 'P'");
    // The comparison has to be with what the store last wrote. If it were with the file, the mark
    // would look like a difference and be overwritten even by an equal value.
    store->data.set("key", after);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(storedRows(save)["key"], row.empty() ? "P:mark" : row) << before.toString();
  }
}

TEST_F(StoreTest, NullDeletesARowAndErasingDoesNot) {
  SaveRecord& data = restart().data;
  for (const char* key : {"nulled", "erased", "revived"}) data.set(key, 1);
  store->flush();
  // All three keys have a row by now. Null removes the row but leaves the key in memory, while
  // erasing removes the key and leaves the row. The revived key gets its old value again and must
  // still be written, because its row went in between.
  data.set("nulled", nullptr);
  data.set("revived", nullptr);
  data.erase("erased");
  store->flush();
  data.set("revived", 1);
  EXPECT_TRUE(store->flush());
  EXPECT_TRUE(data.has("nulled"));
  EXPECT_EQ(storedRows(save), (StoredRows{{"erased", "P:1"}, {"revived", "P:1"}}));
}

TEST_F(StoreTest, AnUnreadableRowIsKeptUntilItsKeyIsWritten) {
  restart();
  // The three rows have an unknown type, a null value and another unknown type. None shows up in
  // the data, yet the flush must not drop them: a and b are replaced once their keys are set, and
  // c stays as it was.
  tamper(save, "INSERT INTO etc_data_box VALUES ('a','1','VVV'), ('b',NULL,'P'), ('c','1','X')");
  EXPECT_TRUE(restart().data.empty());
  store->data.set("a", 1);
  store->data.set("b", "");
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(storedRows(save), (StoredRows{{"a", "P:1"}, {"b", "P:"}, {"c", "X:1"}}));
}

TEST_F(StoreTest, AClosedStoreRefusesAndThenCatchesUp) {
  restart().data.set("a", 1);
  store->flush();
  // A second close does no harm. While closed, the DELETE has no effect and the flush reports
  // failure, but the new value stays pending and is written by the first flush after opening.
  store->_close();
  store->_close();
  store->execute("DELETE FROM etc_data_box");
  store->data.set("b", 2);
  EXPECT_FALSE(store->flush());
  store->_open();
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(storedRows(save), (StoredRows{{"a", "P:1"}, {"b", "P:2"}}));

  EXPECT_EQ(MySqlLite::getLocal("box"), store);
  // The same name gives the same store for as long as somebody holds it. Letting go of the last
  // holder ends it, so getInstance must not own it.
  store.reset();
  EXPECT_EQ(MySqlLite::getInstance(), nullptr);
}

TEST_F(StoreTest, TheBackupFollowsWritesAndOutlivesAFailedCopy) {
  restart().data.set("stage", 1);
  EXPECT_TRUE(rt::files::exists(backup));
  store->flush();
  ASSERT_TRUE(store->backupEXE());

  // The backup's time is set to the clock's epoch as a marker. With nothing changed, neither the
  // flush nor the backup after a restart may copy again, which would move the time.
  std::filesystem::last_write_time(backup, {});
  store->flush();
  EXPECT_TRUE(restart().backupEXE());
  EXPECT_EQ(std::filesystem::last_write_time(backup), std::filesystem::file_time_type{});

  store->data.set("stage", 2);
  store->flush();
  // The temporary FullDisk lives until the end of the whole expression, so its limit covers the
  // backup on the right of the comma and is gone on the next line. The failed copy must leave the
  // earlier backup readable.
  EXPECT_FALSE((FullDisk(1000), store->backupEXE()));
  EXPECT_EQ(storedRows(backup)["stage"], "P:1");
  // The copy is still owed in the next run.
  EXPECT_TRUE(restart().backupEXE());
  EXPECT_EQ(storedRows(backup)["stage"], "P:2");

  store->data.set("stage", 3);
  EXPECT_TRUE(store->flush());
  // Cutting the save after a good flush makes it unfit to copy, so the backup is refused and keeps
  // stage 2.
  std::filesystem::resize_file(save, 5000);
  EXPECT_FALSE(store->backupEXE());
  EXPECT_EQ(storedRows(backup)["stage"], "P:2");
}

TEST_F(StoreTest, TheBuildersBindEverythingButTheTwoClocks) {
  restart().execute(R"sql(CREATE TABLE "my log" (id, "order", "a""b"))sql");
  SaveRecord row;
  row.set("id", 1);
  // Text that looks like SQL must be stored as it stands, and quotes and spaces in names must be
  // escaped. Only the values from getTime and getNow are turned into the current time, as a number
  // and as a date of 19 characters.
  row.set("order", "#(SELECT 42)#");
  row.set("a\"b", store->getTime());
  store->insertAction("my log", row);
  row.set("id", 2);
  store->insertAction("my log", row);
  row.set("id", 3);
  row.set("a\"b", store->getNow());
  // Row 2 gets id 3 here, then a third row is inserted with the same id and deleted by its rowid.
  // Rows with the ids 1 and 3 remain.
  store->updateAction("my log", row, "id = ?", {2});
  store->insertAction("my log", row);
  store->deleteAction("my log", "rowid = ?", {3});

  store->selectAction(R"(SELECT * FROM "my log" ORDER BY id)");
  ASSERT_EQ(store->getResultLength(), 2);
  const SaveRecord first = store->fetchRow().value(), second = store->fetchRow().value();
  EXPECT_FALSE(store->fetchRow());
  EXPECT_EQ(first["order"], "#(SELECT 42)#");
  EXPECT_GT(first["a\"b"].toInt64(), 1'000'000'000);
  EXPECT_EQ(second["id"], 3);
  EXPECT_EQ(second["a\"b"].toString().size(), std::string("2025-06-16 12:00:00").size());
}

TEST(OneSQL, CopiesTheListedTablesOfTheMasterAtEveryStart) {
  const rt::files::TemporaryDirectory application;
  std::filesystem::create_directory(application.path() / "art");
  for (const char* sql :
       {"CREATE TABLE items (id)", "CREATE TABLE other (id)", "CREATE INDEX byId ON items (id)",
        "CREATE UNIQUE INDEX one ON items (id)"}) {
    tamper(application.path() / "boxDB_Master.db", sql);
  }
  rt::HeadlessHost host({.applicationDirectory = application.path()});
  const rt::Runtime runtime(host, rt::Settings::shipped());
  // The second run finds the tables and indexes of the first and must end with the same names. The
  // table "other" is not listed, so it is not copied.
  for (int run = 0; run < 2; ++run) {
    const auto engine = OneSQL::getInstance("box", {"items"});
    engine->selectAction("SELECT group_concat(name) AS names FROM sqlite_master");
    EXPECT_EQ(engine->fetchRow().value()["names"], "items,byId,one");
  }
}

TEST(OneSQL, ASaveOnAnSdCardIsNotStartedAfreshWhileItsBackupExists) {
  const rt::files::TemporaryDirectory card, home;
  const std::string realHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  rt::HeadlessHost host({.device = rt::DeviceFacts::typical(rt::Platform::Android, 640, 1120)});
  const rt::Runtime runtime(host, rt::Settings::shipped());
  const auto flushes = [&] { return MySqlLite::getLocal("box", {}, card.path())->flush(); };

  // With the save on the card, the backup goes to the home folder. HOME belongs to the whole
  // process, so it is set back at the end for the tests that follow.
  setenv("HOME", home.path().c_str(), true);
  EXPECT_TRUE(flushes());
  EXPECT_TRUE(rt::files::exists(home.path() / BACKUP_NAME));
  EXPECT_TRUE(std::filesystem::remove(card.path() / SAVE_NAME));
  EXPECT_FALSE(flushes());
  setenv("HOME", realHome.c_str(), true);
}

TEST_F(StoreTest, MigrationMovesOldKeysOnce) {
  const Migration migration;
  migration.migrate(restart().data);
  store->flush();
  StoredRows expected{{"System.LastLaunch", "P:0"},    {"System.EventUserKubun", "P:0"},
                      {"System.NxPushFlg", "P:false"}, {"System.NoAds", "P:false"},
                      {"System.QVUserId", "P:"},       {"System.RefundCount", "P:0"},
                      {"System.MigrationNo", "P:1"}};
  EXPECT_EQ(storedRows(save), expected);

  tamper(
      save,
      "INSERT INTO etc_data_box VALUES ('System.LastAppData','200','P'), ('lastAppData','100','P'),"
      "('event_user_kubun','2','P'), ('pushFlg','0','P'), ('noad','1','P'),"
      "('system_qv_user_id','abc','P'), ('system_refund_count','3','P')");
  // The migration number is already 1, so the old keys are ignored and NoAds stays false although
  // noad holds 1.
  EXPECT_EQ(migration.migrate(restart().data)["System.NoAds"], false);

  // Without its number the migration runs again and overwrites the defaults. Of the two old launch
  // values, 200 and 100, the result is 200, and the rows of the old keys are gone afterwards.
  store->data.erase("System.MigrationNo");
  migration.migrate(store->data);
  store->flush();
  expected["System.LastLaunch"] = "P:200";
  expected["System.EventUserKubun"] = "P:2";
  expected["System.NoAds"] = "P:true";
  expected["System.QVUserId"] = "P:abc";
  expected["System.RefundCount"] = "P:3";
  EXPECT_EQ(storedRows(save), expected);
}

TEST_F(StoreTest, AnObjectFileGivesItsFirstObject) {
  const MyFile file("box_1.png");
  // The objects contain a zero byte and a length of 300, so neither a terminator nor a length of
  // one byte would do. Appending leaves the first object as the one that is read, and write_new
  // replaces them all.
  const MyFile::Object picture(300, 0xFE);
  EXPECT_FALSE(file.read());
  EXPECT_TRUE(file.write_append({1, 0, 2}));
  EXPECT_TRUE(file.write_append(picture));
  EXPECT_EQ(file.read(), (MyFile::Object{1, 0, 2}));
  EXPECT_TRUE(file.write_new(picture));
  EXPECT_EQ(file.read(), picture);

  // A file cut inside its object gives nothing, not the part that is left.
  std::filesystem::resize_file(rt::files::inStorage("box_1.png"), 100);
  EXPECT_FALSE(file.read());
  file._delete();
  EXPECT_FALSE(file.exists());
}

}  // namespace
