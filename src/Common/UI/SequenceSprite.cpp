#include "Common/UI/SequenceSprite.h"

#include "engine/action/Scheduler.h"
#include "engine/base/Format.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr int kPicturesAhead = 3;

} // namespace

SequenceSprite::SequenceSprite(int fps, int frameCount, std::string_view fileFormat)
    : m_interval(1.f / static_cast<float>(std::max(fps, 1))), m_frameCount(frameCount), m_fileFormat(fileFormat)
{}

Ref<SequenceSprite> SequenceSprite::create(int fps, int frameCount, std::string_view fileFormat)
{
    return make<SequenceSprite>(fps, frameCount, fileFormat);
}

std::vector<std::string> SequenceSprite::pictureFiles(std::string_view fileFormat, int frameCount)
{
    std::vector<std::string> files;
    for (int frame = 0; frame < frameCount; ++frame)
        files.push_back(formatText(fileFormat, frame));
    return files;
}

void SequenceSprite::play(int startDelay)
{
    rewindTo(0);
    m_stepsToWait = startDelay;
    if (startDelay <= 0)
        showFrame(0);
    schedule(&SequenceSprite::step, m_interval);
}

void SequenceSprite::holdFirstPicture()
{
    if (m_releaseFrameTexture || m_frameTextures[0])
        return;
    // A missing frame is reported when it is due, and only if it is.
    const std::string file = formatText(m_fileFormat, 0);
    if (FileSystem::instance().exists(file))
        m_frameTextures[0] = TextureCache::instance().load(file);
}

void SequenceSprite::playSince(double seconds)
{
    play();
    // A timer that is late by more than its interval steps once: the steps that would have come meanwhile come now.
    // Once a loop has shown its last frame, each further round ends where it began, so whole rounds are passed over,
    // unless a frame of theirs is announced.
    const double round = (m_frameCount - clamped(m_loopStartFrame)) * static_cast<double>(m_interval);
    for (int steps = 1; seconds + kTimeTolerance >= m_interval && isPlaying(); seconds -= m_interval, ++steps) {
        step();
        if (steps == m_frameCount && m_isLoop && m_triggerFrame == 0 && round > 0)
            seconds -= std::max(0.0, std::floor((seconds - m_interval) / round)) * round;
    }
    backdate(&SequenceSprite::step, seconds);
}

void SequenceSprite::gotoAndPlay(int frame)
{
    gotoAndStop(frame);
    schedule(&SequenceSprite::step, m_interval);
}

void SequenceSprite::gotoAndStop(int frame)
{
    rewindTo(frame);
    showFrame(m_currentFrame);
}

void SequenceSprite::stop()
{
    if (!isPlaying())
        return;
    unschedule(&SequenceSprite::step);
    if (!m_keepLastFrame)
        setTexture(nullptr);
}

void SequenceSprite::rewindTo(int frame)
{
    stop();
    m_stepsToWait = 0;
    m_currentFrame = clamped(frame);
}

int SequenceSprite::clamped(int frame) const
{
    return std::max(0, std::min(frame, m_frameCount - 1));
}

void SequenceSprite::step()
{
    if (m_stepsToWait > 0) {
        --m_stepsToWait;
        return;
    }
    if (m_triggerFrame != 0 && m_currentFrame == m_triggerFrame)
        triggered.emit();
    if (m_currentFrame >= m_frameCount) {
        if (!m_isLoop) {
            stop();
            completed.emit(this);
            return;
        }
        m_currentFrame = clamped(m_loopStartFrame);
    }
    showFrame(m_currentFrame++);
}

void SequenceSprite::showFrame(int frame)
{
    TextureCache& cache = TextureCache::instance();
    if (m_releaseFrameTexture && texture())
        cache.remove(texture());
    Ref<Texture> picture = m_frameTextures[frame];
    if (!picture)
        picture = cache.load(formatText(m_fileFormat, frame));
    if (!m_releaseFrameTexture)
        m_frameTextures[frame] = picture;
    if (picture)
        setTexture(picture);
    if (picture && m_placesInAtlas) {
        Texture* const shown = picture.get();
        Renderer::instance().prepareAtlasPlaces(std::span(&shown, 1));
    }
    // The worker may take longer than a step over a large picture, so a few are asked for at once; a sequence that
    // lets its pictures go asks only for the next.
    if (m_asksAheadInTurn && !m_isLoop && !m_releaseFrameTexture)
        return decodeAhead(frame + 1, frame + kPicturesAhead);
    for (int ahead = m_releaseFrameTexture ? 1 : kPicturesAhead; ahead > 0 && frame < m_frameCount; --ahead) {
        frame = frame + 1 < m_frameCount || !m_isLoop ? frame + 1 : clamped(m_loopStartFrame);
        decodeAhead(frame);
    }
}

void SequenceSprite::decodeAhead(int frame, int andOnTo)
{
    if (frame >= m_frameCount || m_awaited.contains(frame))
        return;
    const auto andTheNext = [&] {
        if (frame < andOnTo)
            decodeAhead(frame + 1, andOnTo);
    };
    if (m_frameTextures[frame])
        return andTheNext();
    TextureCache& cache = TextureCache::instance();
    const std::string file = formatText(m_fileFormat, frame);
    // A missing frame is reported when it is due, and only if it is.
    if (cache.find(file) || !FileSystem::instance().exists(file))
        return andTheNext();
    m_awaited.insert(frame);
    cache.loadAsync(file, this, [this, frame, andOnTo](Texture* picture) {
        m_awaited.erase(frame);
        if (!m_releaseFrameTexture && picture)
            m_frameTextures[frame] = picture;
        if (frame < andOnTo)
            decodeAhead(frame + 1, andOnTo);
    });
}
