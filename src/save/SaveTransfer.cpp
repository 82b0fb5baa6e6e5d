/*
 * Moves the save database between two devices as a chain of server requests, each started from the
 * answer to the one before. Sending obtains a ticket, writes it into the store, backs the database
 * up and uploads the copy. Receiving downloads into a temporary file, examines it, sends the bytes
 * back for confirmation, and only then replaces the save. A failed step ends its chain, and the
 * caller hears of it through res_func.
 */
#include "save/SaveTransfer.h"

#include "app/Main.h"
#include "runtime/system/Base64.h"
#include "runtime/system/Files.h"
#include "save/Attempt.h"
#include "save/OneSQL.h"
#include "util/MyUtil.h"

namespace {

using Reply = MyHTTP::Reply;
using Ticket = SaveTransfer::Ticket;
using ResultFunc = BaseSharedObject::ResultFunc;
using SendResultFunc = BaseSharedObject::SendResultFunc;

// The server knows these paths with their own "?", in front of the one that starts the query.
constexpr std::string_view GET_SAVEKEY = "ikou_ver2/get_savekey.php?";
constexpr std::string_view UPLOAD = "ikou_ver2/save_json.php?";
constexpr std::string_view CANCEL = "ikou_ver2/save_can.php?";
constexpr std::string_view DOWNLOAD = "ikou_ver2/save_get.php";
constexpr std::string_view CHECK = "ikou_ver2/save_check.php?";
constexpr std::string_view COMPLETE = "ikou_ver2/save_comp.php?";

// Both must hold: the request itself has completed, and the server's own verdict is "ok".
bool succeeded(const Reply& reply) {
  return reply["as_stat"].toNumber() == MyHTTP::COMPLETE && reply["res_stat"] == "ok";
}

// Nothing unless the request succeeded and the reply has both halves.
std::optional<Ticket> ticketIn(const Reply& reply) {
  Ticket ticket{reply["savekey"].toString(), reply["rand_id"].toString()};
  if (!succeeded(reply) || ticket.savekey.empty() || ticket.rand_id.empty()) return std::nullopt;
  return ticket;
}

rt::UrlVariables form(const Ticket& ticket) {
  return {{"savekey", ticket.savekey}, {"rand_id", ticket.rand_id}};
}

// The database is binary, so it travels as Base64 text in an ordinary form field.
rt::UrlVariables form(const Ticket& ticket, std::string_view database) {
  rt::UrlVariables params = form(ticket);
  params.emplace_back("jsonStr", rt::encodeBase64(database));
  return params;
}

}  // namespace

std::string SaveTransfer::newUserId() {
  constexpr std::string_view LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string id(16, ' ');
  for (char& letter : id) letter = LETTERS[MyUtil::xGetRandom(0, LETTERS.size() - 1)];
  return id;
}

void SaveTransfer::request(std::string_view path, rt::UrlVariables params,
                           MyHTTP::Callback callback) {
  const Main& main = *Main::getInstance();
  // Made at the first request, which is why busy() also has to test for an empty myHTTP.
  if (!myHTTP) myHTTP.emplace(main.domain);
  params.emplace_back("app_id", std::to_string(main.appID));
  myHTTP->_request(path, params, std::move(callback));
}

void SaveTransfer::send(SendResultFunc res_func) {
  if (busy()) return;
  // The id is made once and then kept in the store, so later transfers are asked for under the
  // same one.
  if (store.data["qv_user_id"].toString().empty()) store.data.set("qv_user_id", newUserId());
  // Blanks the old ticket before a new one is requested, so a failure further on does not leave
  // the old one in the record. The flush inside also covers an id made just above.
  storeTicket({});
  request(GET_SAVEKEY, {{"qv_user_id", store.data["qv_user_id"].toString()}},
          [this, res_func](const Reply& reply) {
            const auto ticket = ticketIn(reply);
            if (!ticket) return res_func(false, "", "");
            upload(*ticket, res_func);
          });
}

bool SaveTransfer::storeTicket(const Ticket& ticket) {
  store.data.set("savekey", ticket.savekey);
  store.data.set("rand_id", ticket.rand_id);
  return store.flush();
}

void SaveTransfer::upload(const Ticket& ticket, SendResultFunc res_func) {
  // The ticket travels inside the database, which is how the receiver knows that it has this one.
  std::string bytes;
  // The order matters. The ticket has to be flushed before the backup is taken, or the copy would
  // lack the savekey row that isSaveOf() looks for on the other device. Each step runs only if the
  // one before it worked.
  if (!storeTicket(ticket) || !engine.backupEXE() ||
      !succeeds([&] { bytes = rt::files::read(engine.getbackupDB_PATH()); })) {
    return res_func(false, "", "");
  }
  request(UPLOAD, form(ticket, bytes), [res_func](const Reply& reply) {
    // The caller is given the ticket from this reply, not the one that was sent with the upload.
    const auto issued = ticketIn(reply);
    if (!issued) return res_func(false, "", "");
    res_func(true, issued->savekey, issued->rand_id);
  });
}

void SaveTransfer::cancel(const Ticket& ticket, ResultFunc res_func) {
  if (busy()) return;
  request(CANCEL, form(ticket), [res_func](const Reply& reply) {
    try {
      res_func(succeeded(reply));
    } catch (const std::exception&) {
      res_func(false);
    }
  });
}

void SaveTransfer::receive(const Ticket& ticket, ResultFunc res_func) {
  if (busy()) return;
  request(DOWNLOAD, form(ticket), [this, res_func](const Reply& reply) {
    const auto found = ticketIn(reply);
    // Nothing has been written to the temporary file yet, so this way out has no download to
    // delete. The present save is backed up before the new one is handled at all.
    if (!found || !engine.backupEXE()) return res_func(false);
    if (const auto bytes = keepDownload(*found, reply["jsonStr"].toString())) {
      return check(*found, *bytes, res_func);
    }
    // keepDownload() may have written the file before it refused the contents, so it is removed
    // here.
    deleteDownload();
    res_func(false);
  });
}

// Gives the bytes as they read back from the temporary file, for the server to confirm.
std::optional<std::string> SaveTransfer::keepDownload(const Ticket& ticket,
                                                      std::string_view base64) {
  auto bytes = rt::decodeBase64(base64);
  // Text that does not decode leaves bytes empty, and then nothing is written. Otherwise bytes is
  // overwritten by what the file gives back, so the server's check covers the stored copy rather
  // than the one in memory.
  const bool kept = bytes && succeeds([&] {
                      rt::files::write(engine.getTmpDB_PATH(), *bytes);
                      bytes = rt::files::read(engine.getTmpDB_PATH());
                    });
  return kept && isSaveOf(ticket) ? bytes : std::nullopt;
}

// Accepts a file only if it passes three tests in turn: its contents are not damaged, its schema
// has no trigger or view, and its savekey row matches the ticket.
bool SaveTransfer::isSaveOf(const Ticket& ticket) const {
  const auto& download = engine.getTmpDB_PATH();
  // A save that this game could not use would only be refused at the next start.
  if (engine.examine(download) == SaveContents::Damaged) return false;
  // A trigger or a view would change what the store's own statements do.
  const auto foreign = engine.inspect(
      download, "SELECT 1 FROM sqlite_master WHERE lower(type) IN ('trigger', 'view')");
  // A query that gives no result refuses the file just as a found trigger or view does.
  if (!foreign || !foreign->empty()) return false;
  const auto keys =
      engine.inspect(download, "select * from " + engine.getTableName() + " WHERE KEY = 'savekey'");
  // Exactly one row may match, so a table that holds the key twice is refused along with one that
  // lacks it.
  return keys && keys->size() == 1 && keys->front()["value"] == ticket.savekey &&
         keys->front()["type"] == "P";
}

void SaveTransfer::check(const Ticket& ticket, std::string_view bytes, ResultFunc res_func) {
  // The ticket is captured by copy, because the caller's object is gone by the time the server
  // answers. The bytes are encoded into the form before this call returns, so the view need not
  // last longer.
  request(CHECK, form(ticket, bytes), [this, ticket, res_func](const Reply& reply) {
    const bool installed = succeeded(reply) && install(ticket);
    // Comes after install(), which still reads the temporary file, and runs whether or not the
    // save was installed.
    deleteDownload();
    // Sent only once the save is in place. It has no callback, so the caller's result does not
    // depend on the answer.
    if (installed) request(COMPLETE, form(ticket), nullptr);
    res_func(installed);
  });
}

bool SaveTransfer::install(const Ticket& ticket) {
  // The file has lain in the folder for as long as the server took to answer.
  if (!isSaveOf(ticket)) return false;
  if (!engine.replaceSave(engine.getTmpDB_PATH())) {
    engine._open();
    return false;
  }
  // Set only after the replacement has succeeded; both failures above leave it as it was.
  store.torikomiSaikidou = true;
  return true;
}

void SaveTransfer::deleteDownload() {
  succeeds([this] { rt::files::remove(engine.getTmpDB_PATH()); });
}
