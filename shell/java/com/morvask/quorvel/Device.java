package com.morvask.quorvel;

import com.morvask.orbkit.api.QzPlatform;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.security.SecureRandom;
import java.util.Properties;
import platform.mi.MiMainActicity;
import platform.orbkit.PalvexHelper;
import platform.p91.P91Helper;

/**
 * What the stand-in SDKs share: the state of the imagined phone, kept in the data directory, and a journal of what the
 * client asked of it. docs/play-scripts.md lists the properties and events.
 */
public final class Device {
    private static final Properties defaults = new Properties();
    private static final Properties state = new Properties(defaults);
    private static final StringBuilder journal = new StringBuilder();
    private static final String ID_PREFIX = "86";
    private static final int ID_DIGITS = 15;
    private static File directory;

    static {
        setDefault("account", "tester");
        setDefault("id", "");
        setDefault("network", "2");
        setDefault("loginResult", "0");
        setDefault("shareResult", "0");
        setDefault("payResult", "0");
        setDefault("securityResult", "2");
        setDefault("signedIn", "0");
        setDefault("microphone", "");
    }

    private Device() {}

    // For the shell

    static void open(String dataDirectory) throws IOException {
        directory = new File(dataDirectory, "device");
        directory.mkdirs();
        if (stateFile().exists()) {
            try (var in = new FileInputStream(stateFile())) {
                state.load(in);
            }
        }
        if (!state.containsKey("id"))
            set("id", madeId());
    }

    /**
     * A phone's id of its own for this folder, which names its guest: fifteen digits, as a phone's are, the first two
     * those of the imagined phone's maker.
     */
    private static String madeId() {
        var random = new SecureRandom();
        var id = new StringBuilder(ID_PREFIX);
        while (id.length() < ID_DIGITS) {
            id.append((char) ('0' + random.nextInt(10)));
        }
        return id.toString();
    }

    static void setDefault(String name, String value) {
        defaults.setProperty(name, value);
    }

    static void raise(String event, int code) {
        switch (event) {
            case "sessionInvalid" -> answer(isXiaomi() ? MiMainActicity::onSessionInvalidCallBack
                                                       : P91Helper::onSessionInvalidCallBack);
            case "switchAccount" -> answer(isXiaomi() ? () -> MiMainActicity.onSwitchAccountCallBack(code)
                                                      : () -> P91Helper.onSwitchAccountCallBack(code));
            case "payNeedsLogin" -> answer(() -> PalvexHelper.onPayGameNeedLoginCallBack(code));
            case "wakeUp" -> QzPlatform.wakeUp(code);
            default -> throw new IllegalArgumentException("the device knows no event " + event);
        }
    }

    /** The calls since the last time, one a line. */
    static synchronized String takeJournal() {
        String lines = journal.toString();
        journal.setLength(0);
        return lines;
    }

    // For the stand-in SDKs

    public static String get(String name) {
        return state.getProperty(name, "");
    }

    public static int getInt(String name) {
        return Integer.parseInt(get(name));
    }

    public static void set(String name, String value) {
        if (!defaults.containsKey(name)) {
            throw new IllegalArgumentException("the device has no property " + name);
        }
        state.setProperty(name, value);
        try (var out = new FileOutputStream(stateFile())) {
            state.store(out, null);
        } catch (IOException error) {
            throw new UncheckedIOException(error);
        }
    }

    public static File directory() {
        return directory;
    }

    public static synchronized void note(String call, Object... arguments) {
        journal.append(call);
        for (Object argument : arguments) {
            journal.append(' ').append(String.valueOf(argument).replace('\n', ' '));
        }
        journal.append('\n');
    }

    /** Delivers a result on a thread of its own, as SDKs do, but waits for it, so that runs are repeatable. */
    public static void answer(Runnable result) {
        var thread = new Thread(result, "sdk");
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException interrupted) {
            Thread.currentThread().interrupt();
        }
    }

    private static boolean isXiaomi() {
        return get("channel").equals("2062");
    }

    private static File stateFile() {
        return new File(directory, "state.properties");
    }
}
