package com.morvask.quorvel;

/** The application's manifest, its storage and the system's installer. */
public final class GameBaseHelper {
    private GameBaseHelper() {}

    public static String getSDCardPath() {
        return Device.directory().getPath();
    }

    public static String getMetaDataByName(String name) {
        return Device.get(name);
    }

    /** A desktop cannot install a phone's package. */
    public static void updateForAndroid(String path) {
        Device.note("updateForAndroid", path);
    }
}
