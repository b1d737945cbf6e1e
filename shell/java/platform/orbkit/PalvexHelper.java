package platform.orbkit;

import com.morvask.quorvel.Device;

/** Stands in for the payment service: a purchase completes without a dialog and costs nothing. */
public final class PalvexHelper {
    private static final int PAID = 0;
    private static final int CANCELLED = 1;
    private static final int AMOUNT = 60;

    private static int initState;

    private PalvexHelper() {}

    public static void initPayHelper(int zoneId, int live) {
        Device.note("initPayHelper", zoneId, live);
        initState = 1;
    }

    public static int getInitState() {
        return initState;
    }

    public static void payGameWithoutSaveNumber(String customValue) {
        Device.note("payGameWithoutSaveNumber", customValue);
        int code = Device.getInt("payResult");
        Device.answer(() -> onPayCompleteCallBack(code, code == 0 ? PAID : CANCELLED, code == 0 ? AMOUNT : 0));
    }

    public static native void onPayCompleteCallBack(int retCode, int payState, int realSaveNum);

    public static native void onPayGameNeedLoginCallBack(int retCode);
}
