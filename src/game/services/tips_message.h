// The toasts the features can ask for: no advert, the day's energy videos used up, the withdrawal minimum.
#pragma once

namespace mervalo {

enum class TipsMessage { NOAD, SpiritMax, Draw };

}  // namespace mervalo
