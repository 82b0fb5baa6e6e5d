#pragma once

#include <string>

// News from the application server.
struct ServerAccessEvent {
  static constexpr const char* ServerTimeUpdated = "server_time_updated";

  std::string type;
  std::string data;
};
