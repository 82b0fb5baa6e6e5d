#pragma once

#include <sys/types.h>

namespace rt {

// The whole life of a page's process: it reads, lays out and paints the one page that the game
// sends it over `socket`, as PageProcess asks, held by the system to the page's bound, and ends
// when the game closes the socket or ends, however it ends. `parent` is the game's process.
[[noreturn]] void servePage(int socket, pid_t parent);

}  // namespace rt
