package corvane;

/**
 * A host that keeps only part of the contract: getAF is missing, LogEventForTrackLevel takes a long and
 * webPageShow is static. Calls it does have are written down by SdkActivity.
 */
public class PartialActivity {
  public static PartialActivity activity = new PartialActivity();

  public String getCountry() {
    SdkActivity.record("getCountry");
    return "LANG_US";
  }

  public void LogEvent(String name, String content) { SdkActivity.record("LogEvent", name, content); }
  public void LogEventWithVersionCode(String name) { SdkActivity.record("LogEventWithVersionCode", name); }
  public void LogEventForTrackLuckBalance(int i, float j) { SdkActivity.record("LogEventForTrackLuckBalance", i, j); }
  public void LogEventForTrackLevel(long level) { SdkActivity.record("LogEventForTrackLevel", level); }
  public void showInterstitialAd(int kind) { SdkActivity.record("showInterstitialAd", kind); }
  public void showRewardedVideo(int kind) { SdkActivity.record("showRewardedVideo", kind); }
  public void hideLoadingRewardVideoWindow() { SdkActivity.record("hideLoadingRewardVideoWindow"); }
  public static void webPageShow(String url) { SdkActivity.record("webPageShow", url); }
}
