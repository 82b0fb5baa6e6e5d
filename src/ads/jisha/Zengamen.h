#pragma once

#include "ads/jisha/AdZengamen.h"
#include "ads/jisha/PromotionPage.h"
#include "runtime/system/Timer.h"

// The maker's full-screen page. Nobody has asked to see it, so it leaves at once when its page
// fails, and closes itself when the page takes three seconds.
class Zengamen final : public PromotionPage {
 public:
  Zengamen(Main& main, const rt::Stage& stage, std::string_view domain, int appID,
           std::string_view vNo, std::string_view lang = "ja");

  void set_alpha(double alpha = 0.6) { mc_haikei.setAlpha(alpha); }
  // A page that has failed stays failed.
  void _start();
  void call_zengamen_stop(int flag);

  void _remove() override;
  void _complete() override;
  void _error() override;

 private:
  PageLoader& loader() override { return adZengamen; }
  void onClose() override { call_zengamen_stop(0); }
  void onTimeout();

  rt::MovieClip& mc_haikei = child("mc_haikei");
  rt::MovieClip& mc_adFrame = child("mc_adFrame");
  rt::MovieClip& mc_adDummy = child("mc_adDummy");
  AdZengamen adZengamen;
  rt::Timer loadTimer;
};
