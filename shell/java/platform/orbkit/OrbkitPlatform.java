package platform.orbkit;

import com.morvask.orbkit.api.LoginRet;
import com.morvask.orbkit.schedule.SchedulingInfo;
import java.util.List;

/** The platform SDK as Java code reaches it through the client's native bridge. */
public final class OrbkitPlatform {
    private OrbkitPlatform() {}

    public static native void QzLogin(int platform);
    public static native boolean QzLogout();
    public static native void QzSetPermisson(int permissions);
    public static native void QzRefreshJyToken();
    public static native int QzGetLoginRecord(LoginRet out);
    public static native String QzGetPf();
    public static native String QzGetPfKey();
    public static native void setObserver(int on);

    public static native void QzSendToZaph(
            int scene, String title, String desc, String url, String imgUrl, int imgUrlLen);
    public static native void QzSendToZaphWithPhoto(int scene, String imgFilePath);
    public static native void QzSendToVesko(
            int scene, String title, String desc, String url, String mediaTagName, byte[] thumb, int thumbLen);
    public static native void QzSendToVeskoWithPhoto(int scene, String mediaTagName, byte[] img, int imgLen);

    public static native boolean QzFeedBack(String game, String txt);
    public static native void QzEnableCrashReport(boolean crashes, boolean analytics);
    public static native void QzReportEvent(String name, String body, boolean realTime);
    public static native void QzLogPlatformSDKVersion();
    public static native void throwExp();

    public static native String QzGetVersion();
    public static native String QzGetChannelId();
    public static native String QzGetRegisterChannelId();
    public static native boolean QzIsPlatformInstalled(int platform);
    public static native boolean QzIsPlatformSupportApi(int platform);
    public static native boolean QzCheckApiSupport(int api);
    public static native void QzTestSpeed(List<String> addresses);
    public static native int QzGetBestSchedulingIp(SchedulingInfo info, List<String> domains);
}
