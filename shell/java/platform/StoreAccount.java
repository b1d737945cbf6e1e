package platform;

import com.morvask.quorvel.Device;
import com.morvask.quorvel.PaySheet;

/** The device's test account with a store: it signs in without a dialog, and stays signed in. */
public final class StoreAccount {
    public interface Listener {
        void onLogin(int code, String sessionId, String uin, String nickName);
    }

    private StoreAccount() {}

    public static void login(Listener listener) {
        int code = Device.getInt("loginResult");
        Device.set("signedIn", code == 0 ? "1" : "0");
        String account = Device.get("account");
        String uin = Integer.toUnsignedString(account.hashCode());
        Device.answer(new Runnable() {
            @Override
            public void run() {
                listener.onLogin(code, "stand-in-session", uin, account);
            }
        });
    }

    public static void checkLogin(Listener listener) {
        if (Device.getInt("signedIn") != 0) {
            login(listener);
        }
    }

    public static void logOut() {
        Device.set("signedIn", "0");
    }

    /**
     * A purchase shows the store's sheet, and costs nothing. One that the player declines, or that the device's
     * payResult fails, is never reported.
     */
    public static void pay(String item, String price, Runnable onPaid) {
        PaySheet.offer(item, price, new PaySheet.Answer() {
            @Override
            public void paid(boolean paid) {
                if (paid && Device.getInt("payResult") == 0) {
                    Device.answer(onPaid);
                }
            }
        });
    }
}
