#pragma once

#include "util/SystemBaseClass.h"

// Advertising-impression logging.
class MyFirebase : public SystemBaseClass {
 public:
  MyFirebase() : SystemBaseClass("MyFirebase") {}

  void initialize() {}
};
