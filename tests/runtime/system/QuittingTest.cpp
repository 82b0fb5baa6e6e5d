#include "runtime/system/Quitting.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <latch>

#include "runtime/system/Worker.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Says so on the way out, as the statics of litehtml and of our own tables would go.
struct Static {
  ~Static() { std::fputs("statics taken down\n", stderr); }
};

// Ends the program through quitting(), as a main does, once a worker has gone with or without
// leaving a job behind. Should quitting() return, the program ends as a return from main would.
[[noreturn]] void endWith(int code, bool leaveAJob) {
  static Static statics;
  static std::latch never(1);
  {
    rt::Worker worker;
    if (leaveAJob) {
      std::latch started(1);
      const auto ticket = worker.run([&](const std::atomic<bool>&) -> rt::Worker::Completion {
        started.count_down();
        never.wait();
        return {};
      });
      started.wait();
    }
  }
  std::fputs("printed before the end\n", stderr);
  std::exit(rt::quitting(code));
}

TEST(QuittingDeathTest, AProgramLeftWithAJobEndsWithoutItsStaticsAndOtherwiseAsUsual) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(endWith(3, true), testing::ExitedWithCode(3),
              testing::AllOf(HasSubstr("printed before the end"), Not(HasSubstr("statics"))));
  EXPECT_EXIT(endWith(5, false), testing::ExitedWithCode(5), HasSubstr("statics taken down"));
}

}  // namespace
