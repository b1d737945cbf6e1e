package com.morvask.quorvel;

/** The phone's microphone, which the shell provides: shell/Microphone.h. */
final class Microphone {
    private Microphone() {}

    /** Starts listening: to the sound file named, or when there is none, to the desktop's microphone. */
    static native void open(String soundFile);

    /** Stops, and writes what was heard as AMR. False when nothing listened. */
    static native boolean close(String amrFile);
}
