/*
 * Builds the message once in changeContents, then shows and sends that same string. Call
 * changeContents before the player can press share, because onButton sends whatever text and
 * picture are held at that moment.
 */
#include "game/pop/SharePop.h"

#include <fmt/format.h>

#include "app/Main.h"
#include "framework/display/Tutility.h"
#include "game/select/BoxMC.h"
#include "runtime/display/TextField.h"
#include "services/SysUtil.h"

SharePop::SharePop() : boxMC(child<BoxMC>("_dialogMC._boxMC")) {
  Tutility::toEnabled(boxMC, false);
  addCloseButton();
  addButton(dialogMC->child("_shareBtn"), BUTTON_SHARE);
}

void SharePop::changeContents(int stageNo) {
  shareStr = fmt::format("{}\ncase {}\nアプリ→https://{}/{}\n#{} #謎解き", main->appName, stageNo,
                         main->domain, main->scheme, main->tagName);
  dialogMC->child<rt::TextField>("_shareTxt").setText(shareStr);
  boxMC.changeBoxBmp(stageNo);
}

void SharePop::onButton(int) { SysUtil::openShare(shareStr, boxMC.getBitmapData()); }

void SharePop::_remove() {
  // The box lets go of its picture before the popup itself is taken down.
  boxMC._remove();
  BasePop::_remove();
}
