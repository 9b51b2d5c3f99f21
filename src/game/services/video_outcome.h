// How a rewarded video ended, as the bridge tells the screen that asked for it.
#pragma once

#include <functional>
#include <string_view>

namespace mervalo {

enum class VideoOutcome { Succeed, Fail };

// The words the host's contract and the logs use.
constexpr std::string_view videoOutcomeName(VideoOutcome outcome) {
  return outcome == VideoOutcome::Succeed ? "succeed" : "fail";
}

using VideoResult = std::function<void(VideoOutcome)>;

}  // namespace mervalo
