#include "save/SaveMessages.h"

#include <fmt/format.h>

#include "save/SqlConnection.h"
#include "util/MyUtil.h"

namespace SaveMessages {
namespace {

constexpr std::string_view RESTART_STEPS =
    "下記の手順を実施して下さい。<br>"
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

std::string remaining(std::uintmax_t freeBytes) {
  return fmt::format("残容量：{} byte", MyUtil::numberFormat(static_cast<double>(freeBytes)));
}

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

}  // namespace SaveMessages
