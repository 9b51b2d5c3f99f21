// An image owns the textures it draws with: a new picture or size hands the old one back, and so does the
// image going away. Kept textures would otherwise pile up over a long game.
#include <gtest/gtest.h>

#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "fake_renderer.h"

namespace mervalo {
namespace {

class ImageTextures : public ::testing::Test {
 protected:
  ImageTextures() {
    renderer.sizes["art/a.png"] = {0, 100, 100};
    renderer.sizes["art/b.png"] = {0, 50, 50};
  }
  void frame() { scene.buildDrawList(list); }

  testing::FakeRenderer renderer;
  std::unique_ptr<Scene> owned = std::make_unique<Scene>(SceneServices{&renderer});
  Scene& scene = *owned;
  DrawList list;
};

TEST_F(ImageTextures, ANewPictureOrSizeHandsTheOldTextureBack) {
  Node& n = scene.root().createChild("picture");
  n.setSize({100, 100});
  Image& image = n.addComponent<Image>("art/a.png");
  frame();
  frame();
  EXPECT_EQ(renderer.live.size(), 1u) << "a steady frame loads nothing more";
  image.texture = "art/b.png";
  frame();
  EXPECT_EQ(renderer.live.size(), 1u);
  n.setSize({60, 60});
  frame();
  EXPECT_EQ(renderer.live.size(), 1u);
  image.setNativeSize();
  frame();
  EXPECT_EQ(renderer.live.size(), 2u) << "the drawn texture and the native one";
}

TEST_F(ImageTextures, AHiddenPictureHoldsNoTextureUntilItIsShownAgain) {
  // A screen left for another (the menu under the board) keeps no picture, a sliced panel's included.
  Node& screen = scene.root().createChild("screen");
  Node& plain = screen.createChild("plain");
  plain.setSize({100, 100});
  plain.addComponent<Image>("art/a.png");
  Node& panel = screen.createChild("panel");
  panel.setSize({300, 200});
  panel.addComponent<Image>("art/b.png").border = {10, 10, 10, 10};
  frame();
  EXPECT_EQ(renderer.live.size(), 2u);
  screen.setActive(false);
  EXPECT_TRUE(renderer.live.empty());
  screen.setActive(true);
  frame();
  EXPECT_EQ(renderer.live.size(), 2u);
}

TEST_F(ImageTextures, DestroyedImagesAndClonesHandBackTheirOwn) {
  Node& n = scene.root().createChild("picture");
  n.setSize({100, 100});
  n.addComponent<Image>("art/a.png");
  frame();
  Node* copy = n.clone();
  ASSERT_NE(copy, nullptr);
  frame();
  EXPECT_EQ(renderer.live.size(), 2u) << "the clone loaded its own";
  copy->destroy();
  scene.update(1.0f / 60);  // destruction is deferred to the end of a frame
  EXPECT_EQ(renderer.live.size(), 1u);
  owned.reset();
  EXPECT_TRUE(renderer.live.empty()) << "the scene's end hands back the rest";
}

TEST_F(ImageTextures, WhatACoveringScreenHidesIsNeitherDrawnNorLoaded) {
  Node& under = scene.root().createChild("under");
  under.setSize({100, 100});
  under.addComponent<Image>("art/a.png");
  Node& cover = scene.root().createChild("cover");
  cover.setSize({1080, 1920});
  cover.addComponent<Image>("art/b.png");
  cover.setCoversParent(true);
  frame();
  EXPECT_EQ(renderer.loads, std::vector<std::string>{"art/b.png@1080x1920"});
  EXPECT_EQ(list.commands.size(), 1u);
  cover.setActive(false);
  frame();
  EXPECT_EQ(renderer.loads.back(), "art/a.png@100x100") << "shown again once the cover goes";
}

TEST_F(ImageTextures, ACoverThatKeepsWhatItHidesReadyLoadsItWithoutDrawingIt) {
  // An advert over a dialog that opened under it: the dialog's pictures are made while it is hidden, not
  // all in the frame the advert goes.
  Node& under = scene.root().createChild("under");
  under.setSize({100, 100});
  under.addComponent<Image>("art/a.png");
  Node& cover = scene.root().createChild("cover");
  cover.setSize({1080, 1920});
  cover.addComponent<Image>("", Color{0, 0, 0, 1});
  cover.setCoversParent(true);
  cover.setKeepsCoveredReady(true);
  frame();
  EXPECT_EQ(renderer.loads, std::vector<std::string>{"art/a.png@100x100"});
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, 0u) << "the cover alone is drawn";
  cover.setActive(false);
  frame();
  EXPECT_EQ(renderer.loads.size(), 1u) << "nothing more to load once the cover goes";
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_NE(list.commands[0].texture, 0u);
}

TEST_F(ImageTextures, WhatACoverKeepsReadyIsMadeAFewPicturesAFrame) {
  // The frame an advert comes up in, over a dialog that opened in the same frame, makes no more than a few.
  for (int i = 0; i < 12; ++i) {
    Node& n = scene.root().createChild("under" + std::to_string(i));
    n.setSize({100.0f + static_cast<float>(i), 100});
    n.addComponent<Image>("art/a.png");
  }
  Node& cover = scene.root().createChild("cover");
  cover.setSize({1080, 1920});
  cover.addComponent<Image>("", Color{0, 0, 0, 1});
  cover.setCoversParent(true);
  cover.setKeepsCoveredReady(true);
  frame();
  const std::size_t first = renderer.loads.size();
  EXPECT_GT(first, 0u);
  EXPECT_LT(first, 12u);
  for (int i = 0; i < 12; ++i) frame();
  EXPECT_EQ(renderer.loads.size(), 12u) << "all of them made while still hidden";
  EXPECT_EQ(list.commands.size(), 1u);
}

}  // namespace
}  // namespace mervalo
