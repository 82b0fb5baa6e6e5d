/*
 * Sends a request and hands its outcome to a callback as named values. The public request methods
 * lead to start, which sets the loader and a timer going; the first of them to report calls
 * finish, which stops both and runs the callback.
 */
#include "save/MyHTTP.h"

#include <fmt/format.h>

#include <utility>

#include "runtime/system/Clock.h"
#include "util/MyUtil.h"
#include "util/Str.h"

bool MyHTTP::_request(std::string_view path, const rt::UrlVariables& params, Callback call_func) {
  return start("POST", path, params, std::move(call_func));
}

void MyHTTP::_request_post(std::string_view path, const rt::UrlVariables& params,
                           Callback call_func) {
  _request(path, params, std::move(call_func));
}

void MyHTTP::_request_get(std::string_view path, const rt::UrlVariables& params,
                          Callback call_func) {
  start("GET", path, params, std::move(call_func));
}

bool MyHTTP::start(std::string method, std::string_view path, const rt::UrlVariables& params,
                   Callback callback) {
  // One step tests and sets the flag. A refused call returns before call_func is assigned, so the
  // running request keeps its callback.
  if (std::exchange(setuzokuchu, true)) return false;
  call_func = std::move(callback);

  // The query only keeps caches from answering.
  std::string url = fmt::format("{}{}?xram={}&xtime={}", getRootURL(), path,
                                MyUtil::xGetRandom(1, 10000), rt::epochMilliseconds());
  loader.load(
      {.url = std::move(url), .method = std::move(method), .data = rt::encodeVariables(params)},
      [this](const rt::HttpResponse& response) {
        if (!response.ok()) return finish(FAILED, "error");
        finish(COMPLETE, "complete", Str::trim(response.body));
      });
  timeout_timer.start(TIMEOUT_MS, [this] { finish(TIMEOUT, "timeout"); });
  return true;
}

void MyHTTP::finish(int as_stat, std::string_view http_stat, std::string_view body) {
  Reply reply;
  reply.set("as_stat", as_stat);
  reply.set("http_stat", http_stat);
  for (auto& [name, value] : rt::decodeVariables(body)) reply.set(name, std::move(value));

  // The flag, timer, loader and call_func are all cleared before the callback runs, because it may
  // start a request that sets them again; clearing afterwards would end that new request.
  setuzokuchu = false;
  timeout_timer.stop();
  loader.close();
  if (const Callback callback = std::exchange(call_func, nullptr)) callback(reply);
}
