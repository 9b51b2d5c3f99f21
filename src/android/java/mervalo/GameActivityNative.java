package mervalo;

/**
 * The game as the activity drives it: created with its data and asset folders and the surface's size, then
 * one call per frame, per touch and per lifecycle step. The natives are registered by the game's library
 * when it loads (JNI_OnLoad); the handle is the game's, and is no longer valid after destroy.
 */
public final class GameActivityNative {
  private GameActivityNative() {}

  /** Starts the game; throws IllegalStateException, saying why, when it cannot. */
  public static native long create(String dataDir, String assetsDir, int width, int height);

  /** One frame of dt seconds; false once the game asked to end (the activity finishes). */
  public static native boolean step(long game, float dt);

  /** A touch in surface pixels, with MotionEvent's action: 0 down, 1 up, 2 move, 3 cancel. */
  public static native void touch(long game, int action, float x, float y);

  /** The back key; false when nothing took it (the activity finishes). */
  public static native boolean back(long game);

  public static native void pause(long game);

  public static native void resume(long game);

  public static native void destroy(long game);

  /** For tests and debugging: one line of the scripted mode and its JSON answer ("" for a comment). */
  public static native String script(long game, String line);
}
