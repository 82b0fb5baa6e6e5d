/*
 * Checks any theme against its table: the still end states, the animation of each step, the
 * looping of its clips and the layout of its story texts. The lists of changes are folded into one
 * mark for each clip, and those marks are compared with what the scenery shows. The expected waits
 * are worked out from the lengths of the real clips, so a table holds only names and margins. Each
 * theme's own test source supplies the parameter.
 */
#include "themes/SceneryTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "drive/GameScenery.h"
#include "drive/GameStages.h"
#include "drive/Lookup.h"
#include "game/Tables.h"
#include "game/pop/StoryMC.h"
#include "runtime/display/Bitmap.h"

namespace {

using drive::SceneryStand;
using Marks = std::map<std::string, char>;

// Used to index the ten steps of a table, so it must not exceed ten.
constexpr int STEPS = Tables::ONE_THEME_MAX;

// Splits at any run of white space, so the empty lists and doubled spaces that come from joining
// fields yield no words.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream words(text);
  return {std::istream_iterator<std::string>(words), {}};
}

rt::MovieClip& clipOf(THEME_BASE& scenery, const std::string& name) {
  auto* clip = dynamic_cast<rt::MovieClip*>(drive::findByName(scenery, name, drive::Among::All));
  // Throwing makes a misspelt name fail the test instead of passing for a hidden clip.
  if (!clip) throw std::runtime_error("The scenery has no clip " + name);
  return *clip;
}

// The mark of every clip that the table names, after so many clears and then `more` changes.
Marks marksAfter(const Scenery& table, int clears, const std::string& more = "") {
  std::string changes = table.start;
  Marks marks;
  for (int step = 1; step <= STEPS; ++step) {
    const SceneryStep& row = table.steps[step - 1];
    // Names from steps still to come are entered as hidden too, so a clip that appears too early
    // is caught.
    for (const auto& word : wordsOf(row.changes + " " + row.before + " " + row.after)) {
      marks[word.substr(1)] = '-';
    }
    if (step <= clears) changes += " " + row.changes;
  }
  // The last mark of a name wins. That is why the changes run in step order and `more` comes at
  // the end, where it can override the end state.
  for (const auto& word : wordsOf(changes + " " + more)) marks[word.substr(1)] = word[0];
  return marks;
}

void expectShown(THEME_BASE& scenery, const Marks& marks, std::string_view when) {
  for (const auto& [name, mark] : marks) {
    EXPECT_EQ(clipOf(scenery, name).shown(), mark != '-') << name << " " << when;
  }
}

// If _starMC has 30 frames, "_starMC+24" gives 54, while "_starMC +24" gives the longer of 30 and
// 24. The result is at least one frame, and the lead frames are added after the longest is found.
int waitOf(THEME_BASE& scenery, const SceneryStep& row) {
  int longest = 1;
  for (const auto& word : wordsOf(row.waitsFor)) {
    const auto plus = word.find('+');
    const int length = plus == 0 ? 0 : clipOf(scenery, word.substr(0, plus)).totalFrames();
    longest = std::max(longest, length + (plus == word.npos ? 0 : std::stoi(word.substr(plus))));
  }
  return row.leadFrames + longest;
}

// The frame and a margin round it, at half size.
constexpr int MARGIN = 10;
constexpr int WIDTH = SceneryStand::FRAME.width / 2;
constexpr int HEIGHT = SceneryStand::FRAME.height / 2;

std::vector<rt::Argb> pictureOf(const THEME_BASE& scenery) {
  // The scenery's origin lands in the middle of the picture.
  const auto placing = rt::Matrix::translation(WIDTH / 2 + MARGIN, HEIGHT / 2 + MARGIN) *
                       rt::Matrix::scaling(0.5, 0.5);
  return rt::BitmapData::drawn(scenery, WIDTH + 2 * MARGIN, HEIGHT + 2 * MARGIN, placing)->pixels();
}

// Holes in the picture, and paint outside it.
int strayPixels(const std::vector<rt::Argb>& picture) {
  int strays = 0;
  for (int i = 0; i < std::ssize(picture); ++i) {
    const int x = i % (WIDTH + 2 * MARGIN) - MARGIN;
    const int y = i / (WIDTH + 2 * MARGIN) - MARGIN;
    const bool inside = x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT;
    // The top byte is the alpha. A pixel counts when it is more than half opaque outside the
    // frame, or not so inside it.
    strays += inside != (picture[i] >> 24 > 0x80);
  }
  return strays;
}

TEST_P(SceneryTest, EveryEndStateShowsItsClipsAndFillsTheFrame) {
  const Scenery& table = GetParam();
  SceneryStand stand(game(), table.tag);
  // Drops whatever sounded so far, so that the check at the end hears the states alone.
  game().takeSounds();
  std::vector<rt::Argb> previous;
  for (int clears = 0; clears <= STEPS; ++clears) {
    SCOPED_TRACE("state " + std::to_string(clears));
    THEME_BASE& scenery = stand.showState(clears);
    stand.advance();

    const Marks marks = marksAfter(table, clears);
    expectShown(scenery, marks, "on the select screen");
    for (const auto& [name, mark] : marks) {
      if (mark == '-') continue;
      // Stricter than being shown: a clip marked + must stand still and one marked ~ must play.
      EXPECT_EQ(clipOf(scenery, name).isPlaying(), mark == '~') << name << " playing";
    }
    // State 0 has no step behind it, and calling an empty std::function would throw.
    if (clears > 0 && table.steps[clears - 1].check) table.steps[clears - 1].check(scenery);
    EXPECT_FALSE(scenery.animEndFlg);

    const auto picture = pictureOf(scenery);
    EXPECT_EQ(strayPixels(picture), 0);
    // The first state is compared with an empty picture and so always differs.
    EXPECT_TRUE(picture != previous) << "The step changes nothing that can be seen.";
    previous = picture;
  }
  EXPECT_THAT(game().takeSounds(), testing::IsEmpty());
}

TEST_P(SceneryTest, EveryClearAnimationSoundsShowsItsClipsAndEndsOnTime) {
  const Scenery& table = GetParam();
  SceneryStand stand(game(), table.tag);
  for (int step = 1; step <= STEPS; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const SceneryStep& row = table.steps[step - 1];
    THEME_BASE& scenery = stand.prepareStep(step);
    // The clips of the step before, altered by what the popup shows in advance.
    expectShown(scenery, marksAfter(table, step - 1, row.before), "before the animation");
    // Sounds from the preparation must not count as the step's own, for exactly one is expected
    // below.
    game().takeSounds();

    const int wait = waitOf(scenery, row);
    EXPECT_EQ(stand.playStep(step), wait);
    EXPECT_THAT(game().takeSounds(),
                testing::ElementsAre(row.sound.empty() ? table.sound : row.sound));
    expectShown(scenery, marksAfter(table, step, row.after), "at the end flag");
    if (row.check) row.check(scenery);
  }
}

// The two casts are separate, so a clip that is also a sprite is both listed and searched for
// further clips.
void clipsInside(const rt::Sprite& container, std::vector<const rt::MovieClip*>& clips) {
  for (const auto& child : container.children()) {
    if (const auto* clip = dynamic_cast<const rt::MovieClip*>(child.get())) clips.push_back(clip);
    if (const auto* inner = dynamic_cast<const rt::Sprite*>(child.get()))
      clipsInside(*inner, clips);
  }
}

// A clip that plays on after its animation starts over and plays the whole animation again: no
// clip inside it that has begun to play comes to a stop while it runs, so nothing is held back.
TEST_P(SceneryTest, EveryClipThatPlaysOnReplaysItsAnimation) {
  const Scenery& table = GetParam();
  SceneryStand stand(game(), table.tag);
  for (int step = 1; step <= STEPS; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    THEME_BASE& scenery = stand.prepareStep(step);
    std::vector<const rt::MovieClip*> clips;
    int longest = 0;
    for (const auto& word : wordsOf(table.steps[step - 1].waitsFor)) {
      // A margin alone, such as "+47", names no clip.
      if (word[0] == '+') continue;
      clips.push_back(&clipOf(scenery, word.substr(0, word.find('+'))));
      longest = std::max(longest, clips.back()->totalFrames());
    }
    std::set<const rt::MovieClip*> played;
    std::set<const rt::MovieClip*> held;
    scenery.animStartCall(step);
    // Twice the longest length covers the animation and its repeat. The stand advances after each
    // look, so the first look falls right after the start.
    for (int frame = 0; frame <= 2 * longest; ++frame, stand.advance()) {
      for (const rt::MovieClip* clip : clips) {
        if (!clip->isPlaying()) continue;
        std::vector<const rt::MovieClip*> inside;
        // Gathered anew each frame, so that children which come or go while the clip plays are
        // followed.
        clipsInside(*clip, inside);
        for (const rt::MovieClip* inner : inside) {
          if (inner->isPlaying()) {
            // Only clips once seen playing can count as stopped, and `held` reports each of them
            // once.
            played.insert(inner);
          } else if (played.contains(inner) && held.insert(inner).second) {
            ADD_FAILURE() << "A clip inside " << clip->name() << " stops at its frame "
                          << inner->currentFrame() << ", " << frame << " frames in.";
          }
        }
      }
    }
  }
}

TEST_P(SceneryTest, EveryPassageOfItsTaleFitsTheStoryFrame) {
  constexpr double WIDEST_LINE = 580;
  constexpr double BAND_HEIGHT = 460;
  Tables& tables = *launch().gameTables;
  const auto line = rt::make<StoryMC>();
  const auto& field = line->child<rt::TextField>("_storyTxt");
  for (const drive::Stage& stage : drive::shippedStages()) {
    if (stage.themeTag != GetParam().tag) continue;
    SCOPED_TRACE(stage.tag());
    const int lines = tables.getStoryIndividualLength(stage.no);
    EXPECT_THAT(lines, testing::AllOf(testing::Ge(3), testing::Le(7)));
    for (int lineNo = 1; lineNo <= lines; ++lineNo) {
      line->changeStoryTxt(stage.no, lineNo);
      // The whole text must match, so one character at least and no angle bracket left over from
      // markup.
      EXPECT_THAT(field.text(), testing::MatchesRegex("[^<>]+")) << "An empty line or bad markup.";
      EXPECT_LE(field.textWidth(), WIDEST_LINE) << field.text();
      // The height of each line is taken as if all lines were as tall: with seven lines, none may
      // exceed about 65 units.
      EXPECT_LE(line->height() * lines, BAND_HEIGHT) << field.text();
    }
  }
}

}  // namespace
