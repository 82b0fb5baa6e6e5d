#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/Signal.h"
#include "runtime/phone/PhoneLibrary.h"

namespace rt {

class BitmapData;

struct ShareEvent {
  static constexpr std::string_view COMPLETE = "complete";
  static constexpr std::string_view CANCELLED = "cancelled";
  static constexpr std::string_view FAILED = "failed";
  // Comes once for every sheet that was shown, whatever the player did with it.
  static constexpr std::string_view CLOSED = "closed";

  std::string_view type;
  std::string activity;  // What the player chose to share with.
  std::string error;
};

// The system's share sheet. A request that cannot be made throws Error, and no event follows.
class ShareLibrary : public PhoneLibrary {
 public:
  struct Item {
    std::string text;
    std::shared_ptr<const BitmapData> image;
    std::optional<std::string> url;
  };

  virtual void initialize() {}
  virtual void share(const Item& /*item*/) {}
  // An app is named by its address scheme.
  virtual bool isAppInstalled(std::string_view /*app*/) const { return false; }
  virtual void shareFileToApp(std::string_view /*app*/, const std::string& /*file*/) {}

  Signal<const ShareEvent&> events;
};

}  // namespace rt
