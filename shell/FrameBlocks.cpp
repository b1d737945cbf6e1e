// The C library's allocation calls, with the blocks that the software GL driver takes and frees by the frame kept
// apart from its heap.
//
// The driver takes the memory of a frame's draws in blocks of a little over 64 KB, dozens in each frame, and frees them
// as the frame is drawn; its copies of small pictures come and go with the screens. On the heap, small blocks that live
// on are laid in the room that they leave, and the next frame's blocks no longer fit there: the heap grows by a step
// whenever a frame takes more than it has room for in whole pieces, and keeps the room that it leaves resident. In
// pools of their own, any freed block fits the next one whole, and the pools hold no more than the most that was out at
// once.
//
// Everything else, and every block once its pool is out, is the C library's, which these calls pass on to. Asked to
// give back free memory, as a change of scene asks, the pools give back what the frames have not needed lately too.
// The builds under the sanitizers leave this file out.

#include "shell/BlockPool.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <pthread.h>

extern "C" {
void* __libc_malloc(std::size_t bytes) noexcept;
void __libc_free(void* memory) noexcept;
void* __libc_calloc(std::size_t count, std::size_t bytes) noexcept;
void* __libc_realloc(void* memory, std::size_t bytes) noexcept;
}

namespace {

constinit shell::BlockPools pools;

/// A child process has only the thread that forked it, so no other may hold a pool as it starts.
[[maybe_unused]] const int heldAcrossForks =
    pthread_atfork([] { pools.hold(); }, [] { pools.release(); }, [] { pools.release(); });

/// The C library's own call of that name, which it exports under no other.
template <typename Call>
Call libraryCall(std::atomic<Call>& library, const char* name)
{
    Call call = library.load(std::memory_order_acquire);
    if (!call) {
        call = reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
        library.store(call, std::memory_order_release);
    }
    return call;
}

std::size_t libraryUsableSize(void* memory)
{
    static std::atomic<std::size_t (*)(void*)> library{nullptr};
    return libraryCall(library, "malloc_usable_size")(memory);
}

int libraryTrim(std::size_t pad)
{
    static std::atomic<int (*)(std::size_t)> library{nullptr};
    return libraryCall(library, "malloc_trim")(pad);
}

} // namespace

const shell::BlockPools* shell::allocationPools() noexcept
{
    return &pools;
}

extern "C" {

void* malloc(std::size_t bytes) noexcept
{
    if (void* block = pools.take(bytes))
        return block;
    return __libc_malloc(bytes);
}

void free(void* memory) noexcept
{
    if (auto* pool = pools.owner(memory))
        pool->give(memory);
    else
        __libc_free(memory);
}

void* calloc(std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    if (!__builtin_mul_overflow(count, size, &bytes))
        if (void* block = pools.take(bytes))
            return std::memset(block, 0, bytes); // A pooled block may have been used before.
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t bytes) noexcept
{
    auto* pool = pools.owner(memory);
    if (!pool)
        return __libc_realloc(memory, bytes);
    if (bytes == 0) { // As the C library does: the block is freed and there is none.
        pool->give(memory);
        return nullptr;
    }
    if (bytes <= pool->blockBytes())
        return memory;
    void* moved = __libc_malloc(bytes);
    if (!moved)
        return nullptr;
    std::memcpy(moved, memory, pool->blockBytes());
    pool->give(memory);
    return moved;
}

void* reallocarray(void* memory, std::size_t count, std::size_t size) noexcept
{
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(memory, bytes);
}

int malloc_trim(std::size_t pad) noexcept
{
    const bool pooled = pools.giveBackIdle() > 0;
    return libraryTrim(pad) || pooled;
}

std::size_t malloc_usable_size(void* memory) noexcept
{
    auto* pool = pools.owner(memory);
    return pool ? pool->blockBytes() : libraryUsableSize(memory);
}

} // extern "C"
