/*
 * Runs the loading screen until it removes itself. changeLogo settles the language, then sets the
 * logo, consent line and waiting text together, trying again until their files are in. From its
 * second call on, close either stores consent and leaves a second later, or opens the question
 * that policyViewBut answers. Both ways in end in letPlayerIn, which destroys the node. The
 * checkbox and close meet in Public's loadingPolicyAgree.
 */
#include "game/shell/loading.h"

#include "engine/anim/tween.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/resource_source.h"
#include "engine/text/text_rasterizer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/scene_flow.h"
#include "game/text/country_keys.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/textlink.h"

namespace mervalo {
namespace {

constexpr float kBarSeconds = 0.15f;
// A fixed turn rate on game time, so the spinner looks the same at any frame rate.
constexpr float kSpinDegreesPerSecond = 60.0f;

}  // namespace

std::string logoPicture(std::string_view key) {
  const int index = countryIndex(key);
  if (index < 0) return {};
  std::string path = "art/ui/logo_00.png";
  // Positions 12 and 13 are the two zeros of the template: index 7 gives logo_07.png, index 23
  // gives logo_23.png. Two digits hold indices up to 99.
  path[12] = static_cast<char>('0' + index / 10);
  path[13] = static_cast<char>('0' + index % 10);
  return path;
}

void Loading::start() {
  spin_ = everyFrame([this](float dt) {
    if (sprRotate && sprRotate->node().activeInHierarchy()) {
      Node& n = sprRotate->node();
      n.setRotation(n.rotation() - kSpinDegreesPerSecond * dt);
    }
  });
}

void Loading::changeLogo() {
  Public& pub = pub_;
  if (auto stored = pub.record().language()) pub.Language = *stored;
  std::string picture = logoPicture(pub.Language);
  std::optional<std::string> line =
      catalog_.text(text::consentLine, pub.Language, {{"privacy", pub.privacyUrl}, {"terms", pub.termsUrl}});
  // A picture or text set without its file would stay drawn without it: the last frames' stay up instead.
  if (filesArriving(picture, line ? *line : std::string())) {
    // The flag keeps one retry pending however often changeLogo is called meanwhile. The retry
    // clears it before calling again, or a file still missing then could not schedule the next
    // one.
    if (!waitingForFiles_) {
      waitingForFiles_ = true;
      DelayRun(
          [this] {
            waitingForFiles_ = false;
            changeLogo();
          },
          0);
    }
    return;
  }
  if (Logo) {
    Logo->node().setActive(true);
    // An unknown key keeps the picture already shown.
    if (!picture.empty()) Logo->texture = std::move(picture);
    Logo->setNativeSize();
  }
  if (privacyLabel && line) privacyLabel->setText(std::move(*line));
  catalog_.apply(lab_wait, text::loadingWait, pub.Language);
  const int consented = pub.record().loadConsent();
  // The checkbox shows only while the stored consent is 0, and agreeBut ignores taps once it is
  // hidden.
  if (privacySelectBut) privacySelectBut->node().setActive(consented == 0);
}

bool Loading::filesArriving(const std::string& picture, const std::string& line) const {
  if (files && !picture.empty() && files->arriving(picture)) return true;
  TextRasterizer* text = hasNode() ? scene().textRasterizer() : nullptr;
  const Label* label =
      privacyLabel ? privacyLabel->node().getComponent<Label>() : nullptr;  // beside its link
  return text && label && text->arriving(line, label->style().font);
}

void Loading::updateProgress(float load) {
  // load is a fraction of the full width: 0.5 makes the fill 441 wide.
  if (gress) tween::size(*gress, {load * kFullWidth, kHeight}, kBarSeconds);
}

void Loading::showSplashLoading() {
  if (ProcessTime) ProcessTime->setActive(true);
  if (sprRotate) sprRotate->node().setActive(false);
}

void Loading::hideSplashLoading() { showSplashLoading(); }

void Loading::close() {
  if (++LoadEndCount < 2) return;
  if (gress) tween::size(*gress, {kFullWidth, kHeight}, kBarSeconds);
  if (pub_.loadingPolicyAgree) {
    // Consent is stored at once, not after the delay, so leaving during that second does not lose
    // it.
    pub_.record().setConsent();
    DelayRun([this] { letPlayerIn(); }, 1.0f);
    hideSplashLoading();
  } else if (policyView) {
    policyView->setActive(true);
  }
}

void Loading::agreeBut() {
  if (!privacySelectBut || !privacySelectBut->node().activeInHierarchy()) return;
  pub_.loadingPolicyAgree = !pub_.loadingPolicyAgree;
  privacySelectBut->texture = privacySelectImage[pub_.loadingPolicyAgree ? 1 : 0];
}

void Loading::policyViewBut(bool select) {
  if (!select) {
    // Nothing is stored: the next start asks again.
    if (quitApplication_) quitApplication_();
    return;
  }
  pub_.loadingPolicyAgree = true;
  pub_.record().setConsent();
  letPlayerIn();
}

void Loading::letPlayerIn() {
  // A second arrival after the screen is destroyed stops here, so the finish event is not logged
  // twice.
  if (node().isDestroyed()) return;
  pub_.attributionAnswered = true;
  bridge_.logEventWithVersionCode("_loading_finish");
  cash_.showWangzhuan();
  // Last, because the steps above still use this component's members.
  node().destroy();
}

}  // namespace mervalo
