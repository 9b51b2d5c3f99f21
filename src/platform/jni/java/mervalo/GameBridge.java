package mervalo;

/**
 * The host's way back into the game: a callback by the game method's name and one string argument ("" or
 * null when it has none). Callable from any thread once the game has attached; the message is only queued,
 * and the game handles it on its own thread between frames.
 */
public final class GameBridge {
  private GameBridge() {}

  public static native void sendToGame(String method, String arg);
}
