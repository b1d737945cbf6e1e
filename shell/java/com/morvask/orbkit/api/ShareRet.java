package com.morvask.orbkit.api;

public class ShareRet {
    public int platform;
    public int flag;
    public String desc;
}
