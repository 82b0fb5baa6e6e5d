#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Settings;
}

// A real web server on a free port of 127.0.0.1, for as long as the object lives.
//
//     LoopbackServer server(LoopbackServer::Scheme::Https);
//     server.answer("/api_v1/list.php", {.body = "ok"});
//     server.standInFor(game().settings());
//
// The headless host's clock waits for a request under way for up to five real seconds, so a test of
// a time-out takes that long unless it lowers `networkPatience`.
class LoopbackServer {
 public:
  enum class Scheme { Http, Https };

  struct Request {
    std::string method;
    std::string target;  // The path and the query, exactly as sent.
    std::string path;
    std::multimap<std::string, std::string> parameters;  // Of the query and of a form, decoded.
    std::string contentType;
    std::string body;

    // "" when there is none of that name.
    std::string parameter(const std::string& name) const;
  };

  struct Reply {
    enum class Fault {
      None,
      CutShort,  // The connection breaks before the whole body has been sent.
      Silence,   // Nothing is sent until the server ends.
    };

    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::string location;                // For a redirect.
    std::chrono::milliseconds delay{0};  // In real time.
    Fault fault = Fault::None;
  };
  // Runs on a thread of the server's, for one request at a time.
  using Handler = std::function<Reply(const Request&)>;

  // An HTTPS server makes itself a new certificate, which no client trusts until it is told to.
  explicit LoopbackServer(Scheme scheme = Scheme::Http);
  ~LoopbackServer();

  // "127.0.0.1:PORT", and the address of a path on it.
  std::string host() const;
  std::string url(const std::string& path = "/") const;
  // The certificate as a PEM file. Empty for HTTP.
  std::string certificateFile() const;
  // Makes this the application server of the next start, and has its certificate trusted.
  void standInFor(rt::Settings& settings) const;

  // The standing answer for a path, or with "" for every other path. Without one it is a 404.
  void answer(const std::string& path, Reply reply);
  void answerWith(const std::string& path, Handler handler);
  // Answers one request for the path ahead of the standing answer. Several are used up in order.
  void answerOnce(const std::string& path, Reply reply);

  // What has arrived so far for that path, or for all of them, oldest first.
  std::vector<Request> requests(const std::string& path = "") const;

 private:
  struct State;

  std::unique_ptr<State> state;
};
