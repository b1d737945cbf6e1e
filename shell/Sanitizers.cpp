// How the sanitizers behave in a process that holds a Java VM; without them these are never called.

extern "C" {

/// The VM and the GL driver leak by design, so play scripts count engine objects instead.
/// The VM needs the fault signals for itself, and aborts on a fault that is not its own.
const char* __asan_default_options()
{
    return "detect_leaks=0:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_abort=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}

} // extern "C"
