// SDL's Web Audio output plays into one AudioContext, which a browser starts suspended until the player
// touches, clicks or types. SDL resumes it on a mouse press, key or touch start; a touch start does not
// count as the player's gesture in every browser, so these listen to every gesture that does, until the
// context runs. A page with no Web Audio has no context, and nothing happens.
#pragma once

namespace mervalo {

// Resumes the audio context on the player's first gesture that a browser lets start sound.
void startAudioOnFirstGesture();
// A hidden page goes quiet, as a phone's app does in the background; shown again, its sound goes on.
void holdAudio(bool hidden);

}  // namespace mervalo
