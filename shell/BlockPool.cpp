/*
 * Hands out fixed-size blocks from a mapping made on first use, with a spin lock guarding the free
 * lists and counts. take() prefers a waiting block that still has its pages, then an emptied one,
 * then an untouched one. give() keeps a returned block waiting or passes it to empty(), and
 * giveBackIdle() later empties waiting blocks beyond recent demand. BlockPools chooses a pool by
 * size when taking and by address when finding an owner.
 */
#include "shell/BlockPool.h"

#include <algorithm>
#include <thread>

#include <sys/mman.h>
#include <unistd.h>

namespace shell {

BlockPool::Lock::Lock(std::atomic_flag& flag) noexcept : m_flag(flag)
{
    // Held for a few instructions, and rarely wanted by two threads at once.
    while (m_flag.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void BlockPool::noteTaken() noexcept
{
    m_mostOutLately = std::max(m_mostOutLately, ++m_out);
}

void* BlockPool::take() noexcept
{
    Lock lock(m_busy);
    // A waiting block is already counted in m_holding, so only the two later branches raise that
    // count.
    if (m_waiting) {
        noteTaken();
        return pop(m_waiting);
    }
    if (m_emptiedCount > 0) {
        noteTaken();
        ++m_holding;
        return popEmptied();
    }
    if (m_used == m_blocks || m_unmappable)
        return nullptr;
    std::byte* begin = m_begin.load(std::memory_order_relaxed);
    if (!begin) {
        // Reserved, not committed: the system lends the pages as they are first written.
        void* mapping = mmap(nullptr, m_blockBytes * m_blocks, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // The failure is remembered, so later calls return nullptr without asking the system
        // again.
        if (mapping == MAP_FAILED) {
            m_unmappable = true;
            return nullptr;
        }
        begin = static_cast<std::byte*>(mapping);
        // The end is stored first because owns() reads the beginning first: whoever sees a
        // beginning also sees the end.
        m_end.store(begin + m_blockBytes * m_blocks, std::memory_order_release);
        m_begin.store(begin, std::memory_order_release);
    }
    noteTaken();
    ++m_holding;
    return begin + m_blockBytes * m_used++;
}

bool BlockPool::give(void* block) noexcept
{
    if (!owns(block))
        return false;
    {
        Lock lock(m_busy);
        --m_out;
        // m_holding still counts this block: with 96 kept, it waits if 96 hold their pages, but is
        // emptied at 97, leaving 96.
        if (m_holding <= m_keptBlocks) {
            push(m_waiting, block);
            return true;
        }
        --m_holding;
    }
    empty(block);
    return true;
}

void BlockPool::empty(void* block) noexcept
{
    // Outside the lock, and before any other thread can be handed the block. The system lends the pages again,
    // cleared, as they are next written.
    madvise(block, m_blockBytes, MADV_DONTNEED);
    const std::byte* begin = m_begin.load(std::memory_order_relaxed);
    const auto index = static_cast<std::uint16_t>((static_cast<std::byte*>(block) - begin) / m_blockBytes);
    Lock lock(m_busy);
    m_emptied[m_emptiedCount++] = index;
}

std::byte* BlockPool::popEmptied() noexcept
{
    return m_begin.load(std::memory_order_relaxed) + m_blockBytes * m_emptied[--m_emptiedCount];
}

std::size_t BlockPool::giveBackIdle() noexcept
{
    std::size_t kept = 0;
    {
        Lock lock(m_busy);
        // If at most 40 were out in the last period and 10 in this one, 40 are kept now; another
        // period of 10 lets the next call keep only 10.
        kept = std::max(m_mostOutLately, m_mostOutBefore);
        m_mostOutBefore = std::exchange(m_mostOutLately, m_out);
    }
    std::size_t emptied = 0;
    // The lock is taken anew for each block, so other threads can use the pool while pages go
    // back.
    for (;;) {
        void* block = nullptr;
        {
            Lock lock(m_busy);
            if (m_holding <= kept || !m_waiting)
                break;
            block = pop(m_waiting);
            --m_holding;
        }
        empty(block);
        ++emptied;
    }
    return emptied;
}

bool BlockPool::owns(const void* memory) const noexcept
{
    // A block can only be given back by a thread that was handed it, after the mapping was published.
    const auto* byte = static_cast<const std::byte*>(memory);
    const std::byte* begin = m_begin.load(std::memory_order_acquire);
    return begin && byte >= begin && byte < m_end.load(std::memory_order_acquire);
}

void BlockPool::hold() noexcept
{
    // The flag is not recursive: a thread that calls hold() and then takes or gives a block before
    // release() spins for ever.
    while (m_busy.test_and_set(std::memory_order_acquire))
        std::this_thread::yield();
}

void BlockPool::release() noexcept
{
    m_busy.clear(std::memory_order_release);
}

BlockPool::Counts BlockPool::counts() const noexcept
{
    Lock lock(m_busy);
    return {.out = m_out, .mostOut = m_used, .holding = m_holding, .emptied = m_emptiedCount};
}

void* BlockPools::take(std::size_t bytes) noexcept
{
    if (bytes < kLeastPooledBytes || bytes >= kOwnMappingBytes)
        return nullptr;
    // Requests from 64 KB to 68 KB inclusive use m_frames, larger ones below 128 KB use
    // m_pictures; 70 KB therefore occupies a 128 KB block.
    return (bytes <= kFrameBlockBytes ? m_frames : m_pictures).take();
}

std::size_t BlockPools::giveBackIdle() noexcept
{
    return m_frames.giveBackIdle() + m_pictures.giveBackIdle();
}

void BlockPools::hold() noexcept
{
    m_frames.hold();
    m_pictures.hold();
}

void BlockPools::release() noexcept
{
    m_pictures.release();
    m_frames.release();
}

BlockPool* BlockPools::owner(const void* memory) noexcept
{
    if (m_frames.owns(memory))
        return &m_frames;
    if (m_pictures.owns(memory))
        return &m_pictures;
    return nullptr;
}

} // namespace shell
