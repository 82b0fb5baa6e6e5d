/*
 * Fills one text field with a story line from the tables and centres it.
 */
#include "game/pop/StoryMC.h"

#include <string>

#include "app/Main.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/Tutility.h"
#include "game/Tables.h"

StoryMC::StoryMC() {
  Tutility::toEnabled(*this, false);
  hide();
}

void StoryMC::changeStoryTxt(int stageNo, int lineNo) {
  const std::string& line = Main::getInstance()->gameTables->getStoryIndividual(stageNo, lineNo);
  // Any line that contains these letters is read as HTML, even if they are part of an ordinary
  // word.
  if (line.find("font") != std::string::npos) {
    storyTxt.setHtmlText(line);
  } else {
    storyTxt.setText(line);
  }
  // A field of 300 by 40 goes to (-150, -20).
  storyTxt.setPosition({-storyTxt.width() / 2, -storyTxt.height() / 2});
}

void StoryMC::_remove() { Main::getInstance()->mcInBmpDisposer->deleteDisplayObject(*this); }
