// Every sound is a WAV, whatever its name ends in: the client decodes by content.
#include "kinds/Kinds.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr int kRate = 22050;

struct Voice {
    double seconds;  ///< How long a note rings.
    double attack;   ///< The share of that time in which it swells.
    double overtone; ///< As a multiple of the pitch.
    double glide;    ///< Octaves that the pitch moves by.
    double noise;    ///< The share of hiss.
};

const std::map<std::string, Voice> kVoices{
    {"click", {.06, .02, 2, -.5, .15}}, {"pluck", {.5, .01, 2, 0, 0}},    {"bell", {1.1, .005, 3.01, 0, 0}},
    {"horn", {.7, .12, 3, 0, 0}},       {"pad", {3.2, .35, 2.003, 0, 0}}, {"thud", {.28, .01, 1.5, -1.5, .4}},
    {"whoosh", {.4, .4, 1, 1, .95}},    {"zap", {.25, .02, 2.4, -2, .1}},
};

/// The frequency of a note such as "A4", "F#3" or "Bb5".
double pitchOf(const std::string& note)
{
    constexpr std::string_view kScale = "C.D.EF.G.A.B";
    const size_t step = kScale.find(note.front());
    const std::string_view sign = note.size() == 3 ? std::string_view(note).substr(1, 1) : "";
    if (step == kScale.npos || note.size() != 2 + sign.size() || !std::isdigit(uint8_t(note.back())) ||
        sign.find_first_not_of("#b") != sign.npos)
        throw std::runtime_error(fmt::format("'{}' is not a note", note));
    const int semitonesFromA4 = int(step) - 9 + (sign == "#") - (sign == "b") + 12 * (note.back() - '4');
    return 440 * std::exp2(semitonesFromA4 / 12.);
}

void addNote(std::vector<double>& samples, size_t start, const Voice& voice, double pitch, double volume)
{
    const size_t count = size_t(voice.seconds * kRate);
    samples.resize(std::max(samples.size(), start + count));
    Dice dice(1);
    double phase = 0;
    double hiss = 0;
    for (size_t index = 0; index < count; ++index) {
        const double age = double(index) / double(count);
        const double step = pitch * std::exp2(voice.glide * age) / kRate;
        phase += step * kTurn;
        if (voice.noise > 0)
            hiss = std::lerp(hiss, dice(-2, 2), std::min(1., step * 6));
        const double tone = std::sin(phase) + .35 * (1 - age) * std::sin(phase * voice.overtone);
        const double envelope = std::min(age / voice.attack, 1.) * (1 - age) * (1 - age);
        samples[start + index] += volume * envelope * std::lerp(tone, hiss, voice.noise);
    }
}

/// Plays one word per beat: a note, a chord such as "A3/E4", or the rest "-". Gives the samples that the beats take.
size_t addPart(std::vector<double>& samples, const Step& part)
{
    const auto voice = kVoices.find(part.style);
    if (voice == kVoices.end())
        throw std::runtime_error(fmt::format("there is no voice '{}'", part.style));
    const size_t beat = size_t(std::clamp(part.number("beat", .1), .01, 10.) * kRate);
    size_t start = 0;
    for (const std::string& chord : part.words) {
        if (chord != "-")
            for (const std::string& note : engine::splitList(chord, '/'))
                addNote(samples, start, voice->second, pitchOf(note), .3 * part.number("volume", 1));
        start += beat;
    }
    return start;
}

std::string waveFile(const std::vector<double>& samples)
{
    constexpr int kHeaderSize = 36;
    const uint32_t size = uint32_t(samples.size() * sizeof(int16_t));
    std::string bytes = "RIFF";
    appendLittleEndian(bytes, kHeaderSize + size);
    bytes += "WAVEfmt ";
    // Sixteen bytes of format: plain samples in one channel, the rate in samples and bytes, two bytes of 16 bits.
    for (const uint32_t field : {16, 1 | 1 << 16, kRate, kRate * 2, 2 | 16 << 16})
        appendLittleEndian(bytes, field);
    bytes += "data";
    appendLittleEndian(bytes, size);
    for (const double sample : samples)
        appendLittleEndian(bytes, int16_t(std::tanh(sample) * INT16_MAX));
    return bytes;
}

std::string toneFile(const Recipe& recipe)
{
    std::vector<double> samples;
    size_t length = 0;
    bool loops = false;
    for (const Step& part : recipe.steps) {
        length = std::max(length, addPart(samples, part));
        loops |= part.number("loop", 0) != 0;
    }
    if (samples.empty())
        throw std::runtime_error("a voice and notes are needed here");
    if (loops) {
        // What rings past the last beat sounds over the first.
        for (size_t index = length; index < samples.size(); ++index)
            samples[index % length] += samples[index];
        samples.resize(length);
    }
    return waveFile(samples);
}

} // namespace

void addTone(Package& package, const Theme& theme, const Recipe& recipe)
{
    package.add({recipe.origin, {recipe.path}, theme.ingredientsOf(recipe), [recipe] {
                     return std::vector{toneFile(recipe)};
                 }});
}

} // namespace content
