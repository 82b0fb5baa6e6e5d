/*
 * Sends one configurable HTTP request and repeats it after failures. The setters only store what
 * request() reads at the start of each attempt, so a change made during a wait applies to the next
 * retry. An attempt ends in responseHandler() or by time-out; failures of both kinds meet in
 * error(), which tells the caller and then starts the retry timer or gives up. abort() is the
 * common way to stop the loader and both timers, and it marks the work as finished.
 */
#include "framework/ApiHelper.h"

#include <fmt/core.h>

#include <utility>

#include "util/Log.h"

ApiHelper::ApiHelper(std::string name, bool enableDebugLog, IFLogger* logger)
    : SystemBaseClass(std::move(name), enableDebugLog, logger) {}

void ApiHelper::setUrl(std::string url, bool retry, int timeoutSec, double retryDelaySec,
                       bool addRnd) {
  if (isDisposed) return;
  configure("setUrl", std::move(url), retry, timeoutSec, retryDelaySec);
  isEnabledAddRnd = addRnd;
}

// The random parameter keeps the setting of the last setUrl(), or true if there was none.
void ApiHelper::setCustomURLRequest(rt::UrlRequest request, bool retry, int timeoutSec,
                                    double retryDelaySec) {
  if (isDisposed) return;
  configure("setCustomURLRequest", request.url, retry, timeoutSec, retryDelaySec);
  // Moved only after configure() has taken its copy of the address, which request() writes back
  // into urlRequest for each attempt.
  urlRequest = std::move(request);
}

void ApiHelper::configure(std::string_view operation, std::string url, bool retry, int timeoutSec,
                          double retryDelaySec) {
  logDebug(fmt::format("{}() @ url: {}, retry: {}, timeoutSec: {}, retryDelaySec: {}", operation,
                       forLog(url), retry, timeoutSec, retryDelaySec));
  this->url = std::move(url);
  this->timeoutSec = timeoutSec;
  this->retryDelaySec = retryDelaySec;
  enableRetry = retry;
  retryCount = 0;
}

void ApiHelper::setMethod(std::string method) {
  if (isDisposed) return;
  logDebug("setMethod() @ method: " + method);
  urlRequest.method = std::move(method);
}

void ApiHelper::setData(std::string data) {
  if (isDisposed) return;
  logDebug("setData() @ data: " + data);
  urlRequest.data = std::move(data);
}

void ApiHelper::resetURLRequest() {
  if (isDisposed) return;
  logDebug("resetURLRequest()");
  urlRequest = {};
}

void ApiHelper::sendRequest() {
  if (isDisposed) return;
  logDebug("sendRequest()");
  if (url.empty()) {
    logError("sendRequest() @ URL が指定されていません。");
    return;
  }
  abort();
  retryCount = 0;
  request();
}

void ApiHelper::resetRequest() {
  if (isDisposed) return;
  logDebug("resetRequest()");
  sendRequest();
}

void ApiHelper::abortRequest() {
  if (isDisposed) return;
  logDebug("abortRequest()");
  abort();
}

// Works even when automatic retries are off, and leaves the retry count as it is.
void ApiHelper::retryRequest() {
  if (isDisposed) return;
  logDebug("retryRequest()");
  abort();
  startRetryTimer();
}

void ApiHelper::forceRetryRequest() {
  if (isDisposed) return;
  if (!enableRetry) {
    logDebug("forceRetry() @ Skip. Request is not requires a retry.");
  } else if (urlLoader.loading()) {
    logDebug("forceRetry() @ Skip. Request already processing.");
  } else if (!retryTimer.running()) {
    logDebug("forceRetry() @ Skip. Retry timer not running.");
  } else {
    logDebug("forceRetry()");
    // retryHandler() aborts first, which stops the waiting timer, so the retry does not run a
    // second time.
    retryHandler();
  }
}

// The date is empty after an abort or a final failure, because abort() clears it; the status and
// the reply stay.
ApiRequestInfo ApiHelper::getLastRequestInfo(bool /*maskUrlDomain*/) const {
  if (isDisposed) return {};
  ApiRequestInfo info{lastRequestTime, urlRequest.method, std::nullopt, httpStatusCode, lastReply};
  if (!urlRequest.url.empty()) info.url = urlRequest.url;
  return info;
}

void ApiHelper::dispose() {
  logDebug("dispose()");
  if (isDisposed) return;
  abort();
  // Dropping the handlers also releases whatever they captured.
  successHandler = nullptr;
  errorHandler = nullptr;
  SystemBaseClass::dispose();
}

void ApiHelper::request() {
  isFinished = false;
  httpStatusCode = -1;
  // Started before the load, so that a reply arriving at once finds the timer running and can stop
  // it.
  timeoutTimer.start(timeoutSec * 1000.0, [this] { error("Timeout."); });

  // Built anew from the stored address, so random parameters do not pile up over retries. With
  // rt::random() at 0.25, "/a" is sent as "/a?rnd=250" and "/a?x=1" as "/a?x=1&rnd=250".
  urlRequest.url = url;
  if (isEnabledAddRnd) {
    const char separator = url.find('?') == std::string::npos ? '?' : '&';
    urlRequest.url += fmt::format("{}rnd={}", separator, static_cast<int>(rt::random() * 1000));
  }
  logDebug("request() @ url: " + forLog(urlRequest.url));
  lastRequestTime = rt::now();
  urlLoader.load(urlRequest, [this](const auto& response) { responseHandler(response); });
}

std::string ApiHelper::forLog(std::string address) const {
  for (const std::string& parameter : secretParameters) {
    for (const char separator : {'?', '&'}) {
      // Matching the separator and the equals sign keeps "id" from matching inside "uuid=".
      const auto at = address.find(separator + parameter + '=');
      if (at == std::string::npos) continue;
      // The 2 skips the separator and the equals sign. In "/p?key=abc&x=1" the match is at 2, the
      // value starts at 7 and the next '&' is at 10, so three characters are replaced. Without a
      // further '&' the rest of the address is masked.
      const auto value = at + parameter.size() + 2;
      address.replace(value, address.find('&', value) - value, Log::MASK);
    }
  }
  return address;
}

void ApiHelper::abort() {
  isFinished = true;
  lastRequestTime.reset();
  urlLoader.close();
  timeoutTimer.stop();
  retryTimer.stop();
}

void ApiHelper::startRetryTimer() {
  retryTimer.start(retryDelaySec * 1000, [this] { retryHandler(); });
}

void ApiHelper::retryHandler() {
  logInfo(fmt::format("retryHandler() @ Retrying... ({})", retryCount));
  abort();
  request();
}

void ApiHelper::responseHandler(const rt::HttpResponse& response) {
  // Status 0 means that no reply came, and httpStatusCode then keeps the -1 that request() set.
  if (response.status != 0) {
    logDebug(fmt::format("httpStatusHandler() @ status {}", response.status));
    httpStatusCode = response.status;
    lastReply = response.body;
  }
  if (!response.ok()) {
    error((response.securityError ? "SecurityError: " : "IOError: ") + response.error,
          response.hopeless ? Outlook::Hopeless : Outlook::Retryable);
    return;
  }

  logDebug(fmt::format("completeHandler() @ {} bytes", response.body.size()));
  // The state is settled before the handler runs, so the handler may send again, and nothing here
  // touches the helper afterwards.
  timeoutTimer.stop();
  isFinished = true;
  retryCount = 0;
  // A copy, because the handler may well be the end of this helper.
  if (const auto handler = successHandler) handler(response.body);
}

void ApiHelper::error(const std::string& description, Outlook outlook) {
  if (outlook == Outlook::Retryable) logError("error() @ " + description);
  // Ends whichever of the two is still going: the load after a time-out, or the timer after a
  // failed load.
  urlLoader.close();
  timeoutTimer.stop();

  const auto alive = lifetime.witness();
  if (const auto handler = errorHandler) handler(description, httpStatusCode, retryCount);
  // The witness is tested first, because isDisposed cannot be read once the handler has destroyed
  // the helper.
  if (alive.expired() || isDisposed) return;

  // isFinished is true here if the handler called abortRequest(), which therefore cancels the
  // retry.
  if (isFinished || !enableRetry || outlook == Outlook::Hopeless) {
    logDebug("error() @ Request finished.");
    abort();
    retryCount = 0;
    return;
  }
  logDebug(fmt::format("error() @ Retry timer start. Delay: {} sec.", retryDelaySec));
  // Raised after the handler has run, so the handler gets 0 at the first failure and 1 at the
  // second.
  ++retryCount;
  startRetryTimer();
}
