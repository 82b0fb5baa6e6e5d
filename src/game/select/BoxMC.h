#pragma once

#include "runtime/display/Bitmap.h"
#include "runtime/display/MovieClip.h"

// The picture of one stage's box, centred on the origin. Art places one with `data-class="BoxMC"`.
class BoxMC final : public rt::MovieClip {
 public:
  BoxMC();

  // A stage whose picture the library lacks leaves the clip empty.
  void changeBoxBmp(int newStageNo);
  const rt::BitmapData::Ptr& getBitmapData() const { return boxBmp->bitmapData(); }
  // 0 before the first `changeBoxBmp`.
  int getStageNo() const { return stageNo; }
  void _remove();

 private:
  int stageNo = 0;
  const rt::Ref<rt::Bitmap> boxBmp = rt::make<rt::Bitmap>();
};
