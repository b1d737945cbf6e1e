package com.morvask.quorvel;

/** The client's life cycle. The shell calls these on the thread that owns the GL context. */
public final class Renderer {
    private Renderer() {}

    static void loadClient(String path) {
        System.load(path);
    }

    static native void nativeInit(int width, int height);

    static native void nativeOnPause();

    static native void nativeOnResume();

    static native void nativeOnDestroy();
}
