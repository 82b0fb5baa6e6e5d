#pragma once

#include <functional>
#include <utility>

#include "util/SystemBaseClass.h"

// The prompts that ask for the player's permissions.
class MyOptIn : public SystemBaseClass {
 public:
  explicit MyOptIn(std::function<void()> completionCallback)
      : SystemBaseClass("MyOptIn"), completionCallback(std::move(completionCallback)) {}

  void call() {
    if (!std::exchange(completed, true)) completionCallback();
  }
  bool optInCompleted() const { return completed; }

 private:
  std::function<void()> completionCallback;
  bool completed = false;
};
