// A library loaded after the start, as the client and what it links are, with a block of thread-local storage.

namespace {

thread_local long tCount = 0;

} // namespace

/// Where the calling thread's count lies; the first call in a thread makes the C library allocate its block.
extern "C" long* threadLocalCount()
{
    return &tCount;
}
