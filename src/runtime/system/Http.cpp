/*
 * Carries out requests for HttpRequest, which owns one Transfer at a time. The Transfer's
 * constructor chooses the way: a failure for an address that is not a web address, an
 * HttpResponder for a host that has one or leads nowhere, and the network for the rest. All ways
 * meet in deliver, whose timer runs the callback. Responders enter a shared list for as long as
 * they live.
 */
#include "runtime/system/Http.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/system/Network.h"
#include "runtime/system/Runtime.h"
#include "runtime/system/Timer.h"
#include "runtime/system/Url.h"

namespace rt {
namespace {

std::vector<const HttpResponder*>& responders() {
  static std::vector<const HttpResponder*> all;
  return all;
}

// A GET carries its data in the address. The fragment is cut off first, or the data would become
// part of it: "/list?x=1#top" with "y=2" becomes "/list?x=1&y=2".
void moveDataIntoQuery(UrlRequest& request) {
  if (request.method != "GET" || request.data.empty()) return;
  // Without a '#', find answers npos, and the minimum then keeps the whole address.
  request.url.resize(std::min(request.url.find('#'), request.url.size()));
  request.url += request.url.find('?') == std::string::npos ? '?' : '&';
  request.url += std::exchange(request.data, {});
}

}  // namespace

// Takes a request to whoever answers it. Every answer comes back through the timer, which is what
// keeps it out of load() and lets close() withdraw it.
class Transfer {
 public:
  Transfer(UrlRequest request, HttpRequest::Callback onDone)
      : request_(std::move(request)), onDone_(std::move(onDone)) {
    moveDataIntoQuery(request_);
    const auto url = Url::parse(request_.url);
    if (!url || !url->isWeb()) {
      fail("Not an http or https address");
    } else if (url->leadsNowhere() || HttpResponder::find(url->host)) {
      // The host is copied because url dies with the constructor. The responder is looked up again
      // when the timer fires, as it may be gone by then.
      timer_.start(0, [this, host = url->host] { askResponder(host); });
    } else {
      ticket_ = Runtime::current().network().send(
          request_, [this](HttpResponse response) { deliver(std::move(response)); });
    }
  }

 private:
  void askResponder(const std::string& host) {
    const HttpResponder* responder = HttpResponder::find(host);
    // Status 0 means that nobody answered, and becomes the error "No server at" below.
    auto reply = responder ? responder->handler_(request_) : HttpResponder::Reply{.status = 0};
    if (reply.body.size() > request_.largestBody) {
      return deliver({.url = request_.url,
                      .error = "The reply was longer than the request allowed",
                      .tooLarge = true},
                     reply.delayMilliseconds);
    }
    deliver({.status = reply.status,
             .body = std::move(reply.body),
             .contentType = std::move(reply.contentType),
             .url = request_.url,
             .error = reply.status == 0 ? "No server at " + host : "",
             .hopeless = reply.hopeless},
            reply.delayMilliseconds);
  }

  void fail(std::string reason) { deliver({.url = request_.url, .error = std::move(reason)}); }

  void deliver(HttpResponse response, double delay = 0) {
    // Only a response that is still ok gets this text, so an earlier error keeps its own reason. A
    // 404 becomes "HTTP status 404" and keeps its body.
    if (response.ok() && response.status >= 400) {
      response.error = fmt::format("HTTP status {}", response.status);
    }
    // Callback and response move into the timer's function, so a Transfer can deliver only once.
    timer_.start(delay, [onDone = std::move(onDone_), response = std::move(response)]() mutable {
      onDone(response);
    });
  }

  UrlRequest request_;
  HttpRequest::Callback onDone_;
  Timer timer_;
  Network::Ticket ticket_;
};

HttpRequest::HttpRequest() = default;

HttpRequest::~HttpRequest() = default;

void HttpRequest::load(UrlRequest request, Callback onDone) {
  transfer_ = std::make_unique<Transfer>(
      std::move(request), [this, onDone = std::move(onDone)](HttpResponse& response) {
        // Closing comes before the callback, which may call load() again. The other way round,
        // close() would drop the transfer just started.
        close();
        if (onDone) onDone(response);
      });
}

void HttpRequest::close() { transfer_.reset(); }

HttpResponder::HttpResponder(std::string host, Handler handler) : handler_(std::move(handler)) {
  // Goes through the same parser as a request's address, so that find can compare the two as plain
  // strings. A host that does not parse is kept as given.
  const auto url = Url::parse("http://" + host);
  host_ = url ? url->host : host;
  responders().push_back(this);
}

HttpResponder::~HttpResponder() { std::erase(responders(), this); }

const HttpResponder* HttpResponder::find(const std::string& host) {
  const auto& all = responders();
  // Searches from the back, so the newest responder for a host wins, and an older one answers
  // again once that is destroyed.
  const auto found = std::ranges::find(all.rbegin(), all.rend(), host, &HttpResponder::host_);
  return found == all.rend() ? nullptr : *found;
}

}  // namespace rt
