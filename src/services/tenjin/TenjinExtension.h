#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/system/NativeExtension.h"

// The app's side of the attribution extension. Until `setup`, and after `dispose`, every operation
// is ignored.
class TenjinExtension {
 public:
  static constexpr std::string_view EXTENSION_ID = "jp.kestrune.Tenjin";
  static constexpr std::string_view CLASS_NAME = "TenjinExtension";

  using OptionalText = std::optional<std::string>;

  // Made at its first use, and kept until the game ends and releases it.
  static TenjinExtension& service();
  static void release() { instance.reset(); }
  static bool isSupported();
  static std::string extensionVersion();

  // Does nothing the second time. Throws rt::Error when the native side cannot be opened, and may
  // then be tried again.
  void setup(const std::string& apiKey);
  void dispose() { context.reset(); }

  void setAppStoreType(std::string_view storeType);
  void debugLogs();
  void optIn();
  void optOut();
  bool optInOutUsingCMP();
  void connect();

  void transaction(const std::string& productId, const std::string& currencyCode, int quantity,
                   double unitPrice);
  void transactionForAndroid(const std::string& productId, const std::string& currencyCode,
                             int quantity, double unitPrice, const OptionalText& receipt,
                             const OptionalText& signature);
  void transactionForIOS(const std::string& productId, const std::string& currencyCode,
                         int quantity, double unitPrice, const OptionalText& transactionId,
                         const OptionalText& receipt);
  void eventWithName(const std::string& name);
  void eventWithNameAndValue(const std::string& name, int value);
  void updatePostbackConversionValue(int value, std::string_view coarseValue = "medium",
                                     bool lockWindow = false);

 private:
  TenjinExtension();

  rt::NativeValue call(std::string_view function, const rt::NativeArguments& arguments = {});

  inline static std::unique_ptr<TenjinExtension> instance;

  std::unique_ptr<rt::NativeExtension> context;
};
