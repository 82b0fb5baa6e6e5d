/*
 * Plays the game against a loopback server that stands in for the promotion pages, then checks
 * what reaches the player. Two pages are covered: the full-screen one that comes up at launch
 * (Zengamen) and the wall that is opened on request (Appjisha). Each test sets the server's
 * replies first, launches or opens a page, and then looks at the web view on the stage, the
 * requests the server received and the links the host was asked to open. A view can be on the
 * stage yet parked out of sight, so the fixture tells a reachable view from one that merely
 * exists.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "ads/jisha/Appjisha.h"
#include "ads/jisha/Zengamen.h"
#include "app/MainShori.h"
#include "game/select/SelectScene.h"
#include "game/title/TitleScene.h"
#include "runtime/display/Stage.h"
#include "support/AdsTest.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

constexpr char FULL_SCREEN[] = "/app_cm/300x250_disp_ver2.php";
constexpr char WALL[] = "/prof/index_ver3.php";
// Lies inside both pages on the default screen: the full-screen one spans 80 to 560 by 380 to 780,
// the wall 10 to 630 by 106 to 1106.
constexpr rt::Point ON_THE_PAGE{320, 560};

// One link that fills the view.
LoopbackServer::Reply page(const std::string& title, const std::string& link = "") {
  return {.body = fmt::format(
              R"(<title>{}</title><a href="{}" style="display:block; height:900px">箱</a>)", title,
              link),
          .contentType = "text/html"};
}

class PromotionPageTest : public AdsTest {
 protected:
  // The web view that a finger would meet, if any.
  const rt::WebView* view() {
    // Goes through the stage's hit test, so the result is null when the view is parked or when
    // another object lies over it at that point.
    return dynamic_cast<rt::WebView*>(&game().stage().targetAt(ON_THE_PAGE));
  }
  // The first web view on the stage, in sight or not.
  const rt::WebView* anyView() {
    // Looks at the stage's direct children, where the web views are placed, and not into nested
    // containers.
    for (const auto& child : game().stage().children()) {
      if (const auto* found = dynamic_cast<const rt::WebView*>(child.get())) return found;
    }
    return nullptr;
  }
  int viewsAlive() {
    return static_cast<int>(std::ranges::count_if(game().stage().children(), [](const auto& child) {
      return dynamic_cast<rt::WebView*>(child.get());
    }));
  }
  void openWall() {
    ads().showJishaWall();
    wait(2);
  }
  void useSilentServer(const char* path) {
    // The short patience makes the silent server turn into a timeout soon, and the error this logs
    // has to be allowed beforehand.
    use({.networkPatience = std::chrono::milliseconds(50)});
    game().allowError("Timeout.");
    server.answer(path, {.fault = LoopbackServer::Reply::Fault::Silence});
  }
};

TEST_F(PromotionPageTest, TheFullScreenPageComesOncePerLaunchAndAgainAfterARestart) {
  server.answer(FULL_SCREEN, page("お知らせ"));
  launch();
  ASSERT_TRUE(view());
  EXPECT_EQ(view()->stageBounds(), (rt::Rect{80, 380, 480, 400}));
  EXPECT_EQ(view()->layouts(), 1);
  // The pattern is anchored at its end and fixes the order of the parameters, so an added or moved
  // parameter fails here. Height and width are those of the visible area, 1120 by 640 on the
  // default device.
  EXPECT_THAT(
      server.requests(FULL_SCREEN).at(0).target,
      testing::ContainsRegex(
          "\\?app_id=178&d_h=1120&d_w=640&v_no=[0-9.]+&airVer=1&platform=native&xram=[0-9]+$"));
  // The tap on the start button must be swallowed by the page above it, which is why the title is
  // still expected before the page is closed.
  play("wait 120\ntap TitleScene._startBtn\nexpect scene TitleScene\ntap Zengamen.button_close");
  EXPECT_FALSE(view() || shows("Zengamen") || ads().isShownJishaZengamen());

  // Leaving the title and coming back is not a new launch, so no view may appear. The 900 seconds
  // away below do restart the game, and the page returns.
  changeTo(sceneClassOf<SelectScene>());
  changeTo(sceneClassOf<TitleScene>());
  EXPECT_EQ(viewsAlive(), 0);
  play("away 900\nuntil scene TitleScene");
  EXPECT_TRUE(view());
  game().back();
  EXPECT_EQ(viewsAlive(), 0);
}

TEST_F(PromotionPageTest, AFullScreenPageThatFailsLeavesAtOnce) {
  // The page is judged by its title as well as its status: an empty title and the three notices
  // fail with no error status set, the 500 fails in spite of its title, and the last body is not
  // valid UTF-8 and has no title at all.
  const LoopbackServer::Reply failures[] = {
      page(""),
      page("404"),
      page("Notice"),
      page("そのページがありません"),
      {.status = 500, .body = "<title>箱</title>"},
      {.body = "\xFF\xFE<<<"},
  };
  for (const auto& reply : failures) {
    server.answer(FULL_SCREEN, reply);
    launch();
    EXPECT_FALSE(view() || ads().isShownJishaZengamen()) << reply.body;
    // Reaching the select scene shows that nothing invisible is left over the start button.
    play("tap TitleScene._startBtn\nuntil scene SelectScene 30");
  }
}

TEST_F(PromotionPageTest, ASlowFullScreenPageClosesItselfOnceUnlessItHasBeenDropped) {
  useSilentServer(FULL_SCREEN);
  launch();
  int stops = 0;
  game().find<Zengamen>("Zengamen").setStopCallback([&](int) { ++stops; });
  // While loading there is no button to close the page with. It gives up by itself within the 12
  // frames that follow these 60.
  play("wait 60\nexpect visible Zengamen.anim_loading\nexpect hidden Zengamen.button_close");
  wait(12);
  EXPECT_FALSE(shows("Zengamen"));
  // Closing a page that has already closed itself must not call the stop callback again.
  ads().closeJishaZengamen();
  EXPECT_EQ(stops, 1);

  ads().showJishaZengamen();
  const rt::WeakRef<Zengamen> dropped = game().find<Zengamen>("Zengamen");
  dropped.get()->setStopCallback([&](int) { ++stops; });
  // The back key drops the page and reports the second stop at once. The 96 frames then run past
  // the moment when the page would have closed itself, and a timer that survived would raise the
  // count to 3.
  play("back\nwait 96");
  EXPECT_FALSE(dropped);
  EXPECT_EQ(viewsAlive(), 0);
  EXPECT_EQ(stops, 2);
}

TEST_F(PromotionPageTest, TheWallKeepsItsPageUntilTheFacadeDropsIt) {
  server.answer(WALL, page("おすすめ"));
  play("stage 1");
  allowAds();
  play("tap _zisyaBtn");
  ASSERT_TRUE(view());
  // Kept to compare with the parked view, whose size must not change.
  const rt::Rect shown = view()->viewPort();
  EXPECT_EQ(view()->stageBounds(), (rt::Rect{10, 106, 620, 1000}));
  EXPECT_EQ(view()->layouts(), 1);
  EXPECT_FALSE(shows(BANNER));

  // Parked, it keeps its size wholly above the screen, and so needs no layout to show again.
  play("tap Appjisha.button_close");
  EXPECT_TRUE(!view() && shows(BANNER));
  ASSERT_TRUE(anyView());
  const rt::Rect parked = anyView()->viewPort();
  EXPECT_EQ(std::pair(parked.width, parked.height), std::pair(shown.width, shown.height));
  EXPECT_LE(parked.y + parked.height, 0);
  ads().showJishaWall();
  ASSERT_TRUE(view());
  EXPECT_EQ(view()->layouts(), 1);
  // Showing the parked wall again uses the loaded page, so the server still has one request.
  EXPECT_EQ(server.requests(WALL).size(), 1u);

  // Unlike the close button, the back key drops the view instead of parking it. The next opening
  // therefore has to fetch the page again, which makes the second request.
  play("back\nexpect scene GameScene");
  EXPECT_TRUE(viewsAlive() == 0 && shows(BANNER));
  openWall();
  EXPECT_EQ(server.requests(WALL).size(), 2u);
  // An interstitial drops the wall too, even while it is open.
  ads().showInterAdMC();
  EXPECT_EQ(viewsAlive(), 0);
}

TEST_F(PromotionPageTest, AWallThatFailsOrHangsSpinsUntilItIsClosed) {
  useSilentServer(WALL);
  // Takes precedence over the standing silence for one request, so the first attempt fails with a
  // 404 and later ones hang.
  server.answerOnce(WALL, {.status = 404});
  launch();
  for (const char* close : {"tap Appjisha.button_close", "back"}) {
    openWall();
    // The wall has no time limit of its own as the full-screen page has: after 480 frames it still
    // shows its loading animation.
    play("wait 480\nexpect visible Appjisha.anim_loading");
    EXPECT_TRUE(ads().isShownJishaWall() && !view());
    play(close);
    EXPECT_FALSE(ads().isShownJishaWall());
  }
}

TEST_F(PromotionPageTest, OnlyWebAndStoreLinksLeaveTheApp) {
  const std::string outside = "https://games.example/box";
  const struct {
    rt::Platform platform;
    std::string link;
    std::vector<std::string> opened;
  } cases[] = {
      {rt::Platform::Desktop, outside, {outside}},
      {rt::Platform::Desktop, "/other", {server.url("/other")}},
      {rt::Platform::Desktop, "", {}},
      {rt::Platform::Desktop, "file:///etc/passwd", {}},
      {rt::Platform::Desktop, "javascript:go()", {}},
      {rt::Platform::Desktop, "market://details?id=box", {}},
      {rt::Platform::Android, "market://details?id=box", {"market://details?id=box"}},
      {rt::Platform::Ios, "itms-apps://store/box", {"itms-apps://store/box"}},
      {rt::Platform::Ios, "tel://110", {}},
  };
  for (const auto& [platform, link, opened] : cases) {
    use({.platform = platform});
    server.answer(WALL, page("おすすめ", link));
    launch();
    openWall();
    game().tap(ON_THE_PAGE);
    EXPECT_EQ(host().openedLinks, opened) << link;
    ASSERT_TRUE(view()) << link;
    // Whether or not the link was opened outside, the view itself must stay on the wall.
    EXPECT_THAT(view()->location(), StartsWith(server.url(WALL)));
  }
}

TEST_F(PromotionPageTest, AClickAddressLoadsInsideAndARedirectedPageKeepsAllItsLinks) {
  // A link to this address is followed inside the view, and the redirect it answers with is what
  // gets handed to the host.
  game().settings().set("adClickHost", "/click");
  server.answer(WALL, page("おすすめ", "/click"));
  server.answer("/click", {.status = 302, .location = "https://games.example/"});
  launch();
  openWall();
  game().tap(ON_THE_PAGE);
  // Empties the list as it is read, so the second half starts from nothing.
  EXPECT_THAT(std::exchange(host().openedLinks, {}), ElementsAre("https://games.example/"));

  // Drops the loaded wall. Parked, it would be shown again without asking for the redirect set up
  // next.
  game().back();
  server.answer(WALL, {.status = 302, .location = "/moved"});
  server.answer("/moved", page("引っ越し", "/next"));
  server.answer("/next", page("次"));
  openWall();
  game().tap(ON_THE_PAGE);
  EXPECT_THAT(host().openedLinks, IsEmpty());
  ASSERT_TRUE(view());
  EXPECT_EQ(view()->title(), "次");
}

TEST_F(PromotionPageTest, BothPagesFitEachScreen) {
  const struct {
    rt::Platform platform;
    rt::PixelSize screen;
    std::optional<double> dpi;
    // Scale example: 360 x 800 shows 640 stage units across, so one unit is 0.5625 pixels and 480
    // x 400 becomes 270 x 225.
    rt::Rect pixels;  // Of the area 80, 360, 480 x 400.
    const char* fullScreenQuery;
    const char* wallQuery;
    // Keeps 10 units free at each side of the visible area. On the 840-unit-wide screen that area
    // starts at -100, so the wall runs from -90 and is 820 wide, while the query still says 620.
    rt::Rect wallArea;
  } cases[] = {
      {rt::Platform::Ios,
       {320, 640},
       {},
       {40, 220.5, 240, 200},
       "d_h=1280&d_w=640",
       "width=620&height=1160",
       {10, 26, 620, 1160}},
      {rt::Platform::Ios,
       {480, 640},
       {},
       {102.714, 205.714, 274.286, 228.571},
       "d_h=1120&d_w=840",
       "width=620&height=1000",
       {-90, 106, 820, 1000}},
      {rt::Platform::Ios,
       {1280, 2240},
       {},
       {160, 720, 960, 800},
       "d_h=1120&d_w=640",
       "width=620&height=1000",
       {10, 106, 620, 1000}},
      // Taller than two to one, and of low density: one more stage pixel down.
      {rt::Platform::Ios,
       {828, 1792},
       326,
       {103.5, 638.513, 621, 517.5},
       "d_h=1385&d_w=640",
       "width=620&height=1160",
       {10, 26, 620, 1160}},
      {rt::Platform::Android,
       {360, 800},
       {},
       {45, 267.5, 270, 225},
       "d_h=1422&d_w=640",
       "width=620&height=1160",
       {10, 26, 620, 1160}},
      {rt::Platform::Desktop,
       {1500, 700},
       {},
       {80, 360, 480, 400},
       "d_h=1120&d_w=640",
       "width=620&height=1000",
       {10, 106, 620, 1000}},
  };
  const auto expectNear = [](const rt::Rect& found, const rt::Rect& expected, double slack) {
    for (const auto side : {&rt::Rect::x, &rt::Rect::y, &rt::Rect::width, &rt::Rect::height}) {
      EXPECT_NEAR(found.*side, expected.*side, slack);
    }
  };
  server.answer(WALL, page("おすすめ"));
  for (const auto& each : cases) {
    SCOPED_TRACE(each.screen.width);
    use({.platform = each.platform, .screen = each.screen, .dpi = each.dpi});
    launch();
    openWall();
    ASSERT_TRUE(view());
    expectNear(view()->stageBounds(), each.wallArea, 1.5);
    EXPECT_EQ(view()->layouts(), 1) << "laid out for its size while it was out of sight";
    // No reply is set for this page, as its query is all that matters here. Requests pile up over
    // the cases, so the latest one is read.
    EXPECT_THAT(server.requests(FULL_SCREEN).back().target,
                testing::HasSubstr(each.fullScreenQuery));
    EXPECT_THAT(server.requests(WALL).back().target, testing::HasSubstr(each.wallQuery));

    // Has to precede the conversion, which reads it. The expected 267.5 agrees with centring 1120
    // units in 760 pixels: (760 - 630) / 2 + 360 x 0.5625.
    if (each.platform == rt::Platform::Android) MainShori::STAGE_HEIGHT = 760;
    expectNear(NativeWebViewPackage::convertViewPort({80, 360, 480, 400}), each.pixels, 0.001);
  }
}

}  // namespace
