/*
 * Checks a sound player against a recorder that notes each call in place of real playback. The
 * fixture binds the run's state to an in-memory store; startWith writes the stored switch, builds
 * the player on a scene node, loads its clips and runs one frame. The tests then compare the flag
 * in the run's state, the text in the store and what the recorder has on its sources. Tests that
 * loop over stored values first destroy the earlier player and run an empty frame, because the
 * scene, the store and the recorder are shared by all turns of the loop.
 */
#include "game/services/sound_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "audio_recorder.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/prefs_store.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

using Call = testing::AudioRecorder::Call;

// Source numbers in the recorder. Music has one to itself and the effects are spread over three,
// so a new effect cuts off only what plays on its own source.
constexpr int kMusic = 0, kSound = 1, kSound1 = 2, kSound2 = 3;

class SoundManagerTest : public ::testing::Test {
 protected:
  // The player is given the run's state and the recorder but no store, so this binding is how a
  // switch change reaches prefs.
  SoundManagerTest() { pub.bind(&prefs, nullptr, nullptr); }

  // Builds the player with `stored` under "isSound" (none: a first start) and runs its start.
  SoundManager& startWith(std::optional<std::string> stored) {
    // Nothing is written for a first start: an absent key ends as on, while an empty text counts
    // as off.
    if (stored) prefs.setString("isSound", *stored);
    Node& n = scene.root().createChild("SoundManager");
    player = &n.addComponent<SoundManager>(pub, &audio);
    player->loadClips();
    scene.update(1.0f / 60);
    // Drops the calls made by the start, so a test sees only those it causes. What on() reports
    // for a source survives this, which is why the music can still be checked afterwards.
    audio.calls.clear();
    return *player;
  }

  // Members are destroyed in reverse order: the scene and its player go first, while the state,
  // the recorder and the store they refer to still exist.
  MemoryPrefsStore prefs;
  testing::AudioRecorder audio;
  Public pub;  // the run's state, before the scene whose components refer to it
  Scene scene;
  SoundManager* player = nullptr;
};

TEST_F(SoundManagerTest, StoredSwitchDecidesMusicAndEffectsAtStart) {
  struct Case {
    std::optional<std::string> stored;
    bool on;
    std::string storedAfter;
  };
  const std::vector<Case> cases = {
      {std::nullopt, true, "True"},  // first start
      {"True", true, "True"},
      {"False", false, "False"},
      {"true", false, "true"},  // only the exact text counts as on
      {"", false, ""},
      {"1", false, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)"));
    // The previous turn leaves its text in the store, which would turn the first-start case into a
    // stored one.
    prefs.deleteAll();
    if (Node* old = scene.root().find("SoundManager")) old->destroy();
    scene.update(0);
    // A new recorder also forgets what is on each source, which clearing the calls alone would not
    // do.
    audio = {};
    SoundManager& sound = startWith(c.stored);
    EXPECT_EQ(pub.isSound, c.on);
    // The start writes the key only when it was absent. Other texts, such as "1", count as off but
    // stay as they were.
    EXPECT_EQ(prefs.getString("isSound"), c.storedAfter);
    EXPECT_EQ(audio.on(kMusic), c.on ? "sound/music.ogg" : "");
    sound.playSound(Sound::btn_select);
    EXPECT_EQ(audio.on(kSound), c.on ? "sound/click.ogg" : "");
  }
}

// The game loads the clips during loading, after the player has started: the music begins then, if on.
TEST_F(SoundManagerTest, ClipsLoadedAfterTheStartBeginTheMusicTheSwitchAsksFor) {
  for (const char* stored : {"True", "False"}) {
    SCOPED_TRACE(stored);
    prefs.setString("isSound", stored);
    if (Node* old = scene.root().find("SoundManager")) old->destroy();
    scene.update(0);
    audio = {};
    Node& n = scene.root().createChild("SoundManager");
    SoundManager& sound = n.addComponent<SoundManager>(pub, &audio);
    scene.update(1.0f / 60);
    // The start has run, but with no clip there is nothing to play, even with the switch on. It is
    // loadClips that has to begin the music.
    EXPECT_EQ(audio.on(kMusic), "");
    sound.loadClips();
    EXPECT_EQ(audio.on(kMusic), std::string(stored) == "True" ? "sound/music.ogg" : "");
  }
}

TEST_F(SoundManagerTest, FirstStartPlaysTheMusicLoopingOnTheMusicSource) {
  Node& n = scene.root().createChild("SoundManager");
  // Built by hand because startWith clears the very calls this test looks at. Comparing the whole
  // list also shows that loading the clips and the first frame do not both start the music.
  n.addComponent<SoundManager>(pub, &audio).loadClips();
  scene.update(1.0f / 60);
  EXPECT_EQ(audio.calls, (std::vector<Call>{{"play", kMusic, "sound/music.ogg", true}}));
}

TEST_F(SoundManagerTest, EachEffectPlaysItsClipOnItsSource) {
  SoundManager& sound = startWith("True");
  struct Case {
    Sound type;
    int source;
    const char* clip;
  };
  const Case cases[] = {
      {Sound::btn_select, kSound, "sound/click.ogg"}, {Sound::GameWin, kSound, "sound/win.ogg"},
      {Sound::Prop, kSound, "sound/prop.ogg"},        {Sound::RemoveCell, kSound1, "sound/remove.ogg"},
      {Sound::Star, kSound2, "sound/star.ogg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    audio.calls.clear();
    sound.playSound(c.type);
    // The list must match as a whole, so an extra stop or a play on a second source fails as well.
    EXPECT_EQ(audio.calls, (std::vector<Call>{{"play", c.source, c.clip, false}}));
  }
}

TEST_F(SoundManagerTest, SameSourceRestartsAndOtherSourcesPlayOn) {
  SoundManager& sound = startWith("True");
  sound.playSound(Sound::RemoveCell);
  sound.playSound(Sound::btn_select);
  sound.playSound(Sound::btn_select);
  EXPECT_EQ(audio.calls, (std::vector<Call>{{"play", kSound1, "sound/remove.ogg", false},
                                            {"play", kSound, "sound/click.ogg", false},
                                            {"play", kSound, "sound/click.ogg", false}}));
  EXPECT_EQ(audio.on(kSound1), "sound/remove.ogg") << "the click must not cut the triple off";
  EXPECT_EQ(audio.on(kMusic), "sound/music.ogg");
}

TEST_F(SoundManagerTest, SwitchOffStopsMusicAndEffectsAtOnceAndOnBringsBothBack) {
  struct Case {
    const char* storedAtStart;
    // Applied in order, and the last one is the expected end state, so the list must not be empty.
    std::vector<bool> switches;
    bool musicAfter;
  };
  const std::vector<Case> cases = {
      {"True", {false}, false},
      {"False", {true}, true},  // music stopped at start comes back with the switch
      {"True", {false, true}, true},
      {"True", {true}, true},  // already on: the music is not restarted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedAtStart);
    prefs.deleteAll();
    if (Node* old = scene.root().find("SoundManager")) old->destroy();
    scene.update(0);
    audio = {};
    SoundManager& sound = startWith(c.storedAtStart);
    for (bool on : c.switches) sound.setSound(on);
    const bool on = c.switches.back();
    EXPECT_EQ(pub.isSound, on);
    EXPECT_EQ(prefs.getString("isSound"), on ? "True" : "False");
    EXPECT_EQ(audio.on(kMusic), c.musicAfter ? "sound/music.ogg" : "");
    audio.calls.clear();
    sound.playSound(Sound::Star);
    EXPECT_EQ(audio.calls.size(), on ? 1u : 0u);
  }
}

TEST_F(SoundManagerTest, SwitchingOnWhileMusicPlaysDoesNotRestartIt) {
  SoundManager& sound = startWith("True");
  // The record is empty after startWith, so one play would show here. The table above checks only
  // that music is on, which a restart would satisfy too.
  sound.setSound(true);
  EXPECT_TRUE(audio.calls.empty());
}

// Press feedback finds the player on its own scene at each press, so a player that is gone is never
// reached: there is nothing to play through, rather than a player that outlived its scene.
TEST_F(SoundManagerTest, ThePlayerIsFoundOnItsSceneWhileItLives) {
  EXPECT_EQ(soundPlayerOf(scene), nullptr) << "no player on the scene yet";
  SoundManager& sound = startWith("True");
  EXPECT_EQ(soundPlayerOf(scene), &sound);
  sound.node().destroy();
  scene.update(0);
  EXPECT_EQ(soundPlayerOf(scene), nullptr);
}

}  // namespace
}  // namespace mervalo
