#pragma once

#include "ads/BaseInterAdMC.h"
#include "ads/InterAdType.h"

// The game's static interstitial. Its second frame is the idle advertisement's.
class InterAdMC final : public BaseInterAdMC {
 public:
  InterAdMC() { setup(child("adDummy"), child("closeButton")); }

 private:
  void changeDispType(std::string_view interAdType) override {
    gotoAndStop(interAdType == InterAdType::HOUCHI ? 2 : 1);
  }
};
