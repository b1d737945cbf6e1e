package com.morvask.orbkit.consts;

public enum EPlatform {
    NONE,
    VESKO,
    ZAPH;

    public static EPlatform getEnum(int number) {
        return number >= 0 && number < values().length ? values()[number] : NONE;
    }
}
