#include "store_check.h"

#include <algorithm>
#include <map>
#include <set>

namespace mervalo::tools {

bool ledgerAllows(const std::string& phase, int gold, int spirit, std::string& why) {
  static const std::map<std::string, std::set<int>> kGold = {
      {"aid", {-50, -100, -150}}, {"video", {60}}, {"reward", {}}};
  bool goldOk = gold == 0;
  // The reward's gold is paid when the next level's energy is: after the energy video, if it ran out.
  if (!goldOk && (phase == "reward" || phase == "video"))
    goldOk = (gold >= 15 && gold <= 25) || (gold >= 45 && gold <= 75);
  if (!goldOk && kGold.count(phase)) goldOk = kGold.at(phase).count(gold) > 0;
  // A level started costs a unit; the energy video gives two; a unit comes back by the hour.
  bool spiritOk = spirit == 0 || spirit == 1;
  if (!spiritOk && spirit == -1)
    spiritOk = phase == "play" || phase == "reward" || phase == "fail" || phase == "video";
  if (!spiritOk && spirit == 2) spiritOk = phase == "video";
  if (goldOk && spiritOk) return true;
  why = "a " + phase + " command moved gold by " + std::to_string(gold) + " and energy by " +
        std::to_string(spirit);
  return false;
}

StoreVerdict checkStore(const StoreRead& read, const MoneyTable& table, const SavedRecord& acknowledged,
                        const Replay& replay, const std::vector<SavedRecord>& mayStand) {
  StoreVerdict verdict;
  auto& failures = verdict.failures;
  if (!read.opened) failures.push_back("the store did not open on its file");
  for (const auto& p : read.problems) failures.push_back(p);
  for (const auto& p : impossible(read, table)) failures.push_back(p);
  const auto diffs = differences(read.record, acknowledged);
  if (diffs.empty()) return verdict;
  // An earlier answer, whole: the lock kept what followed it off the disk, and the store never said
  // otherwise. Part of one and part of another would be a torn write.
  for (const auto& earlier : mayStand)
    if (differences(read.record, earlier).empty()) {
      verdict.heldBack = true;
      return verdict;
    }
  if (!replay) {
    for (const auto& field : diffs)
      failures.push_back("acknowledged " + field + " is not what the store holds");
    return verdict;
  }
  const auto after = replay();
  if (!after) return verdict;  // the replay reports its own failure
  verdict.landed = true;
  const auto notWritten = differences(read.record, *after);
  for (const auto& field : notWritten)
    if (std::find(diffs.begin(), diffs.end(), field) != diffs.end())
      failures.push_back(field + " is neither the acknowledged value nor the one its command wrote");
  // One command is one moment of play: what it changes lands whole or not at all.
  std::string landed, lost;
  for (const auto& field : differences(*after, acknowledged))
    (std::find(notWritten.begin(), notWritten.end(), field) == notWritten.end() ? landed : lost) +=
        " " + field;
  if (!landed.empty() && !lost.empty())
    failures.push_back("the command in flight landed in part:" + landed + " stored, but not" + lost);
  return verdict;
}

std::vector<SavedRecord> mayStillStand(const std::vector<Answered>& answers,
                                       std::optional<std::chrono::steady_clock::time_point> released,
                                       std::chrono::steady_clock::time_point killed) {
  std::vector<SavedRecord> out;
  if (answers.size() < 2) return out;
  const bool settled = released && killed - *released >= kSettle;
  for (std::size_t i = 0; i + 1 < answers.size(); ++i) {
    // The answer after this one came before the settling time: this one, and all before it, must be on disk.
    if (settled && killed - answers[i + 1].at >= kSettle) continue;
    out.push_back(answers[i].record);
  }
  return out;
}

std::vector<std::string> readBackFailures(const SavedRecord& shown, const SavedRecord& stored) {
  std::vector<std::string> out;
  for (const auto& field : differences(shown, stored))
    out.push_back("the restarted game shows " + field + " other than its store held");
  return out;
}

}  // namespace mervalo::tools
