// What the bridge may ask of the loading screen, which lives in the shell above it. The loading screen
// implements it; the root wires it to the bridge.
#pragma once

namespace mervalo {

class LoadingScreen {
 public:
  // Closes on the second of its two calls (one from the start-up sequence, one from the bridge).
  virtual void close() = 0;
  virtual void showSplashLoading() = 0;
  // Shows the logo and texts of the current country key.
  virtual void changeLogo() = 0;

 protected:
  ~LoadingScreen() = default;
};

}  // namespace mervalo
