#pragma once

#include "ads/jisha/AdAppJisha.h"
#include "ads/jisha/PromotionPage.h"
#include "runtime/display/Bitmap.h"

// The app wall, which lists the maker's other apps. It stays until it is closed, also when its page
// has failed.
class Appjisha final : public PromotionPage {
 public:
  // The mode and the language change nothing.
  Appjisha(Main& main, const rt::Stage& stage, std::string_view domain, int appID,
           std::string_view vNo, int mode, rt::BitmapData::Ptr haikei,
           rt::BitmapData::Ptr closeButton, rt::BitmapData::Ptr title,
           std::string_view lang = "ja");

  void _start();
  void call_stop(int flag) { stopWith(flag); }

 private:
  static Size wallSize(const rt::Stage& stage);

  PageLoader& loader() override { return adAppJisha; }
  void onClose() override { call_stop(0); }
  void layOut(const rt::Stage& stage);

  rt::MovieClip& mc_haikei = child("mc_haikei");
  rt::MovieClip& mc_blackCover = child("mc_blackCover");
  rt::MovieClip& mc_moji = child("mc_moji");
  rt::MovieClip& mc_in = child("mc_in");
  rt::MovieClip& button_close = child("button_close");
  AdAppJisha adAppJisha;
};
