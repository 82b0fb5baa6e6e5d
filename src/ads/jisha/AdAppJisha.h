#pragma once

#include "ads/jisha/PageLoader.h"

// Loads the app wall's page, and keeps a good one for the next opening.
class AdAppJisha final : public PageLoader {
 public:
  // The size is the one that the server is asked to fill.
  AdAppJisha(PromotionPage& wall, std::string_view domain, int appID, std::string_view vNo,
             int width, int height);

  // Takes the page's area from the wall's inner area.
  void _set(const rt::DisplayObject& innerArea);

 private:
  bool hasGoodPage() const override { return ngFlg == Verdict::Good; }
};
