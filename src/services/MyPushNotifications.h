#pragma once

#include "util/SystemBaseClass.h"

// Push notifications.
class MyPushNotifications : public SystemBaseClass {
 public:
  MyPushNotifications() : SystemBaseClass("MyPushNotifications") {}

  void initialize() {}
  void checkAuthStatusUpdate() {}
};
