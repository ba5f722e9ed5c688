package tavrelo.probe;

// Odd answers for the Java caller's own tests.
public class JavaProbe {
    public static int lastSum = 0;

    public static void add(int a, int b, int c) { lastSum = a + b + c; }
    public static void fail() { throw new RuntimeException("thrown on purpose"); }
    public static String failing() { throw new RuntimeException("thrown on purpose"); }
    public static String nothing() { return null; }
    public static String empty() { return ""; }
    // Text outside ASCII, a character beyond the 16-bit plane, and a NUL.
    public static String unicode() { return "Gr\u00fc\u00dfe \u4f60\u597d \ud83d\udc37 a\u0000b"; }
    public static String loneSurrogate() { return "x\ud83dy"; }
    public static int notAString() { return 7; }
}
