#pragma once

#include "ads/pop/BaseVideoLoading.h"

// The ready-made waiting popup, in Japanese or else in English.
class DefaultVideoLoading final : public BaseVideoLoading {
 public:
  explicit DefaultVideoLoading(std::string_view lang = "ja") : BaseVideoLoading(320, 560, lang) {
    setBackground(child("bg"));
    setCancelButton(child("cancelButton"));
    child("popBase").gotoAndStop(lang == "ja" ? "ja" : "en");
  }
};
