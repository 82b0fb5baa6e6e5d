/*
 * Passes the app's attribution calls to the native Tenjin extension on iOS and Android. One shared
 * object holds the extension in `context`, which `setup` fills. After that each operation names a
 * native function and sends its arguments through `call`. What is called before `setup` is dropped
 * and not kept for later, so `setup` has to come first.
 */
#include "services/tenjin/TenjinExtension.h"

#include <fmt/core.h>

#include <utility>

#include "runtime/core/Error.h"
#include "services/ExtensionVersion.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {

// A missing text becomes an empty native value, which keeps the number and order of the arguments
// the same.
rt::NativeValue orNull(const TenjinExtension::OptionalText& text) {
  return text ? rt::NativeValue(*text) : rt::NativeValue();
}

}  // namespace

// Runs at the first use of service(), so the notice appears once for each instance.
TenjinExtension::TenjinExtension() {
  if (!isSupported()) Log::logInfo(CLASS_NAME, "Unsupported platform. All calls will be ignored.");
}

TenjinExtension& TenjinExtension::service() {
  // Plain `new`, because std::make_unique cannot reach the private constructor. After `release`
  // the next call makes a new object, which has no context and needs `setup` again.
  if (!instance) instance.reset(new TenjinExtension);
  return *instance;
}

bool TenjinExtension::isSupported() { return Device::isIos() || Device::isAndroid(); }

std::string TenjinExtension::extensionVersion() {
  return readExtensionVersion(EXTENSION_ID,
                              [](std::string_view text) { Log::logError(CLASS_NAME, text); });
}

void TenjinExtension::setup(const std::string& apiKey) {
  // A second call is ignored even if its key differs. To use another key, call `dispose` first.
  if (context) return;
  auto opened = rt::NativeExtension::create(EXTENSION_ID);
  if (!opened) throw rt::Error(fmt::format("The extension {} is missing.", EXTENSION_ID));
  // Called on `opened` directly, because the member `call` ignores everything while `context` is
  // empty.
  opened->call("QVNTenjinSetup", {apiKey});
  // Stored only after the native setup has returned. If that throws, `context` stays empty and
  // `setup` can be repeated.
  context = std::move(opened);
}

void TenjinExtension::setAppStoreType(std::string_view storeType) {
  call("QVNTenjinSetAppStoreType", {std::string(storeType)});
}

void TenjinExtension::debugLogs() { call("QVNTenjinDebugLogs"); }

void TenjinExtension::optIn() { call("QVNTenjinOptIn"); }

void TenjinExtension::optOut() { call("QVNTenjinOptOut"); }

// Without a context the empty result does not equal true, so false can also mean that nothing was
// asked.
bool TenjinExtension::optInOutUsingCMP() {
  return call("QVNTenjinOptInOutUsingCMP") == rt::NativeValue(true);
}

void TenjinExtension::connect() { call("QVNTenjinConnect"); }

void TenjinExtension::transaction(const std::string& productId, const std::string& currencyCode,
                                  int quantity, double unitPrice) {
  call("QVNTenjinTransaction", {productId, currencyCode, quantity, unitPrice});
}

// The native function is the same on both platforms; each reads its last two arguments its own way.
void TenjinExtension::transactionForAndroid(const std::string& productId,
                                            const std::string& currencyCode, int quantity,
                                            double unitPrice, const OptionalText& receipt,
                                            const OptionalText& signature) {
  call("QVNTenjinTransaction2",
       {productId, currencyCode, quantity, unitPrice, orNull(receipt), orNull(signature)});
}

void TenjinExtension::transactionForIOS(const std::string& productId,
                                        const std::string& currencyCode, int quantity,
                                        double unitPrice, const OptionalText& transactionId,
                                        const OptionalText& receipt) {
  call("QVNTenjinTransaction2",
       {productId, currencyCode, quantity, unitPrice, orNull(transactionId), orNull(receipt)});
}

// Whatever its name says, this native function takes no value.
void TenjinExtension::eventWithName(const std::string& name) {
  call("QVNTenjinEventWithValue", {name});
}

// The native function gets the value as text: 5 is sent as "5".
void TenjinExtension::eventWithNameAndValue(const std::string& name, int value) {
  call("QVNTenjinEventWithNameAndValue", {name, std::to_string(value)});
}

void TenjinExtension::updatePostbackConversionValue(int value, std::string_view coarseValue,
                                                    bool lockWindow) {
  call("QVNTenjinUpdatePostbackConversionValue", {value, std::string(coarseValue), lockWindow});
}

// Every operation after `setup` passes through here, so this one test is what makes them harmless
// without a context. The caller then gets an empty value.
rt::NativeValue TenjinExtension::call(std::string_view function,
                                      const rt::NativeArguments& arguments) {
  return context ? context->call(function, arguments) : rt::NativeValue();
}
