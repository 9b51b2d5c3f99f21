/*
 * Starts and pauses SDL's context through two page functions that share `Module.mervaloAudio`:
 * `held` keeps a gesture from starting sound on a hidden page, `wasRunning` tells whether showing
 * it may resume.
 */
#include "web/browser/audio_context.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, mervalo_audio_start_on_gesture, (), {
  var events = ['pointerdown', 'pointerup', 'touchend', 'mousedown', 'click', 'keydown'];
  function context() { return Module['SDL2'] && Module['SDL2'].audioContext; }
  function tryStart() {
    // Looked up on each gesture: there may be no context yet when the listeners go in.
    var ctx = context();
    if (!ctx) return;
    if (ctx.state === 'running') return stop();
    if (Module['mervaloAudio'] && Module['mervaloAudio'].held) return;
    // A refused resume leaves the listeners in, so the next gesture tries again.
    ctx.resume().then(function () { if (ctx.state === 'running') stop(); }, function () {});
  }
  function stop() { events.forEach(function (e) { document.removeEventListener(e, tryStart, true); }); }
  events.forEach(function (e) { document.addEventListener(e, tryStart, true); });
});

EM_JS(void, mervalo_audio_hold, (int hidden), {
  var ctx = Module['SDL2'] && Module['SDL2'].audioContext;
  var state = Module['mervaloAudio'] = Module['mervaloAudio'] || {held: false, wasRunning: false};
  state.held = !!hidden;
  if (!ctx) return;
  if (hidden && ctx.state === 'running') {
    ctx.suspend();
    // Not set for a context that was still suspended, so showing the page does not start sound
    // ahead of a gesture.
    state.wasRunning = true;
  } else if (!hidden && state.wasRunning) {
    state.wasRunning = false;
    ctx.resume();
  }
});
// clang-format on

namespace mervalo {

void startAudioOnFirstGesture() { mervalo_audio_start_on_gesture(); }

void holdAudio(bool hidden) { mervalo_audio_hold(hidden ? 1 : 0); }

}  // namespace mervalo
