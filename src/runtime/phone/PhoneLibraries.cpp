/*
 * Fills every slot with a plain base-class object and finds the current set through the running
 * runtime's host. The full library headers are needed here because make_shared requires complete
 * types.
 */
#include "runtime/phone/PhoneLibraries.h"

#include "runtime/phone/FirebaseLibrary.h"
#include "runtime/phone/NotificationLibraries.h"
#include "runtime/phone/ShareLibrary.h"
#include "runtime/phone/TrackingLibrary.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"

namespace rt {

PhoneLibraries::PhoneLibraries()
    : tracking(std::make_shared<TrackingLibrary>()),
      push(std::make_shared<PushLibrary>()),
      localNotifications(std::make_shared<LocalNotificationLibrary>()),
      firebase(std::make_shared<FirebaseLibrary>()),
      share(std::make_shared<ShareLibrary>()) {}

const PhoneLibraries& PhoneLibraries::current() { return Runtime::current().host().phone; }

}  // namespace rt
