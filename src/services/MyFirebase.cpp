/*
 * Starts Firebase on demand and forwards advertising revenue to it as events. The constructor only
 * asks for support and version, initialize must succeed before anything is forwarded, and
 * isInitialized is the gate between the two.
 */
#include "services/MyFirebase.h"

#include <fmt/core.h>

#include "runtime/phone/FirebaseLibrary.h"
#include "runtime/phone/PhoneLibraries.h"
#include "util/Log.h"

namespace {

// Looked up afresh on each use. The pointer is not tested, so the phone libraries must be in place
// before a MyFirebase is constructed.
rt::FirebaseLibrary& library() { return *rt::PhoneLibraries::current().firebase; }

}  // namespace

MyFirebase::MyFirebase(bool enableDebugLog) : SystemBaseClass("MyFirebase", enableDebugLog) {
  isSupportedPlatform = library().isSupported();
  logInfo("Firebase.VERSION: " + library().version());
}

void MyFirebase::initialize() {
  logInfo("initialize() @ 初期化開始...");
  if (isInitialized) return logDebug("initialize() @ スキップ: 既に初期化済み。");
  if (!isSupportedPlatform) return logInfo("initialize() @ この端末はサポートされていません。");
  // Returns with isInitialized still false, which is what lets a later call try again.
  if (!library().initializeApp()) return logError("initialize @ 初期化エラー");

  const auto options = library().options();
  // The API key is replaced by the mask, to keep it out of the log.
  logDebug(fmt::format("initialize() @ applicationId: {}, projectId: {}, senderId: {}, apiKey: {}",
                       options.applicationId, options.projectId, options.senderId, Log::MASK));
  isInitialized = true;
}

void MyFirebase::logAdImpression(std::string_view adUnitId, std::string_view adFormat,
                                 std::string_view adNetworkName, double revenue,
                                 std::string_view adPlatform, std::string_view currency) {
  if (!isInitialized) return logDebug("logAdImpression() @ 初期化未完了のためスキップ");
  logDebug(
      fmt::format("logAdImpression() @ adUnitId: {}, adFormat: {}, adNetworkName: {}, revenue: {}",
                  adUnitId, adFormat, adNetworkName, revenue));
  // The network name goes out as "ad_source" and the unit id as "ad_unit_name". The revenue stays
  // a number, and its currency travels beside it.
  library().logEvent("ad_impression", {{"ad_platform", std::string(adPlatform)},
                                       {"ad_source", std::string(adNetworkName)},
                                       {"ad_format", std::string(adFormat)},
                                       {"ad_unit_name", std::string(adUnitId)},
                                       {"value", revenue},
                                       {"currency", std::string(currency)}});
}
