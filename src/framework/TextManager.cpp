/*
 * Keeps one loader per file name and hands out copies of its text.
 */
#include "framework/TextManager.h"

void TextManager::addFile(const std::string& fileName) {
  textLoaderArr.insert_or_assign(fileName, TextLoader(fileName));
}

std::string TextManager::getLoadText(std::string_view fileName) const {
  const auto found = textLoaderArr.find(fileName);
  return found == textLoaderArr.end() ? std::string() : found->second.getText();
}

void TextManager::clearAllText() {
  // The names stay in the map, but read as empty until addFile loads them again.
  for (auto& [fileName, loader] : textLoaderArr) loader.clearText();
}
