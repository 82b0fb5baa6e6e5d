/*
 * Runs the popup that moves a save between devices: it sends the save and shows the key and code
 * it got, cancels a sending, or takes a key and code typed in to fetch a save. One instance is
 * held by Main and reused, with one panel visible at a time. Taps start requests on the shared
 * save object, and their callbacks pick the next panel or show an error mark. The save's dataikou
 * value records that a sending stands, so the popup can return to that panel when opened again.
 */
#include "save/DataIkouPop.h"

#include <algorithm>
#include <cmath>

#include "app/Main.h"
#include "framework/input/MyClickManager.h"
#include "runtime/system/Host.h"
#include "runtime/system/Runtime.h"
#include "save/BaseSharedObject.h"
#include "services/SysUtil.h"
#include "util/Str.h"

namespace {

constexpr int KEY_LENGTH = 8;
constexpr int CODE_LENGTH = 4;

rt::Host& host() { return rt::Runtime::current().host(); }

// Counts code points, not bytes, by skipping UTF-8 continuation bytes, whose top bits are 10. A
// three-byte kana adds 1, so full-width input is measured as the player sees it.
int countCharacters(std::string_view utf8) {
  return std::ranges::count_if(utf8, [](unsigned char byte) { return (byte & 0xC0) != 0x80; });
}

}  // namespace

DataIkouPop::DataIkouPop() : BaseClipClass("DataIkouPop"), main(*Main::getInstance()) {
  popMc.child<rt::TextField>("embeddedFonts").hide();
  tushinchu.setPosition({main.displayWidth / 2.0, main.displayHeight / 2.0});
  hideAll();
  // An installed import leaves the panels as they are, so a popup made after one starts on this.
  showPanel(jusin2_in);
}

void DataIkouPop::show() {
  rt::Ref<DataIkouPop>& instance = Main::getInstance()->dataIkouPop;
  if (!instance) instance = rt::make<DataIkouPop>();
  instance->open();
}

// Does nothing unless the popup is up. Main keeps the instance, so the next opening reuses it. The
// listeners go here because open() registers them again once the popup has no parent.
void DataIkouPop::close() {
  if (!isShown()) return;
  DataIkouPop& pop = *Main::getInstance()->dataIkouPop;
  pop.removeFromParent();
  pop.showFlg = false;
  pop.main.myClickManager->removeEventListenerAll(pop);
}

bool DataIkouPop::isShown() {
  const Main* const main = Main::getInstance();
  return main && main->dataIkouPop && main->dataIkouPop->showFlg;
}

void DataIkouPop::dispose() { main.dataIkouPop.reset(); }

void DataIkouPop::open() {
  // Must come before addChild, which gives the popup a parent. If it is opened while already on
  // display, the buttons are not registered twice.
  if (!parent()) registerButtons();
  showFlg = true;
  main.addChild(*this);
  if (main.so->torikomiSaikidou) return;

  const SaveRecord& data = main.so->data;
  if (data["dataikou"].toInt() == 1) {
    showSentPanel(data["savekey"].toString(), data["rand_id"].toString());
  } else {
    showPanel(top_in);
  }
}

void DataIkouPop::registerButtons() {
  onTap("top_in.closeBtn", close);
  onTap("top_in.okuruBtn", [this] { showSendPanel(); });
  onTap("top_in.torikomuBtn", [this] { showImportPanel(); });

  onTap("sousin_in.closeBtn", close);
  onTap("sousin_in.sendBtn", [this] { send(); });

  onTap("sousin2_in.canBtn", [this] { cancel(); });
  onTap("sousin2_in.contactButton", SysUtil::openContact);
  onTap("sousin2_in.send_ok_mc.copyBtn", [this] { copy("savekey", "send_ok_mc.copyMC"); });
  onTap("sousin2_in.send_ok_mc.copyBtn2", [this] { copy("rand_id", "send_ok_mc.copyMC2"); });

  onTap("jusin_in.closeBtn", close);
  onTap("jusin_in.jusinBtn", [this] { receive(); });
  onTap("jusin_in.input_mc.haritukeBtn", [this] { keyInput.setText(host().clipboard()); });
  onTap("jusin_in.input_mc.haritukeBtn2", [this] { codeInput.setText(host().clipboard()); });
}

// Every button goes through here, so the close buttons too are dead while a request is out.
void DataIkouPop::onTap(std::string_view button, std::function<void()> action) {
  main.myClickManager->addEventListener(popMc.child(button), [this, action](const auto&) {
    // A second press would wipe the key and the code of the request that is out.
    if (!tushinchu.visible()) action();
  });
}

void DataIkouPop::hideAll() {
  for (rt::MovieClip* part :
       {&top_in, &sousin_in, &sousin2_in, &jusin_in, &jusin2_in, &tushinchu}) {
    part->hide();
  }
}

// Also hides the waiting sign, since hideAll covers it. Truncation keeps the panel on whole units:
// a display 640 wide and a panel 301 wide give 169, not 169.5.
void DataIkouPop::showPanel(rt::MovieClip& panel) {
  hideAll();
  panel.setPosition({std::trunc((main.displayWidth - panel.width()) / 2),
                     std::trunc((main.displayHeight - panel.height()) / 2)});
  panel.show();
}

void DataIkouPop::showSendPanel() {
  showPanel(sousin_in);
  sousin_in.child("sendBtn").show();
  sousin_in.child("ng_mc").hide();
}

void DataIkouPop::showSentPanel(const std::string& savekey, const std::string& rand_id) {
  showPanel(sousin2_in);
  sousin2_in.child<rt::TextField>("send_ok_mc.savekey_txt").setText(savekey);
  sousin2_in.child<rt::TextField>("send_ok_mc.rand_id_txt").setText(rand_id);
  sousin2_in.child("canBtn").show();
  sousin2_in.child("ng_mc").hide();
}

void DataIkouPop::showImportPanel() {
  showPanel(jusin_in);
  for (const char* mark : {"ng_mc", "ng_mc2", "ng_mc3"}) jusin_in.child(mark).hide();
  keyInput.setText("");
  codeInput.setText("");
}

void DataIkouPop::send() {
  tushinchu.show();
  sousin_in.child("ng_mc").hide();
  logInfo("データ送信します");
  // Cleared and flushed before the request, so a sending that fails leaves no mark of an earlier
  // one, and the popup opens on its top panel next time.
  main.so->data.set("dataikou", 0);
  main.so->data.set("savekey", "");
  main.so->data.set("rand_id", "");
  main.so->flush();
  main.so->sendSaveData(lifetime().guard(std::bind_front(&DataIkouPop::sendResult, this)));
}

void DataIkouPop::sendResult(bool ok, const std::string& savekey, const std::string& rand_id) {
  tushinchu.hide();
  if (!ok) return sousin_in.child("ng_mc").show();
  showSentPanel(savekey, rand_id);
  // From now on open() goes straight to the sent panel.
  main.so->data.set("dataikou", 1);
  main.so->flush();
}

void DataIkouPop::cancel() {
  tushinchu.show();
  const SaveRecord& data = main.so->data;
  main.so->sendSaveCan(data["savekey"].toString(), data["rand_id"].toString(),
                       lifetime().guard([this](bool ok) { cancelResult(ok); }));
}

void DataIkouPop::cancelResult(bool ok) {
  tushinchu.hide();
  // The save is untouched on failure, so the sending still stands and the player can try again.
  if (!ok) return sousin2_in.child("ng_mc").show();
  logInfo("データ送信キャンセル");
  main.so->data.set("dataikou", 0);
  main.so->data.set("savekey", "");
  main.so->flush();
  showSendPanel();
}

void DataIkouPop::receive() {
  const std::string savekey = Str::trim(keyInput.text());
  const std::string rand_id = Str::trim(codeInput.text());
  // While a field is empty, only the empty ones are marked.
  const bool filled = !keyInput.text().empty() && !codeInput.text().empty();
  // Emptiness is judged before trimming, length after. A key of spaces alone counts as filled,
  // trims to 0 characters and is marked for not being 8. With an empty key and a code of 2
  // characters, only the key is marked.
  const bool badKey = filled ? countCharacters(savekey) != KEY_LENGTH : keyInput.text().empty();
  const bool badCode = filled ? countCharacters(rand_id) != CODE_LENGTH : codeInput.text().empty();
  jusin_in.child("ng_mc2").setVisible(badKey);
  jusin_in.child("ng_mc3").setVisible(badCode);
  if (badKey || badCode) return;

  jusin_in.child("ng_mc").hide();
  tushinchu.show();
  main.so->getSaveData(savekey, rand_id, lifetime().guard([this](bool ok) { receiveResult(ok); }));
}

void DataIkouPop::receiveResult(bool ok) {
  tushinchu.hide();
  if (!ok) return jusin_in.child("ng_mc").show();
  showPanel(jusin2_in);
}

void DataIkouPop::copy(std::string_view saveKey, std::string_view notice) {
  // Takes the text from the save, not from the field on display.
  host().setClipboard(main.so->data[saveKey].toString());
  sousin2_in.child(notice).gotoAndPlay(2);
}
