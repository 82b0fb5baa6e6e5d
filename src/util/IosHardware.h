/*
 * Gives each known iPhone and iPad model a fixed text name and answers questions about it. A
 * caller first passes the system's hardware identifier to find(), then hands the resulting name to
 * hasNotch() or hasDynamicIsland(), or compares it with the constants below. The class holds no
 * state, and its constants have static lifetime, so the views can be stored freely, as Device
 * does.
 */
#pragma once

#include <optional>
#include <string_view>

// The iPhone and iPad models, by hardware identifier. All comparisons are exact.
class IosHardware {
 public:
  // There is nothing to instantiate: the class only groups static functions and constants.
  IosHardware() = delete;

  // The model name for an identifier such as "iPhone15,2"; `Unknown` if the table lacks it.
  static std::string_view find(std::optional<std::string_view> identifier);
  // Expects a name from find(), not an identifier: "iphone_14" gives true, while "iPhone14,7" is
  // no model name and gives false. Models with a dynamic island give true as well.
  static bool hasNotch(std::string_view model);
  // Whenever this is true, hasNotch() is true too, so code that treats the two cases differently
  // must ask this one first.
  static bool hasDynamicIsland(std::string_view model);

  // What find() returns for a missing, empty or unlisted identifier. Both cutout queries answer
  // false for it, so a model newer than the table is treated as having a plain screen.
  static constexpr std::string_view Unknown = "unknown";

  // The values are the constants' names in lower case. Compare them whole: "iphone_16" is also the
  // beginning of "iphone_16_pro", so a prefix test would mix up models.
  static constexpr std::string_view iPhone_16_Pro_Max = "iphone_16_pro_max";
  static constexpr std::string_view iPhone_16_Pro = "iphone_16_pro";
  static constexpr std::string_view iPhone_16_Plus = "iphone_16_plus";
  static constexpr std::string_view iPhone_16 = "iphone_16";
  static constexpr std::string_view iPhone_15_Pro_Max = "iphone_15_pro_max";
  static constexpr std::string_view iPhone_15_Pro = "iphone_15_pro";
  static constexpr std::string_view iPhone_15_Plus = "iphone_15_plus";
  static constexpr std::string_view iPhone_15 = "iphone_15";
  static constexpr std::string_view iPhone_14_Pro_Max = "iphone_14_pro_max";
  static constexpr std::string_view iPhone_14_Pro = "iphone_14_pro";
  static constexpr std::string_view iPhone_14_Plus = "iphone_14_plus";
  static constexpr std::string_view iPhone_14 = "iphone_14";
  static constexpr std::string_view iPhone_SE_3rd = "iphone_se_3rd";
  static constexpr std::string_view iPhone_13 = "iphone_13";
  static constexpr std::string_view iPhone_13_mini = "iphone_13_mini";
  static constexpr std::string_view iPhone_13_Pro_Max = "iphone_13_pro_max";
  static constexpr std::string_view iPhone_13_Pro = "iphone_13_pro";
  static constexpr std::string_view iPhone_12_Pro_Max = "iphone_12_pro_max";
  static constexpr std::string_view iPhone_12_Pro = "iphone_12_pro";
  static constexpr std::string_view iPhone_12 = "iphone_12";
  static constexpr std::string_view iPhone_12_mini = "iphone_12_mini";
  static constexpr std::string_view iPhone_SE_2nd = "iphone_se_2nd";
  static constexpr std::string_view iPhone_11_Pro_Max = "iphone_11_pro_max";
  static constexpr std::string_view iPhone_11_Pro = "iphone_11_pro";
  static constexpr std::string_view iPhone_11 = "iphone_11";
  static constexpr std::string_view iPhone_XR = "iphone_xr";
  static constexpr std::string_view iPhone_XS_Max = "iphone_xs_max";
  static constexpr std::string_view iPhone_XS = "iphone_xs";
  static constexpr std::string_view iPhone_X = "iphone_x";
  static constexpr std::string_view iPhone_8_Plus = "iphone_8_plus";
  static constexpr std::string_view iPhone_8 = "iphone_8";
  static constexpr std::string_view iPhone_7_Plus = "iphone_7_plus";
  static constexpr std::string_view iPhone_7 = "iphone_7";
  // The first SE has no ordinal, unlike iPhone_SE_2nd and iPhone_SE_3rd, so this constant does not
  // stand for the whole SE family.
  static constexpr std::string_view iPhone_SE = "iphone_se";
  static constexpr std::string_view iPhone_6s_Plus = "iphone_6s_plus";
  static constexpr std::string_view iPhone_6s = "iphone_6s";
  static constexpr std::string_view iPhone_6 = "iphone_6";
  static constexpr std::string_view iPhone_6_Plus = "iphone_6_plus";
  static constexpr std::string_view iPhone_5s = "iphone_5s";
  static constexpr std::string_view iPhone_5c = "iphone_5c";
  static constexpr std::string_view iPhone_5 = "iphone_5";
  static constexpr std::string_view iPhone_4s = "iphone_4s";
  static constexpr std::string_view iPhone_4 = "iphone_4";
  static constexpr std::string_view iPhone_3GS = "iphone_3gs";
  static constexpr std::string_view iPhone_3G = "iphone_3g";

  // A C++ name cannot hold a point, so 129 stands for 12.9 here, while the value has the point:
  // "ipad_pro_12.9_6th". In the same way 105 below is 10.5 and 97 is 9.7, but 11 is simply 11.
  static constexpr std::string_view iPad_Pro_129_6th = "ipad_pro_12.9_6th";
  static constexpr std::string_view iPad_Pro_11_4th = "ipad_pro_11_4th";
  static constexpr std::string_view iPad_mini_6th = "ipad_mini_6th";
  static constexpr std::string_view iPad_10th = "ipad_10th";
  static constexpr std::string_view iPad_Air_5th = "ipad_air_5th";
  static constexpr std::string_view iPad_Pro_129_5th = "ipad_pro_12.9_5th";
  static constexpr std::string_view iPad_Pro_11_3rd = "ipad_pro_11_3rd";
  static constexpr std::string_view iPad_Air_4th = "ipad_air_4th";
  static constexpr std::string_view iPad_9th = "ipad_9th";
  static constexpr std::string_view iPad_8th = "ipad_8th";
  static constexpr std::string_view iPad_Air_3rd = "ipad_air_3rd";
  static constexpr std::string_view iPad_mini_5th = "ipad_mini_5th";
  static constexpr std::string_view iPad_Pro_129_4th = "ipad_pro_12.9_4th";
  static constexpr std::string_view iPad_Pro_11_2nd = "ipad_pro_11_2nd";
  static constexpr std::string_view iPad_Pro_129_3rd = "ipad_pro_12.9_3rd";
  static constexpr std::string_view iPad_Pro_11_1st = "ipad_pro_11_1st";
  static constexpr std::string_view iPad_7th = "ipad_7th";
  static constexpr std::string_view iPad_6th = "ipad_6th";
  static constexpr std::string_view iPad_Pro_105_1st = "ipad_pro_10.5_1st";
  static constexpr std::string_view iPad_Pro_129_2nd = "ipad_pro_12.9_2nd";
  static constexpr std::string_view iPad_5th = "ipad_5th";
  static constexpr std::string_view iPad_Pro_129_1st = "ipad_pro_12.9_1st";
  static constexpr std::string_view iPad_Pro_97_1st = "ipad_pro_9.7_1st";
  // Some iPads carry a plain number in place of an ordinal: this one, iPad_mini_4, iPad_mini_3 and
  // iPad_2. The value follows the constant, so "ipad_air_2nd" would match nothing.
  static constexpr std::string_view iPad_Air_2 = "ipad_air_2";
  static constexpr std::string_view iPad_mini_4 = "ipad_mini_4";
  static constexpr std::string_view iPad_mini_3 = "ipad_mini_3";
  static constexpr std::string_view iPad_mini_2nd = "ipad_mini_2nd";
  static constexpr std::string_view iPad_Air_1st = "ipad_air_1st";
  static constexpr std::string_view iPad_4th = "ipad_4th";
  static constexpr std::string_view iPad_3rd = "ipad_3rd";
  static constexpr std::string_view iPad_mini_1st = "ipad_mini_1st";
  static constexpr std::string_view iPad_2 = "ipad_2";
  static constexpr std::string_view iPad_1st = "ipad_1st";
};
