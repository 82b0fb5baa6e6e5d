/*
 * Declares a popup clip that outside code shows, closes and asks about through static functions,
 * while the work behind its buttons stays in private methods. send, cancel and receive each have a
 * partner that takes a success flag, and sendResult also takes the two strings that showSentPanel
 * needs.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/display/TextField.h"
#include "util/BaseClipClass.h"
#include "util/IFDisposable.h"

class Main;

// The popup of the save transfer between devices. It is made by the first `show`, and Main keeps
// it.
class DataIkouPop final : public BaseClipClass, public IFDisposable {
 public:
  DataIkouPop();

  static void show();
  static void close();
  static bool isShown();

  // Forgets the single instance.
  void dispose() override;

 private:
  void open();
  void registerButtons();
  void onTap(std::string_view button, std::function<void()> action);

  void hideAll();
  void showPanel(rt::MovieClip& panel);
  void showSendPanel();
  void showSentPanel(const std::string& savekey, const std::string& rand_id);
  void showImportPanel();

  void send();
  void sendResult(bool ok, const std::string& savekey, const std::string& rand_id);
  void cancel();
  void cancelResult(bool ok);
  void receive();
  void receiveResult(bool ok);
  void copy(std::string_view saveKey, std::string_view notice);

  Main& main;
  bool showFlg = false;

  // Members are initialised in the order of declaration, so popMc must stay above the clips looked
  // up in it, and jusin_in above the two text fields.
  rt::MovieClip& popMc = child("popMc");
  rt::MovieClip& top_in = popMc.child("top_in");
  rt::MovieClip& sousin_in = popMc.child("sousin_in");
  rt::MovieClip& sousin2_in = popMc.child("sousin2_in");
  rt::MovieClip& jusin_in = popMc.child("jusin_in");
  rt::MovieClip& jusin2_in = popMc.child("jusin2_in");
  rt::MovieClip& tushinchu = popMc.child("tushinchu");
  rt::TextField& keyInput = jusin_in.child<rt::TextField>("input_mc.savekey_txt");
  rt::TextField& codeInput = jusin_in.child<rt::TextField>("input_mc.rand_id_txt");
};
