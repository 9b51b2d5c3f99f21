#pragma once

namespace mervalo {

class CashScreens;
class LogSink;
class MainBG;
class Node;
class Public;
class RefillOffers;
class SoundManager;
class SpiritManager;

// The top bar and backdrop under `root`, drawn under every screen.
MainBG& buildMainBG(Node& root, LogSink& log, Public& pub, SoundManager& sound, SpiritManager& spirits,
                    RefillOffers& offers, CashScreens& cash);

}  // namespace mervalo
