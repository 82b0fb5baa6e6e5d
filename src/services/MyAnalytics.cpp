/*
 * Events enter waitingQueue at the back, and the frame loop moves the front one into
 * currentSendingEvent. It stays there until the request succeeds, is refused or is given up on
 * deactivation, and nothing else is sent meanwhile. Success records one-time events in the two
 * sent lists, which the loop consults before it sends. Queue and lists are kept in the save as
 * comma-joined text, so a name that enters them must not contain a comma.
 */
#include "services/MyAnalytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "app/Main.h"
#include "app/MainShori.h"
#include "framework/ApiHelper.h"
#include "runtime/system/Url.h"
#include "save/SaveValue.h"
#include "util/Device.h"
#include "util/Str.h"

namespace {

constexpr std::string_view SEND_WAITING_EVENTS = "System.SendWaitingEvents";
constexpr std::string_view SENT_UNIQUE_EVENTS = "System.SentUniqueEvents";
constexpr std::string_view SENT_UNIQUE_STAGE_EVENTS = "System.SentUniqueStageEvents";
constexpr int TIMEOUT_SECONDS = 30;
constexpr int RETRY_DELAY_SECONDS = 30;

// Runs after "_" has become "-", so an underscore fails here. The narrow set also keeps out ","
// which separates stored entries, and "*" and "#" which mark the kind of a stored event.
bool isValidName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
  });
}

// A time-out and a request to slow down are worth another try; any other 4xx would come again.
bool isRefusal(int httpStatus) {
  return httpStatus >= 400 && httpStatus < 500 && httpStatus != 408 && httpStatus != 429;
}

bool contains(const MyAnalytics::Names& list, const std::string& name) {
  return std::ranges::find(list, name) != list.end();
}

std::string join(const MyAnalytics::Names& list) { return fmt::format("{}", fmt::join(list, ",")); }

}  // namespace

MyAnalytics::MyAnalytics(bool enableDebugLog)
    : SystemBaseClass("MyAnalytics", enableDebugLog),
      isProduction(Device::isIos() || Device::isAndroid()),
      apiHelper(std::make_unique<ApiHelper>("MyAnalytics_API", enableDebugLog)),
      sentUniqueEventList(loadList(SENT_UNIQUE_EVENTS)),
      sentUniqueStageEventList(loadList(SENT_UNIQUE_STAGE_EVENTS)) {
  apiHelper->successHandler = [this](const std::string&) { apiSuccessHandler(); };
  apiHelper->errorHandler = [this](const std::string&, int httpStatus, int) {
    apiErrorHandler(httpStatus);
  };
  // The stored queue may begin with an event whose request never finished, and it is simply sent
  // again. The loop starts last, when the queue and both sent lists are in place.
  for (const std::string& stored : loadList(SEND_WAITING_EVENTS)) {
    waitingQueue.push_back(MyAnalyticsEvent::createFrom(stored));
  }
  loop.start();
}

MyAnalytics::~MyAnalytics() = default;

void MyAnalytics::sendEvent(std::string_view eventName) {
  queueNamed("sendEvent", eventName, false);
}

void MyAnalytics::sendEventUnique(std::string_view eventName) {
  queueNamed("sendEventUnique", eventName, true);
}

void MyAnalytics::queueNamed(std::string_view operation, std::string_view eventName,
                             bool isUnique) {
  // "Stage_Clear_001" is queued as "Stage-Clear-001", while "event 01" keeps its space and is
  // dropped with a warning.
  std::string normalised = Str::replaceAll(eventName, "_", "-");
  logInfo(fmt::format("{}() @ Event: {}", operation, normalised));
  if (!isValidName(normalised)) {
    logWarning(
        fmt::format("{}() @ 使用不可の文字が含まれているためイベントのため送信しません。 Event: {}",
                    operation, normalised));
    return;
  }
  waitingQueue.emplace_back(std::move(normalised), isUnique);
  storeQueue();
}

void MyAnalytics::sendStageEvent(int stageNo, bool isClearEvent, bool sendTotalEvent) {
  const std::string tail = Str::zeroPadding(stageNo, 3) + (isClearEvent ? "-Clear" : "-Begin");
  // The "First" event is queued on every call, with isUnique false. Its once-only rule rests on
  // isFirstStageEvent and the list of short names, which are looked at when its turn comes.
  waitingQueue.emplace_back("Stage-First-" + tail, false, true);
  if (sendTotalEvent) waitingQueue.emplace_back("Stage-Total-" + tail, false, true);
  storeQueue();
}

void MyAnalytics::onDeactivate() {
  SystemBaseClass::onDeactivate();
  apiHelper->abortRequest();
  // The interrupted event returns to the front, which keeps the order. The exchange also empties
  // currentSendingEvent, without which the loop would wait for ever after the resume.
  if (auto event = std::exchange(currentSendingEvent, std::nullopt)) {
    waitingQueue.push_front(std::move(*event));
  }
  storeQueue();
}

void MyAnalytics::exit() {
  // The loop stops before the helper is disposed of, so that no later frame starts a request on
  // it.
  loop.stop();
  apiHelper->dispose();
  SystemBaseClass::exit();
}

void MyAnalytics::sendEventLoop() {
  if (!isActive) return logDebug("sendEventLoop() @ 非アクティブのためスキップ。");
  // Takes up at most one event per frame, and none while another is still in flight.
  if (currentSendingEvent || waitingQueue.empty()) return;

  MyAnalyticsEvent event = std::move(waitingQueue.front());
  waitingQueue.pop_front();
  // The test belongs here and not at queueing: a unique event queued twice before its first
  // delivery passes both times, and the second copy is caught only now. Storing the queue keeps
  // the dropped copy from coming back at the next start.
  if (wasDelivered(event)) {
    logDebug("sendEventLoop() @ すでに送信済みのユニークイベントのため送信しません。 Event: " +
             event.eventName);
    storeQueue();
    return;
  }

  apiHelper->setUrl(makeUrl(event), true, TIMEOUT_SECONDS, RETRY_DELAY_SECONDS);
  // Must be set before the request starts, as the success handler takes the event from here. Off
  // the phones that handler runs within this very call.
  currentSendingEvent = std::move(event);
  if (isProduction) {
    apiHelper->sendRequest();
  } else {
    logInfo("iOS または Android 環境ではないので実際には送信しません。");
    apiSuccessHandler();
  }
}

// Unique events are looked up by full name, first-stage events by short name, such as "F012C". Any
// other event is never held back.
bool MyAnalytics::wasDelivered(const MyAnalyticsEvent& event) const {
  return (event.isUnique && contains(sentUniqueEventList, event.eventName)) ||
         (event.isFirstStageEvent() && contains(sentUniqueStageEventList, event.shortName));
}

// The date and a reloaded name come from the save, and an imported save can hold anything.
std::string MyAnalytics::makeUrl(const MyAnalyticsEvent& event) const {
  std::string url = fmt::format(
      "https://{}/api_v1/send_event_ver2.php?app_id={}&os={}&v_no={}&event_user_kubun={}",
      main->domain, main->appID, Device::isIos() ? 1 : 2, MainShori::vNo,
      getFromDB("System.EventUserKubun", 0).toInt());
  if (getFromDB("install", 0).toInt() == 1) {
    url += "&install_date=" + rt::percentEncode(getFromDB("install_date_label", "").toString());
  }
  return url + "&prefix=" + rt::percentEncode(event.eventName);
}

// One flush stores the lists and the queue, so a crash cannot leave them disagreeing.
void MyAnalytics::apiSuccessHandler() {
  // An event must be in flight, since value() throws on an empty optional. It is taken out before
  // storeQueue runs, which would otherwise write the delivered event back into the queue.
  const MyAnalyticsEvent event = std::exchange(currentSendingEvent, std::nullopt).value();
  logInfo("イベント送信完了 @ Event: " + event.toLogString());
  if (event.isUnique) {
    remember("addSentUniqueEventList", sentUniqueEventList, SENT_UNIQUE_EVENTS, event.eventName);
  }
  if (event.isFirstStageEvent()) {
    remember("addSentUniqueStageEventList", sentUniqueStageEventList, SENT_UNIQUE_STAGE_EVENTS,
             event.shortName);
  }
  storeQueue();
}

void MyAnalytics::apiErrorHandler(int httpStatus) {
  // A 404 drops the event. A 500, a 408 or a 429 leaves it in currentSendingEvent, so the queue
  // stands still until a later answer or a deactivation.
  if (!isRefusal(httpStatus) || !currentSendingEvent) return;
  apiHelper->abortRequest();
  const MyAnalyticsEvent event = std::exchange(currentSendingEvent, std::nullopt).value();
  logWarning(
      fmt::format("サーバーに拒否されたため、このイベントは送信しません。 Status: {} Event: {}",
                  httpStatus, event.toLogString()));
  storeQueue();
}

// Adds an entry once and rewrites the whole joined list under its key. The flush is left to the
// storeQueue call that follows in the success handler.
void MyAnalytics::remember(std::string_view operation, Names& list, std::string_view key,
                           const std::string& entry) {
  if (contains(list, entry)) {
    return logDebug(fmt::format("{}() @ 既に含まれているので追加しない。", operation));
  }
  list.push_back(entry);
  setForDB(key, join(list));
}

MyAnalytics::Names MyAnalytics::loadList(std::string_view key) const {
  const std::string stored = getFromDB(key, "").toString();
  // An empty record must give an empty list, not a list with one empty name, which would be queued
  // as an event.
  return stored.empty() ? Names() : Str::split(stored, ",");
}

void MyAnalytics::storeQueue() {
  if (isDisposed) return;
  Names stored;
  // The event in flight is written first, so after a crash it is again the next to go. With
  // "ToReview" in flight and a stage event waiting, the text is "*ToReview,#F012C".
  if (currentSendingEvent) stored.push_back(currentSendingEvent->toString());
  for (const MyAnalyticsEvent& event : waitingQueue) stored.push_back(event.toString());
  setForDB(SEND_WAITING_EVENTS, join(stored), true);
}

void MyAnalytics::DEBUG_validateTest() const {
  // The samples skip the replacement of "_", so only "Stage-Clear-001" is reported as valid.
  for (const std::string_view sample : {"StageClear_001", "Stage_Clear_001", "Stage-Clear-001",
                                        "event 01", "event&01", "event@01"}) {
    logDebug(fmt::format("DEBUG_validateTest() @ {} => {}", sample, isValidName(sample)));
  }
}

std::string MyAnalytics::DEBUG_getSendingEventName() const {
  return currentSendingEvent ? currentSendingEvent->eventName : "";
}
