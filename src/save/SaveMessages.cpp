/*
 * Builds the markup of the messages about the save and sorts system errors into the causes that a
 * failed restore can name. SQL, error texts, and folder and file names pass through escaped, while
 * the fixed sentences go in as markup. restoreFailure picks a cause from an error code, and
 * notRestored puts that cause into words. Nothing is shown from here; the functions only return
 * text.
 */
#include "save/SaveMessages.h"

#include <fmt/format.h>

#include <cerrno>

#include "save/SqlConnection.h"
#include "util/MyUtil.h"

namespace SaveMessages {
namespace {

// It ends with a break tag, so that saveFailure can put its third step straight after it.
constexpr std::string_view RESTART_STEPS =
    "下記の手順を実施して下さい。<br>"
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

// The cast to double is exact up to 2^53 bytes, far beyond the free space of a usual device.
std::string remaining(std::uintmax_t freeBytes) {
  return fmt::format("残容量：{} byte", MyUtil::numberFormat(static_cast<double>(freeBytes)));
}

// One pass over the input, so the ampersand of a replacement is not replaced again: "a<b" becomes
// "a&lt;b". Going byte by byte leaves Japanese text whole, since the bytes of a multi-byte UTF-8
// letter never equal one of these four ASCII marks. Text that has been through here must not go
// through again, or the player sees the entities themselves.
std::string escaped(std::string_view text) {
  std::string markup;
  for (const char letter : text) {
    switch (letter) {
      case '&': markup += "&amp;"; break;
      case '<': markup += "&lt;"; break;
      case '>': markup += "&gt;"; break;
      case '"': markup += "&quot;"; break;
      default: markup += letter;
    }
  }
  return markup;
}

}  // namespace

// The 50MB is part of the sentence and not taken from OneSQL::REQUIRED_SPACE, so a change of that
// limit has to be made here as well.
std::string shortOfSpace(std::uintmax_t freeBytes) {
  return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>" + remaining(freeBytes);
}

std::string writeFailure(std::uintmax_t freeBytes) {
  return "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<"
         "br>" +
         remaining(freeBytes);
}

std::string sqlError(const SqlError& error) {
  return fmt::format("SQLエラー<br>-------------------<br><br>{}<br>{}<br>{}", error.number(),
                     escaped(error.message()), escaped(error.what()));
}

// The leading breaks set this off from the text of sqlError that it is added to. The parameters
// are wrapped in one SaveValue to get them as a single text, joined by commas.
std::string statementDetails(std::string_view sql, const SaveValue::Array& params) {
  return fmt::format("<br><br>{}<br>{}", escaped(sql), escaped(SaveValue(params).toString()));
}

std::string masterFailure(int code) {
  return fmt::format("<br> エラーコード：{}\u3000マスターデータの読み込みに失敗しました。<br>{}",
                     code, RESTART_STEPS);
}

std::string saveFailure(int code, const std::optional<std::string>& backupDate) {
  std::string message =
      fmt::format("<br> エラーコード：{}\u3000\tセーブデータの読み込みに失敗しました。<br>{}", code,
                  RESTART_STEPS);
  // Without a date there is no backup to offer, and the message stops after the two restart steps.
  if (!backupDate) return message;
  return fmt::format(
      "{}<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>"
      "バックアップデータを使用します。<br>"
      "バックアップデータを使用するボタンを押してください。<br>"
      "バックアップは  【{}】 までのデータになります。以降のデータは消失します。<br>"
      "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。",
      message, *backupDate);
}

std::string missingOnSdCard(std::string_view backupDate) {
  return fmt::format(
      "SDカードにデータが存在していませんが、本体にバックアップデータが存在します。<br>"
      "バックアップデータを使用する場合はボタンを押してください<br>"
      "バックアップファイルの最終更新日時{}",
      backupDate);
}

namespace {

// A cause, and below it the folder that it lies in.
std::string naming(std::string_view cause, std::string_view folder) {
  // The cause goes in as it is, because it already holds markup; a caller must escape any foreign
  // text inside it. Sentences that speak of the following folder rely on the folder being put
  // below them here.
  return fmt::format("{}<br><br>{}", cause, escaped(folder));
}

}  // namespace

std::string readOnly(std::string_view folder) {
  return naming(
      "セーブデータを書き込めません。<br>"
      "次のフォルダー、またはその中のセーブデータが読み取り専用になっています。<br>"
      "書き込めるようにしてから、アプリを起動してください。",
      folder);
}

std::string unreadable(std::string_view folder) {
  return naming(
      "セーブデータを読み込めません。<br>"
      "次のフォルダー、またはその中のセーブデータを読み込む権限がありません。<br>"
      "読み込めるようにしてから、アプリを起動してください。",
      folder);
}

std::string pathTooLong(std::string_view folder) {
  return naming(
      "セーブデータを保存できません。<br>次のフォルダーの場所が長すぎます。<br>"
      "もっと短い場所のフォルダーを使ってください。",
      folder);
}

namespace {

// The new names of what stood in the way, in the save's folder.
std::string keptAs(const std::vector<std::string>& movedAside) {
  std::string names = "セーブデータの場所にあったものは、次の名前で残してあります。";
  for (const std::string& name : movedAside) names += "<br>" + escaped(name);
  return names;
}

}  // namespace

RestoreFailure restoreFailure(std::error_code error, bool movingAside) {
  // std::errc has no member for a used-up disk quota, so EDQUOT is compared as a number, and only
  // in the generic category, where the numbers are errno values.
  if (error == std::errc::no_space_on_device || error == std::errc::file_too_large ||
      (error.category() == std::generic_category() && error.value() == EDQUOT)) {
    return RestoreFailure::NoSpace;
  }
  if (error == std::errc::read_only_file_system) return RestoreFailure::ReadOnly;
  // Renaming a file is refused for the file itself with EPERM: it is immutable, or another
  // user's in a folder where only owners may rename.
  if (error == std::errc::permission_denied ||
      (!movingAside && error == std::errc::operation_not_permitted)) {
    return RestoreFailure::NoPermission;
  }
  // The same error can give different causes: EPERM is InTheWay when moving something aside, but
  // NoPermission in any other step. An error that matches nothing above, such as EIO, ends here as
  // InTheWay or Other.
  return movingAside ? RestoreFailure::InTheWay : RestoreFailure::Other;
}

std::string notRestored(RestoreFailure cause, std::string_view folder, std::string_view detail,
                        const std::vector<std::string>& movedAside) {
  // Only InTheWay and Other make use of `detail`; the other causes ignore it.
  const auto line = [&]() -> std::string {
    switch (cause) {
      case RestoreFailure::NoBackup: return "バックアップデータが見つかりません。";
      case RestoreFailure::FreshBackup:
        return "バックアップデータには、まだ遊んだ記録がありません。";
      case RestoreFailure::DamagedBackup: return "バックアップデータも壊れています。";
      case RestoreFailure::NoSpace:
        return "ストレージの空き容量が不足しています。<br>"
               "空き容量を増やしてから、アプリを再起動してください。";
      case RestoreFailure::ReadOnly:
        return "次のフォルダーが読み取り専用になっています。<br>"
               "書き込めるようにしてから、アプリを再起動してください。";
      case RestoreFailure::NoPermission:
        return "次のフォルダー、またはその中のセーブデータを使う権限がありません。<br>"
               "使えるようにしてから、アプリを再起動してください。";
      case RestoreFailure::InTheWay:
        return fmt::format(
            "セーブデータの場所にある「{}」を動かせません。<br>"
            "次のフォルダーの外へ移してから、アプリを再起動してください。",
            escaped(detail));
      // Leaves the switch for the general sentence below, which gets the system's text on a line
      // of its own if there is one.
      case RestoreFailure::Other: break;
    }
    return "バックアップデータをコピーできませんでした。" +
           (detail.empty() ? std::string() : "<br>" + escaped(detail));
  };
  // line() has already escaped `detail`, and naming escapes the folder, so nothing is escaped
  // twice.
  std::string message = fmt::format("{}<br>{}", NOT_RESTORED, naming(line(), folder));
  // What was moved aside is listed even though the restore failed, so that the player can find it
  // under its new name.
  if (!movedAside.empty()) message += "<br><br>" + keptAs(movedAside);
  return message;
}

std::string restored(const std::vector<std::string>& movedAside, std::string_view folder) {
  // With nothing moved there are no names to place, so the folder is left out too.
  if (movedAside.empty()) return std::string(RESTORED);
  return fmt::format("{}<br><br>{}", RESTORED, naming(keptAs(movedAside), folder));
}

}  // namespace SaveMessages
