/*
 * Runs an httplib server on a thread of its own, keeps a record of the requests it gets and
 * answers them from tables that the test fills. The GET and POST routes both end in State::serve,
 * which notes the request, picks a reply and waits out its delay. The test's thread and the
 * server's threads share those tables and the record under one mutex. The destructor raises
 * `ending` before it stops the server, so that no waiting reply can hold up the join.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "runtime/system/Files.h"
#include "runtime/system/Settings.h"
#include "runtime/system/Url.h"

namespace {

constexpr const char* ADDRESS = "127.0.0.1";

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void require(bool succeeded, const std::string& what) {
  if (!succeeded) throw std::runtime_error("the loopback server could not " + what);
}

// Makes a certificate that vouches for itself: subject and issuer are the same name, and it is
// signed with the key it carries. That is why a client can trust it by being given this one file.
// It holds from a minute ago until a day from now.
Owned<X509> makeCertificate(EVP_PKEY& key) {
  Owned<X509> certificate(X509_new(), X509_free);
  X509* x509 = certificate.get();
  X509_set_version(x509, X509_VERSION_3);
  ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
  X509_gmtime_adj(X509_getm_notBefore(x509), -60);
  X509_gmtime_adj(X509_getm_notAfter(x509), 24 * 60 * 60);
  X509_set_pubkey(x509, &key);

  X509_NAME* name = X509_get_subject_name(x509);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(ADDRESS), -1, -1, 0);
  X509_set_issuer_name(x509, name);
  // A client that connects to a bare IP address looks for it among the alternative names, as an IP
  // entry, so the common name alone would not do.
  const std::string address = std::string("IP:") + ADDRESS;
  const Owned<X509_EXTENSION> names(
      X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, address.c_str()),
      X509_EXTENSION_free);
  // Signing comes last because the signature covers all that was set before it. X509_add_ext adds
  // a copy, so `names` still frees its own.
  require(names && X509_add_ext(x509, names.get(), -1) && X509_sign(x509, &key, EVP_sha256()),
          "make its certificate");
  return certificate;
}

std::unique_ptr<httplib::Server> makeSecureServer(const std::string& certificateFile) {
  const Owned<EVP_PKEY> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
  require(key != nullptr, "make its key");
  const auto certificate = makeCertificate(*key);
  // Only the certificate goes into the file; the key stays in memory. The file is closed when this
  // goes out of scope, so it is complete once the function has returned.
  const Owned<BIO> file(BIO_new_file(certificateFile.c_str(), "w"), BIO_free_all);
  require(file && PEM_write_bio_X509(file.get(), certificate.get()), "write its certificate");
  return std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
}

}  // namespace

struct LoopbackServer::State {
  // Needs the mutex held. Replies queued for the exact path go first, then the handler of that
  // path, then the one under "", then a 404. With one queued reply and a standing one for "/a",
  // the first request for "/a" gets the queued reply and the second the standing one. A handler
  // runs under the lock too, so it must not call back into answer, answerOnce or requests, which
  // take the same mutex.
  Reply replyTo(const Request& request) {
    if (auto& queue = onceReplies[request.path]; !queue.empty()) {
      Reply reply = std::move(queue.front());
      queue.pop_front();
      return reply;
    }
    auto handler = handlers.find(request.path);
    if (handler == handlers.end()) handler = handlers.find("");
    return handler == handlers.end() ? Reply{.status = 404} : handler->second(request);
  }

  void serve(const httplib::Request& in, httplib::Response& out) {
    const Request request{
        in.method, in.target, in.path, in.params, in.get_header_value("Content-Type"), in.body};
    // Held while the request is noted and its reply chosen, so the record and the queues keep the
    // same order. The waits below let go of it, so a delayed reply does not keep other requests
    // from being recorded and answered.
    std::unique_lock lock(mutex);
    requests.push_back(request);
    const Reply reply = replyTo(request);

    if (reply.fault == Reply::Fault::Silence) {
      // Has no time limit and ignores `delay`: only the destructor ends it. Control then goes on
      // to the body that is cut short.
      endingChanged.wait(lock, [this] { return ending; });
    } else {
      // A delay of zero goes straight on, and a long one is broken off when the server ends.
      endingChanged.wait_for(lock, reply.delay, [this] { return ending; });
    }
    out.status = reply.status;
    if (!reply.location.empty()) out.set_header("Location", reply.location);
    if (reply.fault == Reply::Fault::None) {
      out.set_content(reply.body, reply.contentType);
      return;
    }
    // Promises one byte more than it sends.
    out.set_content_provider(reply.body.size() + 1, reply.contentType,
                             [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
                               // The lambda has its own copy of the body, because httplib calls it
                               // after `serve` has returned and `reply` is gone. For "ok" the
                               // header announces 3 bytes and 2 are written; returning false then
                               // makes httplib give up the connection.
                               sink.write(body.data(), body.size());
                               return false;
                             });
  }

  rt::files::TemporaryDirectory folder;
  std::string certificateFile;
  std::unique_ptr<httplib::Server> server;
  int port = 0;
  std::thread listener;

  std::mutex mutex;  // Guards all that follows.
  std::condition_variable endingChanged;
  bool ending = false;
  std::map<std::string, Handler> handlers;
  std::map<std::string, std::deque<Reply>> onceReplies;
  std::vector<Request> requests;
};

// When a name occurs more than once this gives just one of its values; `parameters` has them all.
std::string LoopbackServer::Request::parameter(const std::string& name) const {
  const auto found = parameters.find(name);
  return found == parameters.end() ? "" : found->second;
}

LoopbackServer::LoopbackServer(Scheme scheme) : state(std::make_unique<State>()) {
  if (scheme == Scheme::Https) {
    state->certificateFile = state->folder.path() / "loopback.pem";
    state->server = makeSecureServer(state->certificateFile);
  } else {
    state->server = std::make_unique<httplib::Server>();
  }

  httplib::Server& server = *state->server;
  // Holds a bare pointer to the State, which stays valid because the destructor joins the listener
  // before the State is freed.
  const auto serve = std::bind_front(&State::serve, state.get());
  server.Get(".*", serve);
  // The library refuses a form of over 8 KiB unless the body is read here.
  server.Post(".*", [serve](httplib::Request in, httplib::Response& out,
                            const httplib::ContentReader& read) {
    read([&in](const char* bytes, size_t length) {
      in.body.append(bytes, length);
      return true;
    });
    // Compares only the start, since a charset may follow the type. The form's variables join
    // those of the query and replace none of them.
    if (in.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
      for (auto& variable : rt::decodeVariables(in.body)) in.params.insert(std::move(variable));
    }
    serve(in, out);
  });
  // A connection kept open would hold the server's end up until it timed out.
  server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
  state->port = server.bind_to_any_port(ADDRESS);
  require(state->port > 0, "find a port");

  state->listener = std::thread([&server] { server.listen_after_bind(); });
  // Until it runs it would miss a request to stop.
  while (!server.is_running()) std::this_thread::yield();
}

// The order matters: `ending` is set under the mutex so that a reply about to wait cannot miss it,
// and the waiters are woken before the join, which lasts until the requests under way are done.
LoopbackServer::~LoopbackServer() {
  {
    const std::scoped_lock lock(state->mutex);
    state->ending = true;
  }
  state->endingChanged.notify_all();
  state->server->stop();
  state->listener.join();
}

std::string LoopbackServer::host() const { return ADDRESS + (":" + std::to_string(state->port)); }

std::string LoopbackServer::url(const std::string& path) const {
  return (state->certificateFile.empty() ? "http://" : "https://") + host() + path;
}

std::string LoopbackServer::certificateFile() const { return state->certificateFile; }

void LoopbackServer::standInFor(rt::Settings& settings) const {
  settings.set("domain", host());
  settings.set("caFile", certificateFile());
}

// The handler keeps the reply and hands out a copy for each request, so it can serve any number of
// them.
void LoopbackServer::answer(const std::string& path, Reply reply) {
  answerWith(path, [reply = std::move(reply)](const Request&) { return reply; });
}

void LoopbackServer::answerWith(const std::string& path, Handler handler) {
  const std::scoped_lock lock(state->mutex);
  state->handlers[path] = std::move(handler);
}

void LoopbackServer::answerOnce(const std::string& path, Reply reply) {
  const std::scoped_lock lock(state->mutex);
  state->onceReplies[path].push_back(std::move(reply));
}

// Returns a copy made under the lock, so the test can look through it while more requests arrive.
std::vector<LoopbackServer::Request> LoopbackServer::requests(const std::string& path) const {
  const std::scoped_lock lock(state->mutex);
  auto found = state->requests;
  if (!path.empty()) std::erase_if(found, [&](const Request& each) { return each.path != path; });
  return found;
}
