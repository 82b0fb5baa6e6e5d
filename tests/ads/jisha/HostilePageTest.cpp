/*
 * Serves a collection of oddly built or very costly web pages from a local server to the game's
 * two in-house ad places, the full-screen page at the title and the wall, and checks that each
 * page is either shown or refused, and that the game plays on in good time. The expected outcomes
 * are joined to the pages by name, and the first two tests run through all of them. The others
 * take single pages through nested layout, early closing, and the end of a game that runs as a
 * process of its own.
 */
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>

#include "drive/Process.h"
#include "drive/VirtualDisplay.h"
#include "runtime/display/Stage.h"
#include "runtime/web/WebView.h"
#include "support/AdsTest.h"
#include "support/HostilePages.h"
#include "support/PageProcesses.h"

namespace {

using namespace std::chrono_literals;

constexpr char FULL_SCREEN[] = "/app_cm/300x250_disp_ver2.php";
constexpr char WALL[] = "/prof/index_ver3.php";
// Lies on the page in both places, so one point serves to find the view whether the full-screen
// page or the wall is open.
constexpr rt::Point ON_THE_PAGE{320, 560};
constexpr char REFUSED[] = "[WebView] <WARNING> A page was refused: ";
// Far more than any page takes to be shown or refused, and far less than the minutes for which the
// worst of them once held the title.
constexpr auto MOST_TIME = 30s;

// A page that shows must come up with its title and log no refusal. A refused one must log exactly
// one and leave no view: the full-screen place then closes by itself, while the wall keeps its
// loading animation until it is closed.
enum class Outcome { Shows, Refused };

// What becomes of each page, by its name.
const std::map<std::string, Outcome, std::less<>> OUTCOMES = {
    {"good", Outcome::Shows},
    {"good-of-1000-rules", Outcome::Shows},
    {"tables-3-deep", Outcome::Shows},
    {"tables-16-deep", Outcome::Refused},
    {"tables-30-deep", Outcome::Refused},
    {"colspan-2147483647", Outcome::Shows},
    {"selector-of-10000-parts", Outcome::Refused},
    {"text-of-1-MiB", Outcome::Refused},
    {"divs-600-deep", Outcome::Shows},
    {"text-of-500-KiB", Outcome::Refused},
    {"rowspan-2147483647", Outcome::Shows},
    {"sheet-of-10-MiB", Outcome::Refused},
    {"picture-of-30000-square-header", Outcome::Shows},
    {"pictures-of-8000-square", Outcome::Refused},
    {"rules-80000-over-2800-elements", Outcome::Refused},
    {"css-tables-30-deep", Outcome::Refused},
    {"backtracking-selector", Outcome::Shows},
    {"declarations-20000-for-every-element", Outcome::Refused},
    {"pictures-of-4-MiB-noise", Outcome::Refused},
    {"unclosed-tags-1200", Outcome::Shows},
    {"a-word-of-200-KiB", Outcome::Shows},
    {"words-15000", Outcome::Shows},
    {"imports-150-chained", Outcome::Shows},
    {"attributes-40000-on-one-tag", Outcome::Refused},
    {"body-tags-1000-adding-attributes", Outcome::Refused},
    {"formatting-made-again-in-2700-blocks", Outcome::Refused},
    {"frameset-hiding-500000-letters", Outcome::Shows},
    {"classes-100000-under-3000-rules", Outcome::Refused},
    {"media-nested-20000-deep", Outcome::Refused},
    {"media-nested-5000-deep", Outcome::Refused},
    {"supports-nested-20000-deep", Outcome::Shows},
    {"braces-nested-20000-deep-in-a-rule", Outcome::Shows},
    {"braces-closing-nothing-50000", Outcome::Shows},
    {"comments-60000", Outcome::Shows},
    {"custom-property-referring-to-itself", Outcome::Shows},
    {"custom-properties-doubling-40-times", Outcome::Shows},
    {"good-pure-with-normalize", Outcome::Shows},
    {"good-semantic-ui", Outcome::Shows},
    {"good-uikit", Outcome::Shows},
    {"good-bootstrap-wall-of-100-cards-with-icons-and-animations", Outcome::Shows},
    {"good-tailwind-wall-of-100-cards", Outcome::Shows},
    {"good-patternfly-wall-of-100-cards", Outcome::Shows},
    {"good-tailwind-dark-wall-of-100-cards", Outcome::Shows},
    {"good-tailwind-dark-minified-wall-of-100-cards", Outcome::Shows},
    {"good-daisyui-with-tailwind-wall-of-100-cards", Outcome::Shows},
    {"classes-70000-each-named-by-a-rule", Outcome::Refused},
    {"selector-lists-2000-of-40-with-one-matching", Outcome::Shows},
    {"sheet-just-under-8-MiB-of-rules-matching-nothing", Outcome::Shows},
    {"pictures-of-20000-square-twice", Outcome::Refused},
    {"picture-with-120-text-bombs", Outcome::Shows},
    {"jpeg-of-2000-scans-over-1024-square", Outcome::Refused},
    {"gif-of-1000000-one-byte-blocks", Outcome::Shows},
    {"list-of-3000-upper-roman-from-2147483000", Outcome::Shows},
    {"lists-300-of-10-lower-roman-from-2147483600", Outcome::Shows},
    {"list-from-99999999999999999999", Outcome::Shows},
    {"list-of-6000-items", Outcome::Shows},
    {"list-of-9000-items", Outcome::Shows},
    {"list-of-9000-counting-down", Outcome::Shows},
    {"list-of-3000-values-of-2147483648-in-chinese", Outcome::Shows},
    {"list-of-9000-with-a-picture-marker-that-is-missing", Outcome::Shows},
    {"list-of-9000-with-a-picture-marker-of-2000-square", Outcome::Shows},
    {"list-with-a-picture-marker-of-8000-square", Outcome::Refused},
    {"before-of-one-word-of-300-KiB", Outcome::Shows},
    {"clips-500-deep-with-radii", Outcome::Refused},
    {"picture-of-1-pixel-over-a-box-of-30000-square", Outcome::Shows},
    {"z-indexes-3000-apart", Outcome::Refused},
    {"pictures-2000-over-one-band", Outcome::Refused},
    {"box-2000000000-tall-zoomed-in", Outcome::Shows},
    {"article-of-10500-words-clipped-round", Outcome::Shows},
    {"cards-330-clipped-round", Outcome::Shows},
    {"clips-200-deep-in-one-band-of-a-long-article", Outcome::Refused},
    {"pseudo-elements-with-borders-over-9000-divs", Outcome::Refused},
    {"pseudo-elements-with-borders-over-6000-divs", Outcome::Refused},
    {"pseudo-elements-of-a-letter-over-12000-divs", Outcome::Refused},
    {"pseudo-content-of-an-attribute-of-250000-blanks", Outcome::Refused},
    {"blanks-520000-between-two-words", Outcome::Refused},
    {"end-tags-130000-closing-nothing-under-506-divs", Outcome::Shows},
    {"head-tags-80000-under-506-divs", Outcome::Shows},
    {"forms-30000-in-a-table-under-500-divs", Outcome::Shows},
    {"quotes-500000-in-an-attribute-value", Outcome::Shows},
    {"comments-70000-in-the-document", Outcome::Shows},
    {"rows-9900-in-no-table", Outcome::Refused},
    {"blanks-520000-between-two-tags", Outcome::Refused},
    {"cdata-in-math-in-a-table", Outcome::Refused},
    {"root-shown-as-a-table-cell", Outcome::Refused},
    {"content-of-500-copies-of-an-attribute-of-400000-bytes", Outcome::Refused},
    {"content-of-2500-copies-of-an-attribute-of-400000-bytes", Outcome::Refused},
    {"content-of-20000-copies-of-an-attribute-of-400000-bytes-from-a-sheet", Outcome::Refused},
    {"isindex-50000-after-a-br-in-svg", Outcome::Shows},
    {"picture-named-by-a-sheet-over-40000-paragraphs", Outcome::Refused},
    {"paragraphs-52000-and-a-png-of-3162-square", Outcome::Refused},
    {"paragraphs-52000-and-a-gif-of-3162-square", Outcome::Refused},
    {"width-of-536870912pt", Outcome::Shows},
    {"padding-of-2147483647px", Outcome::Shows},
    {"margin-of-2147483648px-on-a-cell-before-its-row", Outcome::Shows},
    {"list-item-of-a-font-of-2147483647px", Outcome::Shows},
    {"good-article-of-31000-words", Outcome::Shows},
    {"good-article-of-45000-words", Outcome::Shows},
    {"good-japanese-of-60000-letters", Outcome::Shows},
    {"good-japanese-of-90000-letters", Outcome::Shows},
};

// Holds the page by reference, so a row is valid only as long as the list of pages in rows(),
// which lasts until the program ends.
struct Row {
  const HostilePage& page;
  Outcome outcome;
};

// Joins the pages to their outcomes once, at the first call. A page without an entry in OUTCOMES
// makes at() throw, so a new page has to be entered there too; an entry without a page goes
// unnoticed. The list of pages must not change after this, since the rows refer into it.
const std::vector<Row>& rows() {
  static const std::vector<HostilePage> pages = hostilePages();
  static const std::vector<Row> all = [] {
    std::vector<Row> rows;
    for (const HostilePage& page : pages) rows.push_back({page, OUTCOMES.at(page.name)});
    return rows;
  }();
  return all;
}

// The name must be that of an existing page, because the result of the search is used without a
// test for the end. The reference stays valid, as it leads to the static list and not to a row.
const HostilePage& named(std::string_view name) {
  return std::ranges::find(rows(), name, [](const Row& row) { return row.page.name; })->page;
}

class HostilePageTest : public AdsTest {
 protected:
  // Null when anything other than a web view is the target at that point, so it covers both a page
  // that is gone and one that something else lies over.
  const rt::WebView* view() {
    return dynamic_cast<rt::WebView*>(&game().stage().targetAt(ON_THE_PAGE));
  }
  // The title is the sign that the page itself has come up: an empty view, or one still loading,
  // does not have it. Every page that is expected to show must therefore carry this title.
  bool showsGoodPage() { return view() && view()->title() == "お知らせ"; }
  // Looks through the stage's own children instead of at one point, so a view left behind is found
  // even where it is covered or lies elsewhere.
  int viewsAlive() {
    return static_cast<int>(std::ranges::count_if(game().stage().children(), [](const auto& child) {
      return dynamic_cast<rt::WebView*>(child.get());
    }));
  }
  // Counts over the whole log, which runs on from one launch to the next, so a caller takes the
  // number before and after and compares the difference.
  long refusals() {
    return std::ranges::count_if(
        game().log(), [](const std::string& line) { return line.find(REFUSED) != line.npos; });
  }
  // Whatever the page did, the title goes on to the select screen.
  void playOn() { play("tap TitleScene._startBtn\nuntil scene SelectScene 30"); }
};

TEST_F(HostilePageTest, TheFullScreenPageShowsOrLeavesAtOnceAndTheTitleGoesOn) {
  for (const auto& [page, outcome] : rows()) {
    SCOPED_TRACE(page.name);
    // The page is asked for during the launch, so it has to be on the server, and the refusals
    // counted, before that begins.
    page.serve(server, FULL_SCREEN);
    const long refusedBefore = refusals();
    const auto began = std::chrono::steady_clock::now();
    launch();
    if (outcome == Outcome::Shows) {
      // The title has to be seen within 48 frames, two seconds of the game's time; the real time
      // is held to MOST_TIME at the end of the round.
      EXPECT_TRUE(game().waitFor([&] { return showsGoodPage(); }, 48));
      EXPECT_TRUE(ads().isShownJishaZengamen());
      // Has the page drawn as well, so that one which is quick to lay out but slow to paint is
      // caught within the measured time.
      game().pixels();
      play("tap Zengamen.button_close");
    }
    // Holds for both outcomes: a shown page has just been closed by its button, and a refused one
    // must have gone by the end of the launch without any tap.
    EXPECT_FALSE(view() || ads().isShownJishaZengamen());
    EXPECT_EQ(refusals() - refusedBefore, outcome == Outcome::Refused ? 1 : 0);
    playOn();
    EXPECT_LT(std::chrono::steady_clock::now() - began, MOST_TIME);
  }
}

TEST_F(HostilePageTest, TheWallShowsOrSpinsUntilItIsClosedAndTheTitleGoesOn) {
  for (const auto& [page, outcome] : rows()) {
    SCOPED_TRACE(page.name);
    page.serve(server, WALL);
    launch();
    // Unlike the full-screen page, the wall is fetched only when it is asked for, so the counting
    // and the clock can start after the launch.
    const long refusedBefore = refusals();
    const auto began = std::chrono::steady_clock::now();
    ads().showJishaWall();
    if (outcome == Outcome::Shows) {
      EXPECT_TRUE(game().waitFor([&] { return showsGoodPage(); }, 240));
      game().pixels();
    } else {
      // A step that throws would end the test at this page; caught here, it counts as this page's
      // failure and the remaining pages still get their turn.
      EXPECT_NO_THROW(play("wait 240\nexpect visible Appjisha.anim_loading"));
      EXPECT_FALSE(view());
    }
    EXPECT_EQ(refusals() - refusedBefore, outcome == Outcome::Refused ? 1 : 0);
    // Works on a shown page and on the loading animation alike, so a refused page never traps the
    // player in the wall.
    play("tap Appjisha.button_close");
    EXPECT_FALSE(view() || ads().isShownJishaWall());
    playOn();
    EXPECT_LT(std::chrono::steady_clock::now() - began, MOST_TIME);
  }
}

TEST_F(HostilePageTest, TablesAsRealPagesNestThemStillLayOut) {
  const std::string cell = R"(<div style="width: 300px; height: 200px; background: red"></div>)";
  // Both depths must show, while the table above expects refusal at 16, so the limit on nested
  // tables has to lie between 8 and 16.
  for (const int depth : {3, 8}) {
    server.answer(FULL_SCREEN, {.body = hostile::page("", hostile::nestedTables(depth, cell)),
                                .contentType = "text/html"});
    launch();
    ASSERT_TRUE(showsGoodPage()) << depth;
    // The pixels lie row by row, 640 to a row, so index 480 * 640 + 230 = 307430 is the point
    // (230, 480), inside the innermost cell. 0xFFFF0000 is opaque red, that cell's background,
    // which shows that the innermost table was really laid out and painted and not just accepted.
    EXPECT_EQ(game().pixels().at(480 * 640 + 230), 0xFFFF0000) << depth;
  }
}

// The sheets come in some four frames, one after the other, and each close comes at another point.
TEST_F(HostilePageTest, AWallClosedWhileItsPageIsUnderWayLeavesNothingBehind) {
  named("imports-150-chained").serve(server, WALL);
  launch();
  for (const int frames : {0, 1, 2, 3}) {
    ads().showJishaWall();
    wait(frames);
    game().back();
    // Gives whatever was still on its way when the wall closed a second to arrive, since a late
    // reply could otherwise bring up a view after the check.
    wait(24);
    EXPECT_FALSE(ads().isShownJishaWall()) << frames;
    EXPECT_EQ(viewsAlive(), 0) << frames;
  }
  playOn();
}

// The window is closed while the worker paints a page whose markers were once written out whole,
// which held the worker for ever: the picture that the page asks for once it has been laid out says
// that the painting has begun. However long a job runs on, WorkerTest shows that the end of the
// game does not wait for it.
TEST_F(HostilePageTest, ClosingTheWindowWhileAPageIsPaintedEndsTheGameAndClosesTheSave) {
  // Set when the server answers the request and read by the waiting test; being atomic, it can be
  // shared between threads.
  std::atomic<bool> laidOut = false;
  // The picture comes before the list and is fetched once the layout stands, which makes its
  // request the signal. Each marker is costly if written in full: upper Roman has one M for every
  // thousand, so 2147483000 alone takes 2147483 letters, and there are 3000 items.
  server.answer(
      FULL_SCREEN,
      {.body = hostile::page("",
                             "<img src=/laid-out.png><ol start=2147483000 style='list-style-type: "
                             "upper-roman'>" +
                                 hostile::repeated("<li>箱", 3000) + "</ol>"),
       .contentType = "text/html"});
  server.answerWith("/laid-out.png", [&](const LoopbackServer::Request&) {
    laidOut = true;
    return LoopbackServer::Reply{.body = hostile::blackPng(10, 10)};
  });
  const drive::VirtualDisplay display({640, 1120});
  const rt::files::TemporaryDirectory save;
  // The stream is a temporary, so it is closed and its text is on disk at the end of this
  // statement, before the game starts and reads the settings.
  std::ofstream(save.path() / "settings.json")
      << R"({"domain": ")" << server.host() << R"(", "caFile": ")" << server.certificateFile()
      << R"("})";
  drive::Process game({rt::files::executableDirectory() / "tavilune", "--data", save.path(),
                       "--settings", save.path() / "settings.json"},
                      save.path() / "log");
  // Closing the window any earlier would end a game that has not begun to paint, and the test
  // would pass without having tried the case it is for.
  drive::awaitCondition("the page's layout", [&] { return laidOut.load(); });
  // A game that waited for such a painting never ended.
  const std::optional<int> ended = game.end(30s);
  ASSERT_TRUE(ended) << "the game still ran 30 s after its window was closed\n" << game.log();
  EXPECT_EQ(*ended, 0) << game.log();
  EXPECT_THAT(game.log(), testing::HasSubstr("アプリ終了"));

  for (const auto& entry : std::filesystem::directory_iterator(save.path())) {
    EXPECT_FALSE(entry.path().string().ends_with("-journal")) << "a transaction was left open";
  }
  // A game on the same save starts as on any other day: the save is neither locked nor broken.
  server.answer(FULL_SCREEN, {.status = 404});
  // The second game runs inside the test on the directory that the first one used, so a lock or
  // damage left there would show in the launch or in the saved value.
  use({.dataDirectory = save.path()});
  play("launch\nexpect saved System.EventUserKubun 1");
}

// However the game ends, its page processes end with it: here it is killed while it shows a page.
// This process takes in the orphans, as the system's first process would, to see them end.
TEST_F(HostilePageTest, KillingTheGameEndsItsPageProcesses) {
  server.answer(FULL_SCREEN, {.body = named("good").document, .contentType = "text/html"});
  const drive::VirtualDisplay display({640, 1120});
  const rt::files::TemporaryDirectory save;
  std::ofstream(save.path() / "settings.json")
      << R"({"domain": ")" << server.host() << R"(", "caFile": ")" << server.certificateFile()
      << R"("})";
  // Must be in force before the game dies, because orphans go to whichever process is entitled to
  // them at that moment; only then can waitpid() below collect them.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  drive::Process game({rt::files::executableDirectory() / "tavilune", "--data", save.path(),
                       "--settings", save.path() / "settings.json"},
                      save.path() / "log");
  std::vector<pid_t> pages;
  // The list is filled by the condition itself and keeps the processes found on its first
  // successful look, before the game is killed.
  drive::awaitCondition("the page's process",
                        [&] { return !(pages = pageProcessesOf(game.id())).empty(); });
  // SIGKILL cannot be caught, so the game gets no chance to stop its page processes; they have to
  // end without its help.
  kill(game.id(), SIGKILL);
  for (const pid_t page : pages) {
    drive::awaitCondition("the end of the page's process", [&] {
      // An ended process that nobody has collected still answers kill() with signal 0, so
      // waitpid() is tried first. ESRCH covers a process that no longer exists by the time of the
      // look, for instance one collected elsewhere.
      return waitpid(page, nullptr, WNOHANG) == page || (kill(page, 0) != 0 && errno == ESRCH);
    });
  }
  // The setting belongs to the whole test process and would otherwise stay in force for the tests
  // that run after this one.
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
