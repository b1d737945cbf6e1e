#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace shell {

/// Blocks of one size, kept for the process's whole life in one mapping of their own and handed out again as they come
/// back. Whatever the order in which they come and go, a freed block fits the next request whole: the room that they
/// take never grows beyond the most that were out at once. Of that room the pool keeps the pages of as many blocks as
/// it is told, for the next to be used at once, and gives the pages of any more back to the system as they come back,
/// all of them: the pool notes which blocks are empty in a list of its own, not in the blocks.
///
/// It is made for the allocator's own use: it allocates nothing on the C library's heap, it may be constructed before
/// any other static object, and it may be used from any thread. Its mapping is reserved with the first block taken, a
/// page takes memory only once a block on it is written, and the mapping lasts as long as the process: blocks may still
/// come back from threads that outlive the static objects.
class BlockPool {
public:
    /// The most blocks that a pool can have.
    static constexpr std::size_t kMostBlocks = 512;

    /// Up to `blocks` blocks of `blockBytes`, at most kMostBlocks, whose pages the pool keeps for `keptBlocks` of
    /// them, those out included.
    constexpr BlockPool(std::size_t blockBytes, std::size_t blocks, std::size_t keptBlocks) noexcept
        : m_blockBytes(blockBytes), m_blocks(blocks < kMostBlocks ? blocks : kMostBlocks), m_keptBlocks(keptBlocks)
    {}
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    /// A block of blockBytes(), aligned to a page; nullptr once all are out or the mapping cannot be made.
    void* take() noexcept;
    /// Takes back a block that take() gave. Returns false, and does nothing, for memory that is not the pool's.
    bool give(void* block) noexcept;
    bool owns(const void* memory) const noexcept;

    std::size_t blockBytes() const noexcept { return m_blockBytes; }
    /// Keeps every other thread from taking or giving until release(): around a fork, so that the child's copy of the
    /// pool is not held by a thread that it does not have.
    void hold() noexcept;
    void release() noexcept;

    /// Gives back to the system the pages of the blocks waiting beyond the most that were out at once since the call
    /// before last, as a screen's frames may take fewer blocks than the heaviest screen before them did. The room stays
    /// the pool's, and a block whose pages went is lent them again, cleared, as it is next written. Returns how many
    /// blocks' pages went.
    std::size_t giveBackIdle() noexcept;

    /// The pool's blocks at one moment, read together under the pool's lock.
    struct Counts {
        std::size_t out = 0;     ///< Out now.
        std::size_t mostOut = 0; ///< The most ever out at once.
        std::size_t holding = 0; ///< Holding their pages now: those out, and those waiting whose pages were kept.
        std::size_t emptied = 0; ///< Waiting with their pages given back.
    };
    Counts counts() const noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    class Lock {
    public:
        explicit Lock(std::atomic_flag& flag) noexcept;
        ~Lock() { m_flag.clear(std::memory_order_release); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag& m_flag;
    };

    static void push(FreeBlock*& list, void* block) noexcept { list = new (block) FreeBlock{list}; }
    static void* pop(FreeBlock*& list) noexcept { return std::exchange(list, list->next); }
    /// With the lock held.
    void noteTaken() noexcept;
    /// Gives a block's pages back and files it with the emptied; without the lock, and with the block in no list.
    void empty(void* block) noexcept;
    /// With the lock held, and the mapping made.
    std::byte* popEmptied() noexcept;

    const std::size_t m_blockBytes;
    const std::size_t m_blocks;
    const std::size_t m_keptBlocks;
    std::atomic<std::byte*> m_begin{nullptr};
    std::atomic<std::byte*> m_end{nullptr};
    mutable std::atomic_flag m_busy;
    bool m_unmappable = false;
    FreeBlock* m_waiting = nullptr; ///< Those that hold their pages, the last to come back first.
    /// The indexes of those whose pages went back, the last to go first: a link in the block would keep a page of it.
    std::uint16_t m_emptied[kMostBlocks]{};
    std::size_t m_emptiedCount = 0;
    std::size_t m_holding = 0;
    std::size_t m_out = 0;
    std::size_t m_mostOutLately = 0; ///< Since the last giveBackIdle().
    std::size_t m_mostOutBefore = 0; ///< Between the two before.
    std::size_t m_used = 0;          ///< Blocks from the mapping's start that have been handed out at least once.
};

/// The pools for the sizes of block that the software GL driver takes and frees by the frame: the blocks of a frame's
/// draws, a little over 64 KB, and its copies of small pictures as they are uploaded, as large as a mapping of their
/// own would be. Between them the C library's heap holds the blocks that live on, which no longer cut up the room that
/// a frame's blocks need.
class BlockPools {
public:
    static constexpr std::size_t kLeastPooledBytes = 64 * 1024;
    static constexpr std::size_t kFrameBlockBytes = 68 * 1024;
    /// Larger blocks have mappings of their own, which the system takes back as they are freed.
    static constexpr std::size_t kOwnMappingBytes = 128 * 1024;

    /// A block that holds `bytes`, from the pool for that size; nullptr where no pool serves it or the pool is out.
    void* take(std::size_t bytes) noexcept;
    /// The pool that gave a block, or nullptr for memory that is no pool's.
    BlockPool* owner(const void* memory) noexcept;
    /// As BlockPool's, for all of them.
    std::size_t giveBackIdle() noexcept;
    void hold() noexcept;
    void release() noexcept;

    const BlockPool& frames() const noexcept { return m_frames; }
    const BlockPool& pictures() const noexcept { return m_pictures; }

private:
    /// Four times as many as the heaviest frame of the journey takes at once, of which more than it are kept: a few
    /// screens draw more in a frame, which then pays for the pages of the blocks beyond those.
    BlockPool m_frames{kFrameBlockBytes, 320, 96};
    /// Pictures come and go with the screens, and some blocks of this size in every frame: those keep their pages,
    /// and a screen's worth of pictures beyond them, as the heap would have kept their room.
    BlockPool m_pictures{kOwnMappingBytes, 256, 48};
};

/// The pools that the process's allocation calls take from; null where those calls are the C library's alone, as
/// under the sanitizers.
[[gnu::weak]] const BlockPools* allocationPools() noexcept;

} // namespace shell
