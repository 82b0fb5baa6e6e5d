#pragma once

#include <deque>
#include <functional>

#include "util/SystemBaseClass.h"

// Works out which prompts the player still has to answer, shows them one after another when the
// player first leaves the title, and then runs the completion. With nothing to ask the completion
// runs as soon as that is known, which may be inside the constructor. It runs again for every
// answer that comes late, so it must bear repeating.
class MyOptIn final : public SystemBaseClass {
 public:
  // The push, identifier and consent services must exist already.
  explicit MyOptIn(std::function<void()> completionCallback, bool enableDebugLog = false,
                   IFLogger* logger = nullptr);

  // Starts the prompts. Only the first call counts.
  void call();
  bool optInCompleted() const { return _optInCompleted; }
  // Shows the prompt that came due while the app was away.
  void onActivate() override;

  bool hasAuthorisationPush() const;
  bool isRequiredOptInPush() const;
  bool hasAuthorisationIDFA() const;
  bool isRequiredOptInIDFA() const;
  bool isRequiredOptInUMP() const;

  void optInUMP();

 private:
  using Step = void (MyOptIn::*)();

  void umpSetupCallback(bool success);
  void setupRequiredOptIn();
  void callNextOptIn();
  void optInPush();
  void optInIDFA();
  void registerPush();
  void fetchIdentifier();

  std::function<void()> _completionCallback;
  std::deque<Step> _optInChain;
  Step _waitingOptIn = nullptr;
  bool _isUmpSetupCompleted = false;
  bool _isAlreadySetupRequiredOptIn = false;
  bool _isAlreadyCalledOptInFlow = false;
  // An identifier that arrives while the queue is being built must not move it on.
  bool _blockNextOptIn = false;
  bool _canCallNextOptIn = false;
  bool _optInCompleted = false;
};
