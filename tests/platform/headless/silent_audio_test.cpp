/*
 * Checks an audio output that makes no sound but records what it was asked to do. loadClip turns a
 * path into an id, play and stop act on numbered sources and add to the record, and takeCalls
 * hands that record over and empties it.
 */
#include "platform/headless/silent_audio.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files/file_resources.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

using Kind = AudioCall::Kind;

TEST(SilentAudio, RecordsCallsAndKeepsOnlyLoopsPlaying) {
  SilentAudio audio;
  const ClipId music = audio.loadClip("sound/music.ogg");
  const ClipId click = audio.loadClip("sound/click.ogg");
  // Loading the same path again gives the same id, not a second clip.
  EXPECT_EQ(audio.loadClip("sound/music.ogg"), music);
  EXPECT_EQ(audio.pathOf(click), "sound/click.ogg");
  EXPECT_EQ(audio.pathOf(99), "");

  audio.play(0, music, true);
  audio.play(1, click, false);
  EXPECT_TRUE(audio.isPlaying(0));
  EXPECT_FALSE(audio.isPlaying(1));  // a one-shot is over at once
  audio.play(0, click, false);       // replaces the loop
  EXPECT_FALSE(audio.isPlaying(0));
  audio.play(2, music, true);
  audio.stop(2);
  EXPECT_FALSE(audio.isPlaying(2));

  // Replacing the loop on source 0 adds no Stop of its own, and a Stop carries clip 0 and no loop.
  EXPECT_EQ(audio.takeCalls(), (std::vector<AudioCall>{{Kind::Play, 0, music, true},
                                                       {Kind::Play, 1, click, false},
                                                       {Kind::Play, 0, click, false},
                                                       {Kind::Play, 2, music, true},
                                                       {Kind::Stop, 2, 0, false}}));
  EXPECT_TRUE(audio.calls().empty());
}

TEST(SilentAudio, AnUntakenRecordKeepsTheLatestCallsAndStopsGrowing) {
  SilentAudio audio;
  const ClipId click = audio.loadClip("sound/click.ogg");
  const int played = 10 * static_cast<int>(SilentAudio::kKeptCalls);
  // The loop index doubles as the source number, so each recorded call tells its place in the
  // sequence.
  for (int i = 0; i < played; ++i) audio.play(i, click, false);
  const auto& calls = audio.calls();
  EXPECT_GE(calls.size(), SilentAudio::kKeptCalls);
  EXPECT_LE(calls.size(), 2 * SilentAudio::kKeptCalls);
  EXPECT_EQ(calls.back().source, played - 1);
  // With n calls kept, the oldest must be number played - n: 150 left of 1000 would start at 850.
  EXPECT_EQ(calls.front().source, played - static_cast<int>(calls.size())) << "the latest, in order";
}

TEST(SilentAudio, WithAssetsOnlyExistingClipsLoad) {
  testing::ScratchDir dir;
  // Four bytes are no playable sound; loading here depends on the file being there, and 0 means it
  // was refused.
  std::ofstream(dir.file("here.wav")) << "RIFF";
  FileResources assets{dir.path()};
  SilentAudio audio(&assets);
  EXPECT_NE(audio.loadClip("here.wav"), 0);
  EXPECT_EQ(audio.loadClip("gone.wav"), 0);
  EXPECT_EQ(audio.loadClip(""), 0);
}

}  // namespace
}  // namespace mervalo
