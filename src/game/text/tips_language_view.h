// Builds the language picker under the dialog host's node, hidden.
#pragma once

namespace mervalo {

class Node;
class Public;
class ScreenRefresh;
class SoundPlayer;
class TextCatalog;
class TipsLanguage;

TipsLanguage& buildTipsLanguage(Node& host, Public& pub, SoundPlayer& sound, const TextCatalog& catalog,
                                ScreenRefresh& refresh);

}  // namespace mervalo
