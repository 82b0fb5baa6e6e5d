#pragma once

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/system/HeadlessHost.h"
#include "runtime/system/NativeExtension.h"

// Stands in for one of a phone's native libraries. It writes every call down as a line such as
// "Show(unit, 0.5, true)", and answers null unless the test has said otherwise.
//
//     const auto library = NativeStandIn::install(host(), "jp.kestrune.Max");
//     library->answer("IsMuted", true);
//     library->sendStatus("didLoad", "AdUnitID:banner");
//
// Function names are written without the extension's id in front, where a call has it.
class NativeStandIn final : public rt::NativeLibrary {
 public:
  // It may send a status, or throw rt::Error as a failing call does.
  using Handler = std::function<rt::NativeValue(const rt::NativeArguments&)>;

  static std::shared_ptr<NativeStandIn> install(rt::HeadlessHost& host, const std::string& id) {
    auto library = std::make_shared<NativeStandIn>();
    library->prefix = id + '.';
    host.installNativeLibrary(id, library);
    return library;
  }

  void answer(const std::string& function, rt::NativeValue value) {
    answerWith(function, [value = std::move(value)](const auto&) { return value; });
  }
  void answerWith(const std::string& function, Handler handler) {
    handlers[function] = std::move(handler);
  }
  std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

  rt::NativeValue call(std::string_view function, const rt::NativeArguments& arguments) override {
    lastFunction = function;
    if (function.starts_with(prefix)) function.remove_prefix(prefix.size());
    std::vector<std::string> texts;
    for (const auto& argument : arguments) texts.push_back(std::visit(Text{}, argument));
    calls.push_back(fmt::format("{}({})", function, fmt::join(texts, ", ")));

    const auto found = handlers.find(function);
    return found == handlers.end() ? rt::NativeValue{} : Handler(found->second)(arguments);
  }
  std::optional<std::string> readFile(std::string_view /*path*/) const override {
    return descriptor;
  }

  std::vector<std::string> calls;
  std::string lastFunction;  // Its whole name, as it was called.
  // What any file of the extension's folder reads as.
  std::optional<std::string> descriptor =
      "<extension><versionNumber>1.2.3</versionNumber></extension>";

 private:
  struct Text {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(const std::vector<std::string>& list) const {
      return fmt::format("[{}]", fmt::join(list, ", "));
    }
    std::string operator()(const auto& value) const { return fmt::format("{}", value); }
  };

  std::string prefix;
  std::map<std::string, Handler, std::less<>> handlers;
};
