#include "framework/TextLoader.h"

#include <fmt/core.h>

#include "runtime/core/Error.h"
#include "runtime/system/Files.h"
#include "util/Log.h"
#include "util/Str.h"

TextLoader::TextLoader(const std::string& fileName) {
  try {
    const std::string bytes = rt::files::read(rt::files::inApplication("textfile/" + fileName));
    // A spreadsheet that exports UTF-8 puts a byte order mark in front, which is not text.
    constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
    std::string_view text = bytes;
    if (text.starts_with(BYTE_ORDER_MARK)) text.remove_prefix(BYTE_ORDER_MARK.size());
    loadText = Str::trimLineBreaks(Str::normalizeCRLF(text));
  } catch (const rt::Error& error) {
    Log::logError("TextLoader", fmt::format("{} を読み込めません。 {}", fileName, error.what()));
  }
}
