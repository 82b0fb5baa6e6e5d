#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "services/MyTenjinConversionMap.h"
#include "util/SystemBaseClass.h"

class ApiHelper;

// Install attribution. The library starts only when the application server has switched it on and
// the player's consent is known. The revenue totals are kept either way.
class MyTenjin final : public SystemBaseClass {
 public:
  static constexpr std::string_view VERSION = "1.5.0.1";
  static constexpr std::string_view AD_ONLY = MyTenjinConversionMap::AD_ONLY;
  static constexpr std::string_view AD_IAP = MyTenjinConversionMap::AD_IAP;

  // Asks the server for its switch.
  explicit MyTenjin(bool enableDebugLog = false);
  ~MyTenjin() override;

  // An opt-out lasts for the run, whatever is said later.
  void setOptInOut(bool optIn);
  // Sets the library up if everything is ready. Throws rt::Error when it cannot be opened.
  void initialize();
  void setAdType(std::string_view adType = AD_ONLY);

  // Advertising is paid in "USD" and purchases in "JPY". Any other currency is ignored.
  void addAdRevenue(double value, std::string_view currencyCode);
  void addIapRevenue(double value, std::string_view currencyCode);
  // In US dollars.
  double getAdRevenue() const;
  double getIapRevenue() const;
  // On iOS, hands over and stores the values that the totals have reached, if those have changed.
  void updatePostbackConversionValue(bool force = false);

  void sendEvent(const std::string& eventName);
  void sendEventWithValue(const std::string& eventName, int value);
  void sendTestEvent();
  void sendTransaction(const std::string& productId, const std::string& currencyCode, int quantity,
                       double unitPrice, const std::optional<std::string>& transactionId = {},
                       const std::optional<std::string>& receipt = {},
                       const std::optional<std::string>& signature = {});

  void dispose() override;

 private:
  // From the settings. It is never logged.
  static std::string API_KEY();

  void apiSuccessHandler(const std::string& reply);
  // Logs a failure after that heading, and returns false.
  bool tryToInitialize(std::string_view heading);
  void connect();
  double total(std::string_view key) const;
  void addToTotal(std::string_view operation, std::string_view key, double dollars);

  bool isCompletedServerCheck = false;
  bool isEnabled = false;
  bool isOptInOutChecked = false;
  bool isOptIn = false;
  bool isInitialized = false;
  std::unique_ptr<ApiHelper> apiHelper;
};
