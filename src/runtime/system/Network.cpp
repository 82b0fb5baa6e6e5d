/*
 * Runs HTTP requests side by side on one libcurl multi handle, without a thread of its own.
 * Sending configures an exchange and hands it to the caller as a ticket, while the map keeps just
 * a plain pointer to it. Polling moves the transfers along, turns each finished one into a
 * response and calls its completion. An exchange leaves the multi handle and the map together,
 * whether it finished, its ticket was dropped or the network was destroyed.
 */
#include "runtime/system/Network.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "runtime/core/Error.h"

namespace rt {
namespace {

constexpr long MOST_REDIRECTS = 10;
constexpr char PROTOCOLS[] = "http,https";

// libcurl refuses blanks in an address, and would send Japanese as raw bytes.
std::string printable(std::string_view url) {
  std::string escaped;
  for (const unsigned char c : url) {
    // A space becomes %20 and the bytes E3 81 82 become %E3%81%82. A percent sign passes through,
    // so an address that is already escaped is not escaped twice.
    escaped +=
        c > ' ' && c < 0x7F ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
  }
  return escaped;
}

std::string textInfo(CURL* handle, CURLINFO what) {
  const char* text = nullptr;
  curl_easy_getinfo(handle, what, &text);
  // libcurl leaves a null pointer for what it does not have, such as a missing content type, and a
  // string cannot be built from null.
  return text ? text : "";
}

}  // namespace

struct Network::Multi {
  ~Multi() { curl_multi_cleanup(handle); }

  CURLM* const handle = curl_multi_init();
};

struct Network::Exchange {
  ~Exchange() {
    // The easy handle must leave the multi handle before it is cleaned up. The header list goes
    // last, because libcurl uses it in place without copying it.
    if (network) network->withdraw(*this);
    curl_easy_cleanup(handle);
    curl_slist_free_all(headers);
  }

  void describe(const UrlRequest& request, const std::string& caFile) {
    curl_easy_setopt(handle, CURLOPT_URL, printable(request.url).c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, PROTOCOLS);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, PROTOCOLS);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MOST_REDIRECTS);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Tavilune");
    if (request.compressed) curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    if (request.mostBytesPerSecond > 0) {
      curl_easy_setopt(handle, CURLOPT_MAX_RECV_SPEED_LARGE,
                       static_cast<curl_off_t>(request.mostBytesPerSecond));
    }
    largestBody = request.largestBody;
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, append);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
    // Abandoning a request would otherwise freeze the game until its name lookup had ended.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    if (!caFile.empty()) {
      curl_easy_setopt(handle, CURLOPT_CAINFO, caFile.c_str());
      // Clears any default certificate directory, so that the given file alone decides what is
      // trusted.
      curl_easy_setopt(handle, CURLOPT_CAPATH, nullptr);
    }
    if (request.method == "GET") return;

    // Setting the post fields below already makes the request a POST. Another method replaces just
    // the word in the request line and still sends the body.
    if (request.method != "POST") {
      curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    // The size has to come before the copy: libcurl then copies that many bytes, where it would
    // otherwise stop at the first zero byte.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{std::ssize(request.data)});
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, request.data.data());
    headers = curl_slist_append(headers, ("Content-Type: " + request.contentType).c_str());
    // A header name with nothing after the colon removes it, so libcurl does not hold a large body
    // back for a 100 Continue.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  }

  HttpResponse takeResponse(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    // Moves the body out, so this can be called usefully once. A 404 that arrived whole has an
    // empty error here, as libcurl counts it a success.
    return {.status = static_cast<int>(status),
            .body = std::move(body),
            .contentType = textInfo(handle, CURLINFO_CONTENT_TYPE),
            .url = textInfo(handle, CURLINFO_EFFECTIVE_URL),
            .redirectUrl = textInfo(handle, CURLINFO_REDIRECT_URL),
            .error = result == CURLE_OK ? "" : curl_easy_strerror(result),
            .securityError = result == CURLE_PEER_FAILED_VERIFICATION,
            .tooLarge = overflowed};
  }

  static std::size_t append(char* bytes, std::size_t, std::size_t count, void* target) {
    auto& exchange = *static_cast<Exchange*>(target);
    // With a limit of 10 and 8 bytes held, a piece of 2 is kept and a piece of 3 ends the transfer
    // with an error.
    if (exchange.body.size() + count > exchange.largestBody) {
      exchange.overflowed = true;
      return CURL_WRITEFUNC_ERROR;
    }
    exchange.body.append(bytes, count);
    return count;
  }

  CURL* const handle = curl_easy_init();
  const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  curl_slist* headers = nullptr;
  Network* network = nullptr;  // Set while the request is under way.
  std::string body;
  std::size_t largestBody = 0;
  bool overflowed = false;
  Completion completion;
};

Network::Network(std::string caFile) : caFile_(std::move(caFile)) {}

Network::~Network() {
  while (busy()) withdraw(*exchanges_.begin()->second);
}

Network::Ticket Network::send(const UrlRequest& request, Completion completion) {
  if (!multi_) multi_ = std::make_unique<Multi>();
  auto exchange = std::make_shared<Exchange>();
  exchange->describe(request, caFile_);
  exchange->completion = std::move(completion);
  if (curl_multi_add_handle(multi_->handle, exchange->handle) != CURLM_OK) {
    throw Error("libcurl cannot start a request");
  }
  // Set only once the handle has been added, so that after the throw above the destructor does not
  // try to withdraw it.
  exchange->network = this;
  exchanges_[exchange->handle] = exchange.get();
  return exchange;
}

void Network::withdraw(Exchange& exchange) {
  // Needs the multi handle alive. Clearing `network` afterwards is what lets a ticket outlive the
  // network.
  curl_multi_remove_handle(multi_->handle, exchange.handle);
  exchanges_.erase(exchange.handle);
  exchange.network = nullptr;
}

void Network::poll() {
  if (!busy()) return;
  int ignored = 0;
  curl_multi_perform(multi_->handle, &ignored);
  while (const CURLMsg* message = curl_multi_info_read(multi_->handle, &ignored)) {
    Exchange& exchange = *exchanges_.at(message->easy_handle);
    // Read before withdrawing, because removing the handle invalidates the message.
    HttpResponse response = exchange.takeResponse(message->data.result);
    withdraw(exchange);
    // Nothing touches the exchange after this call. Dropping the ticket inside it would destroy
    // the function that is still running.
    exchange.completion(std::move(response));
  }
}

void Network::settle(std::chrono::milliseconds patience) {
  const auto worthWaitingFor = [&](const Exchange* exchange) {
    return std::chrono::steady_clock::now() - exchange->started < patience;
  };
  // With a patience of 500 ms, a request begun 450 ms ago holds this up for about 50 more. Older
  // ones are still polled meanwhile, and each wait lasts 10 ms at most.
  for (poll(); std::ranges::any_of(std::views::values(exchanges_), worthWaitingFor); poll()) {
    curl_multi_poll(multi_->handle, nullptr, 0, 10, nullptr);
  }
}

}  // namespace rt
