#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class Transfer;

struct UrlRequest {
  std::string url;
  std::string method = "GET";
  // A POST's body. A GET adds it to the query. See Url.h for forms.
  std::string data;
  std::string contentType = "application/x-www-form-urlencoded";
  // With this off a redirect completes with its own status, and its target in `redirectUrl`.
  bool followRedirects = true;
  // A longer reply fails, with `tooLarge`, once it has gone past this.
  std::size_t largestBody = std::size_t{64} << 20;
  // Off, the reply comes as it is sent: nothing is decompressed on the game's thread. And with a
  // speed, no more than that comes in a second, so that no frame takes much of it.
  bool compressed = true;
  std::size_t mostBytesPerSecond = 0;  // 0 for as fast as it comes.
};

struct HttpResponse {
  int status = 0;  // 0 when no reply came.
  std::string body;
  std::string contentType;
  std::string url;  // Where the reply came from, after any redirects.
  std::string redirectUrl;
  // Why the request failed; a status of 400 or above is a failure too. It never holds the path or
  // the query, so it is safe to log.
  std::string error;
  bool securityError = false;  // The failure is a certificate that was not trusted.
  bool hopeless = false;       // No server has been set up, so trying again cannot help.
  bool tooLarge = false;       // The reply was longer than the request allowed.

  bool ok() const { return error.empty(); }
};

// One request at a time, over http or https only, that dies with its owner. The callback runs once,
// between frames: never inside load() and never after close(). It may load again or destroy the
// request. There is no time-out; the caller times its own.
class HttpRequest {
 public:
  // The response is the callback's to keep: it may move the body out.
  using Callback = std::function<void(HttpResponse&)>;

  HttpRequest();
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Closes the request under way, if there is one.
  void load(UrlRequest request, Callback onDone);
  void close();
  // Already false inside the callback.
  bool loading() const { return transfer_ != nullptr; }

 private:
  std::unique_ptr<Transfer> transfer_;
};

// Answers the requests to one host inside the process, for as long as it lives; of several for one
// host the newest answers. It needs no runtime, so a test can set one up before the game starts. A
// host under `.invalid` that has none fails without touching the network.
class HttpResponder {
 public:
  struct Reply {
    int status = 200;  // 0 fails as an unreachable server does.
    std::string body;
    std::string contentType = "text/plain";
    double delayMilliseconds = 0;
    bool hopeless = false;  // For a failure; see HttpResponse.
  };
  // A GET's data is already in the address.
  using Handler = std::function<Reply(const UrlRequest&)>;

  HttpResponder(std::string host, Handler handler);
  ~HttpResponder();
  HttpResponder(const HttpResponder&) = delete;
  HttpResponder& operator=(const HttpResponder&) = delete;

 private:
  friend class Transfer;

  static const HttpResponder* find(const std::string& host);

  std::string host_;
  Handler handler_;
};

}  // namespace rt
