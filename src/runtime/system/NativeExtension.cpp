/*
 * Carries status events from a native library to the signal of each extension context built on it,
 * by way of a deferred call.
 */
#include "runtime/system/NativeExtension.h"

#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Timer.h"

namespace rt {

void NativeLibrary::sendStatus(std::string code, std::string level) {
  // The callback shares ownership of the signal, not of the library, so it can still emit after
  // the library is destroyed.
  callLater(0, [signal = status_, event = NativeStatus{std::move(code), std::move(level)}] {
    signal->emit(event);
  });
}

std::unique_ptr<NativeExtension> NativeExtension::create(std::string_view id) {
  auto library = Runtime::current().host().nativeLibrary(id);
  return library ? std::make_unique<NativeExtension>(std::move(library)) : nullptr;
}

NativeExtension::NativeExtension(std::shared_ptr<NativeLibrary> library)
    : library_(std::move(library)),
      relay_(
          library_->status_->connect([this](const NativeStatus& event) { status.emit(event); })) {}

}  // namespace rt
