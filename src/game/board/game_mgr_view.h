#pragma once

namespace mervalo {

class CrossAndroidObject;
class LogSink;
class Navigation;
class Node;
class Public;
class RefillOffers;
class ScreenRefresh;
class SoundPlayer;
class TextCatalog;
class Tips;

// What the board screen is built with: the root's objects, which outlive it.
struct BoardLinks {
  LogSink& log;
  Public& pub;
  SoundPlayer& sound;
  CrossAndroidObject& bridge;
  const TextCatalog& catalog;
  Tips& tips;  // the dialog host the toolbar opens its dialogs under
  Navigation& navigation;
  RefillOffers& offers;
  ScreenRefresh& refresh;
};

// The board screen, under `parent`: board panel, progress bar, tiles, tray and toolbar; carries GameLayer.
Node& buildGameMgr(Node& parent, const BoardLinks& links);

}  // namespace mervalo
