/*
 * Converts an analytics event between its full name and the compact text kept in the save. The
 * constructor derives the short name, toString puts a mark in front for the kind of event, and
 * createFrom reads that mark back.
 */
#include "services/MyAnalyticsEvent.h"

#include <utility>

namespace {

constexpr struct {
  std::string_view whole;
  std::string_view letter;
} ABBREVIATIONS[] = {
    {"Stage-First-", "F"}, {"Stage-Total-", "T"}, {"-Begin", "B"}, {"-Clear", "C"}};

// Tells whether there was anything to replace.
bool replaceFirst(std::string& text, std::string_view search, std::string_view replacement) {
  const auto at = text.find(search);
  if (at == std::string::npos) return false;
  text.replace(at, search.size(), replacement);
  return true;
}

}  // namespace

MyAnalyticsEvent::MyAnalyticsEvent(std::string eventName, bool isUnique, bool isStageEvent)
    : eventName(std::move(eventName)),
      shortName(isStageEvent ? covertToShortName(this->eventName) : this->eventName),
      isUnique(isUnique),
      isStageEvent(isStageEvent) {}

MyAnalyticsEvent MyAnalyticsEvent::createFrom(std::string text) {
  if (replaceFirst(text, "*", "")) return {std::move(text), true};
  if (!replaceFirst(text, "#", "")) return {std::move(text), false};
  MyAnalyticsEvent event(restoreOriginalName(text), false, true);
  // Replaces the derived short name with the stored text, so that toString writes back just what
  // was read.
  event.shortName = std::move(text);
  return event;
}

std::string MyAnalyticsEvent::covertToShortName(std::string name) {
  for (const auto& [whole, letter] : ABBREVIATIONS) replaceFirst(name, whole, letter);
  return name;
}

std::string MyAnalyticsEvent::restoreOriginalName(std::string shortName) {
  // A full name must not be expanded, as the "F" in "First" would be taken for an abbreviation.
  if (shortName.find("Stage-") != std::string::npos) return shortName;
  // "F012C" becomes "Stage-First-012C" and then "Stage-First-012-Clear". No inserted text contains
  // a letter that is still to be searched for.
  for (const auto& [whole, letter] : ABBREVIATIONS) replaceFirst(shortName, letter, whole);
  return shortName;
}

std::string MyAnalyticsEvent::toString() const {
  if (isUnique) return "*" + eventName;
  return isStageEvent ? "#" + shortName : eventName;
}

std::string MyAnalyticsEvent::toLogString() const {
  if (isUnique) return eventName + "(Unique)";
  return isStageEvent ? eventName + "(Stage)" : eventName;
}

bool MyAnalyticsEvent::isFirstStageEvent() const {
  return isStageEvent && eventName.find("First") != std::string::npos;
}
