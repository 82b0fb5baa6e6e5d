#pragma once

#include "util/SystemBaseClass.h"

// The system's share sheet.
class MyShare : public SystemBaseClass {
 public:
  MyShare() : SystemBaseClass("MyShare") {}
};
