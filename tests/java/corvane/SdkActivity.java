package corvane;

import java.util.ArrayList;
import java.util.List;
import mervalo.GameBridge;

/**
 * A double of the host activity: every call the game makes is written down as "method(args)", answers are
 * what the test sets, and the host's callbacks go to the game through GameBridge as a real host sends them.
 */
public class SdkActivity {
  public static SdkActivity activity;

  private static final List<String> calls = new ArrayList<>();
  private static final List<String[]> replies = new ArrayList<>();
  private static String country;
  private static String af;
  private static String throwing;
  private static String lastString;

  static {
    reset();
  }

  /** A fresh host: a new activity, no calls, country "LANG_US", getAF answering "", nothing throws. */
  public static synchronized void reset() {
    activity = new SdkActivity();
    calls.clear();
    replies.clear();
    country = "LANG_US";
    af = "";
    throwing = "";
    lastString = null;
  }

  public static synchronized void dropActivity() { activity = null; }
  public static synchronized void setCountry(String code) { country = code; }
  public static synchronized void setAF(String answer) { af = answer; }
  /** The host method that throws from now on. */
  public static synchronized void throwIn(String method) { throwing = method; }
  /** Each time `method` is called, the host first sends `callback(arg)` to the game. */
  public static synchronized void reply(String method, String callback, String arg) {
    replies.add(new String[] {method, callback, arg});
  }

  /** The calls since the last take, one a line. */
  public static synchronized String takeCalls() {
    String out = String.join("\n", calls);
    calls.clear();
    return out;
  }
  /** The last String argument the game passed, as Java holds it. */
  public static synchronized String lastString() { return lastString; }

  public static void send(String method, String arg) { GameBridge.sendToGame(method, arg); }

  /** `threads` Java threads at once, each sending "Thread<t>" with the args "0", "1", ... `each` times. */
  public static void sendFromThreads(int threads, int each) throws InterruptedException {
    List<Thread> started = new ArrayList<>();
    for (int t = 0; t < threads; ++t) {
      final String name = "Thread" + t;
      Thread thread = new Thread(() -> {
        for (int i = 0; i < each; ++i) GameBridge.sendToGame(name, Integer.toString(i));
      });
      thread.start();
      started.add(thread);
    }
    for (Thread thread : started) thread.join();
  }

  /** Whether a live Java thread has this name. */
  public static boolean threadAlive(String name) {
    for (Thread thread : Thread.getAllStackTraces().keySet())
      if (thread.getName().equals(name) && thread.isAlive()) return true;
    return false;
  }

  /** Writes a call down, sends the replies set for it, and throws if it is the throwing method. */
  public static synchronized void record(String method, Object... args) {
    StringBuilder line = new StringBuilder(method).append('(');
    for (int i = 0; i < args.length; ++i) {
      if (i > 0) line.append(',');
      Object arg = args[i];
      if (arg instanceof String) {
        lastString = (String) arg;
        line.append('"').append(arg).append('"');
      } else if (arg instanceof Float) {
        line.append(arg).append('f');
      } else {
        line.append(arg);
      }
    }
    calls.add(line.append(')').toString());
    for (String[] r : replies)
      if (r[0].equals(method)) GameBridge.sendToGame(r[1], r[2]);
    if (method.equals(throwing)) throw new IllegalStateException(method + " failed in the host");
  }

  public String getCountry() {
    record("getCountry");
    synchronized (SdkActivity.class) {
      return country;
    }
  }

  public String getAF() {
    record("getAF");
    synchronized (SdkActivity.class) {
      return af;
    }
  }

  public void LogEvent(String name, String content) { record("LogEvent", name, content); }
  public void LogEventWithVersionCode(String name) { record("LogEventWithVersionCode", name); }
  public void LogEventForTrackLuckBalance(int i, float j) { record("LogEventForTrackLuckBalance", i, j); }
  public void LogEventForTrackLevel(int level) { record("LogEventForTrackLevel", level); }
  public void showInterstitialAd(int kind) { record("showInterstitialAd", kind); }
  public void showRewardedVideo(int kind) { record("showRewardedVideo", kind); }
  public void hideLoadingRewardVideoWindow() { record("hideLoadingRewardVideoWindow"); }
  public void webPageShow(String url) { record("webPageShow", url); }
}
