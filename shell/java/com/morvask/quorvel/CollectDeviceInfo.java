package com.morvask.quorvel;

/** Invented facts: nothing about the real machine is given to a server. */
public final class CollectDeviceInfo {
    private CollectDeviceInfo() {}

    public static String getLocalMacAddress() {
        return "02:00:00:00:00:01";
    }

    public static String getDeviceID() {
        return Device.get("id");
    }
}
