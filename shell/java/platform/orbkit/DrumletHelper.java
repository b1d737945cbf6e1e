package platform.orbkit;

import com.morvask.quorvel.Device;

/** Stands in for the security service's check of the device. */
public final class DrumletHelper {
    private DrumletHelper() {}

    public static void init(int mode) {
        Device.note("DrumletHelper.init", mode);
        Device.answer(new Runnable() {
            @Override
            public void run() {
                onDrumletCallBack(Device.getInt("securityResult"), null, null);
            }
        });
    }

    public static native void onDrumletCallBack(int code, String first, String second);
}
