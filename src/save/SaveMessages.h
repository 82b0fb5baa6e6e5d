#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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

// Why the restore button could not put the backup in the save's place.
enum class RestoreFailure {
  NoBackup,
  FreshBackup,  // Nothing has been played on it.
  DamagedBackup,
  NoSpace,
  ReadOnly,      // The file system.
  NoPermission,  // To read or write the folder or a file in it.
  InTheWay,      // Something in a file's place that could not be moved aside.
  Other,
};
// The cause of a failed step on the save's files, from the system's error. `movingAside` tells
// the step that moves something out of a file's place from the others.
RestoreFailure restoreFailure(std::error_code error, bool movingAside);
// NOT_RESTORED, the cause and the folder. `detail` is the name of what is in the way, or the
// system's own text for any other failure. `movedAside` as for `restored`.
std::string notRestored(RestoreFailure cause, std::string_view folder, std::string_view detail = {},
                        const std::vector<std::string>& movedAside = {});
// RESTORED, and the new names of what was moved out of the way, in the folder.
std::string restored(const std::vector<std::string>& movedAside, std::string_view folder);

}  // namespace SaveMessages
