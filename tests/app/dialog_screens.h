// A headless game whose test opens the dialogs one by one and looks at what they draw with the shipped
// fonts: the label checks in every language.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo::testing {

class DialogScreensTest : public HeadlessGameTest {
 protected:
  Tips& tips() { return *app->scene().find("Canvas/Tips")->getComponent<Tips>(); }
  // The dialog shown, and its opening played.
  void openDialog(TipsDialog* dialog) {
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    target->wait(0.3);
  }
  // Every dialog put away again.
  void putAway() {
    tips().hideAll();
    target->wait(0.3);
  }

  FontTextRasterizer fonts{std::filesystem::path(MERVALO_SOURCE_DIR "/assets/fonts")};
};

}  // namespace mervalo::testing
