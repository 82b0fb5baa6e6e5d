#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/system/Http.h"
#include "runtime/system/Timer.h"
#include "runtime/system/Url.h"
#include "save/SaveRecord.h"

// The save transfer's client: one request at a time, over plain HTTP, never retried.
class MyHTTP {
 public:
  // `as_stat` and `http_stat`, and on completion the name=value pairs of the body.
  using Reply = SaveRecord;
  using Callback = std::function<void(const Reply&)>;

  // The values of `as_stat`.
  static constexpr int COMPLETE = 1;
  static constexpr int TIMEOUT = 8;
  static constexpr int FAILED = 9;
  static constexpr double TIMEOUT_MS = 5000;

  explicit MyHTTP(std::string domain) : domain(std::move(domain)) {}

  // Posts a form. The callback runs once and may start the next request. While a request is in
  // flight another is refused: nothing is sent and its callback never runs.
  bool _request(std::string_view path, const rt::UrlVariables& params, Callback call_func);
  void _request_post(std::string_view path, const rt::UrlVariables& params, Callback call_func);
  void _request_get(std::string_view path, const rt::UrlVariables& params, Callback call_func);

  std::string getRootURL() const { return "http://" + domain + "/" + directory; }
  void rootDir(const std::string& name) { directory = name + "/"; }
  bool is_setuzokuchu() const { return setuzokuchu; }

 private:
  bool start(std::string method, std::string_view path, const rt::UrlVariables& params,
             Callback callback);
  void finish(int as_stat, std::string_view http_stat, std::string_view body = {});

  std::string domain;
  std::string directory;
  bool setuzokuchu = false;
  Callback call_func;
  rt::HttpRequest loader;
  rt::Timer timeout_timer;
};
