#pragma once

#include "util/SystemBaseClass.h"

// Install attribution.
class MyTenjin : public SystemBaseClass {
 public:
  MyTenjin() : SystemBaseClass("MyTenjin") {}

  void updatePostbackConversionValue(bool /*force*/ = false) {}
  void setOptInOut(bool /*optIn*/) {}
};
