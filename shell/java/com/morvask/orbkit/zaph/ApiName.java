package com.morvask.orbkit.zaph;

public enum ApiName {
    SEND_WITH_PHOTO;

    /** Null for a function that this SDK does not have. */
    public static ApiName getEnum(int number) {
        return number >= 0 && number < values().length ? values()[number] : null;
    }
}
