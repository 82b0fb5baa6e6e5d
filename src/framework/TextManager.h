#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/TextLoader.h"

// Hands out the files of the application's "textfile" folder by name.
class TextManager {
 public:
  // Reads the file at once, so that no table is ever parsed before its text has arrived. Adding a
  // name again reads the file again.
  void addFile(const std::string& fileName);
  // "" for a name that was never added and for a file that could not be read.
  std::string getLoadText(std::string_view fileName) const;
  void clearAllText();

 private:
  std::map<std::string, TextLoader, std::less<>> textLoaderArr;
};
