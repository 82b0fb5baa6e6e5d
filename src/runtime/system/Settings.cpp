/*
 * Loads flat JSON objects of texts into a map and answers lookups from it. The shipped file and an
 * override both pass through read(), so they meet the same checks, and an override is then laid
 * over the values already held. An absent key is no error: it reads as an empty text, which host()
 * turns into OFFLINE_DOMAIN.
 */
#include "runtime/system/Settings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "runtime/core/Error.h"
#include "runtime/system/Files.h"

namespace rt {

Settings Settings::shipped() { return read(files::shippedAssets() / "settings.json"); }

Settings Settings::read(const std::string& file) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(files::read(file));
  } catch (const nlohmann::json::parse_error& error) {
    // The parser's own message quotes the text, which may hold a key.
    throw Error(fmt::format("{}: not valid JSON at byte {}", file, error.byte));
  }
  if (!document.is_object()) throw Error(file + ": the settings must be one JSON object");

  Settings settings;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) throw Error(fmt::format("{}: \"{}\" must be a text", file, key));
    settings.set(key, value.get<std::string>());
  }
  if (const std::string caFile = settings.text("caFile"); !caFile.empty()) {
    // A file /etc/app/settings.json that names "ca.pem" yields /etc/app/ca.pem, whatever the
    // working directory is. An absolute caFile replaces the folder, as the path operator does.
    const auto path = std::filesystem::absolute(file).parent_path() / caFile;
    if (!files::exists(path)) throw Error(fmt::format("{}: there is no caFile {}", file, caFile));
    settings.set("caFile", path);
  }
  return settings;
}

void Settings::overrideFrom(const std::string& file) {
  auto values = read(file).values_;
  // All keys are checked before values_ is touched, so a throw leaves the settings as they were.
  for (const auto& [key, value] : values) {
    if (!values_.contains(key)) throw Error(fmt::format("{}: \"{}\" is no setting", file, key));
  }
  // merge() moves over just the keys that the file lacks, so the file's values win.
  values.merge(values_);
  values_ = std::move(values);
}

void Settings::set(std::string key, std::string value) {
  values_[std::move(key)] = std::move(value);
}

std::string Settings::text(std::string_view key) const {
  const auto found = values_.find(key);
  return found == values_.end() ? std::string() : found->second;
}

std::string Settings::host(std::string_view key) const {
  const std::string name = text(key);
  return name.empty() ? std::string(OFFLINE_DOMAIN) : name;
}

}  // namespace rt
