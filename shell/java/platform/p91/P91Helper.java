package platform.p91;

import com.morvask.quorvel.Device;
import platform.StoreAccount;

/** Stands in for the 91 store's SDK. */
public final class P91Helper {
    private P91Helper() {}

    public static void initSDK() {
        Device.note("P91.initSDK");
    }

    public static void ndSetDebugMode() {
        Device.note("P91.ndSetDebugMode");
    }

    public static void ndLogin() {
        Device.note("P91.ndLogin");
        StoreAccount.login(new StoreAccount.Listener() {
            @Override
            public void onLogin(int code, String sessionId, String uin, String nickName) {
                onLoginCallBack(code, sessionId, uin, nickName);
            }
        });
    }

    public static void checkLogin() {
        Device.note("P91.checkLogin");
        StoreAccount.checkLogin(new StoreAccount.Listener() {
            @Override
            public void onLogin(int code, String sessionId, String uin, String nickName) {
                onLoginCallBack(code, sessionId, uin, nickName);
            }
        });
    }

    public static void loginOut() {
        Device.note("P91.loginOut");
        StoreAccount.logOut();
        Device.answer(new Runnable() {
            @Override
            public void run() {
                onLoginStateChangeCallBack(0);
            }
        });
    }

    public static void ndEnter(int window) {
        Device.note("P91.ndEnter", window);
    }

    public static void pay(int first, int second) {
        Device.note("P91.pay", first, second);
        // What the stand-in server grants for a top-up.
        StoreAccount.pay("300 gold", "¥30.00", new Runnable() {
            @Override
            public void run() {
                onPayCallBack("p91-order");
            }
        });
    }

    public static void ndShareToThirdPlatform(String text, String imagePath) {
        Device.note("P91.ndShareToThirdPlatform", text, imagePath);
    }

    /** The player agrees to quit. */
    public static void exit() {
        Device.note("P91.exit");
        Device.answer(new Runnable() {
            @Override
            public void run() {
                onExitCallBack();
            }
        });
    }

    public static native void onLoginCallBack(int code, String sessionId, String uin, String nickName);

    public static native void onLoginStateChangeCallBack(int state);

    public static native void onSwitchAccountCallBack(int code);

    public static native void onSessionInvalidCallBack();

    public static native void onPayCallBack(String result);

    public static native void onExitCallBack();
}
