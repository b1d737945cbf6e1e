// The input is a voice recording as another player's client uploaded it. Half of the inputs get the AMR header put in
// front, so that the frames behind it are reached.
#include "engine/audio/Amr.h"
#include "fuzz/Fuzz.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        file.insert(0, engine::amr::kHeader);

    const auto samples = engine::amr::decode(file);
    if (!engine::amr::isAmr(file)) {
        fuzz::require(!samples, "only an AMR file decodes");
        return 0;
    }
    if (!samples)
        return 0;
    fuzz::require(samples->size() % engine::amr::kFrameSamples == 0, "a recording is whole frames");
    // The smallest frame, a frame without data, is one byte.
    fuzz::require(samples->size() / engine::amr::kFrameSamples <= file.size() - engine::amr::kHeader.size(),
                  "no frame is made of nothing");
    const std::string wav = engine::amr::toWav(*samples);
    fuzz::require(wav.size() == 44 + 2 * samples->size(), "the wave holds every sample");
    return 0;
}
