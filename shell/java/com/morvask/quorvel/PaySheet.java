package com.morvask.quorvel;

/** The phone's payment sheet, which the shell draws: shell/PaySheet.h. */
public final class PaySheet {
    /** What the player chose. */
    public interface Answer {
        void paid(boolean paid);
    }

    private static Answer waiting;

    private PaySheet() {}

    /**
     * Shows what is sold and for how much; the answer comes once the player has chosen. A phone without a sheet, as
     * in the tests of the client's bridges, answers at once as the device's payResult says.
     */
    public static void offer(String item, String price, Answer answer) {
        Device.note("PaySheet.offer", item, price);
        waiting = answer;
        try {
            show(item, price);
        } catch (UnsatisfiedLinkError noShell) {
            answer(Device.getInt("payResult") == 0);
        }
    }

    /** For the shell. */
    static void answer(boolean paid) {
        Answer answer = waiting;
        waiting = null;
        if (answer != null) {
            answer.paid(paid);
        }
    }

    private static native void show(String item, String price);
}
