/*
 * Plays clips made from short pieces of art and checks their playheads, frame scripts, keyed
 * motion, construction from classes, and the messages for faulty art. The fixture is ArtTest
 * itself under another name: show puts a clip on the stage and advance moves time on by a number
 * of frames. Frames count from 1, and a clip stands on its first frame as soon as it is made, so
 * one step leads to frame 2.
 */
#include "runtime/core/Error.h"
#include "runtime/display/ArtTest.h"

namespace rt {
namespace {

using testing::ElementsAre;
using TimelineTest = ArtTest;

TEST_F(TimelineTest, ClipsPlayFromCreationWrapAndKeepTheirOwnPlayheads) {
  MovieClip& clip = show(R"(<g data-name="a" data-frames="5" display="none"/>
                            <g data-name="b" data-frames="5" data-start="4"/>)",
                         R"(data-frames="3")");
  clip.removeFromParent();
  // Made without a parent, so what follows shows that playing does not depend on being on the
  // stage.
  const Ref<MovieClip> offStage = makeClip("Clip");
  // Three steps take the owner through 2 and 3 back to 1, and b from 4 through 5 and 1 to 2.
  advance(3);
  EXPECT_EQ(offStage->currentFrame(), 1);
  EXPECT_EQ(offStage->child("b").currentFrame(), 2);
  // Stopping the owner leaves its children running: a, though not displayed, goes on from 4 to 5.
  offStage->gotoAndStop(2);
  advance(1);
  EXPECT_EQ(offStage->currentFrame(), 2);
  EXPECT_EQ(offStage->child("a").currentFrame(), 5);
}

TEST_F(TimelineTest, ScriptsRunOnArrivalOnlyAndTheirStopWins) {
  MovieClip& clip = show("", R"(data-frames="9" data-labels="END 6" data-stop="6")");
  std::vector<int> ran;
  // The clip already stands on frame 1, so that script runs while it is being added.
  for (const int frame : {1, 3, 6})
    clip.addFrameScript(frame, [&ran, frame] { ran.push_back(frame); });
  EXPECT_THAT(ran, ElementsAre(1));

  // Frame 6 is marked as a stop, and that wins over the request to play.
  clip.gotoAndPlay("END");
  EXPECT_THAT(ran, ElementsAre(1, 6));
  EXPECT_FALSE(clip.isPlaying());
  clip.gotoAndPlay(9);
  // From 9 the clip wraps to 1 and halts at 6 after six steps. The other fourteen pass on frame 6
  // without running its script again.
  advance(20);
  EXPECT_THAT(ran, ElementsAre(1, 6, 1, 3, 6));
}

TEST_F(TimelineTest, AClipThatAScriptMovesShowsThatFrameBeforeItPlaysOn) {
  MovieClip& clip = show(R"(<g data-name="a" data-frames="9" data-labels="L 5"/>)",
                         R"(data-frames="4" data-labels="LOOP 2"
                            data-script="2 goto L a; 3 hide a; 4 goto LOOP")");
  // The owner's script on frame 2 sends a to label L, frame 5. Were a to play on within the same
  // step, it would show 6.
  advance(1);
  EXPECT_EQ(clip.child("a").currentFrame(), 5);
  // Frame 3 hides a, and frame 4 jumps to LOOP within its own step, so the owner ends on 2. Going
  // back does not undo the hiding.
  advance(2);
  EXPECT_EQ(clip.currentFrame(), 2);
  EXPECT_FALSE(clip.child("a").visible());
}

TEST_F(TimelineTest, KeysMoveOnlyWhatTheyName) {
  MovieClip& clip = show(R"svg(
    <g transform="translate(100 0)">
      <g data-name="a" transform="translate(5 7) scale(2)" data-keys="3 x 0 scale 1; 7 x 40; 11 ease-in x 80 scale 3">
        <g data-name="inner" data-keys="1 rotate 0; 13 rotate 360" data-show="2-4 9-"/>
      </g>
    </g>)svg",
                         R"(data-frames="12")");
  MovieClip& a = clip.child("a");
  // The keys name x and scale but not y or alpha, so these values and the child added below must
  // survive the jumps between frames.
  a.setY(-3);
  a.setAlpha(0.5);
  const auto added = make<Sprite>();
  a.addChild(added);

  // Keys work on top of the placement: x adds to 105 and scale multiplies 2. On frame 4 x is a
  // quarter of the way from 0 to 40, giving 115; the scale eases in over 8 frames, so 1 + 2 *
  // (1/8)^2 = 1.03125, doubled 2.0625. The inner part turns 30 degrees a frame, and frame 9 reads
  // 240 as -120.
  const struct {
    int frame;
    double x, scale, rotation;
    bool present;
  } cases[]{{1, 105, 2, 0, false},
            {4, 115, 2.0625, 90, true},
            {9, 155, 4.25, -120, true},
            {12, 185, 6, -30, true}};
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.frame);
    clip.gotoAndStop(expected.frame);
    EXPECT_DOUBLE_EQ(a.x(), expected.x);
    EXPECT_DOUBLE_EQ(a.scaleY(), expected.scale);
    EXPECT_NEAR(a.child("inner").rotation(), expected.rotation, 1e-9);
    EXPECT_EQ(a.child("inner").shown(), expected.present);
  }
  EXPECT_EQ(a.y(), -3);
  EXPECT_EQ(a.alpha(), 0.5);
  EXPECT_EQ(added->parent(), &a);
}

struct ParkedPanel : MovieClip {
  // The art's placement is already in force when the constructor runs, and placedX reads it before
  // the body moves the panel away.
  ParkedPanel() : placedX(x()) { setX(2000); }
  double placedX;
};
// Makes the class known by name, so that data-class in the art builds a ParkedPanel.
const ClipClass<ParkedPanel> parkedPanelClass;

struct BoundScreen : MovieClip {
  // Bound while the screen is being constructed, which works because the children exist by the
  // time the base class is ready.
  ParkedPanel& panel = child<ParkedPanel>("_panel");
};

TEST_F(TimelineTest, ChildrenAreBuiltAsTheirClassesBeforeTheOwnerAndOutliveTheirPlace) {
  write("screen.svg", R"svg(<g data-symbol="BoundScreen">
    <g data-name="_panel" data-class="ParkedPanel" transform="translate(30)"/>
    <g data-name="_guide" data-frames="1" data-script="1 detach"/></g>)svg");
  write("other.svg", R"(<g data-symbol="ParkedPanel"><rect width="8" height="9"/></g>)");
  const auto screen = make<BoundScreen>();
  EXPECT_EQ(screen->panel.placedX, 30);
  // The guide has detached itself in its script on frame 1, which leaves the panel alone.
  EXPECT_EQ(screen->numChildren(), 1);
  screen->removeAllChildren();
  // The reference outlives the panel's place in the tree, because the owner still holds the
  // children it was built with. The lookup of the guide below relies on the same.
  EXPECT_EQ(screen->panel.stageBounds(), (Rect{2000, 0, 8, 9}));
  EXPECT_EQ(screen->child("_guide").parent(), nullptr);
}

TEST_F(TimelineTest, AClipMayDetachItselfFromItsLastOwnerInAScript) {
  MovieClip& clip = show("", R"(data-frames="3")");
  const WeakRef<MovieClip> weak(clip);
  clip.addFrameScript(2, [&] {
    // Lets go of the last owner while the clip's own script is running. The clip must last until
    // the script returns, since the next lines still use it, and be gone after the step.
    clip.removeFromParent();
    EXPECT_TRUE(weak);
    clip.setX(1);
  });
  advance(1);
  EXPECT_FALSE(weak);
}

TEST_F(TimelineTest, FaultyArtIsReportedWithItsFileAndLine) {
  // Leading line breaks shift the faulty element, so the number after the file name proves that
  // lines are counted. The art shown is itself named Clip, which is why a child of that class
  // contains itself.
  const std::pair<const char*, const char*> cases[]{
      {"\n<g>", "art.svg:2"},
      {"\n\n<g data-nmae='a'/>", "art.svg:3: <g>: unknown attribute 'data-nmae'"},
      {"<rect fill='url(#none)'/>", "'#none' leads nowhere"},
      {"<use href='absent.svg#a'/>", "'absent.svg#a' leads nowhere"},
      {"<g id='loop'><use href='#loop'/></g>", "contains itself"},
      {"<g data-class='Clip'/>", "contains itself"},
      {"<g data-class='Absent'/>", "no clip 'Absent'"},
      {"<g data-keys='1 x 0'/>", "need an ancestor with data-frames"},
      {"<g data-frames='4'><g data-keys='3 x 0; 2 x 1'/></g>", "out of order"},
      {"<g data-frames='4'><g data-keys='1 wobble 0'/></g>", "'wobble'"},
      {"<g data-frames='4' data-stop='5'/>", "data-stop: '5'"},
      {"<g data-frames='4' data-script='1 hold 1'/>", "never ends"},
      {"<g data-name='a'/><g data-name='a'/>", "two children named 'a'"},
      {"<g data-name='a' data-mask='b'/>", "'b' to serve as a mask"},
      {"<g data-name='a' transform='spin(3)'/>", "is no transform"},
  };
  for (const auto& [art, message] : cases) {
    EXPECT_THAT([&] { show(art); },
                testing::ThrowsMessage<ArtError>(
                    testing::AllOf(testing::HasSubstr("art.svg"), testing::HasSubstr(message))));
  }
  EXPECT_THAT(
      [&] { show("").child("_okBtn"); },
      testing::ThrowsMessage<ArtError>(testing::StrEq("art.svg:1: Clip: no child '_okBtn'")));
  EXPECT_THROW(show("").gotoAndPlay("NOWHERE"), ArtError);
  // Code that asks for an absent clip gets UnknownAsset, while art that names one gets ArtError.
  // The bitmap lookup fails although a clip of that name exists.
  EXPECT_THROW(makeClip("Absent"), UnknownAsset);
  EXPECT_THROW(library->bitmap("Clip"), UnknownAsset);
}

}  // namespace
}  // namespace rt
