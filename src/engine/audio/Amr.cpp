/*
 * Turns AMR-NB recordings into 16-bit samples and back, and wraps samples as a WAV file. decode()
 * walks the file frame by frame, finding each frame's length from its header byte, and appends 160
 * samples for each. encode() cuts the samples into blocks of 160 and writes one frame for each.
 * Both hold a codec state that is freed on every way out.
 */
#include "engine/audio/Amr.h"

#include <opencore-amrnb/interf_dec.h>
#include <opencore-amrnb/interf_enc.h>

#include <array>
#include <memory>

namespace engine::amr {
namespace {

/// The bytes of a frame after its header byte, by the frame's mode.
constexpr std::array<int, 16> kFrameBytes{12, 13, 15, 17, 19, 20, 26, 31, 5, 0, 0, 0, 0, 0, 0, 0};
constexpr int kMode122 = 7; // MR122
// The one mode without further bytes that decode() accepts.
constexpr int kNoData = 15;

// Writes the lowest byte first, whatever the machine's own order: 8000 (0x1F40) in 4 bytes becomes
// 40 1F 00 00.
void appendLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

bool isAmr(std::string_view file)
{
    return file.starts_with(kHeader);
}

std::optional<std::vector<std::int16_t>> decode(std::string_view file)
{
    if (!isAmr(file))
        return std::nullopt;
    const std::unique_ptr<void, void (*)(void*)> state(Decoder_Interface_init(), Decoder_Interface_exit);
    if (!state)
        return std::nullopt;
    std::vector<std::int16_t> samples;
    std::array<unsigned char, 32> frame{};
    std::array<short, kFrameSamples> pcm{};
    for (std::size_t at = kHeader.size(); at < file.size();) {
        const auto head = static_cast<unsigned char>(file[at]);
        // The mode is in bits 3 to 6: 0x3C gives 7, so the frame is 1 + 31 = 32 bytes long, which
        // just fills `frame`.
        const int mode = (head >> 3) & 0x0F;
        const std::size_t length = 1 + static_cast<std::size_t>(kFrameBytes[static_cast<std::size_t>(mode)]);
        // A cut-off frame or an unused mode ends the decoding. What came before it is kept;
        // without any samples the result is nothing. A file of the header alone gives an empty
        // list instead.
        if (at + length > file.size() || (kFrameBytes[static_cast<std::size_t>(mode)] == 0 && mode != kNoData))
            return samples.empty() ? std::nullopt : std::optional(samples);
        std::copy_n(file.begin() + static_cast<std::ptrdiff_t>(at), length, frame.begin());
        Decoder_Interface_Decode(state.get(), frame.data(), pcm.data(), 0);
        samples.insert(samples.end(), pcm.begin(), pcm.end());
        at += length;
    }
    return samples;
}

std::string encode(std::span<const std::int16_t> samples)
{
    const std::unique_ptr<void, void (*)(void*)> state(Encoder_Interface_init(0), Encoder_Interface_exit);
    std::string file(kHeader);
    std::array<short, kFrameSamples> pcm{};
    std::array<unsigned char, 64> frame{};
    for (std::size_t first = 0; first < samples.size(); first += kFrameSamples) {
        // Clears the last block's samples, so that a short final block ends in silence: of 200
        // samples, the second frame takes 40 and 120 zeros.
        pcm.fill(0);
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(first),
                    std::min(kFrameSamples, samples.size() - first), pcm.begin());
        const int bytes =
            Encoder_Interface_Encode(state.get(), static_cast<Mode>(kMode122), pcm.data(), frame.data(), 0);
        // A negative result adds nothing to the file.
        file.append(reinterpret_cast<const char*>(frame.data()), static_cast<std::size_t>(std::max(bytes, 0)));
    }
    return file;
}

std::string toWav(std::span<const std::int16_t> samples, int sampleRate)
{
    constexpr int kHeaderBytes = 44;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string wav;
    wav.reserve(kHeaderBytes + dataBytes);
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    appendLittle(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittle(wav, 16, 4);
    appendLittle(wav, 1, 2); // PCM
    appendLittle(wav, 1, 2); // mono
    appendLittle(wav, static_cast<std::uint32_t>(sampleRate), 4);
    // Bytes per second: 8000 samples of 2 bytes make 16000.
    appendLittle(wav, static_cast<std::uint32_t>(sampleRate * 2), 4);
    appendLittle(wav, 2, 2);
    appendLittle(wav, 16, 2);
    wav += "data";
    appendLittle(wav, dataBytes, 4);
    for (const std::int16_t sample : samples)
        appendLittle(wav, static_cast<std::uint16_t>(sample), 2);
    return wav;
}

} // namespace engine::amr
