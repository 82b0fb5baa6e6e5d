/*
 * Judges the network by the failures a repeated probe has met since its last success. _watching
 * keeps sendRequest() from starting a second probe beside an unfinished one, and only a success
 * clears it. The timer asks for a new probe at each interval, and dispatchEvent() pauses, resumes
 * or restarts this.
 */
#include "ads/network/NetworkWatcher.h"

#include <utility>

#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"

namespace {

constexpr int FAILURES_TO_UNREACHABLE = 3;
constexpr int TIMEOUT_SEC = 30;
constexpr int RETRY_SEC = 5;

}  // namespace

NetworkWatcher::NetworkWatcher(int intervalSec) : intervalSec(intervalSec) {
  probe.successHandler = [this](const std::string&) {
    _connectFailedCnt = 0;
    _watching = false;
  };
  // _watching stays set, so the timer's requests do nothing until a probe succeeds.
  probe.errorHandler = [this](const std::string&, int, int) { ++_connectFailedCnt; };
  const std::string host = rt::Runtime::current().settings().host("networkProbeHost");
  probe.setUrl("https://" + host + "/", true, TIMEOUT_SEC, RETRY_SEC);
  sendRequest();
  restartTimer();
}

bool NetworkWatcher::isNetworkReachable() const {
  // Two failures in a row still count as reachable, and so does the time before the first answer.
  return _connectFailedCnt < FAILURES_TO_UNREACHABLE;
}

void NetworkWatcher::sendRequest() {
  if (!std::exchange(_watching, true)) probe.sendRequest();
}

void NetworkWatcher::dispose() {
  isDisposed = true;
  timer.stop();
  probe.dispose();
}

void NetworkWatcher::dispatchEvent(std::string_view name) {
  if (isDisposed) return;
  if (name == TIMER_START) {
    if (!timer.running()) restartTimer();
    // Takes up a probe that Stop cut off. It goes to the probe directly, because sendRequest()
    // would see _watching set and do nothing.
    if (_watching) probe.sendRequest();
  } else if (name == TIMER_STOP) {
    timer.stop();
    probe.abortRequest();
  } else if (name == TIMER_RESET) {
    restartTimer();
  }
}

void NetworkWatcher::restartTimer() {
  timer.start(intervalSec * 1000.0, [this] {
    restartTimer();
    sendRequest();
  });
}
