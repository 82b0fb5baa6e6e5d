#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/max/MaxAdViewPosition.h"
#include "ads/max/MaxEvent.h"
#include "runtime/system/NativeExtension.h"

namespace rt {
class Stage;
}

class MaxStub;

// The wrapper of the native extension that carries the mediation library. Each operation is one
// native call, whose error reaches the caller. Off the phones the simulation takes the calls that
// it knows. Before setup() every operation does nothing and answers false.
class Max {
 public:
  static constexpr std::string_view EXTENSION_ID = "jp.kestrune.Max";
  static constexpr std::string_view CLASS_NAME = "Max";

  Max();
  ~Max();

  static std::shared_ptr<Max> service();
  // "ERROR" when the extension's descriptor cannot be read.
  static std::string extensionVersion();
  static bool isSupported();

  // Throws rt::Error on a phone that lacks the extension. The numbers are the simulation's.
  void setup(rt::Stage& stage, int stubRVDelaySec = 5, double stubAdScale = 2);
  // Afterwards service() makes a new wrapper.
  void dispose();
  rt::Connection addEventListener(std::string_view type,
                                  std::function<void(const MaxEvent&)> listener);

  void initializeSdk(bool verboseLogging = false);
  bool isInitializedSdk();
  void setHasUserConsent(bool consent);
  void setIsAgeRestrictedUser(bool restricted);
  void setDoNotSell(bool doNotSell);
  void setConsentFlowSettings(bool showFlow, const std::string& privacyPolicyUrl,
                              const std::string& termsOfServiceUrl = "");
  void setDebugUserGeographyGDPR();
  bool isMuted();
  void setMute(bool mute);
  void showMediationDebugger();
  void setCreativeDebuggerEnabled(bool enabled);

  // The two shows answer a flag that the game does not read; the simulation's answer true.
  void initInterstitialAd(const std::string& adUnitId);
  bool isReadyInterstitialAd();
  void loadInterstitialAd();
  bool showInterstitialAd();

  void initRewardedAd(const std::string& adUnitId);
  bool isReadyRewardedAd();
  void loadRewardedAd();
  bool showRewardedAd();

  void createBanner(const std::string& adUnitId, MaxAdViewPosition position);
  void showBanner(const std::string& adUnitId);
  void hideBanner(const std::string& adUnitId);
  void destroyBanner(const std::string& adUnitId);

  void createMRec(const std::string& adUnitId);
  // The width is a fraction of the visible width.
  void updateMRecPosition(const std::string& adUnitId, double pctWidth, int centerX, int centerY);
  void showMRec(const std::string& adUnitId);
  void hideMRec(const std::string& adUnitId);
  void destroyMRec(const std::string& adUnitId);

  // Whether the simulation stands in for the library.
  bool isUseStub() const { return stub != nullptr; }

 private:
  bool ask(std::string_view function, const rt::NativeArguments& arguments = {});
  void tell(std::string_view function, const rt::NativeArguments& arguments = {});

  inline static std::shared_ptr<Max> instance;

  std::unique_ptr<rt::NativeExtension> context;
  std::unique_ptr<MaxStub> stub;
  rt::Connection statusListener;
  rt::Signal<const MaxEvent&> events;
};
