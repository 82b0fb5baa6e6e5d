#pragma once

#include "util/SystemBaseClass.h"

// The player's consent to advertising.
class MyUMP : public SystemBaseClass {
 public:
  MyUMP() : SystemBaseClass("MyUMP") {}

  bool isConsentObtained() const { return false; }
  bool canRequestAds() const { return false; }
};
