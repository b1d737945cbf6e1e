package com.morvask.orbkit.schedule;

public class SchedulingInfo {
    public String ip;
    public int port;
}
