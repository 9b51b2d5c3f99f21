#include "game/board/solver.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

#include "engine/services/random.h"
#include "game/board/board_deal.h"
#include "game/board/board_model.h"

namespace mervalo {
namespace {

// Identifies a set of tiles as the XOR of their random values, so removing a tile and putting it
// back are the same operation. Two 64-bit halves make it very unlikely that two sets share a key.
struct Key {
  std::uint64_t a = 0, b = 0;
  friend bool operator==(const Key&, const Key&) = default;
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    return static_cast<std::size_t>(k.a ^ (k.b * 0x9e3779b97f4a7c15ULL));
  }
};

struct Candidate {
  int tile;
  int rank;      // lower first: see `moves`
  int uncovers;  // tiles this pick frees
  std::uint64_t tieBreak;
};

class Search {
 public:
  Search(const BoardModel& board, std::size_t budget) : budget_(budget) {
    const std::size_t n = board.tiles().size();
    picture_.resize(n);
    covers_.resize(n);
    coverCount_.assign(n, 0);
    onBoard_.assign(n, false);
    zobrist_.resize(n);
    std::uint64_t seed = 0x6d65727661;
    for (std::size_t t = 0; t < n; ++t) {
      const BoardTile& tile = board.tiles()[t];
      picture_[t] = tile.colorType;
      covers_[t] = tile.covers;
      zobrist_[t] = {splitmix(seed), splitmix(seed)};
    }
    for (int id : board.boardTiles()) {
      onBoard_[static_cast<std::size_t>(id)] = true;
      key_.a ^= zobrist_[static_cast<std::size_t>(id)].a;
      key_.b ^= zobrist_[static_cast<std::size_t>(id)].b;
      ++left_;
    }
    for (int id : board.boardTiles())
      for (int lower : covers_[static_cast<std::size_t>(id)]) ++coverCount_[static_cast<std::size_t>(lower)];
    for (int id : board.listFinalCell()) {
      ++trayCount_[static_cast<std::size_t>(picture_[static_cast<std::size_t>(id)])];
      ++traySize_;
    }
  }

  SolveResult run() {
    SolveResult result;
    bool solved = false;
    // With a full tray no search is made, and as nothing was aborted the verdict is Unsolvable.
    if (traySize_ < BoardModel::kTrayCapacity) {
      // Restarts with growing caps keep one unlucky early choice from eating the budget; positions proven
      // lost stay proven across restarts, so every run starts where the last one's knowledge ends.
      std::size_t cap = 2000;
      for (restart_ = 0;; ++restart_) {
        // This cannot wrap, as no run goes past the budget. A budget of 5000 gives a first run of
        // 2000 nodes and a second of 3000, cut down from 4000.
        const std::size_t remaining = budget_ - nodes_;
        runCap_ = nodes_ + std::min(cap, remaining);
        aborted_ = false;
        path_.clear();
        solved = dfs();
        // A run that fails without being aborted has exhausted the possibilities, which is the
        // proof behind Unsolvable.
        if (solved || !aborted_ || nodes_ >= budget_) break;
        cap *= 2;
      }
    }
    result.nodes = nodes_;
    if (solved) {
      result.verdict = SolveVerdict::Solvable;
      result.moves.assign(path_.begin(), path_.end());
    } else {
      result.verdict = aborted_ ? SolveVerdict::Unknown : SolveVerdict::Unsolvable;
    }
    return result;
  }

 private:
  bool dfs() {
    if (left_ == 0) return traySize_ == 0;
    if (nodes_ >= runCap_) {
      aborted_ = true;
      return false;
    }
    ++nodes_;
    if (failed_.count(key_)) return false;

    // This position's picks, ranked, sit on one stack of tiles shared by the whole search, above those of
    // the positions before it: a vector of candidates for each of a few hundred nested positions made the
    // search the largest thing a level's start allocates.
    const std::size_t from = picks_.size();
    moves();
    const std::size_t to = picks_.size();
    bool solved = false;
    for (std::size_t k = from; k < to && !solved; ++k) {
      const int tile = picks_[k];
      const int before = apply(tile);
      path_.push_back(tile);
      solved = dfs();
      if (solved) break;
      path_.pop_back();
      revert(tile, before);
      if (aborted_) break;
    }
    picks_.resize(from);
    if (solved) return true;
    if (!aborted_) failed_.insert(key_);
    return false;
  }

  // This position's picks onto the stack, in the order they are tried: completing a triple first; then
  // picks whose triple can be completed at once from free tiles (a pair, then a new picture); then the
  // rest. Within a rank, the pick that frees the most tiles.
  void moves() {
    std::array<int, kMaxPicture + 1> freeOfPicture{};
    for (std::size_t t = 0; t < picture_.size(); ++t)
      if (onBoard_[t] && coverCount_[t] == 0) ++freeOfPicture[static_cast<std::size_t>(picture_[t])];

    ranked_.clear();
    // Free tiles that cover nothing still on the board are interchangeable within a picture: one will do.
    std::array<bool, kMaxPicture + 1> leafSeen{};
    for (std::size_t t = 0; t < picture_.size(); ++t) {
      if (!onBoard_[t] || coverCount_[t] != 0) continue;
      const int p = picture_[t];
      const int inTray = trayCount_[static_cast<std::size_t>(p)];
      // A pick that neither completes a triple nor leaves room fills the tray: lost.
      if (inTray < 2 && traySize_ + 1 >= BoardModel::kTrayCapacity) continue;
      int uncovers = 0;
      int freedSame = 0;
      bool coversAny = false;
      for (int lower : covers_[t]) {
        const auto l = static_cast<std::size_t>(lower);
        if (!onBoard_[l]) continue;
        coversAny = true;
        if (coverCount_[l] == 1) {
          ++uncovers;
          if (picture_[l] == p) ++freedSame;
        }
      }
      if (!coversAny) {
        if (leafSeen[static_cast<std::size_t>(p)]) continue;
        leafSeen[static_cast<std::size_t>(p)] = true;
      }
      const int othersFree = freeOfPicture[static_cast<std::size_t>(p)] - 1 + freedSame;
      int rank = 4;
      if (inTray == 2)
        rank = 0;
      else if (inTray == 1)
        rank = othersFree >= 1 ? 1 : 3;
      else if (othersFree >= 2)
        rank = 2;
      ranked_.push_back({static_cast<int>(t), rank, uncovers, restart_ == 0 ? t : splitmix(tieSeed_)});
    }
    std::sort(ranked_.begin(), ranked_.end(), [](const Candidate& x, const Candidate& y) {
      if (x.rank != y.rank) return x.rank < y.rank;
      if (x.uncovers != y.uncovers) return x.uncovers > y.uncovers;
      return x.tieBreak < y.tieBreak;
    });
    for (const Candidate& c : ranked_) picks_.push_back(c.tile);
  }

  // Returns the picture's tray count before the pick, for `revert`.
  int apply(int tile) {
    const auto t = static_cast<std::size_t>(tile);
    onBoard_[t] = false;
    key_.a ^= zobrist_[t].a;
    key_.b ^= zobrist_[t].b;
    --left_;
    for (int lower : covers_[t]) --coverCount_[static_cast<std::size_t>(lower)];
    int& inTray = trayCount_[static_cast<std::size_t>(picture_[t])];
    const int before = inTray;
    // The third tile never occupies a slot: a tray of 5 holding a pair drops to 3.
    if (inTray == 2) {
      inTray = 0;
      traySize_ -= 2;
    } else {
      ++inTray;
      ++traySize_;
    }
    return before;
  }

  void revert(int tile, int before) {
    const auto t = static_cast<std::size_t>(tile);
    onBoard_[t] = true;
    key_.a ^= zobrist_[t].a;
    key_.b ^= zobrist_[t].b;
    ++left_;
    for (int lower : covers_[t]) ++coverCount_[static_cast<std::size_t>(lower)];
    int& inTray = trayCount_[static_cast<std::size_t>(picture_[t])];
    // One formula undoes both cases: after a triple it adds 2 - 0 = 2, after a plain pick it adds
    // -1.
    traySize_ += before - inTray;
    inTray = before;
  }

  std::size_t budget_;
  std::size_t nodes_ = 0;
  std::size_t runCap_ = 0;
  int restart_ = 0;
  std::uint64_t tieSeed_ = 0x736f6c7665;
  bool aborted_ = false;
  std::vector<int> picture_;
  std::vector<std::vector<int>> covers_;
  std::vector<int> coverCount_;
  std::vector<bool> onBoard_;
  std::vector<Key> zobrist_;
  Key key_;
  int left_ = 0;
  std::array<int, kMaxPicture + 1> trayCount_{};
  int traySize_ = 0;
  std::vector<int> path_;
  std::vector<int> picks_;         // the tiles to try at every position on the path, deepest last
  std::vector<Candidate> ranked_;  // one position's picks while they are ranked
  std::unordered_set<Key, KeyHash> failed_;
};

}  // namespace

// Each call starts a fresh search, so remembered failures do not carry over, and the board itself
// is only read.
SolveResult solveBoard(const BoardModel& board, std::size_t nodeBudget) {
  return Search(board, nodeBudget).run();
}

}  // namespace mervalo
