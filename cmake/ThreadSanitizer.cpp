// How ThreadSanitizer behaves in every program of a build made with it, and what the programs do for it; no other build
// compiles this.

#include <cstdlib>

namespace {

/// The software GL driver draws each batch of draws on threads of its own, and frees a finished batch's fence on the
/// thread that sends the next batch, once it has read the fence's count as complete without taking the fence's lock:
/// the rasteriser that counted last may still be releasing that lock. Natively that release touches memory just
/// freed. Here the sanitizer's record of the lock goes with the fence while the rasteriser still updates it, and the
/// sanitizer faults inside itself, which in the game the Java VM's handler turns into an abort without a word. So in
/// this build the driver draws on the thread that sends it the draws; a count that the environment names is kept.
[[gnu::constructor]] void drawOnTheSendingThread()
{
    setenv("LP_NUM_THREADS", "0", 0);
}

} // namespace

extern "C" {

/// Only our own code is instrumented. The libraries beneath it (the GL driver, the Java VM, glib, fontconfig, SDL)
/// take their locks in ways that the sanitizer cannot see, so what they touch from inside counts for nothing; what
/// they touch on our behalf is still checked where our code hands it to them.
/// The VM needs the fault signals for itself.
/// A library loaded after the start (the client, and RE2 and the GL driver with it) gets a thread-local block in each
/// thread when that thread first uses it, and where the block starts 16 bytes into a page the sanitizer reads its
/// bounds from the 16 bytes before it, as an old C library kept them. This one takes the block from malloc, so those
/// bytes are another block's, and the range that they seem to name is cleared of what the sanitizer knew, or, reaching
/// from one part of memory into another, its shadow cannot be mapped and the program ends with status 66. The block
/// comes from the sanitizer's own malloc, which has cleared it already.
const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1:handle_segv=0:handle_sigbus=0:handle_sigfpe=0:second_deadlock_stack=1:"
           "intercept_tls_get_addr=0";
}

} // extern "C"
