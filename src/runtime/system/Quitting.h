#pragma once

namespace rt {

// What a program's main returns with, however it got there: its code, once all that it printed is
// out. While a job that a worker left behind still runs, the program ends here instead, without
// running its statics' destructors under that job. By then the runtime, and the app's save with
// it, has been taken down, whether its run returned or threw.
int quitting(int code);

}  // namespace rt
