package corvane;

/** A host whose class cannot even be initialised: making its activity throws. */
public class FailingActivity {
  public static FailingActivity activity = make();

  private static FailingActivity make() { throw new IllegalStateException("no activity in this process"); }
}
