/*
 * Cuts the text between the versionNumber tags out of an extension's extension.xml. The helper
 * throws rt::Error for an unreadable file or a missing tag, and the exported function turns that
 * into a log line and "ERROR".
 */
#include "services/ExtensionVersion.h"

#include "runtime/core/Error.h"
#include "runtime/phone/PhoneLibrary.h"
#include "runtime/system/NativeExtension.h"

namespace {

std::string versionIn(const rt::NativeExtension& extension) {
  constexpr std::string_view OPEN = "<versionNumber>";
  const auto descriptor = extension.readFile("extension.xml");
  if (!descriptor) throw rt::Error("The descriptor cannot be read.");
  const auto open = descriptor->find(OPEN);
  // Without an opening tag, open is npos and a search from there finds nothing, so the one test of
  // close covers both tags.
  const auto close = descriptor->find("</versionNumber>", open);
  if (close == std::string::npos) throw rt::Error("The descriptor has no versionNumber.");
  return descriptor->substr(open + OPEN.size(), close - open - OPEN.size());
}

}  // namespace

std::string readExtensionVersion(std::string_view extensionId,
                                 const std::function<void(std::string_view)>& logError) {
  try {
    const auto extension = rt::NativeExtension::create(extensionId);
    return extension ? versionIn(*extension) : std::string(rt::PhoneLibrary::NOT_INSTALLED);
  } catch (const rt::Error& error) {
    logError(std::string("getExtensionVersion() @ Error: ") + error.what());
    return "ERROR";
  }
}
