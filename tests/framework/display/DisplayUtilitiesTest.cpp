/*
 * Exercises the display helpers on a canvas in a running game: the picture cache, the disposer of
 * display trees, the calls that stop and start nested clips, and a set of utilities for input,
 * frames, drawing, saved pictures and numbers. The tests build small trees of blocks and animated
 * clips, call one helper and then read the tree, the pixels, the record or the storage to see what
 * it changed and what it left alone.
 */
#include "framework/display/BitmapDataMaster.h"
#include "framework/display/McInBmpDisposer.h"
#include "framework/display/McUtil.h"
#include "framework/display/Tutility.h"
#include "runtime/display/TextField.h"
#include "runtime/system/Files.h"
#include "save/BaseSharedObject.h"
#include "save/MyFile.h"
#include "support/CanvasTest.h"

namespace {

using BitmapDataMasterTest = CanvasTest;
using McInBmpDisposerTest = CanvasTest;
using McUtilTest = CanvasTest;
using TutilityTest = CanvasTest;

TEST_F(BitmapDataMasterTest, SharesOnePictureANameAndGivesNullForTheRest) {
  BitmapDataMaster& cache = *main().bitmapDataMaster;
  ASSERT_TRUE(cache.getBoxBmp(1));
  // Compares the references and not the pixels, so a second request must give the very same
  // picture.
  EXPECT_EQ(cache.getBoxBmp(1), cache.getBoxBmp(1));
  EXPECT_NE(cache.getBoxBmp(1), cache.getHintBmp(1));
  EXPECT_NE(cache.getHintBmp(1), cache.getAnserBmp(1));
  EXPECT_FALSE(cache.getGimicBmp("NO_SUCH_PANEL"));
  // Stage numbers on either side of the valid range give null instead of an error.
  for (const int stageNo : {-1, 0, 101}) EXPECT_FALSE(cache.getBoxBmp(stageNo));
}

TEST_F(McInBmpDisposerTest, TakesASubtreeApartAndLeavesSharedPicturesWhole) {
  // The test keeps its own reference, so the pixels can still be read after the bitmap has let go
  // of the picture.
  const auto picture = rt::BitmapData::filled(2, 2, 0xFF112233);
  const rt::Ref<rt::MovieClip> root = block(*canvas, {});
  const rt::Ref<rt::MovieClip> inner = animation(*root);
  const rt::Ref<rt::Bitmap> bitmap = inner->addChild(rt::make<rt::Bitmap>(picture));
  const rt::Ref<rt::TextField> text = root->addChild(rt::make<rt::TextField>());
  const McInBmpDisposer disposer;

  // With false a leaf still leaves its parent, whereas a container, as root shows next, is emptied
  // but stays where it is.
  disposer.deleteDisplayObject(text, false);
  EXPECT_EQ(text->parent(), nullptr);
  disposer.deleteDisplayObject(root, false);
  EXPECT_EQ(root->parent(), canvas);
  EXPECT_EQ(root->numChildren() + inner->numChildren(), 0);
  EXPECT_FALSE(inner->isPlaying());
  EXPECT_FALSE(bitmap->bitmapData());
  EXPECT_EQ(picture->pixels().front(), 0xFF112233);
  disposer.deleteDisplayObject(root);
  EXPECT_EQ(root->parent(), nullptr);
}

TEST_F(McInBmpDisposerTest, SpendsFiveHundredStepsOnAContainer) {
  // Each child carries its number as x. After 500 steps 100 children remain and the first has x
  // 501, so they are taken from the front, one step apiece.
  for (int child = 1; child <= 600; ++child) block(*canvas, {}).setX(child);
  McInBmpDisposer().deleteDisplayObject(canvas, false);
  EXPECT_EQ(canvas->numChildren(), 100);
  EXPECT_EQ(canvas->childAt(0).x(), 501);
}

TEST_F(McUtilTest, OnlyTheAllClipsPairEntersPlainContainers) {
  auto& root = animation(*canvas);
  auto& child = animation(root);
  auto& grandchild = animation(child);
  // This clip sits inside a plain sprite, which the WithChildren call does not enter and the
  // AllClips pair does.
  auto& wrapped = animation(root.addChild(rt::make<rt::Sprite>()));
  // Moves every clip past frame 1, so that a rewind can be told from a mere stop.
  wait(3);

  McUtil::stopAllClipsWithChildren(&root, true);
  // With true the direct child is rewound as well as stopped, while the grandchild is stopped
  // where it is.
  EXPECT_EQ(child.currentFrame(), 1);
  EXPECT_GT(root.currentFrame(), 1);
  EXPECT_GT(grandchild.currentFrame(), 1);
  EXPECT_FALSE(grandchild.isPlaying());
  EXPECT_TRUE(wrapped.isPlaying());

  McUtil::stopAllClips(*canvas);
  EXPECT_FALSE(wrapped.isPlaying());
  McUtil::playAllClips(*canvas);
  for (const auto* clip : {&root, &child, &grandchild, &wrapped}) EXPECT_TRUE(clip->isPlaying());
}

TEST_F(TutilityTest, SwitchingAClipBackOnLeavesItsDeafChildrenDeaf) {
  auto& box = block(*canvas, {});
  auto& control = block(box, {0, 0, 100, 100});
  block(control, {0, 0, 100, 100});
  // Added last, this block lies over the control. It must be deaf for the press to get through to
  // the control.
  block(box, {0, 0, 100, 100});
  Tutility::mcExceptAllMouseEnaChildFalse(box, {&control});
  Tutility::toEnabled(box, false);
  EXPECT_EQ(&stage().targetAt({50, 50}), canvas);
  Tutility::toEnabled(box, true);
  // The target is the control and not the block inside it, so that inner block has stayed deaf
  // too.
  EXPECT_EQ(&stage().targetAt({50, 50}), &control);
}

TEST_F(TutilityTest, NextFrameWraps) {
  auto& clip = animation(*canvas);
  clip.gotoAndPlay(clip.totalFrames() - 1);
  Tutility::mcNextFrame(clip);
  EXPECT_EQ(clip.currentFrame(), clip.totalFrames());
  Tutility::mcNextFrame(clip);
  EXPECT_EQ(clip.currentFrame(), 1);
}

TEST_F(TutilityTest, APictureOfARegionIsShiftedAndThenScaled) {
  // The region of 2.2 by 1 at scale 2 gives 4 by 2 pixels, the 4.4 being cut to 4. The block at x
  // 11 is shifted to 1 and scaled to 2, so it fills the right half of both rows.
  const auto picture = Tutility::mcToBitmapData(block(*canvas, {11, 10, 1, 1}), 10, 10, 2.2, 1, 2);
  EXPECT_EQ(picture->pixels(), (std::vector<rt::Argb>{0, 0, 0xFFFF8000, 0xFFFF8000,  //
                                                      0, 0, 0xFFFF8000, 0xFFFF8000}));
}

TEST_F(TutilityTest, ASectorRunsClockwiseFromItsStart) {
  auto& clip = block(*canvas, {0, 0, 600, 600});
  // The sector runs from 90 to 90 + 45.5 = 135.5 degrees, so 135 is inside and 136.5 outside. The
  // clip starts as a filled square, and the misses show that this fill is gone as well.
  Tutility::ougiCircle(clip, 200, 200, 100, 90, 45.5, {}, {0xFF0000, 1});
  const auto covers = [&](double angle, double radius) {
    return clip.hitTestShape(rt::Point{200, 200} +
                             rt::Matrix::rotation(angle).map(rt::Point{radius, 0}));
  };
  EXPECT_TRUE(covers(91, 99));
  EXPECT_TRUE(covers(135, 99));
  EXPECT_FALSE(covers(89, 90));
  EXPECT_FALSE(covers(136.5, 90));
  EXPECT_FALSE(covers(110, 101));
}

TEST_F(TutilityTest, SavesAndDeletesPicturesAndAdmitsAFailure) {
  const auto picture = rt::BitmapData::filled(2, 2, 0xFF112233);
  SaveRecord& data = main().so->data;
  EXPECT_TRUE(Tutility::bitmapDataSave(main(), *picture, 2));
  EXPECT_EQ(MyFile("box_2.png").read(), picture->encodePng());
  EXPECT_EQ(data["stageBitmapDataNo"][2].toInt(), 2);

  data.set("album_maisu", SaveValue::Array{5, 6, 7, 8});
  Tutility::bitmapDataDelete(main(), 2);
  // The second call must change nothing: the first took the entry at index 2, the 7, out of
  // 5,6,7,8, and a repeat would otherwise take the 8.
  Tutility::bitmapDataDelete(main(), 2);
  EXPECT_FALSE(MyFile("box_2.png").exists());
  EXPECT_EQ(data["album_maisu"].toString(), "5,6,8");

  game().allowError("box_3.png");
  // A folder with something in it under the picture's name makes the write fail. The record must
  // then stay null, so that it does not name a picture that was not stored.
  std::filesystem::create_directories(rt::files::inStorage("box_3.png/in the way"));
  EXPECT_FALSE(Tutility::bitmapDataSave(main(), *picture, 3));
  EXPECT_TRUE(data["stageBitmapDataNo"][3].isNull());
}

TEST(CommaStringTest, GroupsOnlyPositiveNumbers) {
  const std::pair<int, const char*> cases[] = {{999, "999"},
                                               {1000, "1,000"},
                                               {1002003, "1,002,003"},
                                               {2147483647, "2,147,483,647"},
                                               {-1000, "-1000"}};
  for (const auto& [number, text] : cases) EXPECT_EQ(Tutility::getCommaString(number), text);
}

}  // namespace
