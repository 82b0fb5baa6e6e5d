#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/system/Http.h"

namespace rt {

// The requests that are on the real network, driven by the one thread through libcurl.
class Network {
 public:
  using Completion = std::function<void(HttpResponse)>;
  // Dropping it abandons its request. It may outlive the network.
  using Ticket = std::shared_ptr<void>;

  // An empty `caFile` means the system's certificates.
  explicit Network(std::string caFile);
  ~Network();

  // The completion is called from poll() or settle(), and must do no more than take note.
  Ticket send(const UrlRequest& request, Completion completion);
  bool busy() const { return !exchanges_.empty(); }
  void poll();
  // Blocks until every request has either ended or been under way for `patience`.
  void settle(std::chrono::milliseconds patience);

 private:
  struct Exchange;
  struct Multi;

  void withdraw(Exchange& exchange);

  std::string caFile_;
  std::unique_ptr<Multi> multi_;          // Made for the first request; many runs have none.
  std::map<void*, Exchange*> exchanges_;  // By their libcurl handles.
};

}  // namespace rt
