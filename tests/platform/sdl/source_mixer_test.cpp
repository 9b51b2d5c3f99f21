/*
 * Drives SourceMixer without an audio device: a clip is started, swapped into a numbered source,
 * and mix is called by hand so the samples can be compared exactly. Clips come either as ready pcm
 * or as encoded bytes, and the streamed result is held against decodeClip's whole decode.
 */
#include "platform/sdl/source_mixer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace mervalo {
namespace {

// Samples are interleaved left and right, so two values make one frame.
std::shared_ptr<const SoundClip> decoded(std::vector<std::int16_t> pcm) {
  auto clip = std::make_shared<SoundClip>();
  clip->pcm = std::move(pcm);
  return clip;
}

// A file that cannot be opened gives an empty string, not an error.
std::string shipped(const char* name) {
  std::ifstream in(std::string(MERVALO_SOURCE_DIR "/assets/sound/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The buffer starts out as 1234 so that any sample mix leaves unwritten shows up in the
// comparison.
std::vector<std::int16_t> mixed(SourceMixer& mixer, int frames) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * kOutputChannels, 1234);
  mixer.mix(out.data(), frames);
  return out;
}

TEST(SourceMixer, SourcesAreSummedClippedAndEndOrLoopWhereTheirClipsDo) {
  SourceMixer mixer;
  mixer.swap(0, SourceMixer::start(decoded({100, -100, 200, -200}), false));  // two frames, once
  mixer.swap(5, SourceMixer::start(decoded({30000, -30000}), true));          // one frame, looping
  // Frame by frame on the left: 100 + 30000, 200 + 30000, then the loop alone.
  EXPECT_EQ(mixed(mixer, 3), (std::vector<std::int16_t>{30100, -30100, 30200, -30200, 30000, -30000}));
  EXPECT_FALSE(mixer.playing(0));  // ended inside the buffer: silence after it, source free
  EXPECT_TRUE(mixer.playing(5));

  mixer.swap(1, SourceMixer::start(decoded({10000, -10000}), true));
  // The sums are 40000 and -40000, beyond what 16 bits hold.
  EXPECT_EQ(mixed(mixer, 1), (std::vector<std::int16_t>{32767, -32768}));  // clipped, not wrapped
  mixer.swap(5, {});
  mixer.swap(1, {});
  // Swapping in an empty source stops the old one, and mix still has to write the silence.
  EXPECT_EQ(mixed(mixer, 2), (std::vector<std::int16_t>(4, 0)));
}

TEST(SourceMixer, ALoopRunsOnAcrossBufferEdges) {
  SourceMixer mixer;
  mixer.swap(2, SourceMixer::start(decoded({1, 1, 2, 2, 3, 3}), true));
  std::vector<std::int16_t> heard;
  // Three frames in buffers of two: the second buffer holds frame 3 and then frame 1 again.
  for (int i = 0; i < 4; ++i) {
    const auto part = mixed(mixer, 2);
    heard.insert(heard.end(), part.begin(), part.end());
  }
  EXPECT_EQ(heard, (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3, 1, 1, 2, 2}));
}

TEST(SourceMixer, AStreamedClipSoundsAsTheWholeDecodeAndLoopsWithoutEnd) {
  auto clip = std::make_shared<SoundClip>();
  clip->bytes = shipped("win.ogg");
  const auto whole = decodeClip(clip->bytes);
  ASSERT_TRUE(whole);
  ASSERT_GT(whole->size(), 1000u);

  SourceMixer mixer;
  mixer.swap(0, SourceMixer::start(clip, false));
  std::vector<std::int16_t> heard;
  while (mixer.playing(0)) {
    const auto part = mixed(mixer, 1000);
    heard.insert(heard.end(), part.begin(), part.end());
    // Bounds the loop: two buffers of 2000 samples are allowed beyond the clip's end.
    ASSERT_LT(heard.size(), whole->size() + 4000) << "never ends";
  }
  // The last buffer is padded with silence after the clip ends; cut that off before comparing.
  heard.resize(whole->size());
  EXPECT_EQ(heard, *whole);

  mixer.swap(0, SourceMixer::start(clip, true));
  // 1000 stereo frames are 2000 samples, so this plays the clip about three times over.
  for (std::size_t played = 0; played < 3 * whole->size(); played += 2000) mixed(mixer, 1000);
  EXPECT_TRUE(mixer.playing(0));
}

TEST(SourceMixer, ClipsThatCannotPlayLeaveTheSourceSilent) {
  auto broken = std::make_shared<SoundClip>();
  broken->bytes = "OggS but nothing more";
  SourceMixer mixer;
  // start is handed bytes it cannot decode, and swapping in its result must leave the source free.
  mixer.swap(3, SourceMixer::start(broken, true));
  EXPECT_FALSE(mixer.playing(3));
  mixer.swap(3, SourceMixer::start(nullptr, true));
  EXPECT_FALSE(mixer.playing(3));
  EXPECT_FALSE(decodeClip("RIFF not really"));
  // A WAV claiming 16.7 MHz: the converter must never see it (it asks for a negative buffer).
  std::ifstream rate(MERVALO_SOURCE_DIR "/fuzz/corpus/sound/regress-wav-rate-16-mhz", std::ios::binary);
  EXPECT_FALSE(
      decodeClip(std::string{std::istreambuf_iterator<char>(rate), std::istreambuf_iterator<char>()}));
  EXPECT_FALSE(decodeClip(shipped("click.ogg").substr(0, 200)));  // headers cut short
}

}  // namespace
}  // namespace mervalo
