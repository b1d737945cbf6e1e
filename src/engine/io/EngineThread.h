#pragma once

#include <cstdint>
#include <functional>

namespace engine {

/// Has the engine's thread run the work at the start of its next frame, in the order of handing over. This is the only
/// way for another thread to reach engine or game objects. Such a thread must not copy or drop a Ref or a Weak.
void runOnEngineThread(std::function<void()> work);

/// Runs what has been handed over so far; what that work hands over in turn waits for the next call.
/// The director calls this once a frame.
void runHandedOverWork();
/// How many times runHandedOverWork() has begun, so that work it runs can tell what else ran in the same frame.
std::uint64_t handOverRound();

} // namespace engine
