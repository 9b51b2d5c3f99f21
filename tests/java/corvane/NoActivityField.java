package corvane;

/** A host class that forgot the static field: the game cannot find its activity. */
public class NoActivityField {
  public String getCountry() { return "LANG_US"; }
}
