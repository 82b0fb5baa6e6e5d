/*
 * Gives the curtain its inner clip and its frame scripts.
 */
#pragma once

#include "framework/BaseLoading.h"

// The game's curtain.
class Loading final : public BaseLoading {
 public:
  Loading();

  rt::MovieClip& _in = child("_in");
};
