#pragma once

#include <functional>
#include <optional>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/core/Signal.h"
#include "runtime/system/Timer.h"
#include "services/CallbackSlot.h"
#include "util/SystemBaseClass.h"

// The tracking prompt, and the advertising identifier that the advertising library waits for.
class MyIDFA final : public SystemBaseClass {
 public:
  explicit MyIDFA(bool enableDebugLog = false, IFLogger* logger = nullptr);

  // Nothing until a fetch has answered, and after one that failed.
  const std::optional<std::string>& idfa() const { return _idfa; }
  bool hasIDFA() const { return _idfa.has_value(); }
  bool hasValidIDFA() const;

  std::string authorisationStatus() const;
  bool hasAuthorisation() const;
  // The player has not been asked yet.
  bool isAuthorisationRequired() const;

  // Both call back once, whatever the outcome. A player who has already chosen is not asked again.
  void requestAuthorisation(std::function<void()> callback);
  void getIDFA(std::function<void()> callback);

 private:
  void finishFetch(std::optional<std::string> identifier);

  std::optional<std::string> _idfa;
  CallbackSlot<> _authorisationCallback;
  CallbackSlot<> _idfaCallback;
  rt::Timer _dummyGetIDFATimer;
  rt::Connection changedListener;
  rt::Connection arrivedListener;
  rt::Connection failedListener;
  rt::Lifetime lifetime;
};
