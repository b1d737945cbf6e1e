package platform.orbkit;

import com.morvask.quorvel.Device;
import com.morvask.quorvel.PaySheet;

/**
 * Stands in for the payment service: its sheet shows what it sells and for how much, and the player pays or not. It
 * sells one thing, which is what the stand-in server grants for a top-up; nothing is charged.
 */
public final class PalvexHelper {
    private static final int PAID = 0;
    private static final int CANCELLED = 1;
    private static final String ITEM = "300 gold";
    private static final String PRICE = "¥30.00";
    private static final int AMOUNT = 30;

    private static int initState;

    private PalvexHelper() {}

    public static void initPayHelper(int zoneId, int live) {
        Device.note("initPayHelper", zoneId, live);
        initState = 1;
    }

    public static int getInitState() {
        return initState;
    }

    /** Once the player has paid, the service reports what the device's payResult says: 0 is a success. */
    public static void payGameWithoutSaveNumber(String customValue) {
        Device.note("payGameWithoutSaveNumber", customValue);
        PaySheet.offer(ITEM, PRICE, new PaySheet.Answer() {
            @Override
            public void paid(boolean paid) {
                int code = paid ? Device.getInt("payResult") : CANCELLED;
                Device.answer(new Runnable() {
                    @Override
                    public void run() {
                        onPayCompleteCallBack(code, code == 0 ? PAID : CANCELLED, code == 0 ? AMOUNT : 0);
                    }
                });
            }
        });
    }

    public static native void onPayCompleteCallBack(int retCode, int payState, int realSaveNum);

    public static native void onPayGameNeedLoginCallBack(int retCode);
}
