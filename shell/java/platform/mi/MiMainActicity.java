package platform.mi;

import com.morvask.quorvel.Device;
import platform.StoreAccount;

/** Stands in for the Xiaomi store's SDK. */
public final class MiMainActicity {
    private static final int GOLD_A_YUAN = 10;

    private MiMainActicity() {}

    public static void login() {
        Device.note("Mi.login");
        StoreAccount.login(new StoreAccount.Listener() {
            @Override
            public void onLogin(int code, String sessionId, String uin, String nickName) {
                onLoginCallBack(code, sessionId, uin, nickName);
            }
        });
    }

    public static void checkLogin() {
        Device.note("Mi.checkLogin");
        StoreAccount.checkLogin(new StoreAccount.Listener() {
            @Override
            public void onLogin(int code, String sessionId, String uin, String nickName) {
                onLoginCallBack(code, sessionId, uin, nickName);
            }
        });
    }

    public static void loginOut() {
        Device.note("Mi.loginOut");
        StoreAccount.logOut();
        Device.answer(new Runnable() {
            @Override
            public void run() {
                onLoginStateChangeCallBack(0);
            }
        });
    }

    public static void miWindow() {
        Device.note("Mi.miWindow");
    }

    /**
     * The order begins with the price in yuan, of which the game's own list of offers gives ten gold a yuan. The
     * store's order names the gold, which the stand-in server grants.
     */
    public static void pay(String order) {
        Device.note("Mi.pay", order);
        int price;
        try {
            price = Integer.parseInt(order.split(",", 2)[0]);
        } catch (NumberFormatException notAPrice) {
            price = 0;
        }
        if (price <= 0) {
            return;
        }
        int gold = price * GOLD_A_YUAN;
        StoreAccount.pay(gold + " gold", "¥" + price + ".00", new Runnable() {
            @Override
            public void run() {
                onPayCallBack("mi-order-" + gold);
            }
        });
    }

    public static native void onLoginCallBack(int code, String sessionId, String uin, String nickName);

    public static native void onLoginStateChangeCallBack(int state);

    public static native void onSwitchAccountCallBack(int code);

    public static native void onSessionInvalidCallBack();

    public static native void onPayCallBack(String result);
}
