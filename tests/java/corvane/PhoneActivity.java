package corvane;

import mervalo.GameActivityNative;

/**
 * A double of the activity that embeds the game: it makes the game in onCreate, hands it a frame per
 * vsync, its touches as MotionEvents and the back key, pauses and resumes it with the activity, and ends it
 * in onDestroy, as the phone's activity does. SdkActivity beside it is the host the game calls.
 */
public final class PhoneActivity {
  private static long game;
  private static boolean finished;

  private PhoneActivity() {}

  public static void onCreate(String dataDir, String assetsDir, int width, int height) {
    finished = false;
    game = GameActivityNative.create(dataDir, assetsDir, width, height);
  }

  /** Frames of 1/60 s for `seconds`; stops early when the game asks to end. */
  public static void runFor(float seconds) {
    for (int i = 0, n = Math.round(seconds * 60); i < n && !finished; ++i)
      if (!GameActivityNative.step(game, 1.0f / 60)) finished = true;
  }

  /** A finger down and up at a point of the surface, in pixels, with a frame between. */
  public static void tap(float x, float y) {
    GameActivityNative.touch(game, 0, x, y);
    runFor(1.0f / 60);
    GameActivityNative.touch(game, 1, x, y);
  }

  public static void onBackPressed() {
    if (!GameActivityNative.back(game)) finished = true;
  }

  public static void onPause() { GameActivityNative.pause(game); }
  public static void onResume() { GameActivityNative.resume(game); }

  public static void onDestroy() {
    GameActivityNative.destroy(game);
    game = 0;
  }

  public static boolean finished() { return finished; }

  /** A line of the scripted mode and its answer, for the test to see where the game is. */
  public static String script(String line) { return GameActivityNative.script(game, line); }
}
