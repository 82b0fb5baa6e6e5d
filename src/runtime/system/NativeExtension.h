#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/core/Signal.h"

namespace rt {

// What crosses the border to a phone's native code. The first alternative is null.
using NativeValue =
    std::variant<std::monostate, bool, int, double, std::string, std::vector<std::string>>;
using NativeArguments = std::vector<NativeValue>;

struct NativeStatus {
  std::string code;
  std::string level;
};

// The device's side of an extension. A phone's host supplies these, and tests install stand-ins
// through HeadlessHost::installNativeLibrary.
class NativeLibrary {
 public:
  virtual ~NativeLibrary() = default;

  // Throws Error for a call that fails.
  virtual NativeValue call(std::string_view function, const NativeArguments& arguments) = 0;
  // A text file in the extension's own folder, such as its descriptor.
  virtual std::optional<std::string> readFile(std::string_view /*path*/) const { return {}; }

  // Reaches the extension's contexts later, between frames, in the order of sending.
  void sendStatus(std::string code, std::string level);

 private:
  friend class NativeExtension;

  std::shared_ptr<Signal<const NativeStatus&>> status_ =
      std::make_shared<Signal<const NativeStatus&>>();
};

// The app's side: a context of the extension with that id.
class NativeExtension {
 public:
  // Null when the device lacks the extension, as a desktop always does.
  static std::unique_ptr<NativeExtension> create(std::string_view id);
  explicit NativeExtension(std::shared_ptr<NativeLibrary> library);

  NativeValue call(std::string_view function, const NativeArguments& arguments = {}) {
    return library_->call(function, arguments);
  }
  std::optional<std::string> readFile(std::string_view path) const {
    return library_->readFile(path);
  }

  Signal<const NativeStatus&> status;

 private:
  std::shared_ptr<NativeLibrary> library_;
  Connection relay_;
};

}  // namespace rt
