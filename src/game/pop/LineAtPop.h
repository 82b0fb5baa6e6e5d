#pragma once

#include "game/pop/BasePop.h"

// Invites the player to add our official account as a friend.
class LineAtPop final : public BasePop {
 public:
  LineAtPop();

 private:
  static constexpr int BUTTON_FRIEND_ADD = 1;

  void onButton(int code) override;
};
