#pragma once

#include "util/SystemBaseClass.h"

// Local notifications.
class MyNotifications : public SystemBaseClass {
 public:
  MyNotifications() : SystemBaseClass("MyNotifications") {}

  void cancelReservedNotifications() {}
};
