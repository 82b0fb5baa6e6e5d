#pragma once

#include <string>

// One file of the "textfile" folder, with LF line ends and without blanks at either end.
class TextLoader {
 public:
  // A file that cannot be read is reported in the log and reads as "".
  explicit TextLoader(const std::string& fileName);

  const std::string& getText() const { return loadText; }
  void clearText() { loadText.clear(); }

 private:
  std::string loadText;
};
