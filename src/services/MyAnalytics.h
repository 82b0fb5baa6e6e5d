#pragma once

#include "util/SystemBaseClass.h"

// Analytics events.
class MyAnalytics : public SystemBaseClass {
 public:
  MyAnalytics() : SystemBaseClass("MyAnalytics") {}
};
