// What a shell hands the runtime: its platform turned into the engine's services and plain values. The
// shell owns every service, and each outlives the runtime.
#pragma once

#include <cstdint>
#include <string>

#include "game/data/calendar_date.h"

namespace mervalo {

class ArabicShaper;
class AudioOut;
class HostChannel;
class HttpClient;
class LogSink;
class PrefsStore;
class Renderer;
class ResourceSource;
class ScriptRecorder;
class TextRasterizer;

// The three addresses the game opens or asks: each an http(s) address, or empty for none.
struct RuntimeAddresses {
  std::string timeServer;  // empty: no server, energy comes back only while the game runs
  std::string privacyUrl;
  std::string termsUrl;
};

struct RuntimeServices {
  Renderer* renderer = nullptr;               // may be null: nothing is drawn (tests of the rules)
  AudioOut* audio = nullptr;                  // may be null: silent
  TextRasterizer* text = nullptr;             // may be null: labels lay out no glyphs
  PrefsStore* prefs = nullptr;                // required: the player's saves
  HttpClient* http = nullptr;                 // may be null: no time server
  HostChannel* host = nullptr;                // may be null: no host activity, every advert succeeds
  const ResourceSource* resources = nullptr;  // required: the assets
  LogSink* log = nullptr;                     // may be null: nobody listens
  std::uint64_t seed = 0;                     // the one random source's seed: a whole game replays from it
  const ArabicShaper* shaper = nullptr;       // may be null: Arabic-script texts are shown unshaped
  CalendarDate today;                         // the device's local calendar date
  RuntimeAddresses addresses;
  bool debugBridge = false;  // the bridge's debug switch
  // May be null. Every input the runtime takes, and every frame it steps, is written to it.
  ScriptRecorder* recorder = nullptr;
};

}  // namespace mervalo
