#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "save/BaseSharedObject.h"
#include "save/MyHTTP.h"

class OneSQL;

// Moves the whole save database to another device through the application server. A call made while
// a request is out changes nothing and is never answered.
class SaveTransfer {
 public:
  // What the server calls a transfer by, and what the player carries to the other device.
  struct Ticket {
    std::string savekey;
    std::string rand_id;
  };

  SaveTransfer(BaseSharedObject& store, OneSQL& engine) : store(store), engine(engine) {}

  // Sixteen random letters, by which the server knows this player.
  static std::string newUserId();

  void send(BaseSharedObject::SendResultFunc res_func);
  void cancel(const Ticket& ticket, BaseSharedObject::ResultFunc res_func);
  void receive(const Ticket& ticket, BaseSharedObject::ResultFunc res_func);
  void deleteDownload();

 private:
  bool busy() const { return myHTTP && myHTTP->is_setuzokuchu(); }
  void request(std::string_view path, rt::UrlVariables params, MyHTTP::Callback callback);

  bool storeTicket(const Ticket& ticket);
  void upload(const Ticket& ticket, BaseSharedObject::SendResultFunc res_func);

  std::optional<std::string> keepDownload(const Ticket& ticket, std::string_view base64);
  bool isSaveOf(const Ticket& ticket) const;
  void check(const Ticket& ticket, std::string_view bytes, BaseSharedObject::ResultFunc res_func);
  bool install(const Ticket& ticket);

  BaseSharedObject& store;
  OneSQL& engine;
  std::optional<MyHTTP> myHTTP;
};
