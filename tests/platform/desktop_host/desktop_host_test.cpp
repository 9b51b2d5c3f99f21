// The desktop host alone, on game time: what it answers and which callbacks it posts when.
#include "platform/desktop_host/desktop_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {

// GoogleTest finds this by argument-dependent lookup, which does not look into the unnamed
// namespace below; moved there, it would no longer be used for failure messages.
void PrintTo(const HostMessage& m, std::ostream* os) { *os << m.method << "(" << m.arg << ")"; }

namespace {

using Messages = std::vector<HostMessage>;
const HostMessage kShow{"ShowLoadingRewardVideoWindow", ""};
const HostMessage kHide{"HideLoadingRewardVideoWindow", ""};
const HostMessage kComplete{"WatchRewardVideoComplete", ""};
const HostMessage kFail{"WatchRewardVideoFail", ""};

// Builds a host on a scene, moves its clock by calling advance(), and reads what it posted with
// takeMessages(). No test waits for real time. Taking the messages empties the queue, so a check
// sees only what was posted since the previous take, and an empty list is a real expectation:
// nothing came in that stretch.
class DesktopHostTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // A host with its overlays on a scene of their own, which stands for the game's canvas.
  void start(DesktopHost::Settings settings = {}) {
    // The pointer is taken before the move, which leaves the unique_ptr null. It is of use only
    // when the settings bring no opener of their own, since otherwise this one ends with start().
    auto opener = std::make_unique<RecordingWebOpener>(log);
    opener_ = opener.get();
    if (!settings.opener) settings.opener = std::move(opener);
    // Tests call start() repeatedly. The old host has to go before the next line replaces its
    // scene, to keep the order in which the scene outlives the host.
    host.reset();
    scene = std::make_unique<Scene>();
    // Gives the overlays something to lie above, as onTop() compares positions among the root's
    // children.
    scene->root().createChild("Game").rectTransform().stretch();
    host = std::make_unique<DesktopHost>(std::move(settings), log);
    host->showOn(scene->root());
    std::string error;
    // A failed assertion leaves only start(), not the test that called it. Until attach() has
    // succeeded the host refuses calls.
    ASSERT_TRUE(host->attach(error));
  }
  DesktopHost::Settings ads(std::string pattern) {
    DesktopHost::Settings s;
    s.ads = std::move(pattern);
    return s;
  }
  // Frames of game time; what the host posted meanwhile.
  Messages run(double seconds) {
    // Adding a half before the cut rounds to the nearest frame, so a product a hair under a whole
    // number loses none: 0.9 seconds gives 54 frames, 2.5 seconds gives 150.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) host->advance(kFrame);
    return host->takeMessages();
  }
  HostResult call(std::string_view method, std::vector<HostArg> args = {}) {
    return host->call(method, args);
  }
  void requestVideo() { ASSERT_TRUE(call("showRewardedVideo", {0}).ok); }

  // One rewarded video played to its close; the outcome it posts.
  Messages watchOne() {
    // Expects no video to be on. The times add up from the request: still loading at 0.9, playing
    // at 1.1, not closable at 5.9, closable at 6.1. That brackets one second of loading and five
    // of countdown, with a tenth to spare on either side so that float error in the frame time
    // cannot tip a check.
    requestVideo();
    // Taken before any frame has run, so the loading message must come from the call itself.
    Messages out = host->takeMessages();
    EXPECT_EQ(out, Messages{kShow}) << "the loading window at once";
    EXPECT_EQ(run(0.9), Messages{});
    EXPECT_EQ(run(0.2), Messages{kHide}) << "the video loads after about a second";
    EXPECT_EQ(host->rewarded(), DesktopHost::Rewarded::Playing);
    EXPECT_FALSE(host->closeRewarded()) << "no close before the countdown ends";
    EXPECT_EQ(run(4.8), Messages{});
    EXPECT_FALSE(host->closeRewarded());
    EXPECT_EQ(run(0.2), Messages{});
    EXPECT_EQ(host->rewarded(), DesktopHost::Rewarded::Closable);
    EXPECT_TRUE(host->closeRewarded());
    return host->takeMessages();
  }

  Node* find(const std::string& path) { return scene->find(path); }
  // A node that does not exist counts as hidden, so a test may ask before an overlay has been
  // created.
  bool shown(const std::string& path) {
    Node* n = find(path);
    return n && n->activeInHierarchy();
  }
  // The path must name an existing node with a Label; neither is checked here.
  std::string text(const std::string& path) { return find(path)->getComponent<Label>()->text(); }
  // The last child of the root is the topmost. The path must therefore name a direct child of the
  // root; a missing node gives false.
  bool onTop(const std::string& path) {
    const Node& root = scene->root();
    return root.child(root.childCount() - 1) == find(path);
  }
  void tap(Vec2 at) {
    scene->pointerDown(at);
    scene->pointerUp(at);
  }
  void tapNode(const std::string& path) { tap(find(path)->worldRect().center()); }

  // Members are destroyed in reverse order, so the log, which the host is given, outlives it.
  MemoryLog log;
  std::unique_ptr<Scene> scene;  // declared first: outlives the host, as in the game
  std::unique_ptr<DesktopHost> host;
  RecordingWebOpener* opener_ = nullptr;
};

TEST_F(DesktopHostTest, RewardedVideosEndAsThePatternSaysOneLetterPerRequestCycling) {
  struct Case {
    const char* pattern;
    std::vector<HostMessage> outcomes;
  };
  // The rows with more outcomes than letters check the wrap: in "ffs" the fourth request, index 3,
  // is back at the first letter and fails.
  const Case cases[] = {
      {"s", {kComplete, kComplete, kComplete}},
      {"f", {kFail, kFail}},
      {"sf", {kComplete, kFail, kComplete, kFail}},
      {"ffs", {kFail, kFail, kComplete, kFail}},
  };
  for (const Case& c : cases) {
    // A new host per row starts again at the first letter of its pattern.
    start(ads(c.pattern));
    for (size_t i = 0; i < c.outcomes.size(); ++i)
      EXPECT_EQ(watchOne(), Messages{c.outcomes[i]}) << c.pattern << " request " << i;
    EXPECT_EQ(run(30), Messages{}) << c.pattern << ": nothing more";
  }
}

TEST_F(DesktopHostTest, AVideoThatNeverLoadsKeepsItsWindowUntilTheGameAsksToHideIt) {
  start(ads("ns"));
  requestVideo();
  // For the letter "n" the loading window is announced, but a whole minute brings neither a hide
  // nor an outcome.
  EXPECT_EQ(run(60), Messages{kShow});
  EXPECT_TRUE(call("hideLoadingRewardVideoWindow").ok);
  EXPECT_EQ(host->takeMessages(), Messages{kHide}) << "the host answers the game's hide";
  EXPECT_EQ(watchOne(), Messages{kComplete}) << "the next request takes the next letter";

  // A hide with no loading window up is no reason for a callback.
  EXPECT_TRUE(call("hideLoadingRewardVideoWindow").ok);
  EXPECT_EQ(run(1), Messages{});
}

TEST_F(DesktopHostTest, ARequestWhileAVideoIsOnIsIgnoredAndTakesNoLetter) {
  start(ads("sf"));
  requestVideo();
  // Two seconds in, the video has loaded and is about one second into its countdown, so the next
  // request meets a playing video.
  EXPECT_EQ(run(2), (Messages{kShow, kHide}));
  requestVideo();
  // Seven seconds in total, past the end of the countdown at about six. A second loading message
  // would show up here if the request had been accepted.
  EXPECT_EQ(run(5), Messages{});
  EXPECT_TRUE(host->closeRewarded());
  EXPECT_EQ(host->takeMessages(), Messages{kComplete});
  // Had the ignored request used up the "f", this one would wrap round to "s" and complete.
  EXPECT_EQ(watchOne(), Messages{kFail}) << "the ignored request used no letter";
}

TEST_F(DesktopHostTest, ManualAdvertsSendNothingOfTheirOwn) {
  start(ads("manual"));
  requestVideo();
  // Even the game's own hide gets no answer here, unlike with the letter "n", where it posts the
  // hide callback.
  EXPECT_TRUE(call("hideLoadingRewardVideoWindow").ok);
  EXPECT_EQ(run(60), Messages{});
  EXPECT_EQ(host->rewarded(), DesktopHost::Rewarded::Idle);
}

TEST_F(DesktopHostTest, APatternThatDoesNotParseMeansEveryAdvertSucceeds) {
  // A pattern is taken or refused as a whole: "sx" is not cut down to "s", a capital letter is not
  // a letter of the pattern, and "manual" must match exactly. The host still starts with a refused
  // pattern.
  for (const char* pattern : {"", "x", "sx", "S", "manual2"}) {
    EXPECT_FALSE(AdsPattern::parse(pattern)) << pattern;
    start(ads(pattern));
    EXPECT_EQ(watchOne(), Messages{kComplete}) << pattern;
  }
  for (const char* pattern : {"s", "fn", "manual"}) EXPECT_TRUE(AdsPattern::parse(pattern)) << pattern;
}

TEST_F(DesktopHostTest, AttributionStatusComesTwoSecondsAfterTheFirstPollOrNever) {
  struct Case {
    const char* attribution;
    bool answers;
  };
  for (const Case& c : {Case{"0", true}, Case{"1", true}, Case{"none", false}}) {
    DesktopHost::Settings s;
    s.attribution = c.attribution;
    start(std::move(s));
    // The two seconds count from the first getAF, not from the start of the host; ten idle seconds
    // would otherwise have produced the status already.
    EXPECT_EQ(run(10), Messages{}) << "nothing before the game asks";
    const HostResult first = call("getAF");
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.value, std::optional<std::string>("")) << "not null: null would stop the polling";
    EXPECT_EQ(run(1.9), Messages{}) << c.attribution;
    // This poll comes at 1.9 seconds. If it restarted the wait, the status would be due at 3.9 and
    // the check at 2.1 seconds would find nothing.
    EXPECT_EQ(call("getAF").value, std::optional<std::string>("")) << "a second poll starts nothing new";
    const Messages expected = c.answers ? Messages{{"OnAppsFlyerReturnStatus", c.attribution}} : Messages{};
    EXPECT_EQ(run(0.2), expected) << c.attribution;
    EXPECT_EQ(run(60), Messages{}) << c.attribution << ": one status at most";
  }
}

TEST_F(DesktopHostTest, CountryIsTheCodeItWasGiven) {
  // The mixed case of "LANG_fr" must come back unchanged, so the host may not normalise the code.
  for (const char* code : {"LANG_JP", "LANG_fr", "LANG_US"}) {
    DesktopHost::Settings s;
    s.country = code;
    start(std::move(s));
    EXPECT_EQ(call("getCountry").value, std::optional<std::string>(code));
  }
}

TEST_F(DesktopHostTest, CallsAreCheckedAsTheActivityWouldCheckThem) {
  start();
  DesktopHost::Settings unattached;
  unattached.country = "LANG_JP";
  // A second host that is never attached; the fixture's own one already is, and serves the table
  // below.
  DesktopHost fresh(std::move(unattached), log);
  EXPECT_FALSE(fresh.call("getCountry", {}).ok) << "nothing before attach";

  struct Case {
    const char* method;
    std::vector<HostArg> args;
    const char* error;  // "" when the call is fine
  };
  // Argument types must match exactly, with no widening: the int 2 is refused where a float is
  // due, while 1.5f passes. Method names are case-sensitive, and a wrong argument list is answered
  // with the signature that was expected.
  const Case cases[] = {
      {"getCountry", {}, ""},
      {"LogEvent", {std::string("a"), std::string("")}, ""},
      {"LogEvent", {std::string("a")}, "LogEvent takes (String, String)"},
      {"LogEventForTrackLuckBalance", {50, 1.5f}, ""},
      {"LogEventForTrackLuckBalance", {50, 2}, "LogEventForTrackLuckBalance takes (int, float)"},
      {"LogEventForTrackLevel", {std::string("7")}, "LogEventForTrackLevel takes (int)"},
      {"showRewardedVideo", {}, "showRewardedVideo takes (int)"},
      {"getAF", {1}, "getAF takes ()"},
      {"webPageShow", {3}, "webPageShow takes (String)"},
      {"showBanner", {}, "the host activity has no method showBanner"},
      {"getcountry", {}, "the host activity has no method getcountry"},
  };
  for (const Case& c : cases) {
    const HostResult r = call(c.method, c.args);
    EXPECT_EQ(r.ok, std::string(c.error).empty()) << c.method;
    EXPECT_EQ(r.error, c.error) << c.method;
  }
}

TEST_F(DesktopHostTest, EventMethodsAreWrittenToTheEventsFileAtTheirGameTime) {
  testing::ScratchDir dir;
  DesktopHost::Settings s;
  s.eventsFile = dir.path() / "events.jsonl";
  start(std::move(s));
  run(2.5);
  call("LogEvent", {std::string("mervalo_say \"hi\""), std::string("")});
  // These two calls succeed but must leave no line in the file, which takes only the event
  // methods.
  call("getCountry");
  call("showInterstitialAd", {2});
  run(1);
  call("LogEventWithVersionCode", {std::string("mervalo_loading_finish")});
  call("LogEventForTrackLuckBalance", {50, 12.5f});
  call("LogEventForTrackLevel", {7});

  std::vector<nlohmann::json> lines;
  // The host is still alive here, so a line has to be in the file by the time its call returns,
  // not just when the host closes it.
  std::ifstream in(dir.path() / "events.jsonl");
  // Parsing line by line also checks the escaping: a bare quote from the first event's name would
  // make its line invalid JSON.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Compared exactly, so the time must read 2.5 after 150 frames and 3.5 after 60 more, without
  // the small error that adding up a float 1/60 brings.
  const std::vector<nlohmann::json> expected = {
      {{"t", 2.5}, {"method", "LogEvent"}, {"args", {"mervalo_say \"hi\"", ""}}},
      {{"t", 3.5}, {"method", "LogEventWithVersionCode"}, {"args", {"mervalo_loading_finish"}}},
      {{"t", 3.5}, {"method", "LogEventForTrackLuckBalance"}, {"args", {50, 12.5}}},
      {{"t", 3.5}, {"method", "LogEventForTrackLevel"}, {"args", {7}}},
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(DesktopHostTest, WebPagesGoToTheOpenerOnlyAsWebAddresses) {
  start();
  // The call reports success even for an address that is turned down, so only the opener's list
  // tells them apart. The file scheme, the space and the escape character are refused; plain http
  // is accepted.
  for (const char* url : {"https://example.org/privacy", "file:///etc/passwd", "https://x.org/a b",
                          "http://x.org/\x1b[2J", "http://127.0.0.1/terms"})
    EXPECT_TRUE(call("webPageShow", {std::string(url)}).ok) << url;
  EXPECT_EQ(opener_->opened(),
            (std::vector<std::string>{"https://example.org/privacy", "http://127.0.0.1/terms"}));
}

TEST_F(DesktopHostTest, RewardedVideoCoversTheCanvasCountsDownAndClosesOnTheButton) {
  // Both outcomes run through the same screens, as a failing video too is loaded, counted down and
  // closed before it reports.
  for (const auto& [pattern, outcome] : {std::pair{"s", kComplete}, std::pair{"f", kFail}}) {
    start(ads(pattern));
    EXPECT_FALSE(shown("Canvas/DesktopAdvert"));
    requestVideo();
    EXPECT_EQ(run(0.5), Messages{kShow});
    EXPECT_FALSE(shown("Canvas/DesktopAdvert")) << "the loading window is the game's spinner";
    run(0.6);
    ASSERT_TRUE(shown("Canvas/DesktopAdvert"));
    EXPECT_EQ(find("Canvas/DesktopAdvert")->worldRect(), (Rect{0, 0, 1080, 1920})) << "the whole canvas";
    EXPECT_EQ(text("Canvas/DesktopAdvert/Card/Title"), "Advert");
    // About a tenth of a second into the countdown 4.9 seconds are left, and the label rounds up
    // to 5.
    EXPECT_EQ(text("Canvas/DesktopAdvert/Card/lab_countdown"), "Reward in 5");
    EXPECT_FALSE(shown("Canvas/DesktopAdvert/btn_close"));

    // Added last, this child would lie over the advert; the host has to bring its overlay back to
    // the top while time advances.
    scene->root().createChild("LaterScreen").rectTransform().stretch();
    run(2.5);
    // 3.6 seconds after the request the countdown has run for 2.6, so 2.4 are left and the label
    // shows 3.
    EXPECT_EQ(text("Canvas/DesktopAdvert/Card/lab_countdown"), "Reward in 3");
    EXPECT_TRUE(onTop("Canvas/DesktopAdvert")) << "stays over what the game adds meanwhile";
    EXPECT_EQ(scene->hitTest({540, 1500})->path(), "Canvas/DesktopAdvert") << "nothing under it is reached";

    // Brings the time since the request to 6.2 seconds, just past the one of loading and five of
    // countdown.
    run(2.6);
    ASSERT_TRUE(shown("Canvas/DesktopAdvert/btn_close"));
    EXPECT_EQ(host->takeMessages(), Messages{});
    // The middle of the 1080 by 1920 canvas, well within the advert but not on its button.
    tap({540, 960});
    EXPECT_EQ(host->takeMessages(), Messages{}) << "only the close button ends it";
    tapNode("Canvas/DesktopAdvert/btn_close");
    EXPECT_EQ(host->takeMessages(), Messages{outcome}) << pattern;
    EXPECT_FALSE(shown("Canvas/DesktopAdvert"));
  }
}

TEST_F(DesktopHostTest, InterstitialShowsForThreeSecondsAndSendsNothing) {
  start();
  ASSERT_TRUE(call("showInterstitialAd", {2}).ok);
  ASSERT_TRUE(shown("Canvas/DesktopInterstitial"));
  EXPECT_TRUE(onTop("Canvas/DesktopInterstitial"));
  EXPECT_EQ(text("Canvas/DesktopInterstitial/Card/lab_countdown"), "Closes in 3");
  // There is no button to wait for: an interstitial ends by its own clock.
  EXPECT_EQ(find("Canvas/DesktopInterstitial/btn_close"), nullptr);
  run(2.5);
  // Half a second is left, rounded up to 1, so the label does not reach zero while the overlay is
  // still up.
  EXPECT_EQ(text("Canvas/DesktopInterstitial/Card/lab_countdown"), "Closes in 1");
  EXPECT_TRUE(shown("Canvas/DesktopInterstitial"));
  EXPECT_EQ(run(0.6), Messages{});
  EXPECT_FALSE(shown("Canvas/DesktopInterstitial"));
  EXPECT_FALSE(host->interstitialShowing());
}

TEST_F(DesktopHostTest, AVideoTakesTheScreenFromAnInterstitial) {
  start();
  call("showInterstitialAd", {2});
  requestVideo();
  // At 1.1 seconds the video has just loaded, while the interstitial would have run until 3; it is
  // gone because the video replaced it.
  run(1.1);
  EXPECT_FALSE(shown("Canvas/DesktopInterstitial"));
  EXPECT_TRUE(shown("Canvas/DesktopAdvert"));
  call("showInterstitialAd", {2});
  EXPECT_FALSE(shown("Canvas/DesktopInterstitial")) << "not over a video";
}

// Without a canvas, or once the scene is gone, nobody could tap a close button: the video ends by itself.
TEST_F(DesktopHostTest, WithNoOverlaysAVideoClosesItselfWhenItsCountdownEnds) {
  start();
  // The reverse of the usual order: the overlays' nodes die with the scene while the host lives
  // on, and from here it must not touch them.
  scene.reset();
  requestVideo();
  // Nothing calls closeRewarded() here, yet the outcome arrives once the sixth second is over.
  EXPECT_EQ(run(6.2), (Messages{kShow, kHide, kComplete}));
  call("showInterstitialAd", {2});
  // The interstitial keeps its three-second clock even with nothing to draw on.
  EXPECT_TRUE(host->interstitialShowing());
  run(3.1);
  EXPECT_FALSE(host->interstitialShowing());
}

TEST_F(DesktopHostTest, TheSceneOutlivesAHostThatGoesFirst) {
  start();
  requestVideo();
  // Long enough for the close button to be up, so the tap below lands on a live button.
  run(6.2);
  // The overlay nodes must stay in the scene after this, as tapNode() looks the button up without
  // a null check. The button's handler must no longer reach the destroyed host.
  host.reset();
  tapNode("Canvas/DesktopAdvert/btn_close");  // its button calls nothing now
  scene->update(kFrame);
  scene.reset();
}

}  // namespace
}  // namespace mervalo
