package com.morvask.orbkit.api;

import com.morvask.orbkit.consts.EPlatform;
import com.morvask.orbkit.schedule.SchedulingInfo;
import com.morvask.orbkit.zaph.ApiName;
import com.morvask.quorvel.Device;
import java.util.ArrayList;
import java.util.List;

/** Stands in for the platform SDK: the device's test account signs in without a dialog, and stays signed in. */
public final class QzPlatform {
    private static final int ZAPH_ACCESS_TOKEN = 1;
    private static final int ZAPH_PAY_TOKEN = 2;
    private static final int VESKO_ACCESS_TOKEN = 3;
    private static final int VESKO_REFRESH_TOKEN = 5;
    private static final int TOKEN_REFRESHED = 2005;
    private static final int HTTP_PORT = 80;

    private QzPlatform() {}

    // Accounts

    public static void QzLogin(EPlatform platform) {
        Device.note("QzLogin", platform.ordinal());
        int flag = Device.getInt("loginResult");
        Device.set("signedIn", String.valueOf(flag == 0 ? platform.ordinal() : 0));
        reportLogin(platform, flag);
    }

    public static boolean QzLogout() {
        Device.note("QzLogout");
        Device.set("signedIn", "0");
        return true;
    }

    public static void QzSetPermisson(int permissions) {
        Device.note("QzSetPermisson", permissions);
    }

    public static void QzRefreshJyToken() {
        Device.note("QzRefreshJyToken");
        Device.set("signedIn", String.valueOf(EPlatform.VESKO.ordinal()));
        reportLogin(EPlatform.VESKO, TOKEN_REFRESHED);
    }

    public static int QzGetLoginRecord(LoginRet record) {
        Device.note("QzGetLoginRecord");
        EPlatform platform = EPlatform.getEnum(Device.getInt("signedIn"));
        record.platform = platform.ordinal();
        if (platform == EPlatform.NONE) {
            return record.platform;
        }
        boolean zaph = platform == EPlatform.ZAPH;
        record.open_id = (zaph ? "zaph-" : "vesko-").concat(Device.get("account"));
        record.user_id = Device.get("account");
        record.pf = QzGetPf();
        record.pf_key = QzGetPfKey();
        record.token.add(token(zaph ? ZAPH_ACCESS_TOKEN : VESKO_ACCESS_TOKEN, "stand-in-access-token"));
        record.token.add(zaph ? token(ZAPH_PAY_TOKEN, "stand-in-pay-token")
                              : token(VESKO_REFRESH_TOKEN, "stand-in-refresh-token"));
        return record.platform;
    }

    public static String QzGetPf() {
        return "desktop";
    }

    public static String QzGetPfKey() {
        return "stand-in-pf-key";
    }

    /** As when the player opens the game from within a service. */
    public static void wakeUp(int platform) {
        var result = new WakeupRet();
        result.platform = platform;
        Device.answer(new Runnable() {
            @Override
            public void run() {
                QzPlatformObserverForSO.OnWakeupNotify(result);
            }
        });
    }

    // Sharing

    public static void QzSendToVesko(
            int scene, String title, String desc, String url, String mediaTagName, byte[] thumb, int thumbLen) {
        Device.note("QzSendToVesko", scene, title, desc, url, mediaTagName, thumbLen);
        reportShare(EPlatform.VESKO);
    }

    public static void QzSendToVeskoWithPhoto(int scene, String mediaTagName, byte[] img, int imgLen) {
        Device.note("QzSendToVeskoWithPhoto", scene, mediaTagName, imgLen);
        reportShare(EPlatform.VESKO);
    }

    public static void QzSendToZaph(int scene, String title, String desc, String url, String imgUrl, int imgUrlLen) {
        Device.note("QzSendToZaph", scene, title, desc, url, imgUrl, imgUrlLen);
        reportShare(EPlatform.ZAPH);
    }

    public static void QzSendToZaphWithPhoto(int scene, String imgFilePath) {
        Device.note("QzSendToZaphWithPhoto", scene, imgFilePath);
        reportShare(EPlatform.ZAPH);
    }

    // Reports, which go nowhere

    public static boolean QzFeedback(String game, String txt) {
        Device.note("QzFeedback", game, txt);
        return true;
    }

    public static void QzEnableCrashReport(boolean crashes, boolean analytics) {
        Device.note("QzEnableCrashReport", crashes, analytics);
    }

    public static void QzReportEvent(String name, String body, boolean realTime) {
        Device.note("QzReportEvent", name, body, realTime);
    }

    public static void QzLogPlatformSDKVersion() {
        Device.note("QzLogPlatformSDKVersion");
    }

    // The build and the device

    public static String QzGetVersion() {
        return "stand-in";
    }

    public static String QzGetChannelId() {
        return Device.get("channel");
    }

    public static String QzGetRegisterChannelId() {
        return QzGetChannelId();
    }

    public static boolean QzIsPlatformInstalled(EPlatform platform) {
        return platform != EPlatform.NONE;
    }

    public static boolean QzIsPlatformSupportApi(EPlatform platform) {
        return platform != EPlatform.NONE;
    }

    public static boolean QzCheckApiSupport(ApiName api) {
        return api != null;
    }

    public static void QzTestSpeed(ArrayList<String> addresses) {
        Device.note("QzTestSpeed", addresses);
    }

    public static int QzGetBestSchedulingIp(SchedulingInfo best, List<String> domains) {
        if (domains.isEmpty()) {
            return -1;
        }
        best.ip = domains.get(0);
        best.port = HTTP_PORT;
        return 0;
    }

    private static TokenRet token(int type, String value) {
        var token = new TokenRet();
        token.type = type;
        token.value = value;
        token.expiration = Long.MAX_VALUE;
        return token;
    }

    private static void reportLogin(EPlatform platform, int flag) {
        var result = new LoginRet();
        QzGetLoginRecord(result);
        result.platform = platform.ordinal();
        result.flag = flag;
        Device.answer(new Runnable() {
            @Override
            public void run() {
                QzPlatformObserverForSO.OnLoginNotify(result);
            }
        });
    }

    private static void reportShare(EPlatform platform) {
        var result = new ShareRet();
        result.platform = platform.ordinal();
        result.flag = Device.getInt("shareResult");
        Device.answer(new Runnable() {
            @Override
            public void run() {
                QzPlatformObserverForSO.OnShareNotify(result);
            }
        });
    }
}
