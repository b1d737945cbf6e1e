package com.morvask.orbkit.api;

/** Where the platform SDK reports to the client. */
public final class QzPlatformObserverForSO {
    private QzPlatformObserverForSO() {}

    public static native void OnLoginNotify(LoginRet result);

    public static native void OnShareNotify(ShareRet result);

    public static native void OnWakeupNotify(WakeupRet result);
}
