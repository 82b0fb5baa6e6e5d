#pragma once

#include <string>
#include <string_view>

// One event of the analytics queue.
struct MyAnalyticsEvent {
  MyAnalyticsEvent(std::string eventName, bool isUnique, bool isStageEvent = false);

  // Reads what toString wrote.
  static MyAnalyticsEvent createFrom(std::string text);
  // "Stage-First-012-Clear" and "F012C".
  static std::string covertToShortName(std::string name);
  static std::string restoreOriginalName(std::string shortName);

  // The stored form: "*ToReview", "#F012C" or "IS-SceneChange".
  std::string toString() const;
  std::string toLogString() const;
  // The form of a stage event that is sent only once.
  bool isFirstStageEvent() const;

  std::string eventName;
  // The same as the name, but for a stage event.
  std::string shortName;
  bool isUnique;
  bool isStageEvent;
};
