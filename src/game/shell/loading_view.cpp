#include "game/shell/loading_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/bridge/cross_android_object.h"
#include "game/services/view_kit.h"
#include "game/shell/agreement_select.h"
#include "game/shell/loading.h"
#include "game/text/textlink.h"
#include "game/text/under_line_text.h"

namespace mervalo {
namespace {

constexpr float kConsentY = -810;

// The question that opens when loading ends without consent: over everything, on a mask of its own.
Node& buildPolicyView(Node& screen, Loading& loading, Public& pub, const TextCatalog& catalog) {
  Node& view = ui::fill(screen, "policyView");
  view.addComponent<Image>("", ui::kMask);  // nothing under the question takes a tap
  Node& panel = ui::node(view, "Panel", {0, 0}, {860, 640});
  ui::image(panel, "Back", {0, 0}, {860, 640}, "art/ui/panel.png").border = {60, 60, 60, 64};
  AgreementSelect& select = view.addComponent<AgreementSelect>(pub, catalog);
  select.content =
      &ui::label(panel, "content", {0, 120}, {740, 300},
                 "After agreeing to the Privacy Policy & Terms of Use can we provide you with game "
                 "services, Confirm the agreement\xEF\xBC\x9F",
                 40, ui::kInk, HAlign::Center, false);
  Button& yes =
      ui::button(panel, "yesBut", {0, -130}, {440, 140}, "art/ui/button_large_green_normal.png", "YES", 56);
  select.yesText = yes.node().find("Text")->getComponent<Label>();
  yes.onClick.add([&loading] { loading.policyViewBut(true); });
  select.noText = &ui::label(panel, "noBut", {0, -250}, {300, 60}, "No", 38, ui::kInk, HAlign::Center, false);
  select.noText->raycastTarget = true;  // the words themselves are the button
  Node& no = select.noText->node();
  no.addComponent<Button>().onClick.add([&loading] { loading.policyViewBut(false); });
  UnderLineText& underline = no.addComponent<UnderLineText>();
  underline.text = select.noText;
  select.noBut = &no;
  view.setActive(false);
  return view;
}

}  // namespace

Loading& buildLoading(Node& root, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                      CashScreens& cash, std::function<void()> quitApplication) {
  Node& screen = ui::fill(root, "Loading");
  Loading& loading = screen.addComponent<Loading>(pub, bridge, catalog, cash, std::move(quitApplication));
  ui::fill(screen, "BG").addComponent<Image>("art/ui/bg_main.png");
  screen.setCoversParent(true);  // its opaque background hides every screen under it

  // ChangeLogo swaps in the current country's logo; the start language's one shows until then.
  loading.Logo = &ui::image(screen, "Title", {0, 300}, {900, 330}, logoPicture("America"));
  loading.Logo->raycastTarget = false;

  Node& fill = ui::progressBar(screen, "Bar", {0, -560}, {Loading::kFullWidth + 16, Loading::kHeight + 16},
                               "gress", Loading::kHeight, 8);
  loading.gress = &fill;

  // Midway between the bar and the consent band, with room for its lowest spokes above the band.
  loading.sprRotate = &ui::image(screen, "sprRotate", {0, -645}, {100, 100}, "art/ui/spinner.png");
  Node& process = ui::node(screen, "ProcessTime", {0, -645}, {800, 60});
  loading.lab_wait =
      &ui::label(process, "Text", {0, 0}, {800, 60}, "Loading…", 44, ui::kInk, HAlign::Center, false);
  process.setActive(false);
  loading.ProcessTime = &process;

  // The consent line with its two links, headed by the checkbox on a first run, on a dark band so that
  // the link colours read.
  Image& band = ui::image(screen, "ConsentBand", {0, kConsentY}, {1020, 200}, "art/ui/counter.png");
  band.border = {38, 0, 38, 0};
  band.raycastTarget = false;
  loading.privacySelectImage = {"art/ui/icon_check_off.png", "art/ui/icon_check_on.png"};
  Image& box =
      ui::image(screen, "privatySelectBut", {-440, kConsentY}, {84, 84}, loading.privacySelectImage[1]);
  box.node().addComponent<Button>().onClick.add([&loading] { loading.agreeBut(); });
  loading.privacySelectBut = &box;
  Label& line = ui::label(screen, "privatyLabel", {45, kConsentY}, {840, 180}, "", 32, ui::kWhite,
                          HAlign::Center, false);
  loading.privacyLabel = &line.node().addComponent<Textlink>();
  loading.privacyLabel->openLink = [&bridge](const std::string& url) { bridge.webPageShow(url); };

  loading.policyView = &buildPolicyView(screen, loading, pub, catalog);
  return loading;
}

}  // namespace mervalo
