/*
 * Works out the facts about the device from the runtime's texts and answers Device's static
 * queries from them. The first query builds a Facts object, which facts() keeps until the current
 * runtime has another stage. The DisplayInfo lives inside that object, so it is replaced along
 * with the facts and then needs its setup() again.
 */
#include "util/Device.h"

#include <fmt/core.h>

#include <algorithm>

#include "runtime/display/Stage.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "util/DisplayInfo.h"
#include "util/IosHardware.h"
#include "util/Log.h"
#include "util/Str.h"

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// The manufacturer text is tested before the system text, so a match there wins even if the system
// text mentions Windows.
std::string_view osNameOf(const rt::DeviceFacts& device) {
  if (contains(device.manufacturer, "iOS")) return Device::OS_IOS;
  if (contains(device.manufacturer, "Android")) return Device::OS_ANDROID;
  if (contains(device.os, "Windows")) return Device::OS_WINDOWS;
  return Device::OS_OTHER;
}

// Counts words from 0 and gives nothing when the text has too few.
std::optional<std::string> wordOf(std::string_view text, std::size_t index) {
  const auto words = Str::split(text, " ");
  if (index >= words.size()) return std::nullopt;
  return words[index];
}

// The first run of the form <family><digits>,<digits>, as in "iPhone14,7".
std::optional<std::string_view> identifierIn(std::string_view os, std::string_view family) {
  // Gives the index after a run of digits, or the text's length if the digits reach its end, so
  // the substr() calls below stay in range.
  const auto afterDigits = [os](std::size_t from) {
    return std::min(os.find_first_not_of("0123456789", from), os.size());
  };
  // In "iPadOS 17.1 iPad13,4" the first "iPad" is followed by "O" and is passed over; the second,
  // at 12, has its comma at 18 and yields "iPad13,4".
  for (auto start = os.find(family); start != os.npos; start = os.find(family, start + 1)) {
    const auto comma = afterDigits(start + family.size());
    if (os.substr(comma).starts_with(',')) return os.substr(start, afterDigits(comma + 1) - start);
  }
  return std::nullopt;
}

struct Facts {
  // Must not call Device's own queries: they go through facts(), which holds no value yet while
  // this constructor runs, and would recurse without end.
  explicit Facts(const rt::Runtime& runtime) : stage(runtime.stage()) {
    const rt::DeviceFacts& device = runtime.host().device();
    osName = osNameOf(device);
    if (osName == Device::OS_IOS) {
      isIpad = contains(device.os, "iPadOS");
      // "iPadOS 17.1" has its version at word 1, but "iPhone OS 17.1" has it at word 2.
      osVersion = wordOf(device.os, isIpad ? 1 : 2);
      hardware = IosHardware::find(identifierIn(device.os, isIpad ? "iPad" : "iPhone"));
      // find() answers with a name even for an unknown identifier, so `hardware` holds a value
      // here.
      hasNotch = IosHardware::hasNotch(*hardware);
      hasDynamicIsland = IosHardware::hasDynamicIsland(*hardware);
    } else if (osName == Device::OS_WINDOWS) {
      osVersion = wordOf(device.os, 1);
    }
  }

  // The facts hold for as long as the runtime that owns this stage.
  rt::WeakRef<rt::Stage> stage;
  std::string_view osName;
  std::optional<std::string> osVersion = "-1";
  std::optional<std::string_view> hardware;
  bool isIpad = false;
  bool hasNotch = false;
  bool hasDynamicIsland = false;
  DisplayInfo display;
};

Facts& facts() {
  static std::optional<Facts> cached;
  const rt::Runtime& runtime = rt::Runtime::current();
  // Compares stages by address; a different one rebuilds everything, including `display`.
  if (!cached || cached->stage.get() != &runtime.stage()) cached.emplace(runtime);
  return *cached;
}

}  // namespace

std::string_view Device::osName() { return facts().osName; }
bool Device::isIpad() { return facts().isIpad; }
std::optional<std::string> Device::osVersion() { return facts().osVersion; }
std::optional<std::string_view> Device::hardware() { return facts().hardware; }
bool Device::hasNotch() { return facts().hasNotch; }
bool Device::hasDynamicIsland() { return facts().hasDynamicIsland; }
DisplayInfo& Device::display() { return facts().display; }

void Device::INFO() {
  const std::string rule(20, '=');
  std::string dump = fmt::format("\n{0}\n Device: {1}\n{0}\n\n", rule, VERSION);
  const auto add = [&dump](std::string_view label, const auto& value) {
    dump += fmt::format("  {}: {}\n", label, value);
  };

  add("osName", osName());
  add("osVersion", osVersion().value_or("null"));
  dump += '\n';
  add("isAndroid", isAndroid());
  add("isIos", isIos());
  add("isIpad", isIpad());
  add("isWindows", isWindows());
  dump += '\n';
  add("hardware", hardware().value_or("null"));
  add("hasNotch", hasNotch());
  add("hasDynamicIsland", hasDynamicIsland());
  dump += '\n';
  const rt::DeviceFacts& device = rt::Runtime::current().host().device();
  add("os", device.os);
  add("manufacturer", device.manufacturer);
  dump += "\n[Display]\n";
  // Before DisplayInfo::setup() this call and the two adjust calls below each log a warning, ahead
  // of the dump, which is written in one piece at the end.
  const rt::Rect safeArea = display().safeArea();
  add("safeArea.width", safeArea.width);
  add("safeArea.height", safeArea.height);
  add("adjustTop", display().adjustTop());
  add("adjustBottom", display().adjustBottom());
  Log::logInfo("Device", dump);
}
