#include "drive/GameDriver.h"

#include "app/Main.h"
#include "drive/Script.h"

namespace drive {

GameDriver::GameDriver(Options options)
    : Driver([] { return rt::make<Main>(); }, std::move(options)) {}

void GameDriver::defineCommands(Script&) {}

}  // namespace drive
