package com.morvask.orbkit.api;

public class TokenRet {
    public int type;
    public String value;
    public long expiration;
}
