// A page's process: the game starts one for each web page that it shows, with its end of a socket
// as descriptor 3 and the game's process id as the one argument.
#include <cstdlib>
#include <string>

#include "runtime/web/PageServer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  rt::servePage(3, static_cast<pid_t>(std::stol(argv[1])));
}
