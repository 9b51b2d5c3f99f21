/*
 * Checks SdlAudio through its public calls on SDL's dummy driver, so no sound card is needed. The
 * fixture writes two tones into a scratch folder, FileResources reads them from there, and
 * MemoryLog keeps the lines that the failure tests count. Tests load clips to ids, start them on
 * numbered sources and ask isPlaying at once. The tones last two seconds, so a clip started
 * without looping is still sounding when it is asked about.
 */
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/files/file_resources.h"
#include "scratch_dir.h"

namespace mervalo {
namespace {

// A mono 16-bit WAV of a sine tone.
void writeTone(const std::string& path, double seconds, double hertz) {
  const int rate = 22050;
  const int samples = static_cast<int>(seconds * rate);
  // Copies the value's bytes as they lie in memory. WAV fields are little-endian, so the header
  // comes out right only on a little-endian machine.
  const auto u32 = [](std::ofstream& out, std::uint32_t v) {
    out.write(reinterpret_cast<const char*>(&v), 4);
  };
  const auto u16 = [](std::ofstream& out, std::uint16_t v) {
    out.write(reinterpret_cast<const char*>(&v), 2);
  };
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the format chunk, 8 of the data
  // header, then the samples. Two seconds give 44100 samples, so 36 + 88200 = 88236.
  u32(out, 36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(out, 16);
  u16(out, 1);  // PCM
  u16(out, 1);  // mono
  u32(out, rate);
  u32(out, rate * 2);
  u16(out, 2);
  u16(out, 16);
  out.write("data", 4);
  u32(out, samples * 2);
  for (int i = 0; i < samples; ++i) {
    // The sine goes through a signed 16-bit value first, because converting a negative floating
    // value straight to an unsigned type is undefined.
    u16(out,
        static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * hertz * i / rate))));
  }
}

class Audio : public ::testing::Test {
 protected:
  // The last argument 0 keeps a driver already named in the environment; dummy is only the
  // fallback.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    writeTone(dir.file("click.wav"), 2.0, 440);
    writeTone(dir.file("music.wav"), 2.0, 220);
  }
  // Declared before assets, which is built from its path: members are initialised in order of
  // declaration.
  testing::ScratchDir dir;
  FileResources assets{dir.path()};
  MemoryLog log;
};

TEST_F(Audio, ClipsPlayOnTheirOwnSourcesUntilStopped) {
  SdlAudio audio(assets, log);
  ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().front());
  const ClipId click = audio.loadClip("click.wav");
  const ClipId music = audio.loadClip("music.wav");
  ASSERT_NE(click, 0);
  ASSERT_NE(music, 0);
  EXPECT_NE(click, music);
  EXPECT_EQ(audio.loadClip("click.wav"), click);

  audio.play(0, music, true);
  audio.play(1, click, false);
  EXPECT_TRUE(audio.isPlaying(0));
  EXPECT_TRUE(audio.isPlaying(1));
  EXPECT_FALSE(audio.isPlaying(2));

  audio.play(1, music, false);  // cuts the click, source stays busy
  EXPECT_TRUE(audio.isPlaying(1));
  audio.stop(1);
  EXPECT_FALSE(audio.isPlaying(1));
  EXPECT_TRUE(audio.isPlaying(0));
  audio.play(0, 0, false);  // no clip: silence on that source
  EXPECT_FALSE(audio.isPlaying(0));
}

// The shipped music is long enough to be decoded as it plays; any number of sources can stream at once.
TEST_F(Audio, LongClipsAreDecodedAsTheyPlayOnAnySource) {
  std::filesystem::copy_file(MERVALO_SOURCE_DIR "/assets/sound/music.ogg", dir.file("music.ogg"));
  {
    std::ofstream junk(dir.file("long-junk.ogg"));
    // Four bytes longer than kStreamedBytes and starting with the Ogg page mark, so neither its
    // size nor its first bytes give it away. The inner scope closes the file, which puts its bytes
    // on disk before loadClip reads them.
    junk << "OggS" << std::string(SdlAudio::kStreamedBytes, 'x');
  }
  SdlAudio audio(assets, log);
  ASSERT_TRUE(audio.isOpen());
  const ClipId music = audio.loadClip("music.ogg");
  const ClipId click = audio.loadClip("click.wav");
  ASSERT_NE(music, 0);
  EXPECT_EQ(audio.loadClip("long-junk.ogg"), 0);

  audio.play(0, music, true);
  audio.play(2, music, false);
  EXPECT_TRUE(audio.isPlaying(0));
  EXPECT_TRUE(audio.isPlaying(2));
  audio.play(2, click, false);  // a short clip cuts the stream on its source only
  EXPECT_TRUE(audio.isPlaying(2));
  EXPECT_TRUE(audio.isPlaying(0));
  audio.stop(0);
  EXPECT_FALSE(audio.isPlaying(0));
}

TEST_F(Audio, SourcesBeyondTheFirstFewAreMadeOnDemandAndNonsenseIsIgnored) {
  SdlAudio audio(assets, log);
  ASSERT_TRUE(audio.isOpen());
  const ClipId click = audio.loadClip("click.wav");
  audio.play(5, click, true);
  EXPECT_TRUE(audio.isPlaying(5));
  // One below the range, the first index past it, and one so large that making sources up to it
  // would exhaust memory.
  for (int source : {-1, SdlAudio::kMostSources, 1 << 30}) {
    audio.play(source, click, false);
    audio.stop(source);
    EXPECT_FALSE(audio.isPlaying(source));
  }
  audio.play(3, 999, false);  // unknown clip
  EXPECT_FALSE(audio.isPlaying(3));
}

TEST_F(Audio, MissingOrBrokenClipsGiveZeroAndALogLine) {
  {
    std::ofstream junk(dir.file("junk.ogg"));
    junk << "not sound";
  }
  SdlAudio audio(assets, log);
  ASSERT_TRUE(audio.isOpen());
  EXPECT_EQ(audio.loadClip("nothing.ogg"), 0);
  EXPECT_EQ(audio.loadClip("junk.ogg"), 0);
  EXPECT_EQ(audio.loadClip("/etc/passwd"), 0);
  // One line for each failed load: the missing file, the junk and the absolute path.
  EXPECT_EQ(log.lines().size(), 3u);
}

// The game's: no audio system before its first clip, so the loading screen's first frame waits for none.
TEST_F(Audio, OpenedAtTheFirstClipItStaysClosedUntilThenAndPlaysAfter) {
  SdlAudio audio(assets, log, SdlAudio::Open::AtFirstClip);
  EXPECT_FALSE(audio.isOpen());
  audio.play(0, 1, true);  // nothing loaded: nothing to play, and no device for it
  EXPECT_FALSE(audio.isOpen());
  const ClipId music = audio.loadClip("music.wav");
  ASSERT_TRUE(audio.isOpen()) << (log.lines().empty() ? "" : log.lines().front());
  ASSERT_NE(music, 0);
  audio.play(0, music, true);
  EXPECT_TRUE(audio.isPlaying(0));
}

TEST_F(Audio, WithoutADeviceItIsSilentAndSaysSoOnce) {
  // Override priority is needed because SetUp has put a driver in the environment, which outranks
  // a hint of normal priority. The reset below gives later tests the environment's driver back.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
  {
    SdlAudio audio(assets, log);
    EXPECT_FALSE(audio.isOpen());
    const ClipId click = audio.loadClip("click.wav");
    EXPECT_EQ(click, 0);
    audio.play(0, click, true);
    audio.stop(0);
    EXPECT_FALSE(audio.isPlaying(0));
  }
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("Audio off", 0), 0u);
}

}  // namespace
}  // namespace mervalo
