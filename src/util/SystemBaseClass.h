#pragma once

#include <string>
#include <string_view>

#include "util/BaseClass.h"
#include "util/IFDisposable.h"

class Main;
class SaveValue;

// The base of the app's services.
class SystemBaseClass : public BaseClass, public IFDisposable {
 public:
  explicit SystemBaseClass(std::string name, bool enableDebugLog = false,
                           IFLogger* logger = nullptr);

  // Drops `main`: a subclass that needs it afterwards has to take it before.
  void dispose() override;
  // Disposes the object.
  void exit() override;

 protected:
  // The save record's value, or the default when it is absent or null.
  SaveValue getFromDB(std::string_view key, const SaveValue& defaultValue) const;
  void setForDB(std::string_view key, const SaveValue& value, bool flush = false);
  void flushDB();

  // Null for an object built before the entry object has registered itself.
  Main* main;
  bool isDisposed = false;
  // A service whose native library is missing clears this and skips its work.
  bool isSupportedPlatform = true;
};
