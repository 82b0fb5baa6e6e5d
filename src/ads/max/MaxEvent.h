#pragma once

#include <string>
#include <string_view>

// One report of the mediation library. A field that the report leaves out is empty.
struct MaxEvent {
  static constexpr std::string_view DID_INITIALIZE_SDK = "didInitializeSdk";
  static constexpr std::string_view DID_LOAD = "didLoad";
  static constexpr std::string_view DID_FAIL_TO_LOAD = "didFailToLoad";
  static constexpr std::string_view DID_DISPLAY = "didDisplay";
  static constexpr std::string_view DID_CLICK = "didClick";
  static constexpr std::string_view DID_HIDE = "didHide";
  static constexpr std::string_view DID_FAIL_TO_DISPLAY = "didFailToDisplay";
  static constexpr std::string_view DID_REWARD_USER = "didRewardUser";
  static constexpr std::string_view DID_AD_EXPANDED = "didAdExpanded";
  static constexpr std::string_view DID_AD_COLLAPSED = "didAdCollapsed";
  static constexpr std::string_view DID_PAY_REVENUE = "didPayRevenue";

  // Reads a status text such as "AdUnitID:abc, Revenue:0.01".
  static MaxEvent fromStatus(std::string type, std::string_view status);

  // In US dollars: 0 for an empty text, not-a-number for one that is no number.
  double revenue() const;

  std::string type;
  std::string adUnitID;
  std::string adNetworkName;
  std::string placement;
  std::string creativeId;
  std::string dspName;
  std::string adFormat;
  std::string revenueText;
  std::string errorCode;
  std::string errorMessage;
};
