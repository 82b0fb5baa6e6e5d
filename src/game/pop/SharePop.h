#pragma once

#include <string>

#include "game/pop/BasePop.h"

class BoxMC;

// Shows a ready-made message with a box's picture, and hands both to the system's share sheet.
class SharePop final : public BasePop {
 public:
  SharePop();

  void changeContents(int stageNo);
  void _remove() override;

 private:
  static constexpr int BUTTON_SHARE = 1;

  void onButton(int code) override;

  BoxMC& boxMC;
  std::string shareStr;
};
