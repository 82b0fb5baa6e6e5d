#pragma once

#include <string_view>

// How a request to play a video ended.
struct VideoAdResult {
  static constexpr std::string_view FINISHED = "finished";
  static constexpr std::string_view CANCELED = "canceled";
  static constexpr std::string_view FAILED = "failed";
  static constexpr std::string_view TIMEOUT = "timeout";
};
