#pragma once

#include <map>
#include <string>
#include <string_view>

namespace rt {

// The deployment values (hosts, keys, version): one flat JSON object of texts. A new value needs
// only a line in assets/settings.json. The runtime itself reads `caFile`, the certificates to trust
// in place of the system's, which is relative to the file that names it.
class Settings {
 public:
  // No name under `.invalid` exists, so with this host nothing leaves the machine.
  static constexpr std::string_view OFFLINE_DOMAIN = "tavilune.invalid";

  // assets/settings.json. Throws Error when it is missing or malformed.
  static Settings shipped();
  // Replaces the values that the file names. Throws Error, and changes nothing, for a malformed
  // file and for a key that is not already here, which is most likely misspelt.
  void overrideFrom(const std::string& file);
  void set(std::string key, std::string value);

  // Empty for a key that is absent.
  std::string text(std::string_view key) const;
  // A host name, perhaps with a port. An empty one reads as OFFLINE_DOMAIN.
  std::string host(std::string_view key) const;

  // The application server's host, and the app's version number.
  std::string domain() const { return host("domain"); }
  std::string version() const { return text("version"); }

 private:
  static Settings read(const std::string& file);

  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace rt
