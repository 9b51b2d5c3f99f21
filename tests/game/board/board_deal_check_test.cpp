#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "board_fixtures.h"
#include "engine/services/random.h"
#include "game/board/board_deal.h"
#include "game/board/board_model.h"
#include "game/board/solver.h"

namespace mervalo {
namespace {

using testing::layout;
using testing::logHas;
using testing::slot;

// Plays out a list of draws, then falls back to its seed: a test chooses the deal it wants.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::vector<double> draws, std::uint64_t seed = 1)
      : Random(seed), draws_(std::move(draws)) {}
  double next01() override { return next_ < draws_.size() ? draws_[next_++] : Random::next01(); }
  std::size_t used() const { return next_; }

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};

constexpr int kGatePictures = 8;

// Eight top tiles over a band of sixteen that lies under all of them. Slot 3k starts picture k's triple;
// slots 0 and 1 share picture 0, so the top holds a pair (the top-layer rule passes) and seven pictures
// without a third: taking the top fills the tray before the band is free.
LevelInfoRoot gateLayout() {
  std::vector<LevelInfoDataItem> slots;
  int top = 0;
  for (int s = 0; s < 3 * kGatePictures; ++s) {
    const bool onTop = s == 1 || (s % 3 == 0 && s < 3 * (kGatePictures - 1));
    slots.push_back(onTop ? slot(400 + 120 * top++, 400, 0) : slot(820, 400, 1, 1000, 100));
  }
  return layout(slots, kGatePictures);
}

// The draws that make dealColorType lay pictures 0..7 out as triples in slot order: picture k is the
// (k+1)th draw over 0..16 (never one already taken), and every shuffle swap draws its own position.
std::vector<double> gateDraws() {
  std::vector<double> draws;
  for (int p = 0; p < kGatePictures; ++p) draws.push_back((p + 0.5) / (kMaxPicture + 1));
  const int n = 3 * kGatePictures;
  for (int i = 0; i < n; ++i) draws.push_back((i + 0.5) / n);
  return draws;
}

// The gate's random deals are often unwinnable too: room for enough fresh deals to find one that is not.
constexpr DealCheck kPatient{DealCheck{}.nodeBudget, 60};

std::vector<double> repeated(const std::vector<double>& draws, int times) {
  std::vector<double> all;
  for (int t = 0; t < times; ++t) all.insert(all.end(), draws.begin(), draws.end());
  return all;
}

TEST(BoardDealCheck_Script, TheScriptedDealIsTheUnwinnableGate) {
  ScriptedRandom random(gateDraws());
  std::vector<int> expected;
  for (int p = 0; p < kGatePictures; ++p) expected.insert(expected.end(), 3, p);
  EXPECT_EQ(dealColorType(random, 3 * kGatePictures, kGatePictures), expected);
  EXPECT_EQ(random.used(), gateDraws().size());

  Random unused(1);
  BoardModel board(unused);
  ASSERT_TRUE(board.buildDealt(gateLayout(), expected));
  EXPECT_EQ(solveBoard(board, 100000).verdict, SolveVerdict::Unsolvable);
}

TEST(BoardDealCheck_Redeal, AnUnwinnableDealIsDealtAgainFromTheSameSource) {
  const LevelInfoRoot gate = gateLayout();
  for (int unwinnable : {1, 2, 5}) {
    ScriptedRandom random(repeated(gateDraws(), unwinnable), 9);
    MemoryLog log;
    BoardModel board(random, log);
    board.setDealCheck(kPatient);
    ASSERT_TRUE(board.build(&gate));
    EXPECT_GT(board.dealsDrawn(), unwinnable) << unwinnable;
    EXPECT_EQ(solveBoard(board, 100000).verdict, SolveVerdict::Solvable) << unwinnable;

    // What the same source gives after the script: the deals the board drew next, in order.
    ScriptedRandom replay(repeated(gateDraws(), unwinnable), 9);
    for (int k = 0; k < unwinnable; ++k) dealColorType(replay, 3 * kGatePictures, kGatePictures);
    Random unused(1);
    BoardModel check(unused);
    std::vector<int> kept;
    int rejected = unwinnable;
    for (;; ++rejected) {
      kept = dealColorType(replay, 3 * kGatePictures, kGatePictures);
      ASSERT_TRUE(check.buildDealt(gateLayout(), kept));
      std::vector<int> top;
      for (const BoardTile& t : check.tiles())
        if (t.i == 0) top.push_back(t.colorType);
      std::sort(top.begin(), top.end());
      const bool topPair = std::adjacent_find(top.begin(), top.end()) != top.end();
      if (!topPair) {
        --rejected;  // the top-layer rule's re-deal, not the solver's
        continue;
      }
      if (solveBoard(check, kPatient.nodeBudget).verdict == SolveVerdict::Solvable) break;
    }
    EXPECT_EQ(board.dealtPictures(), kept) << unwinnable;
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "deal: cannot be cleared, dealt again"),
              rejected);
  }
}

TEST(BoardDealCheck_Bound, AfterTheLastCheckedDealItIsKeptAndLogged) {
  const LevelInfoRoot gate = gateLayout();
  const DealCheck checks[] = {{100000, 1}, {100000, 3}, {100000, 20}};
  for (const DealCheck& check : checks) {
    ScriptedRandom random(repeated(gateDraws(), check.maxDeals + 5));
    MemoryLog log;
    BoardModel board(random, log);
    board.setDealCheck(check);
    ASSERT_TRUE(board.build(&gate));
    EXPECT_EQ(board.dealsDrawn(), check.maxDeals);
    EXPECT_EQ(random.used(), gateDraws().size() * static_cast<std::size_t>(check.maxDeals));
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "deal: cannot be cleared, dealt again"),
              check.maxDeals - 1);
    EXPECT_TRUE(logHas(log, "kept after " + std::to_string(check.maxDeals) + " checked deals"));
    EXPECT_EQ(board.cellCount(), 3 * kGatePictures) << "the last deal is played";
  }
}

TEST(BoardDealCheck_Bound, ADealTheSolverCannotDecideCountsAsUnproven) {
  const LevelInfoRoot gate = gateLayout();
  // Three positions are not enough to clear 24 tiles: every deal is undecided.
  Random random(5);
  MemoryLog log;
  BoardModel board(random, log);
  board.setDealCheck({3, 4});
  ASSERT_TRUE(board.build(&gate));
  EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "deal: not decided, dealt again"), 3);
  EXPECT_GE(board.dealsDrawn(), 4);
}

TEST(BoardDealCheck_Off, NoCheckKeepsTheFirstDealWithATopPair) {
  const LevelInfoRoot gate = gateLayout();
  ScriptedRandom random(gateDraws());
  MemoryLog log;
  BoardModel board(random, log);
  board.setDealCheck(DealCheck::none());
  ASSERT_TRUE(board.build(&gate));
  EXPECT_EQ(board.dealsDrawn(), 1);
  EXPECT_EQ(random.used(), gateDraws().size());
  EXPECT_TRUE(log.lines().empty());
}

TEST(BoardDealCheck_Replay, SameSeedSameCheckedDealOnBuildAndRestart) {
  const LevelInfoRoot gate = gateLayout();
  for (std::uint64_t seed : {1u, 2u, 3u, 40u}) {
    Random a(seed), b(seed);
    BoardModel first(a), second(b);
    first.setDealCheck(kPatient);
    second.setDealCheck(kPatient);
    ASSERT_TRUE(first.build(&gate));
    ASSERT_TRUE(second.build(&gate));
    EXPECT_EQ(first.dealtPictures(), second.dealtPictures()) << seed;
    ASSERT_TRUE(first.restart());
    ASSERT_TRUE(second.restart());
    EXPECT_EQ(first.dealtPictures(), second.dealtPictures()) << seed;
    EXPECT_EQ(solveBoard(first, 100000).verdict, SolveVerdict::Solvable) << "a retry is checked too";
  }
}

}  // namespace
}  // namespace mervalo
