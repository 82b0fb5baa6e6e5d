/*
 * Wires a close button and one more, whose press opens LINE's friend page.
 */
#include "game/pop/LineAtPop.h"

#include "services/SysUtil.h"

LineAtPop::LineAtPop() {
  addCloseButton();
  addButton(dialogMC->child("_friendAddBtn"), BUTTON_FRIEND_ADD);
}

void LineAtPop::onButton(int) { SysUtil::openLineFriend(); }
