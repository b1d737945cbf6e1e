package platform.orbkit;

import com.morvask.quorvel.Device;
import java.nio.charset.StandardCharsets;

/** Stands in for signing in with a password: any password leads to a picture, which spells the right code. */
public final class XoLoginHelper {
    private static final String PICTURE_CODE = "7Q2K";
    private static final int WRONG_CODE = 2;
    private static final int SIGNATURE_SIZE = 128;
    private static final int KEY_SIZE = 16;

    private static String user;
    private static boolean signedIn;

    private XoLoginHelper() {}

    public static void initXoLogin() {
        Device.note("initXoLogin");
    }

    public static void login(String account, String password) {
        user = account;
        Device.answer(new Runnable() {
            @Override
            public void run() {
                onNeedPicture();
            }
        });
    }

    public static byte[] getPictureData(String account) {
        return PICTURE_CODE.getBytes(StandardCharsets.UTF_8);
    }

    public static void refreshPictureData(String account) {
        Device.answer(new Runnable() {
            @Override
            public void run() {
                onNeedPicture();
            }
        });
    }

    public static void checkPictureAndLogin(String account, String code) {
        signedIn = code.equals(PICTURE_CODE);
        Device.answer(new Runnable() {
            @Override
            public void run() {
                if (signedIn) {
                    onLoginSuccessSig();
                } else {
                    onLoginFailed(WRONG_CODE, "wrong code");
                }
            }
        });
    }

    public static boolean isNeedLoginWithPasswd() {
        return !signedIn;
    }

    public static boolean checkLocalSigValid(String account) {
        return signedIn;
    }

    public static String lastLoginUser() {
        return user;
    }

    public static void resetLoginProcess() {
        signedIn = false;
    }

    public static void clearUserLoginData() {
        resetLoginProcess();
        user = null;
    }

    public static long getBasicUserInfoUin(String account) {
        return Long.parseLong(Device.get("id"));
    }

    public static byte[] getBasicUserInfoNick(String account) {
        return account.getBytes(StandardCharsets.UTF_8);
    }

    public static int getBasicUserInfoGander(String account) {
        return 1;
    }

    public static byte[] getSKey() {
        return signedIn ? new byte[KEY_SIZE] : null;
    }

    public static byte[] getSTSig() {
        return signedIn ? new byte[SIGNATURE_SIZE] : null;
    }

    public static native void onNeedPicture();

    public static native void onLoginFailed(int code, String message);

    public static native void onLoginSuccessSig();
}
