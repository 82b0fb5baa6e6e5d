#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/FrameListener.h"
#include "services/MyAnalyticsEvent.h"
#include "util/SystemBaseClass.h"

class ApiHelper;

// Reports named events to the application server, in order and one at a time. The queue is saved
// whenever it changes, so an event outlasts a failing server, an exit and a crash. Off the phones
// an event counts as delivered without being sent.
class MyAnalytics final : public SystemBaseClass {
 public:
  using Names = std::vector<std::string>;

  explicit MyAnalytics(bool enableDebugLog = false);
  ~MyAnalytics() override;

  // A "_" becomes "-". A name with anything but letters, digits and those two is dropped.
  void sendEvent(std::string_view eventName);
  // Delivered at most once for each installation.
  void sendEventUnique(std::string_view eventName);
  // "Stage-First-012-Clear" once for each installation, and "Stage-Total-012-Clear" every time.
  void sendStageEvent(int stageNo, bool isClearEvent, bool sendTotalEvent);

  // Gives up the request under way. Its event goes first after the resume.
  void onDeactivate() override;
  void exit() override;

  void DEBUG_validateTest() const;
  std::string DEBUG_getSendingEventName() const;
  int DEBUG_getWaitingQueueCount() const { return static_cast<int>(waitingQueue.size()); }
  const Names& DEBUG_getSentUniqueEventList() const { return sentUniqueEventList; }
  const Names& DEBUG_getSentUniqueStageEventList() const { return sentUniqueStageEventList; }
  // These two empty a list in memory only.
  const Names& DEBUG_delSentUniqueEventList() { return sentUniqueEventList = {}; }
  const Names& DEBUG_delSentUniqueStageEventList() { return sentUniqueStageEventList = {}; }

 private:
  void queueNamed(std::string_view operation, std::string_view eventName, bool isUnique);
  void sendEventLoop();
  bool wasDelivered(const MyAnalyticsEvent& event) const;
  std::string makeUrl(const MyAnalyticsEvent& event) const;
  // A refusal of the request itself is final: the event is dropped, so that the queue moves on.
  void apiErrorHandler(int httpStatus);
  void apiSuccessHandler();
  void remember(std::string_view operation, Names& list, std::string_view key,
                const std::string& entry);
  Names loadList(std::string_view key) const;
  void storeQueue();

  const bool isProduction;
  std::unique_ptr<ApiHelper> apiHelper;
  Names sentUniqueEventList;
  // Short names.
  Names sentUniqueStageEventList;
  std::deque<MyAnalyticsEvent> waitingQueue;
  std::optional<MyAnalyticsEvent> currentSendingEvent;
  rt::FrameListener loop{[this] { sendEventLoop(); }};
};
