package com.morvask.orbkit.api;

public class WakeupRet {
    public int flag;
    public int platform;
    public String open_id;
    public String media_tag_name;
    public String desc;
}
