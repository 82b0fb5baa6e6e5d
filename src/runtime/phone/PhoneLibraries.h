#pragma once

#include <memory>

namespace rt {

class FirebaseLibrary;
class LocalNotificationLibrary;
class PushLibrary;
class ShareLibrary;
class TrackingLibrary;

// The libraries that only a phone has. None is ever null: each base class answers as a device
// without the library does, and a phone's host, or a test, puts a subclass in its place.
struct PhoneLibraries {
  PhoneLibraries();

  // Those of the current host.
  static const PhoneLibraries& current();

  std::shared_ptr<TrackingLibrary> tracking;
  std::shared_ptr<PushLibrary> push;
  std::shared_ptr<LocalNotificationLibrary> localNotifications;
  std::shared_ptr<FirebaseLibrary> firebase;
  std::shared_ptr<ShareLibrary> share;
};

}  // namespace rt
