// How ThreadSanitizer behaves in every program of a build made with it; without it this is never called.

extern "C" {

/// Only our own code is instrumented. The libraries beneath it (the GL driver, the Java VM, glib, fontconfig, SDL)
/// take their locks in ways that the sanitizer cannot see, so what they touch from inside counts for nothing; what
/// they touch on our behalf is still checked where our code hands it to them.
/// The VM needs the fault signals for itself.
const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:second_deadlock_stack=1";
}

} // extern "C"
