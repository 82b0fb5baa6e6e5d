/*
 * Lays a settings file over the shipped settings and checks that it changes just the values it
 * names, or is refused as a whole with its file name in the error.
 */
#include "runtime/system/Settings.h"

#include <gmock/gmock.h>

#include "runtime/core/Error.h"
#include "runtime/system/Files.h"
#include "runtime/system/Url.h"

namespace {

class SettingsFile : public testing::Test {
 protected:
  void overrideWith(std::string_view json) {
    rt::files::write(folder.path() / "mine.json", json);
    settings.overrideFrom(folder.path() / "mine.json");
  }

  rt::files::TemporaryDirectory folder;
  rt::Settings settings = rt::Settings::shipped();
};

TEST_F(SettingsFile, ReplacesOnlyWhatItNames) {
  const std::string version = settings.version();
  EXPECT_TRUE(rt::Url::parse("https://" + settings.domain())->leadsNowhere());

  rt::files::write(folder.path() / "ca.pem", "");
  overrideWith(R"({"domain": "boxes.test", "caFile": "ca.pem"})");
  EXPECT_EQ(settings.domain(), "boxes.test");
  // A relative caFile is resolved against the folder of the settings file, not the working
  // directory.
  EXPECT_EQ(settings.text("caFile"), folder.path() / "ca.pem");
  EXPECT_EQ(settings.version(), version);

  overrideWith(R"({"domain": ""})");
  EXPECT_EQ(settings.domain(), rt::Settings::OFFLINE_DOMAIN);
}

TEST_F(SettingsFile, IsRefusedWholeWithItsName) {
  // In turn: unclosed, not an object, a number for a text, a misspelled name, and a file that does
  // not exist.
  for (const char* json :
       {R"({"domain": "x")", R"(["x"])", R"({"domain": "x", "version": 2})",
        R"({"domain": "x", "verison": "2"})", R"({"domain": "x", "caFile": "absent.pem"})"}) {
    EXPECT_THAT([&] { overrideWith(json); },
                testing::ThrowsMessage<rt::Error>(testing::HasSubstr("mine.json")))
        << json;
    // The valid domain comes before the faulty entry in most of these, and still must not be kept.
    EXPECT_NE(settings.domain(), "x");
  }
}

}  // namespace
