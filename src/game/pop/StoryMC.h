#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

// One line of a story, centred on the origin. It starts hidden.
class StoryMC final : public rt::MovieClip {
 public:
  StoryMC();

  void changeStoryTxt(int stageNo, int lineNo);
  // The height of the letters rather than of their field.
  double getTxtHeight() const { return storyTxt.textHeight(); }
  void _remove();

 private:
  rt::TextField& storyTxt = child<rt::TextField>("_storyTxt");
};
