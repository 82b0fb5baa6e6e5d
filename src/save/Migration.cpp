/*
 * Moves values from old keys to new ones under System. in the same record. migrate runs the
 * batches from the stored number on, in list order, and doBatch000 ends by storing 1.
 */
#include "save/Migration.h"

#include <utility>

namespace {

constexpr std::string_view MIGRATION_NO = "System.MigrationNo";

// The old key's value, or `absent`. The null left behind deletes the old row at the next flush.
SaveValue take(SaveRecord& data, std::string_view oldKey, SaveValue absent) {
  return data.has(oldKey) ? std::exchange(data.edit(oldKey), nullptr) : absent;
}

}  // namespace

Migration::Migration(bool enableDebugLog, IFLogger* logger)
    : BaseClass("Migration", enableDebugLog, logger), batchList{doBatch000} {}

SaveRecord& Migration::migrate(SaveRecord& data) const {
  const int batchNo = data[MIGRATION_NO].toInt();
  // With 0 stored, index 0 runs; with 1 stored it is skipped.
  for (int index = 0; const Batch batch : batchList) {
    if (index++ >= batchNo) batch(data);
  }
  return data;
}

void Migration::doBatch000(SaveRecord& data) {
  // The inner take runs first, so both old keys are emptied; System.LastAppData wins over
  // lastAppData, and 0 serves when neither exists.
  data.set("System.LastLaunch", take(data, "System.LastAppData", take(data, "lastAppData", 0)));
  data.set("System.EventUserKubun", take(data, "event_user_kubun", 0));
  data.set("System.NxPushFlg", take(data, "pushFlg", 0).toNumber() == 1);
  data.set("System.NoAds", take(data, "noad", 0).toNumber() == 1);
  data.set("System.QVUserId", take(data, "system_qv_user_id", ""));
  data.set("System.RefundCount", take(data, "system_refund_count", 0));
  data.set(MIGRATION_NO, 1);
}
