package com.morvask.quorvel;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;

/**
 * Records through the shell's microphone, from the sound file that the device property "microphone" names, or else from
 * the desktop's. Where nothing listens, a recording is two silent seconds.
 */
public final class SoundRecorder {
    private static final SoundRecorder INSTANCE = new SoundRecorder();
    private static final int FRAMES = 100;
    private static final int NO_DATA_FRAME = 0x7C;

    private SoundRecorder() {}

    public static Object getInstance() {
        return INSTANCE;
    }

    public static String getFilePath() {
        return new File(Device.directory(), "recording.amr").getPath();
    }

    public void start() {
        Device.note("SoundRecorder.start");
        try {
            Microphone.open(Device.get("microphone"));
        } catch (UnsatisfiedLinkError noShell) {
            // A host without the shell's microphone records silence.
        }
    }

    public void stop() throws IOException {
        Device.note("SoundRecorder.stop");
        try {
            if (Microphone.close(getFilePath())) {
                return;
            }
        } catch (UnsatisfiedLinkError noShell) {
            // As above.
        }
        try (var out = new FileOutputStream(getFilePath())) {
            out.write("#!AMR\n".getBytes(StandardCharsets.US_ASCII));
            for (int frame = 0; frame < FRAMES; ++frame) {
                out.write(NO_DATA_FRAME);
            }
        }
    }
}
