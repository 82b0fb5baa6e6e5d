#pragma once

#include "runtime/render/Renderer.h"
#include "runtime/system/Host.h"

namespace rt {

class Stage;

// What lies between the stage's edges and the screen's: black on the desktop, while a phone shows
// whatever the game has put there.
enum class Margins { Black, Shown };

// The stage, scaled to fit the screen and centred on it.
View fitStage(const Stage& stage, PixelSize screen, Margins margins);

}  // namespace rt
