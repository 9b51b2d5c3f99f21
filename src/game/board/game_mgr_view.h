#pragma once

namespace mervalo {

class LogSink;
class Node;

// The board screen, under `parent`; carries GameLayer.
Node& buildGameMgr(Node& parent, LogSink* log);

}  // namespace mervalo
