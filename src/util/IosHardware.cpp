/*
 * Looks up Apple models in one constant table, in two separate steps. find() turns a hardware
 * identifier into a model name, and the two cutout queries turn that name into an answer about the
 * top of the screen. The name is the only link between the steps: "iPhone15,2" gives
 * iPhone_14_Pro, whose row says DynamicIsland, so both queries answer true. Whatever the table
 * lacks becomes `Unknown`, which in turn has no cutout.
 */
#include "util/IosHardware.h"

#include <algorithm>
#include <array>

namespace {

// What interrupts the top of the screen. A dynamic island also counts as a notch.
enum class Cutout { None, Notch, DynamicIsland };

// One row of the table: a model and the identifiers under which it is sold.
struct Model {
  std::string_view name;
  // Room for four identifiers; a row with a fifth does not compile until the size is raised.
  std::array<std::string_view, 4> identifiers;
  // Rows that leave this out, such as those of the iPads and the iPhone SE models, have no cutout.
  Cutout cutout = Cutout::None;
};

// A new model needs a name constant in the header and a row here. Each name must have a single
// row, because cutoutOf() stops at the first one it meets, and each identifier must stand in a
// single row, because find() does the same. The number in an identifier is not the model's number:
// "iPhone14,7" is an iPhone_14, but "iPhone14,5" is an iPhone_13.
constexpr Model MODELS[] = {
    {IosHardware::iPhone_16_Pro_Max, {"iPhone17,4"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_16_Pro, {"iPhone17,3"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_16_Plus, {"iPhone17,2"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_16, {"iPhone17,1"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_15_Pro_Max, {"iPhone16,2"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_15_Pro, {"iPhone16,1"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_15_Plus, {"iPhone15,5"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_15, {"iPhone15,4"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_14_Pro_Max, {"iPhone15,3"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_14_Pro, {"iPhone15,2"}, Cutout::DynamicIsland},
    {IosHardware::iPhone_14_Plus, {"iPhone14,8"}, Cutout::Notch},
    {IosHardware::iPhone_14, {"iPhone14,7"}, Cutout::Notch},
    {IosHardware::iPhone_SE_3rd, {"iPhone14,6"}},
    {IosHardware::iPhone_13, {"iPhone14,5"}, Cutout::Notch},
    {IosHardware::iPhone_13_mini, {"iPhone14,4"}, Cutout::Notch},
    {IosHardware::iPhone_13_Pro_Max, {"iPhone14,3"}, Cutout::Notch},
    {IosHardware::iPhone_13_Pro, {"iPhone14,2"}, Cutout::Notch},
    {IosHardware::iPhone_12_Pro_Max, {"iPhone13,4"}, Cutout::Notch},
    {IosHardware::iPhone_12_Pro, {"iPhone13,3"}, Cutout::Notch},
    {IosHardware::iPhone_12, {"iPhone13,2"}, Cutout::Notch},
    {IosHardware::iPhone_12_mini, {"iPhone13,1"}, Cutout::Notch},
    {IosHardware::iPhone_SE_2nd, {"iPhone12,8"}},
    {IosHardware::iPhone_11_Pro_Max, {"iPhone12,5"}, Cutout::Notch},
    {IosHardware::iPhone_11_Pro, {"iPhone12,3"}, Cutout::Notch},
    {IosHardware::iPhone_11, {"iPhone12,1"}, Cutout::Notch},
    {IosHardware::iPhone_XR, {"iPhone11,8"}, Cutout::Notch},
    {IosHardware::iPhone_XS_Max, {"iPhone11,6", "iPhone11,4"}, Cutout::Notch},
    {IosHardware::iPhone_XS, {"iPhone11,2"}, Cutout::Notch},
    {IosHardware::iPhone_X, {"iPhone10,6", "iPhone10,3"}, Cutout::Notch},
    {IosHardware::iPhone_8_Plus, {"iPhone10,5", "iPhone10,2"}},
    {IosHardware::iPhone_8, {"iPhone10,4", "iPhone10,1"}},
    {IosHardware::iPhone_7_Plus, {"iPhone9,4", "iPhone9,2"}},
    {IosHardware::iPhone_7, {"iPhone9,3", "iPhone9,1"}},
    {IosHardware::iPhone_SE, {"iPhone8,4"}},
    {IosHardware::iPhone_6s_Plus, {"iPhone8,2"}},
    {IosHardware::iPhone_6s, {"iPhone8,1"}},
    {IosHardware::iPhone_6, {"iPhone7,2"}},
    {IosHardware::iPhone_6_Plus, {"iPhone7,1"}},
    {IosHardware::iPhone_5s, {"iPhone6,2", "iPhone6,1"}},
    {IosHardware::iPhone_5c, {"iPhone5,4", "iPhone5,3"}},
    {IosHardware::iPhone_5, {"iPhone5,2", "iPhone5,1"}},
    {IosHardware::iPhone_4s, {"iPhone4,1"}},
    {IosHardware::iPhone_4, {"iPhone3,3", "iPhone3,2", "iPhone3,1"}},
    {IosHardware::iPhone_3GS, {"iPhone2,1"}},
    {IosHardware::iPhone_3G, {"iPhone1,2"}},
    {IosHardware::iPad_Pro_129_6th, {"iPad14,6", "iPad14,5"}},
    {IosHardware::iPad_Pro_11_4th, {"iPad14,4", "iPad14,3"}},
    {IosHardware::iPad_mini_6th, {"iPad14,2", "iPad14,1"}},
    {IosHardware::iPad_10th, {"iPad13,19", "iPad13,18"}},
    {IosHardware::iPad_Air_5th, {"iPad13,17", "iPad13,16"}},
    {IosHardware::iPad_Pro_129_5th, {"iPad13,11", "iPad13,10", "iPad13,9", "iPad13,8"}},
    {IosHardware::iPad_Pro_11_3rd, {"iPad13,7", "iPad13,6", "iPad13,5", "iPad13,4"}},
    {IosHardware::iPad_Air_4th, {"iPad13,2", "iPad13,1"}},
    {IosHardware::iPad_9th, {"iPad12,2", "iPad12,1"}},
    {IosHardware::iPad_8th, {"iPad11,7", "iPad11,6"}},
    {IosHardware::iPad_Air_3rd, {"iPad11,4", "iPad11,3"}},
    {IosHardware::iPad_mini_5th, {"iPad11,2", "iPad11,1"}},
    {IosHardware::iPad_Pro_129_4th, {"iPad8,12", "iPad8,11"}},
    {IosHardware::iPad_Pro_11_2nd, {"iPad8,10", "iPad8,9"}},
    {IosHardware::iPad_Pro_129_3rd, {"iPad8,8", "iPad8,7", "iPad8,6", "iPad8,5"}},
    {IosHardware::iPad_Pro_11_1st, {"iPad8,4", "iPad8,3", "iPad8,2", "iPad8,1"}},
    {IosHardware::iPad_7th, {"iPad7,12", "iPad7,11"}},
    {IosHardware::iPad_6th, {"iPad7,6", "iPad7,5"}},
    {IosHardware::iPad_Pro_105_1st, {"iPad7,4", "iPad7,3"}},
    {IosHardware::iPad_Pro_129_2nd, {"iPad7,2", "iPad7,1"}},
    {IosHardware::iPad_5th, {"iPad6,12", "iPad6,11"}},
    {IosHardware::iPad_Pro_129_1st, {"iPad6,8", "iPad6,7"}},
    {IosHardware::iPad_Pro_97_1st, {"iPad6,4", "iPad6,3"}},
    {IosHardware::iPad_Air_2, {"iPad5,4", "iPad5,3"}},
    {IosHardware::iPad_mini_4, {"iPad5,2", "iPad5,1"}},
    {IosHardware::iPad_mini_3, {"iPad4,9", "iPad4,8", "iPad4,7"}},
    {IosHardware::iPad_mini_2nd, {"iPad4,6", "iPad4,5", "iPad4,4"}},
    {IosHardware::iPad_Air_1st, {"iPad4,3", "iPad4,2", "iPad4,1"}},
    {IosHardware::iPad_4th, {"iPad3,6", "iPad3,5", "iPad3,4"}},
    {IosHardware::iPad_3rd, {"iPad3,3", "iPad3,2", "iPad3,1"}},
    {IosHardware::iPad_mini_1st, {"iPad2,7", "iPad2,6", "iPad2,5"}},
    {IosHardware::iPad_2, {"iPad2,4", "iPad2,3", "iPad2,2", "iPad2,1"}},
    {IosHardware::iPad_1st, {"iPad1,1"}},
};

// Searches by model name, not by identifier. A name without a row, `Unknown` among them, counts as
// having no cutout rather than as an error.
Cutout cutoutOf(std::string_view name) {
  const auto model = std::ranges::find(MODELS, name, &Model::name);
  return model == std::end(MODELS) ? Cutout::None : model->cutout;
}

}  // namespace

std::string_view IosHardware::find(std::optional<std::string_view> identifier) {
  // An empty identifier would match the unused places of a row.
  if (!identifier || identifier->empty()) return Unknown;
  // Whole identifiers are compared, so "iPhone1,2" does not match the row of "iPhone11,2". The
  // result views a constant name and not the argument, so it stays valid after the caller's text
  // is gone.
  for (const Model& model : MODELS) {
    if (std::ranges::count(model.identifiers, *identifier) > 0) return model.name;
  }
  return Unknown;
}

// Tests for anything but None, so a new kind of cutout would count as a notch without a change
// here.
bool IosHardware::hasNotch(std::string_view model) { return cutoutOf(model) != Cutout::None; }

// True only for the island itself: iPhone_14_Plus has a notch and gets false, iPhone_14_Pro gets
// true.
bool IosHardware::hasDynamicIsland(std::string_view model) {
  return cutoutOf(model) == Cutout::DynamicIsland;
}
