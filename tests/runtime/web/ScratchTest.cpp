/*
 * Loads each hostile page in a fresh view and prints the highest resident memory seen in the page
 * processes, the time taken and the outcome; it asserts nothing, so its rows are there to be read.
 */
#include <gmock/gmock.h>
#include <fstream>
#include "drive/Driver.h"
#include "runtime/web/WebView.h"
#include "runtime/system/Runtime.h"
#include "support/HostilePages.h"
#include "support/LoopbackServer.h"
#include "support/PageProcesses.h"
namespace {
// The kernel counts in kB, so 204800 gives 200 MiB.
double hwm(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
  // Reached once the process is gone; -1 never beats a peak that starts at 0.
  return -1;
}
TEST(Scratch, Measure) {
  const char* only = std::getenv("PAGES");
  LoopbackServer server;
  drive::Driver app{[] { return rt::make<rt::Sprite>(); }};
  app.start();
  for (const HostilePage& page : hostilePages()) {
    // Names need a comma on both sides: ",a,b," picks both, "a,b" neither.
    if (only && std::string(only).find("," + page.name + ",") == std::string::npos) continue;
    auto view = rt::make<rt::WebView>(rt::PixelSize{640, 1120});
    view->setViewPort({0, 0, 640, 1000});
    double peak = 0;
    std::string outcome;
    // A process takes its mark with it when it ends, so events sample it too.
    auto c = view->events.connect([&](const rt::WebViewEvent& e) {
      for (pid_t p : pageProcessesOf()) peak = std::max(peak, hwm(p));
      if (e.type == rt::WebViewEvent::Type::Error) outcome = "error " + e.error;
      if (e.type == rt::WebViewEvent::Type::Complete) outcome = "complete";
    });
    page.serve(server, "/p");
    const auto began = std::chrono::steady_clock::now();
    view->loadURL(server.url("/p"));
    for (int i = 0; i < 200 && outcome.empty(); ++i) {
      app.wait(1);
      for (pid_t p : pageProcessesOf()) peak = std::max(peak, hwm(p));
    }
    app.wait(4);
    for (pid_t p : pageProcessesOf()) peak = std::max(peak, hwm(p));
    std::printf("ROW %-70s %8.1f MiB %6.0f ms %s\n", page.name.c_str(), peak,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count(), outcome.c_str());
    view->dispose();
    // Gives the page's process time to end, or its mark could count towards the next page's peak.
    app.wait(2);
  }
}
}
