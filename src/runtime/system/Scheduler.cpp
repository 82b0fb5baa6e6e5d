#include "runtime/system/Scheduler.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/core/Ref.h"

namespace rt {
namespace {

constexpr double SHORTEST_MS = 1;
constexpr double LONGEST_MS = 1e13;  // Three centuries, which still fits the clock.

// The callback leaves its slot first, because it may fill the slot again or destroy it.
void run(const Scheduler::Call& call) {
  const DispatchScope scope;
  if (const auto callback = std::exchange(*call, nullptr)) callback();
}

}  // namespace

void Scheduler::add(Time now, double milliseconds, Call call) {
  const bool shortest = !(milliseconds > SHORTEST_MS);
  const std::chrono::duration<double, std::milli> delay(
      shortest ? SHORTEST_MS : std::min(milliseconds, LONGEST_MS));
  queue_.emplace(now + std::chrono::round<Time>(delay), Entry{std::move(call), shortest});
}

std::optional<Scheduler::Time> Scheduler::nextDue() {
  while (!queue_.empty() && !*queue_.begin()->second.call) queue_.erase(queue_.begin());
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first;
}

bool Scheduler::runNextDue(Time now) {
  const auto due = nextDue();
  if (!due || *due > now) return false;
  run(queue_.extract(queue_.begin()).mapped().call);
  return true;
}

void Scheduler::runShortest() {
  std::vector<Call> calls;
  for (const auto& [due, entry] : queue_) {
    if (entry.shortest) calls.push_back(entry.call);
  }
  for (const Call& call : calls) run(call);
}

void Scheduler::clear() {
  // What a callback owns may schedule another call as it dies.
  while (!queue_.empty()) std::exchange(*queue_.extract(queue_.begin()).mapped().call, nullptr);
}

}  // namespace rt
