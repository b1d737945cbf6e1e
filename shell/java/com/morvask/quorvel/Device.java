package com.morvask.quorvel;

import com.morvask.orbkit.api.QzPlatform;
import java.io.File;
import java.io.FileInputStream;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.charset.StandardCharsets;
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
    private static final String FORMER_ACCOUNT = "tester";
    private static final String ID_PREFIX = "86";
    private static final int ID_DIGITS = 15;
    /** Below this, each of the ten digits is as likely as the others. */
    private static final int UNBIASED_OCTETS = 250;
    private static File directory;
    private static boolean firstLaunch;

    static {
        setDefault("account", "");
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

    /**
     * Takes up the phone of a data directory. Its owner's account with the messenger and the stores is its own, named
     * at its first launch by its id, so that two folders never sign in to one account unless told to.
     */
    static void open(String dataDirectory) throws IOException {
        directory = new File(dataDirectory, "device");
        directory.mkdirs();
        state.clear();
        if (stateFile().exists()) {
            try (var in = new FileInputStream(stateFile())) {
                state.load(in);
            }
        }
        firstLaunch = !state.containsKey("id");
        if (firstLaunch)
            set("id", madeId());
        // A phone set up before each had an account of its own signed in to the one that all phones shared.
        if (!state.containsKey("account"))
            set("account", state.containsKey("signedIn") ? FORMER_ACCOUNT : get("id"));
    }

    /** At the phone's first launch, names its owner's account in place of its id. */
    static void claim(String account) {
        if (firstLaunch)
            set("account", account);
    }

    /**
     * A phone's id of its own for this folder, which names its guest: fifteen digits, as a phone's are, the first two
     * those of the imagined phone's maker.
     */
    private static String madeId() throws IOException {
        // Read from the system's source, as SecureRandom would: it takes the VM far longer to set that up as it starts.
        var id = new StringBuilder(ID_PREFIX);
        try (var random = new FileInputStream("/dev/urandom")) {
            while (id.length() < ID_DIGITS) {
                int octet = random.read();
                if (octet < 0) {
                    throw new IOException("/dev/urandom has ended");
                }
                if (octet < UNBIASED_OCTETS) {
                    id.append((char) ('0' + octet % 10));
                }
            }
        }
        return id.toString();
    }

    static void setDefault(String name, String value) {
        defaults.setProperty(name, value);
    }

    static void raise(String event, int code) {
        boolean xiaomi = isXiaomi();
        switch (event) {
            case "sessionInvalid", "switchAccount", "payNeedsLogin" -> answer(new Runnable() {
                @Override
                public void run() {
                    callBack(event, code, xiaomi);
                }
            });
            case "wakeUp" -> QzPlatform.wakeUp(code);
            default -> throw new IllegalArgumentException("the device knows no event " + event);
        }
    }

    /** What the store or the platform calls back for an event that raise() answers. */
    private static void callBack(String event, int code, boolean xiaomi) {
        switch (event) {
            case "sessionInvalid" -> {
                if (xiaomi) {
                    MiMainActicity.onSessionInvalidCallBack();
                } else {
                    P91Helper.onSessionInvalidCallBack();
                }
            }
            case "switchAccount" -> {
                if (xiaomi) {
                    MiMainActicity.onSwitchAccountCallBack(code);
                } else {
                    P91Helper.onSwitchAccountCallBack(code);
                }
            }
            default -> PalvexHelper.onPayGameNeedLoginCallBack(code);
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
            out.write(stored(state).getBytes(StandardCharsets.ISO_8859_1));
        } catch (IOException error) {
            throw new UncheckedIOException(error);
        }
    }

    /**
     * What Properties.store writes, less its comment of the date, which takes the VM longer to work out the first time
     * than all the rest of its start: a line of each name and value, escaped for Properties.load.
     */
    private static String stored(Properties properties) {
        var text = new StringBuilder();
        for (var entry : properties.entrySet()) {
            escape(entry.getKey().toString(), text);
            text.append('=');
            escape(entry.getValue().toString(), text);
            text.append('\n');
        }
        return text.toString();
    }

    private static void escape(String text, StringBuilder out) {
        for (char c : text.toCharArray()) {
            if (c > ' ' && c < 0x7f && "\\=:#!".indexOf(c) < 0) {
                out.append(c);
            } else {
                String hex = Integer.toHexString(c);
                out.append("\\u").append("0000", hex.length(), 4).append(hex);
            }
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

    /**
     * Delivers a result on a thread of its own, as SDKs do, but waits for it, so that runs are repeatable. The results
     * are classes, not lambdas, as a phone's build makes them: the first lambda that the VM links here has it generate
     * its invoke machinery, some 10 ms of the engine's thread in the frame of the first sign-in.
     */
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
