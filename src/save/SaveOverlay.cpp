/*
 * Covers the game with an opaque sheet, a message and, if asked for, one button that runs the
 * caller's action. The constructor builds the parts once, and disp_err_pop fills them anew for
 * each message before it puts the overlay on Main.
 */
#include "save/SaveOverlay.h"

#include <fmt/format.h>

#include "app/Main.h"
#include "runtime/display/MovieClip.h"

namespace {

constexpr rt::Argb BACKGROUND_COLOR = 0xFFFAFAD2;
constexpr rt::Argb BUTTON_COLOR = 0xFF66CCFF;
constexpr rt::Rgb INK_COLOR = 0x241F44;
constexpr rt::Point MESSAGE_POSITION{50, 50};
// Enough for 24 full-width letters at size 24 with the spacing of -1.6: 24 × 22.4 = 537.6. Without
// the tighter spacing they would need 576.
constexpr double MESSAGE_WIDTH = 540;
constexpr double BUTTON_X = 100;
constexpr double PADDING = 20;

// A plain gothic, because the game's own face lacks the brackets and marks of these messages. It is
// set a little tight, so that their sentences of 24 letters fit on a line.
rt::Ref<rt::TextField> makeField() {
  return rt::make<rt::TextField>(rt::TextFormat{
      .font = "VL PGothic", .color = INK_COLOR, .leading = 12, .letterSpacing = -1.6});
}

std::string sized(std::string_view markup) {
  return fmt::format(R"(<font size="24">{}</font>)", markup);
}

}  // namespace

SaveOverlay::SaveOverlay()
    : background(addChild(rt::make<rt::Bitmap>())),
      textF(addChild(makeField())),
      errBtn(addChild(rt::make<rt::Sprite>())),
      errBtnBitMap(errBtn.addChild(rt::make<rt::Bitmap>())),
      errBtnText(errBtn.addChild(makeField())) {
  setName("saveOverlay");
  textF.setName("textF");
  textF.setPosition(MESSAGE_POSITION);
  textF.setWordWrap(true);
  errBtn.setName("errBtn");
  errBtn.setPointerChildren(false);
  errBtnText.setName("errBtnText");
  // Half the padding on each side: showButton makes the button's bitmap larger than the label by
  // the whole of it.
  errBtnText.setPosition({PADDING / 2, PADDING / 2});
}

void SaveOverlay::disp_err_pop(std::string_view errMSG, std::string_view btnMsg,
                               std::function<void()> action) {
  textF.setBoxSize(MESSAGE_WIDTH, 0);
  textF.setHtmlText(sized(errMSG));
  // The height is known only once the text is set, and showButton places the button by it. A text
  // 300 high gets a box of 320, which puts the button at 50 + 320 = 370.
  textF.setBoxSize(MESSAGE_WIDTH, textF.textHeight() + PADDING);

  // Drops the action of an earlier message, so that a click runs only the newest one.
  errLastFunc.disconnect();
  errBtn.hide();
  if (!btnMsg.empty()) {
    showButton(btnMsg);
    // A caller that gives a label must give an action too, since calling an empty std::function
    // throws.
    errLastFunc = errBtn.onPointer(rt::PointerEvent::Type::Click,
                                   [action = std::move(action)](const auto&) { action(); });
  }

  Main* const main = Main::getInstance();
  if (!main) return;
  background.setBitmapData(
      rt::BitmapData::filled(main->displayWidth, main->displayHeight, BACKGROUND_COLOR));
  // A display wider than the stage gives a negative offset, so the sheet covers the margins too:
  // 640 against 800 gives -80.
  setPosition({(Main::stageWidth - main->displayWidth) / 2.0,
               (Main::stageHeight - main->displayHeight) / 2.0});
  main->addChild(*this);
  loop.start();
}

void SaveOverlay::showButton(std::string_view label) {
  errBtnText.setHtmlText(sized(label));
  errBtnBitMap.setBitmapData(
      rt::BitmapData::filled(static_cast<int>(errBtnText.textWidth() + PADDING),
                             static_cast<int>(errBtnText.textHeight() + PADDING), BUTTON_COLOR));
  errBtn.setPosition({BUTTON_X, textF.y() + textF.height()});
  errBtn.show();
}

void SaveOverlay::keepOnTop() {
  // Adding a child again moves it to the top. While chudanFlg is set the order is left alone.
  if (Main* const main = Main::getInstance(); main && !main->chudanFlg) main->addChild(*this);
}
