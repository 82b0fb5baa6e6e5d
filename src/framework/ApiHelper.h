#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/system/Clock.h"
#include "runtime/system/Http.h"
#include "runtime/system/Timer.h"
#include "util/SystemBaseClass.h"

// What is known of a helper's last attempt.
struct ApiRequestInfo {
  std::optional<rt::Date> date;
  std::optional<std::string> method;
  std::optional<std::string> url;
  int responseCode = -1;
  std::optional<std::string> responseData;
};

// One reusable HTTP request, with a time-out for each attempt. A failure is retried without limit,
// until an attempt completes or somebody aborts. A handler may dispose of the helper or destroy it.
// Where no server has been set up a failure is expected: it is neither logged nor retried.
class ApiHelper final : public SystemBaseClass {
 public:
  explicit ApiHelper(std::string name = "API", bool enableDebugLog = false,
                     IFLogger* logger = nullptr);

  // These send nothing. `addRnd` adds a random query parameter that keeps caches from answering.
  void setUrl(std::string url, bool retry = true, int timeoutSec = 10, double retryDelaySec = 10,
              bool addRnd = true);
  void setMethod(std::string method);
  void setData(std::string data);
  void setCustomURLRequest(rt::UrlRequest request, bool retry = true, int timeoutSec = 10,
                           double retryDelaySec = 10);
  // Forgets the method and the data, and keeps the address.
  void resetURLRequest();

  // Both start afresh, whatever is under way.
  void sendRequest();
  void resetRequest();
  // Ends the attempt or the waiting retry, and calls no handler.
  void abortRequest();
  // Aborts, and sends again after the retry delay.
  void retryRequest();
  // Runs a waiting retry at once.
  void forceRetryRequest();

  // The address is the one last sent, random parameter included, and is never masked.
  ApiRequestInfo getLastRequestInfo(bool maskUrlDomain = false) const;
  // Afterwards every operation does nothing.
  void dispose() override;

  // The query parameters whose values the log must not show.
  std::vector<std::string> secretParameters;
  std::function<void(const std::string& reply)> successHandler;
  // The status is -1 when no reply came. The count is 0 at the first failure.
  std::function<void(const std::string& description, int httpStatus, int retryCount)> errorHandler;

 private:
  enum class Outlook { Retryable, Hopeless };

  void configure(std::string_view operation, std::string url, bool retry, int timeoutSec,
                 double retryDelaySec);
  void request();
  std::string forLog(std::string address) const;
  void abort();
  void startRetryTimer();
  void retryHandler();
  void responseHandler(const rt::HttpResponse& response);
  void error(const std::string& description, Outlook outlook = Outlook::Retryable);

  std::string url;
  bool enableRetry = true;
  bool isEnabledAddRnd = true;
  int timeoutSec = 10;
  double retryDelaySec = 10;
  rt::UrlRequest urlRequest;

  bool isFinished = true;
  int retryCount = 0;
  int httpStatusCode = -1;
  std::optional<rt::Date> lastRequestTime;
  std::optional<std::string> lastReply;

  rt::HttpRequest urlLoader;
  rt::Timer timeoutTimer;
  rt::Timer retryTimer;
  rt::Lifetime lifetime;
};
