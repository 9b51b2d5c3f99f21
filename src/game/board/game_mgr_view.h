#pragma once

namespace mervalo {

class LogSink;
class Node;

// The board screen, under `parent`: board panel, progress bar, tiles, tray and toolbar; carries GameLayer.
Node& buildGameMgr(Node& parent, LogSink& log);

}  // namespace mervalo
