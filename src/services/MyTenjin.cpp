/*
 * Starts the attribution library and turns revenue into iOS postback values. The constructor asks
 * the server for its switch, and setOptInOut() delivers the player's consent. Both paths lead to
 * tryToInitialize(), and whichever comes last gets through the checks in initialize(), so their
 * order does not matter. Revenue is added to saved dollar totals without waiting for that, and an
 * addition recomputes the postback values.
 */
#include "services/MyTenjin.h"

#include <fmt/core.h>

#include <cmath>

#include "app/Main.h"
#include "framework/ApiHelper.h"
#include "runtime/core/Error.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Settings.h"
#include "save/SaveValue.h"
#include "services/tenjin/TenjinExtension.h"
#include "util/Device.h"
#include "util/Log.h"

namespace {

constexpr std::string_view AD_REVENUE = "System.Tenjin.AdRevenue";
constexpr std::string_view IAP_REVENUE = "System.Tenjin.IAPRevenue";
constexpr std::string_view CONVERSION_VALUE = "System.Tenjin.ConversionValue";
constexpr std::string_view COARSE_VALUE = "System.Tenjin.CoarseValue";
// A purchase of 300 JPY adds 300 / 150 = 2 USD to the total.
constexpr double YEN_PER_DOLLAR = 150;

TenjinExtension& extension() { return TenjinExtension::service(); }

}  // namespace

MyTenjin::MyTenjin(bool enableDebugLog)
    : SystemBaseClass("MyTenjin", enableDebugLog),
      apiHelper(std::make_unique<ApiHelper>("Tenjin_API", enableDebugLog)) {
  logInfo(fmt::format("MyTenjin Ver.{}, TenjinExtension.extensionVersion: {}", VERSION,
                      TenjinExtension::extensionVersion()));
  // Set before the URL is built, because the os parameter depends on it.
  isSupportedPlatform = TenjinExtension::isSupported();

  apiHelper->successHandler = [this](const std::string& reply) { apiSuccessHandler(reply); };
  apiHelper->setUrl(fmt::format("https://{}/tenjin/get_tenjin_stat.php?app_id={}&os={}",
                                main->domain, main->appID,
                                isSupportedPlatform ? Device::osName() : Device::OS_OTHER));
  apiHelper->sendRequest();
}

// Neither the wrapper nor the choice of tables may outlive this game and be found by the next.
MyTenjin::~MyTenjin() {
  TenjinExtension::release();
  // Without an argument this puts the shared tables back to AD_ONLY.
  setAdType();
}

std::string MyTenjin::API_KEY() { return rt::Runtime::current().settings().text("tenjinApiKey"); }

void MyTenjin::dispose() {
  if (isDisposed) return;
  apiHelper->dispose();
  extension().dispose();
  SystemBaseClass::dispose();
}

// An empty reply or "0" leaves isEnabled as it was, false at the start, and initialize() then goes
// no further. Any other text switches the library on.
void MyTenjin::apiSuccessHandler(const std::string& reply) {
  logDebug("apiSuccessHandler() @ 取得データ => " + reply);
  isCompletedServerCheck = true;
  if (reply.empty()) return logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
  if (reply == "0") return logInfo("apiSuccessHandler() @ サーバー側で機能が無効化されています。");

  isEnabled = true;
  // True also covers an initialize() that stopped early to wait for the consent. The server's
  // answer is already kept by then, so the helper can go, and setOptInOut() does the rest. Only an
  // rt::Error asks the server again.
  if (tryToInitialize("apiSuccessHandler() @ 受信データが不正。リトライします。")) {
    apiHelper->dispose();
  } else {
    apiHelper->retryRequest();
  }
}

// A failure stays here, because the advertising is started next and must not depend on it.
void MyTenjin::setOptInOut(bool optIn) {
  isOptInOutChecked = true;
  isOptIn = optIn;
  tryToInitialize("setOptInOut() @ 初期化エラー。");
}

bool MyTenjin::tryToInitialize(std::string_view heading) {
  try {
    initialize();
    return true;
  } catch (const rt::Error& error) {
    // initialize() sets this flag before connect(), so an error after that point would otherwise
    // leave events enabled.
    isInitialized = false;
    logError(fmt::format("{}{}", heading, Log::masked(error.what(), API_KEY())));
    return false;
  }
}

void MyTenjin::initialize() {
  if (isDisposed) return;
  logInfo("initialize() @ 初期化開始...");
  if (!isSupportedPlatform) return logInfo("initialize() @ この端末はサポートされていません。");
  if (!isCompletedServerCheck)
    return logInfo("initialize() @ スキップ: サーバーチェックが未完了。");
  if (!isEnabled) return logInfo("initialize() @ スキップ: サーバー側で無効化されている。");
  if (!isOptInOutChecked) return logInfo("initialize() @ スキップ: CMP 同意チェックが未完了。");

  if (isEnabledDebugLog) extension().debugLogs();
  extension().setup(API_KEY());
  // The opt-out comes after setup() and before connect(), so that the connection is made with the
  // player's choice in force.
  if (!isOptIn) extension().optOut();
  isInitialized = true;
  connect();
  // Forced, so that the library gets the current values at its start even when they equal the
  // saved ones.
  updatePostbackConversionValue(true);
}

void MyTenjin::connect() {
  logInfo("connect() @ Tenjin 接続。");
  extension().connect();
}

void MyTenjin::setAdType(std::string_view adType) { MyTenjinConversionMap::sendLogAdType(adType); }

void MyTenjin::addAdRevenue(double value, std::string_view currencyCode) {
  if (currencyCode != "USD") {
    return logDebug(fmt::format("AddAdRevenue() @ 未対応の通貨コード: {}", currencyCode));
  }
  addToTotal("AddAdRevenue", AD_REVENUE, value);
}

void MyTenjin::addIapRevenue(double value, std::string_view currencyCode) {
  if (currencyCode != "JPY") {
    return logDebug(fmt::format("AddIapRevenue() @ 未対応の通貨コード: {}", currencyCode));
  }
  addToTotal("AddIapRevenue", IAP_REVENUE, value / YEN_PER_DOLLAR);
}

double MyTenjin::getAdRevenue() const { return total(AD_REVENUE); }

double MyTenjin::getIapRevenue() const { return total(IAP_REVENUE); }

double MyTenjin::total(std::string_view key) const {
  // A missing total counts as 0, and so does a saved one that is infinite or no number.
  const double stored = getFromDB(key, 0).toNumber();
  return std::isfinite(stored) ? stored : 0;
}

// One value that is no number would spoil the total for good.
void MyTenjin::addToTotal(std::string_view operation, std::string_view key, double dollars) {
  if (isDisposed || !std::isfinite(dollars)) return;
  const double sum = total(key) + dollars;
  setForDB(key, sum, true);
  logDebug(fmt::format("{}() @ value: {} USD, total: {}", operation, dollars, sum));
  updatePostbackConversionValue();
}

// Works from both totals together. On a new save with no revenue the conversion value is 1, which
// differs from the default of 0, so it counts as changed. With the same pair already saved, an
// unforced call stops after the log line.
void MyTenjin::updatePostbackConversionValue(bool force) {
  if (isDisposed || !Device::isIos()) return;
  const double ltv = getAdRevenue() + getIapRevenue();
  const int conversionValue = MyTenjinConversionMap::ConvertLtvToConversionValue(ltv);
  const std::string_view coarseValue = MyTenjinConversionMap::ConvertLtvToCoarseValue(ltv);
  const bool changed = conversionValue != getFromDB(CONVERSION_VALUE, 0).toInt() ||
                       coarseValue != getFromDB(COARSE_VALUE, "low").toString();
  logInfo(
      fmt::format("updatePostbackConversionValue() @ ltv: {} conversionValue: {} coarseValue: {} "
                  "isNeedsUpdatePostback: {}",
                  ltv, conversionValue, coarseValue, changed));
  if (!changed && !force) return;

  // Handed over before it is saved: if this call throws, the old pair stays saved, and a changed
  // value is tried again at the next update.
  extension().updatePostbackConversionValue(conversionValue, coarseValue, false);
  setForDB(CONVERSION_VALUE, conversionValue);
  setForDB(COARSE_VALUE, coarseValue, true);
}

// An event that comes before the library has started is dropped, not queued.
void MyTenjin::sendEvent(const std::string& eventName) {
  if (!isInitialized) return logInfo("sendEvent() @ スキップ: 初期化が未完了。");
  extension().eventWithName(eventName);
}

void MyTenjin::sendEventWithValue(const std::string& eventName, int value) {
  if (!isInitialized) return logInfo("sendEventWithValue() @ スキップ: 初期化が未完了。");
  extension().eventWithNameAndValue(eventName, value);
}

void MyTenjin::sendTestEvent() { sendEvent("__test_event"); }

void MyTenjin::sendTransaction(const std::string& productId, const std::string& currencyCode,
                               int quantity, double unitPrice,
                               const std::optional<std::string>& transactionId,
                               const std::optional<std::string>& receipt,
                               const std::optional<std::string>& signature) {
  if (!isSupportedPlatform) return;
  // The receipt and the signature are logged only as present or absent.
  logInfo(fmt::format(
      "sendTransaction() @ productId: {}, currencyCode: {}, quantity: {}, unitPrice: {}, "
      "transactionId: {}, receipt: {}, signature: {}",
      productId, currencyCode, quantity, unitPrice, transactionId.value_or("null"),
      receipt ? Log::MASK : "null", signature ? Log::MASK : "null"));

  // With no identifier, receipt or signature the plain call is used. Otherwise Android passes the
  // receipt and signature, and any other supported platform takes the iOS call with the identifier
  // and receipt.
  if (!transactionId && !receipt && !signature) {
    extension().transaction(productId, currencyCode, quantity, unitPrice);
  } else if (Device::isAndroid()) {
    extension().transactionForAndroid(productId, currencyCode, quantity, unitPrice, receipt,
                                      signature);
  } else {
    extension().transactionForIOS(productId, currencyCode, quantity, unitPrice, transactionId,
                                  receipt);
  }
}
