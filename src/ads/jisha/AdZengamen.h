#pragma once

#include "ads/jisha/PageLoader.h"

// Loads the full-screen page, afresh for every showing.
class AdZengamen final : public PageLoader {
 public:
  AdZengamen(PromotionPage& page, std::string_view domain, int appID, std::string_view vNo,
             int displayHeight, int displayWidth);

  // Takes the top left corner of the page's area.
  void _set(double x, double y);
  void _stop() override;
  void _chudan() override;

 private:
  bool hasGoodPage() const override { return compFlg; }
  void onComplete() override;
};
