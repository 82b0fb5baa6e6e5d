/*
 * Checks what the program learns about its device from the facts of a headless host: system,
 * version, model, and how far the layout may move into spare screen height. Each case starts a
 * runtime of its own on a made-up device, then asks the static functions of Device. The last test
 * reads a DisplayInfo that was not set up and collects its console warnings.
 */
#include "util/Device.h"

#include <gmock/gmock.h>

#include "runtime/display/Stage.h"
#include "runtime/system/Console.h"
#include "runtime/system/HeadlessHost.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "util/DisplayInfo.h"

namespace {

struct RunningOn {
  explicit RunningOn(rt::DeviceFacts device) : host({.device = std::move(device)}) {}

  // Must stay above the runtime, which is built from it: members are made in the order of their
  // declaration and destroyed in reverse.
  rt::HeadlessHost host;
  rt::Runtime runtime{host, rt::Settings()};
};

TEST(DeviceTest, ReadsTheSystemAndTheModelFromTheRuntimesTexts) {
  constexpr auto NONE = std::nullopt;
  const struct {
    const char* os;
    const char* manufacturer;
    std::string_view osName;
    std::optional<std::string> version;
    std::optional<std::string_view> hardware;
    bool notch = false;
    bool island = false;
  } cases[] = {
      {"iPhone OS 17.5 iPhone15,2", "iOS", "ios", "17.5", "iphone_14_pro", true, true},
      {"iPhone OS 17.5 iPhone14,7", "Android iOS", "ios", "17.5", "iphone_14", true},
      {"iPhone OS 16.1 iPhone14,6", "iOS", "ios", "16.1", "iphone_se_3rd"},
      {"iPhone OS 30.0 iPhone99,1", "iOS", "ios", "30.0", "unknown"},
      {"iPadOS 17.5 iPad13,11", "iOS", "ios", "17.5", "ipad_pro_12.9_5th"},
      {"iPhone", "iOS", "ios", NONE, "unknown"},
      {"Linux 5.10", "Android Linux", "android", "-1", NONE},
      {"Windows 10", "", "windows", "10", NONE},
      {"Mac OS 14", "Windows", "other", "-1", NONE},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.os);
    const RunningOn device({.os = each.os, .manufacturer = each.manufacturer});
    EXPECT_EQ(Device::osName(), each.osName);
    EXPECT_EQ(Device::osVersion(), each.version);
    EXPECT_EQ(Device::hardware(), each.hardware);
    EXPECT_EQ(Device::hasNotch(), each.notch);
    EXPECT_EQ(Device::hasDynamicIsland(), each.island);
  }
}

TEST(DeviceTest, MeasuresTheSafeAreaAgainstTheStage) {
  // Every screen is 1280 wide: two pixels for each stage unit.
  const struct {
    const char* manufacturer;
    int screenHeight;
    rt::Rect safe;
    double top;
    double bottom;
  } cases[] = {
      {"iOS", 2240, {0, 0, 1280, 2240}, 0, 0},     {"iOS", 2240, {0, 40, 1280, 2200}, -20, 0},
      {"iOS", 2640, {0, 100, 1280, 2480}, 50, 70}, {"Android", 2640, {0, 100, 1280, 2480}, 60, 60},
      {"iOS", 3240, {0, 0, 1280, 3240}, 150, 150}, {"", 2640, {0, 100, 1280, 2480}, 0, 0},
  };
  // The first screen is 1120 units tall and leaves nothing over. At 2640 pixels there are 200
  // units to spare, 100 at each end; on iOS the unsafe 50 above and 30 below leave 50 and 70.
  // Android halves the 120 spare units of the safe area instead. The tallest screen shows a limit
  // of 150, and a negative result means that the safe area cuts into the stage.
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.manufacturer << " " << each.screenHeight);
    const RunningOn device({.manufacturer = each.manufacturer,
                            .screenWidth = 1280,
                            .screenHeight = each.screenHeight,
                            .safeArea = each.safe});
    Device::display().setup(device.runtime.stage());
    EXPECT_EQ(Device::display().adjustTop(), each.top);
    EXPECT_EQ(Device::display().adjustBottom(), each.bottom);
  }
}

TEST(DeviceTest, WarnsAndAnswersZeroBeforeSetup) {
  std::vector<std::string> log;
  const rt::ConsoleCapture capture([&](std::string_view line) { log.emplace_back(line); });
  // A fresh object, so the setup done by other tests does not reach it.
  const DisplayInfo display;

  EXPECT_EQ(display.safeArea(), rt::Rect{});
  EXPECT_EQ(display.adjustTop(), 0);
  EXPECT_EQ(display.adjustBottom(), 0);
  // One warning for each of the three calls, all naming safeArea(), because both adjustments read
  // it.
  EXPECT_EQ(log,
            std::vector<std::string>(
                3, "[DisplayInfo] <WARNING> safeArea() @ Not initialize. Please setup() first."));
}

}  // namespace
