#pragma once

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "support/GameTest.h"
#include "support/LoopbackServer.h"

// The game against an application server that gives it all four units: IS, RV, BN and MR, with an
// "i" in front on iOS. On the desktop the simulation shows them.
class AdsTest : public GameTest {
 protected:
  static constexpr char UNIT_LIST[] = "/api_v1/get_max.php";
  static constexpr char REVIEW_CHECK[] = "/api_v1/get_shinsei.php";
  // The simulation's views.
  static constexpr char BANNER[] = "Max_320x50";
  static constexpr char RECTANGLE[] = "Max_300x250";
  static constexpr char VIDEO[] = "Max_VIDEO_AD";

  void SetUp() override {
    server.answer("", {});
    server.answer(UNIT_LIST,
                  {.body = "&max_in_and=IS&max_re_and=RV&max_ban_and=BN&max_rec_and=MR"
                           "&max_in_ios=iIS&max_re_ios=iRV&max_ban_ios=iBN&max_rec_ios=iMR"});
    server.answer(REVIEW_CHECK, {.body = "sinsei_v_no=0.0.1"});
    use({});
  }

  void use(drive::Options options) {
    useDevice(std::move(options));
    server.standInFor(game().settings());
  }
  AdManager& ads() { return *main().adManager; }
  // Starts the library at once, as the end of the opt-in sequence does.
  void allowAds() {
    ads().setup("secret-identifier", true);
    wait();
  }

  bool shows(std::string_view name) {
    const rt::DisplayObject* found = game().lookUp(name);
    return found && found->shown();
  }
  AdManager::VideoCallback noteResult() {
    return [this](std::string_view result) { results.emplace_back(result); };
  }

  LoopbackServer server{LoopbackServer::Scheme::Https};
  std::vector<std::string> results;
};
