/*
 * Panels that show a picture chosen by number, whose bitmap tag is a key followed by that number.
 * They are deaf to touches, so a box listens on separate hit areas.
 */
#include "stages/BasePanelMC.h"

#include "app/Main.h"
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"

BasePanelMC::BasePanelMC() : main(*Main::getInstance()) { Tutility::toEnabled(*this, false); }

// The first call clears the holder and adds one bitmap. Later calls only swap its data and ignore
// `holder`, then centre it anew, as sizes may differ.
void BasePanelMC::showPicture(rt::MovieClip& holder, const std::string& tag) {
  if (!panelBmp) {
    main.mcInBmpDisposer->deleteDisplayObject(holder, false);
    panelBmp = rt::make<rt::Bitmap>();
    holder.addChild(panelBmp);
  }
  panelBmp->setBitmapData(main.bitmapDataMaster->getGimicBmp(tag));
  panelBmp->centre();
}

void BasePanelMC::_remove() {
  panelBmp.reset();
  main.mcInBmpDisposer->deleteDisplayObject(this);
}

void PicturePanelMC::changePanelNo(int no) {
  panelNo = no;
  rt::MovieClip& holder = pictures.holder.empty() ? *this : child(pictures.holder);
  showPicture(holder, pictures.key + std::to_string(no));
}

void PicturePanelMC::nextPanelNo() {
  // With min 1 and max 3 the numbers run 1, 2, 3, 1. Without a max nothing changes.
  if (pictures.max) changePanelNo(panelNo < *pictures.max ? panelNo + 1 : pictures.min);
}

void PicturePanelMC::resetPanel() {
  if (pictures.reset) changePanelNo(*pictures.reset);
}

void VanishingPanelMC::changePanelNo(int no) {
  panelNo = no;
  setVisible(no != 0);
  // Number 0 means hidden and has no picture to load.
  if (no != 0) PicturePanelMC::changePanelNo(no);
}

Numbered<int> panelNumbers(const Panels& panels) {
  Numbered<int> numbers;
  for (const BasePanelMC& panel : panels) numbers.add(panel.getPanelNo());
  // Keeps the panels' numbering, so the result fits changePanelNumbers, which needs an entry for
  // every panel.
  return std::move(numbers).from(panels.first());
}

void changePanelNumbers(const Panels& panels, const Numbered<int>& numbers) {
  for (int no : panels.numbers()) panels[no].changePanelNo(numbers[no]);
}
