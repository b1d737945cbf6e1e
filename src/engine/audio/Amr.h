#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::amr {

/// AMR-NB speaks at 8 kHz, in frames of 20 ms.
inline constexpr int kSampleRate = 8000;
inline constexpr std::size_t kFrameSamples = 160;
/// What every AMR-NB file begins with.
inline constexpr std::string_view kHeader = "#!AMR\n";

bool isAmr(std::string_view file);
/// The 16-bit samples of an AMR-NB file; nothing if it is none or is damaged.
std::optional<std::vector<std::int16_t>> decode(std::string_view file);
/// An AMR-NB file at 12.2 kbit/s of 16-bit samples at 8 kHz: 32 bytes for every 20 ms, after the header.
std::string encode(std::span<const std::int16_t> samples);
/// The same samples as a WAV file, which the mixer reads.
std::string toWav(std::span<const std::int16_t> samples, int sampleRate = kSampleRate);

} // namespace engine::amr
