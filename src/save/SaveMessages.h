#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "save/SaveValue.h"

class SqlError;

// What the store's overlay says, as markup.
namespace SaveMessages {

constexpr std::string_view NO_MASTER = "マスターデータが存在しません";
constexpr std::string_view RESTORE_BUTTON = "バックアップデータを使う";
constexpr std::string_view SD_RESTORE_BUTTON = "バックアップデータをSDカードにコピー";
constexpr std::string_view RESTORED =
    "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";
constexpr std::string_view NOT_RESTORED = "バックアップデータから復旧できませんでした。";

std::string shortOfSpace(std::uintmax_t freeBytes);
std::string writeFailure(std::uintmax_t freeBytes);
std::string sqlError(const SqlError& error);
// What a debug store adds to `sqlError`.
std::string statementDetails(std::string_view sql, const SaveValue::Array& params);
std::string masterFailure(int code);
// The third step, which offers the backup, needs the backup's date.
std::string saveFailure(int code, const std::optional<std::string>& backupDate);
std::string missingOnSdCard(std::string_view backupDate);
// The causes that the player can mend, each naming the save's folder.
std::string readOnly(std::string_view folder);
std::string unreadable(std::string_view folder);
std::string pathTooLong(std::string_view folder);

}  // namespace SaveMessages
