#pragma once

#include <vector>

#include "save/SaveRecord.h"
#include "util/BaseClass.h"

// Brings a save record to the present layout of keys, by numbered batches that each run once.
class Migration : public BaseClass {
 public:
  explicit Migration(bool enableDebugLog = false, IFLogger* logger = nullptr);

  // Changes the record in place and returns it. The caller flushes.
  SaveRecord& migrate(SaveRecord& data) const;

 private:
  using Batch = void (*)(SaveRecord& data);

  static void doBatch000(SaveRecord& data);
  // The form of the next batch: copy it, register it, and end it by storing its number plus one.
  static void doBatchXXX(SaveRecord& /*data*/) {}

  std::vector<Batch> batchList;
};
