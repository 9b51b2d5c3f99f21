package corvane;

/** A host whose field is declared as Object, not as its own class. */
public class ObjectActivity {
  public static Object activity = new ObjectActivity();
}
