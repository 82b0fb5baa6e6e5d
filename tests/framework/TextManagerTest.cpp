/*
 * Writes small files into a temporary application folder and checks how the manager normalises
 * their text, and that an unreadable file gives one logged error and an empty text.
 */
#include "framework/TextManager.h"

#include <gmock/gmock.h>

#include "runtime/system/Console.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class TextManagerTest : public testing::Test {
 protected:
  static rt::files::Path prepared(const rt::files::Path& folder) {
    for (const char* name : {"art", "textfile"}) std::filesystem::create_directory(folder / name);
    return folder;
  }

  // The order of the members counts: the folder must exist before the host is given its path, and
  // the host before the runtime.
  rt::files::TemporaryDirectory folder;
  rt::HeadlessHost host{{.applicationDirectory = prepared(folder.path())}};
  rt::Runtime runtime{host, rt::Settings()};
  TextManager texts;
};

TEST_F(TextManagerTest, HasTheNormalisedTextBeforeAnyFrame) {
  // Line breaks of all kinds become \n, empty lines vanish, ASCII and full-width spaces at the
  // ends go but a tab stays, and a byte order mark is dropped.
  const std::pair<const char*, const char*> cases[] = {
      {"a\tb\r\nc\r\n", "a\tb\nc"},
      {"a\r\n\rb\rc", "a\nb\nc"},
      {"\n　 \ta|　\n\n", "\ta|"},
      {"\xEF\xBB\xBFNo", "No"},
      {"", ""},
  };
  for (const auto& [bytes, text] : cases) {
    // Each round reuses one name, so adding a file again has to replace its earlier text.
    rt::files::write(folder.path() / "textfile/table.txt", bytes);
    texts.addFile("table.txt");
    EXPECT_EQ(texts.getLoadText("table.txt"), text);
  }
}

TEST_F(TextManagerTest, ReportsAFileThatCannotBeRead) {
  std::vector<std::string> log;
  const rt::ConsoleCapture capture([&](std::string_view line) { log.emplace_back(line); });
  texts.addFile("missing.txt");

  EXPECT_THAT(log, ElementsAre(AllOf(HasSubstr("<ERROR>"), HasSubstr("missing.txt"))));
  EXPECT_EQ(texts.getLoadText("missing.txt"), "");
  EXPECT_EQ(texts.getLoadText("never added.txt"), "");
}

}  // namespace
