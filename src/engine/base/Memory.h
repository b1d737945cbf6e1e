#pragma once

/// The process's memory as the system sees it.
namespace engine {

/// Hands back to the system the pages that the allocator holds free, in each of its heaps: those amid blocks still in
/// use, which freeing alone keeps resident. A screen that reads much and frees it leaves holes that the next screen
/// fills only in part, so that, unreturned, a long game holds what the heaviest of its screens ever touched. Takes 0.1
/// to 2 ms of a heap of some 45 MB.
void returnFreedMemory();

} // namespace engine
