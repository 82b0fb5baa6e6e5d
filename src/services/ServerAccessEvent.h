#pragma once

#include <string>

// News from the application server. Nothing in this game sends any.
struct ServerAccessEvent {
  static constexpr const char* ServerTimeUpdated = "server_time_updated";

  std::string type;
  bool bubbles = false;
  bool cancelable = false;
  std::string data;
};
