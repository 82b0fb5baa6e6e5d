/*
 * Follows the watcher's regular probes on simulated time, with a local responder whose status the
 * test can change. Three failures in a row turn the network unreachable and one success turns it
 * back, while the Stop, Start and Reset events control the probing.
 */
#include "ads/network/NetworkWatcher.h"

#include "support/GameTest.h"

namespace {

using NetworkWatcherTest = GameTest;

TEST_F(NetworkWatcherTest, ThreeFailuresInARowMakeTheNetworkUnreachable) {
  int probes = 0;
  int status = 0;
  const rt::HttpResponder site("probe.invalid", [&](const rt::UrlRequest&) {
    ++probes;
    return rt::HttpResponder::Reply{.status = status};
  });
  game().settings().set("networkProbeHost", "probe.invalid");
  game().allowError("[NetworkWatcher]");
  launch();

  NetworkWatcher watcher(3);
  host().advance(9'000);
  EXPECT_EQ(probes, 2) << "the ticks send nothing while a probe is under way";
  EXPECT_TRUE(watcher.isNetworkReachable());
  host().advance(2'000);
  EXPECT_FALSE(watcher.isNetworkReachable());

  watcher.dispatchEvent("Stop");
  status = 200;
  host().advance(60'000);
  EXPECT_EQ(probes, 3);
  watcher.dispatchEvent("Start");
  host().advance(2'000);
  EXPECT_TRUE(watcher.isNetworkReachable());

  watcher.dispatchEvent("Reset");
  // Reset begins a new interval: no probe after 2 seconds, but one by 3.5.
  host().advance(2'000);
  EXPECT_EQ(probes, 4);
  host().advance(1'500);
  EXPECT_EQ(probes, 5);

  watcher.dispose();
  host().advance(60'000);
  EXPECT_EQ(probes, 5);
}

}  // namespace
