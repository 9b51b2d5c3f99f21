/*
 * Checks how stored energy, the regeneration countdown and the server's time work together in a
 * running scene. boot() fills the store, loads the record and runs a frame, which leaves one time
 * request waiting; the test answers it and compares the count in memory, the stored count, the
 * "LocalTime" stamp and the countdown text. An accepted reply grants a unit for each full hour
 * since the stamp, while frames regenerate energy without a reply. The last case uses the full
 * game scene, where the reply can arrive before the record is loaded.
 */
#include <gtest/gtest.h>

#include "../root/game_scene_fixture.h"
#include "../services/memory_resources.h"
#include "energy_fixture.h"
#include "engine/services/random.h"
#include "game/root/game_root.h"

namespace mervalo {
namespace {

using namespace testing;

class MainBGEnergyTest : public EnergyFixture {};

TEST_F(MainBGEnergyTest, StartShowsTheCountsAndAsksForTheServerTime) {
  prefs.setInt("Gold", 0);
  boot(3, kNow - kMinute);
  EXPECT_EQ(bar->lab_gold->text(), "0");
  EXPECT_EQ(countLabel(), "3");
  // The stamp is a minute old, yet the countdown starts at a full hour: the time since the stamp
  // is not counted until a server time arrives.
  EXPECT_EQ(countdown(), "60:00") << "below the maximum a countdown runs before any reply";
  EXPECT_EQ(http.urls, std::vector<std::string>{kTimeURL});
  EXPECT_EQ(&bar->spiritManager(), spirits);
  EXPECT_EQ(spirits->display(), bar);
  seconds(5);
  EXPECT_EQ(http.urls.size(), 1u) << "one request per run";
}

TEST_F(MainBGEnergyTest, FailedOrUnreadableRepliesAreLoggedOnceAndChangeNothing) {
  struct Case {
    const char* name;
    HttpReply reply;
    const char* logLine;
  };
  auto body = [](const char* text, int status = 200) {
    HttpReply r;
    r.status = status;
    r.body = text;
    return r;
  };
  HttpReply refused;
  refused.networkError = true;
  refused.error = "Failed to connect to 127.0.0.1 port 8123: Connection refused";
  HttpReply serverFault = body(R"({"code":0,"errmsg":"","data":"1"})", 500);
  serverFault.error = "HTTP/1.1 500 Internal Server Error";
  auto ignored = [](const char* data) {
    return std::string("Time reply ignored: \"data\" is not a server time in milliseconds: ") + data;
  };
  const std::string noData = ignored(""), decimal = ignored("17e11"), letters = ignored("12ab"),
                    negative = ignored("-5"), absurd = ignored("99999999999999999"),
                    fraction = ignored("1700000000000.5"), none = ignored("null");
  // A null logLine still requires exactly one line but leaves its wording open. The HTTP 500 case
  // carries a well-formed body, so the status alone must reject it. Missing data reads as empty
  // text, while a JSON null reads as the text "null", which is why the two log different lines.
  const Case cases[] = {
      {"unreachable", refused, "Failed to connect to 127.0.0.1 port 8123: Connection refused"},
      {"HTTP error", serverFault, "HTTP/1.1 500 Internal Server Error"},
      {"code not 0", body(R"({"code":1,"errmsg":"unknown timeZone","data":""})"),
       "Server Error: unknown timeZone"},
      {"code not 0, no message", body(R"({"code":7})"), "Server Error: "},
      {"not JSON", body("<html>busy</html>"), nullptr},
      {"no code", body(R"({"errmsg":"","data":"1700000000000"})"), nullptr},
      {"no data", body(R"({"code":0,"errmsg":""})"), noData.c_str()},
      {"data not decimal", body(R"({"code":0,"errmsg":"","data":"17e11"})"), decimal.c_str()},
      {"data with letters", body(R"({"code":0,"data":"12ab"})"), letters.c_str()},
      {"data negative", body(R"({"code":0,"data":-5})"), negative.c_str()},
      {"data absurd", body(R"({"code":0,"data":"99999999999999999"})"), absurd.c_str()},
      {"data a fraction", body(R"({"code":0,"data":1700000000000.5})"), fraction.c_str()},
      {"data an object", body(R"({"code":0,"data":{"t":"soon"}})"), nullptr},
      {"data null", body(R"({"code":0,"data":null})"), none.c_str()},
      {"data empty", body(R"({"code":0,"errmsg":"","data":""})"), noData.c_str()},
  };
  // Three hours back, so a reply wrongly accepted as the current time would show: the count would
  // rise from 2 and the stamp would move.
  const std::int64_t oldStamp = kNow - 3 * kHour;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(2, oldStamp);
    // answer() returns false when nothing is waiting, so this also proves that the run sent its
    // request.
    ASSERT_TRUE(http.answer(c.reply));
    EXPECT_EQ(spirit(), 2);
    EXPECT_EQ(storedSpirit(), 2);
    EXPECT_EQ(stamp(), std::to_string(oldStamp));
    EXPECT_EQ(countdown(), "60:00") << "the countdown of the run goes on";
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    if (c.logLine) {
      EXPECT_EQ(lines.front(), c.logLine);
    }

    // The game plays on; regeneration runs while it does.
    bar->addSpirit(-1, nullptr);
    EXPECT_EQ(spirit(), 1);
    // 3600 one-second frames make the full hour of one unit, 1 to 2. The stamp moves by exactly
    // that hour from its old value, so time that no server reply has accounted for yet is not
    // lost.
    seconds(3600);
    EXPECT_EQ(spirit(), 2);
    EXPECT_EQ(stamp(), std::to_string(oldStamp + kHour));
  }
}

TEST_F(MainBGEnergyTest, RepliesAreReadLeniently) {
  // Data may be text or a number, errmsg may be missing or null, and key order and extra keys do
  // not matter.
  const char* bodies[] = {
      R"({"code":0,"errmsg":"","data":"1700000000000"})",
      R"({"code":0,"data":"1700000000000"})",
      R"({"code":0,"errmsg":null,"data":1700000000000})",
      R"({"data":1700000000000,"code":0,"extra":[1]})",
  };
  for (const char* text : bodies) {
    SCOPED_TRACE(text);
    // Two full hours give two units, 2 to 4. The remaining 10:30 counts towards the next one,
    // which leaves 60:00 - 10:30 = 49:30.
    boot(2, kNow - (2 * kHour + 10 * kMinute + 30 * kSecond));
    ASSERT_TRUE(http.answerBody(text));
    EXPECT_EQ(spirit(), 4);
    EXPECT_EQ(countdown(), "49:30");
    EXPECT_TRUE(log.take().empty());
  }
}

TEST_F(MainBGEnergyTest, FirstReplyWithoutStampStampsOnlyWhenItParses) {
  boot(20, std::nullopt);
  // Cut-off JSON must not leave a stamp behind. The second boot() empties the store and sends a
  // new request, so the good reply is judged on its own.
  http.answerBody("{\"code\":0,");
  EXPECT_EQ(stamp(), "none");
  boot(20, std::nullopt);
  http.answerTime(kNow);
  EXPECT_EQ(stamp(), std::to_string(kNow));
}

TEST_F(MainBGEnergyTest, DamagedStoredStampStartsAgainFromTheReply) {
  boot(2, std::nullopt);
  // Written after boot(), which empties the store first. With no usable start time nothing is
  // granted: the count stays 2 and a full hour begins at the reply's time.
  prefs.setString("LocalTime", "yesterday");
  http.answerTime(kNow);
  EXPECT_EQ(stamp(), std::to_string(kNow));
  EXPECT_EQ(spirit(), 2);
  EXPECT_EQ(countdown(), "60:00");
}

TEST_F(MainBGEnergyTest, SpendWithoutEnoughEnergyHandsTheActionToTheDialog) {
  struct Case {
    int spirit;
    bool applied;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.spirit);
    boot(c.spirit, kNow);
    http.answerTime(kNow);
    std::vector<std::string> results;
    int countWhenCalled = -1;
    int storedWhenCalled = -1;
    // The action runs before the unit is taken, so with 1 unit it sees 1 in memory and in the
    // store, and both are 0 afterwards. With 0 units it must not run here; the dialog keeps it
    // instead.
    bar->addSpirit(-1, [&] {
      results.push_back("success");
      countWhenCalled = spirit();
      storedWhenCalled = storedSpirit();
    });
    // Taken in both cases, because a spend that went through must leave nothing waiting in the
    // dialog.
    auto handedOver = takeWaitingForSpirit();
    if (c.applied) {
      EXPECT_EQ(results, std::vector<std::string>{"success"});
      EXPECT_EQ(countWhenCalled, 1) << "told before the change";
      EXPECT_EQ(storedWhenCalled, 1);
      EXPECT_EQ(spirit(), 0);
      EXPECT_EQ(storedSpirit(), 0);
      EXPECT_EQ(countLabel(), "0");
      EXPECT_FALSE(handedOver);
    } else {
      EXPECT_TRUE(results.empty());
      EXPECT_EQ(spirit(), 0);
      ASSERT_TRUE(handedOver);
      handedOver();
      EXPECT_EQ(results, std::vector<std::string>{"success"}) << "the dialog holds the caller's action";
    }
  }
}

TEST_F(MainBGEnergyTest, GrantAboveTheMaximumHidesTheCountdown) {
  boot(3, kNow);
  http.answerTime(kNow);
  ASSERT_EQ(countdown(), "60:00");
  // 3 + 2 = 5 is enough to stop regeneration; a count of 4 still shows a countdown. The minutes
  // and seconds are reset as well as hidden.
  bar->addSpirit(2, nullptr);
  EXPECT_EQ(countLabel(), "5");
  EXPECT_EQ(countdown(), "");
  EXPECT_EQ(spirits->_lifeMinute, 0);
  EXPECT_EQ(spirits->_lifeSeconds, 0);
}

// The whole scene as the game builds it: a reply that beats the record's loading waits for it.
class EnergySceneTest : public GameSceneTest {
 protected:
  EnergySceneTest() : GameSceneTest(3) {}
};

TEST_F(EnergySceneTest, QuickStartReplyCatchesUpOnTheStoredRecord) {
  prefs.setInt("Spirit", 2);
  prefs.setString("LocalTime", std::to_string(kNow - (2 * kHour + 10 * kMinute + 30 * kSecond)));
  // The trailing slash must not end up doubled in the request address checked below.
  timeServer = std::string(kTimeServer) + "/";
  today = {2026, 3, 1};
  boot();
  scene.update(kFrame);
  ASSERT_EQ(http.urls, std::vector<std::string>{kTimeURL});
  http.answerTime(kNow);  // before the record is read
  run(0.5);

  EXPECT_EQ(state().localStorage.Spirit, 4);
  // The stamp moves up by the two hours paid out, not to the reply's time, so the 10:30 already
  // waited is kept.
  EXPECT_EQ(prefs.getString("LocalTime"), std::to_string(kNow - (10 * kMinute + 30 * kSecond)));
  EXPECT_EQ(main->topBar()->lab_spiritTime->text(), "49:30");
  EXPECT_EQ(http.urls.size(), 1u);
}

}  // namespace
}  // namespace mervalo
