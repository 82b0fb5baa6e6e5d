#pragma once

#include <map>
#include <string>
#include <string_view>

#include "save/SaveValue.h"

// The named values that outlive a run.
//
//     const int stage = data["lastStageNo"].toInt();
//     data.set("lastStageNo", stage + 1);
//     data.edit("stageStep").set(stage, 2);
class SaveRecord {
 public:
  // An absent key reads as unset, and stays absent.
  const SaveValue& operator[](std::string_view key) const {
    static const SaveValue UNSET;
    const auto found = values_.find(key);
    return found == values_.end() ? UNSET : found->second;
  }
  // True for a key that holds null too.
  bool has(std::string_view key) const { return values_.contains(key); }

  // Setting null deletes the key's row at the next flush.
  void set(std::string_view key, SaveValue value) { edit(key) = std::move(value); }
  // The value itself, for changing an array in place. Makes the key if it is absent.
  SaveValue& edit(std::string_view key) { return values_[std::string(key)]; }
  // Forgets the key for this run only: its row stays.
  void erase(std::string_view key) { values_.erase(std::string(key)); }

  bool empty() const { return values_.empty(); }
  auto begin() const { return values_.begin(); }
  auto end() const { return values_.end(); }
  auto begin() { return values_.begin(); }
  auto end() { return values_.end(); }

  friend bool operator==(const SaveRecord&, const SaveRecord&) = default;

 private:
  std::map<std::string, SaveValue, std::less<>> values_;
};
