#include "runtime/web/PageMemory.h"

#include <cairo.h>
#include <gmock/gmock.h>

#include <malloc.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

#include "drive/Driver.h"
#include "runtime/render/Surface.h"
#include "runtime/system/Http.h"
#include "runtime/web/HtmlPage.h"
#include "support/HostilePages.h"

namespace {

constexpr long MIB = 1 << 20;
constexpr std::size_t UNLIMITED = std::numeric_limits<long>::max();

// What was allocated through the allocation functions, with the pointer to free it by.
using Allocation = std::function<void*()>;
using Freeing = std::function<void(void*)>;

TEST(PageMemory, AThreadChargesItsAccountWithWhatEveryWayOfAllocatingTakesAndGivesBack) {
  ASSERT_TRUE(rt::memoryIsMetered());
  constexpr std::size_t SIZE = 3 * MIB;
  const auto freeing = [](void* data) { std::free(data); };
  const struct {
    const char* name;
    Allocation allocate;
    Freeing free;
  } ways[] = {
      {"malloc", [] { return std::malloc(SIZE); }, freeing},
      {"calloc", [] { return std::calloc(SIZE / 8, 8); }, freeing},
      {"realloc", [] { return std::realloc(std::malloc(64), SIZE); }, freeing},
      {"aligned_alloc", [] { return std::aligned_alloc(4096, SIZE); }, freeing},
      {"posix_memalign",
       [] {
         void* data = nullptr;
         return posix_memalign(&data, 64, SIZE) == 0 ? data : nullptr;
       },
       freeing},
      {"new", [] { return static_cast<void*>(new char[SIZE]); },
       [](void* data) { delete[] static_cast<char*>(data); }},
      {"Cairo", [] { return static_cast<void*>(new rt::Surface(768, 1024)); },
       [](void* data) { delete static_cast<rt::Surface*>(data); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    rt::MemoryAccount account(UNLIMITED);
    void* data = nullptr;
    {
      const rt::Charging charging(&account);
      data = way.allocate();
      ASSERT_NE(data, nullptr);
      EXPECT_GE(account.held(), static_cast<long>(SIZE));
      EXPECT_LT(account.held(), static_cast<long>(SIZE) + MIB);
      // Another thread's allocations are its own.
      std::thread([] { std::free(std::malloc(SIZE)); }).join();
      EXPECT_LT(account.held(), static_cast<long>(SIZE) + MIB);
      way.free(data);
      EXPECT_LT(account.held(), 64 * 1024);
      EXPECT_GE(account.peak(), static_cast<long>(SIZE));
    }
    // A thread that charges no account, as the game's thread charges none, counts nothing.
    data = way.allocate();
    EXPECT_EQ(rt::chargedAccount, nullptr);
    EXPECT_LT(account.peak(), static_cast<long>(SIZE) + MIB);
    way.free(data);
  }
}

// As glibc's pvalloc: a size that no whole number of pages holds fails, where it had been rounded
// past the largest size to a block of next to nothing.
TEST(PageMemory, PvallocFailsForASizeThatNoPagesHold) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "The sanitizer's pvalloc is its own, and reports such a size as an error.";
#else
  constexpr std::size_t LARGEST = std::numeric_limits<std::size_t>::max();
  rt::MemoryAccount account(UNLIMITED);
  const rt::Charging charging(&account);
  for (const std::size_t size : {LARGEST, LARGEST - 4094, LARGEST - 4095, LARGEST / 2}) {
    errno = 0;
    void* data = pvalloc(size);
    EXPECT_EQ(data, nullptr) << size;
    EXPECT_EQ(errno, ENOMEM) << size;
    std::free(data);
  }
  // And a size that pages hold takes them whole.
  void* data = pvalloc(4097);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % 4096, 0u);
  EXPECT_GE(account.held(), 8192);
  std::free(data);
#endif
}

TEST(PageMemory, AnAccountIsFullOnceItHasReachedItsLimitThoughItGivesBack) {
  rt::MemoryAccount account(4 * MIB);
  const rt::Charging charging(&account);
  EXPECT_FALSE(rt::chargedAccountFull());
  void* data = std::malloc(4 * MIB);
  EXPECT_TRUE(rt::chargedAccountFull());
  std::free(data);
  EXPECT_TRUE(rt::chargedAccountFull());
  {
    const rt::Charging none(nullptr);
    EXPECT_FALSE(rt::chargedAccountFull());
  }
}

class PageMemoryTest : public testing::Test {
 protected:
  void SetUp() override { app.start(); }

  static rt::HttpResponse response(const std::string& html) {
    return {.status = 200, .body = html, .contentType = "text/html", .url = "https://a.test/"};
  }

  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
};

// The elements that litehtml makes of these take the memory, in litehtml, Pango and the game's own
// code, within what the page's counts allow: a ::before and an ::after of two words for each of
// 12,000 elements, and paragraphs just within the elements, the costliest for what they hold. The
// page that it is made in counts toward this account too, which shows how far it went: no further
// than what is allocated between two counted steps.
TEST_F(PageMemoryTest, APageIsRefusedAsItsMemoryReachesItsLimitAndNotLongAfter) {
  const auto pages = hostilePages();
  const std::string withPseudoElements =
      std::ranges::find(pages, "pseudo-elements-with-borders-over-6000-divs", &HostilePage::name)
          ->document;
  for (const std::string& html :
       {withPseudoElements, hostile::page("", hostile::repeated("<p>", 59'990))}) {
    SCOPED_TRACE(html.substr(0, 200));
    rt::MemoryAccount whole(UNLIMITED);
    const rt::Charging charging(&whole);
    try {
      const rt::HtmlPage laidOut(response(html), {}, 640, 1120);
      ADD_FAILURE() << "shown, at " << whole.peak() / MIB << " MiB";
    } catch (const rt::PageRefused& refused) {
      EXPECT_STREQ(refused.what(), "it takes more than 100 MiB of memory");
    }
    EXPECT_GE(whole.peak(), 100 * MIB);
    EXPECT_LT(whole.peak(), 110 * MIB);
  }
}

TEST_F(PageMemoryTest, APageAndItsBandsChargeThePageAndGiveItAllBackWhenTheyAreFreed) {
  const std::string html =
      hostile::page("<style>div{border:2px solid #88f;border-radius:6px;margin:4px}</style>",
                    hostile::repeated("<div><b>箱</b> 日本語の文 and English words</div>", 400));
  const auto layOutAndPaint = [&] {
    auto page = std::make_unique<rt::HtmlPage>(response(html), rt::PageResources{}, 640, 1120);
    auto band = [&] {
      const rt::Charging charging(page->memory());
      auto pixels = std::make_unique<rt::Surface>(640, 1680);
      rt::Pen pen(*pixels);
      page->draw(pen, 0, 1680);
      return pixels;
    }();
    EXPECT_GE(page->memory()->held(), 4 * MIB);  // The band's pixels alone.
    {
      const rt::Charging charging(page->memory());
      band.reset();
    }
    page.reset();
  };
  layOutAndPaint();  // Fonts and the like are kept for the next page.
  rt::MemoryAccount whole(UNLIMITED);
  {
    const rt::Charging charging(&whole);
    layOutAndPaint();
  }
  EXPECT_GT(whole.peak(), 5 * MIB);
  EXPECT_LT(whole.held(), MIB / 4);
}

// What is painted counts toward the page: a band that finds it at its limit stops, and the page is
// refused, as a page that reaches its limit in layout is.
TEST_F(PageMemoryTest, ABandThatFindsItsPageAtItsLimitPaintsNothingAndRefusesThePage) {
  const rt::HtmlPage page(
      response("<div style='height:600px;background:red'>" + hostile::repeated("箱 ", 500)), {},
      640, 1120);
  rt::Surface band(640, 1120);
  {
    rt::Pen pen(band);
    pen.setColor(0xFFFFFF);
    cairo_paint(pen);
  }
  const rt::Charging charging(page.memory());
  // Most of it is never touched, and so takes nothing but its addresses.
  void* rest = std::malloc(page.memory()->limit() - page.memory()->held());
  rt::Pen pen(band);
  EXPECT_THROW(page.draw(pen, 0, 1120), rt::PageRefused);
  EXPECT_EQ(band.row(300)[300], 0xFFFFFFFF);
  std::free(rest);
}

}  // namespace
