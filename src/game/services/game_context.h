// The services the game's screens are built with. Everything here is owned by the app and outlives the scene.
#pragma once

#include <functional>
#include <string>

#include "engine/services/log_sink.h"
#include "game/data/calendar_date.h"

namespace mervalo {

class ArabicShaper;
class AudioOut;
class HostChannel;
class HttpClient;
class PrefsStore;
class Random;
class ResourceSource;

struct GameContext {
  PrefsStore* prefs = nullptr;          // bound to Public's record by the root; nobody else writes to it
  LogSink* log = &NullLog::instance();  // never null
  const ResourceSource* resources = nullptr;
  Random* random = nullptr;
  AudioOut* audio = nullptr;             // may be null: silent
  HostChannel* host = nullptr;           // may be null: the desktop editor, no host activity
  bool debugBridge = false;              // the bridge's debug switch
  HttpClient* http = nullptr;            // may be null: no time server
  const ArabicShaper* shaper = nullptr;  // may be null: Arabic-script texts are shown unshaped
  CalendarDate today;                    // the device's local calendar date
  std::string timeServer;                // base address of the time server
  std::string privacyUrl;                // the privacy-policy page
  std::string termsUrl;                  // the terms-of-use page
  // Ends the application the platform's way (the app closes the store on the way out); may be empty.
  std::function<void()> quitApplication;
};

}  // namespace mervalo
