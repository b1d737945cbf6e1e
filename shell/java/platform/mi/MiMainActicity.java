package platform.mi;

import com.morvask.quorvel.Device;
import platform.StoreAccount;

/** Stands in for the Xiaomi store's SDK. */
public final class MiMainActicity {
    private MiMainActicity() {}

    public static void login() {
        Device.note("Mi.login");
        StoreAccount.login(MiMainActicity::onLoginCallBack);
    }

    public static void checkLogin() {
        Device.note("Mi.checkLogin");
        StoreAccount.checkLogin(MiMainActicity::onLoginCallBack);
    }

    public static void loginOut() {
        Device.note("Mi.loginOut");
        StoreAccount.logOut();
        Device.answer(() -> onLoginStateChangeCallBack(0));
    }

    public static void miWindow() {
        Device.note("Mi.miWindow");
    }

    public static void pay(String order) {
        Device.note("Mi.pay", order);
        StoreAccount.pay(() -> onPayCallBack("mi-order"));
    }

    public static native void onLoginCallBack(int code, String sessionId, String uin, String nickName);

    public static native void onLoginStateChangeCallBack(int state);

    public static native void onSwitchAccountCallBack(int code);

    public static native void onSessionInvalidCallBack();

    public static native void onPayCallBack(String result);
}
