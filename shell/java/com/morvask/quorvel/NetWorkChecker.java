package com.morvask.quorvel;

public final class NetWorkChecker {
    private NetWorkChecker() {}

    /** 0 without a network. */
    public static int isMobileNetworkAvailable() {
        return Device.getInt("network");
    }
}
