#pragma once

#include "engine/base/Object.h"

#include <deque>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

/// Decodes pictures on the texture cache's worker before they are shown, and holds them, past any purge of the cache,
/// for as long as it lives. A file that the package lacks is skipped without a word: whoever shows it reports it.
class PicturePreload : public engine::Object {
public:
    static constexpr int kAllAtOnce = std::numeric_limits<int>::max();

    /// `whenLoaded` follows once all have come, or a failure has been logged for them. It is dropped if all were
    /// cached: then isLoading() is false as soon as this returns. What the worker finishes together is uploaded in one
    /// frame, so with `mostAtOnce` no more than that many are asked for at a time, the next as one comes.
    void load(std::span<const std::string> files, std::function<void()> whenLoaded = {}, int mostAtOnce = kAllAtOnce);
    /// As load(), all at once, but of pictures over `largePixels` no more than `largeAFrame` are uploaded in a frame,
    /// the others in the frames after (see TextureCache::LargeUploads): for many pictures of which some are large.
    void loadInTurn(std::span<const std::string> files, long largePixels, int largeAFrame);
    /// Sent to the GPU whole, a card's picture of 490 by 706 took a frame of the software driver 1.2 to 2 ms, and a
    /// card's backdrop 1 ms.
    static constexpr long kBandedPixels = 200L * 200;
    static constexpr int kBandRows = 180;
    /// As load(), but each picture over kBandedPixels goes to the GPU kBandRows rows a frame, after a frame that makes
    /// room for it, and no more than one band of them in a frame; it counts as come once its last band has gone.
    void loadInBands(std::span<const std::string> files, std::function<void()> whenLoaded = {},
                     int mostAtOnce = kAllAtOnce);
    bool isLoading() const { return m_awaited > 0; }

private:
    void requestMore();
    void countArrival(bool isLate);

    std::vector<engine::Ref<engine::Texture>> m_pictures;
    std::deque<std::string> m_waiting;
    std::function<void()> m_whenLoaded;
    int m_awaited = 0;
    int m_onTheirWay = 0;
    int m_mostAtOnce = kAllAtOnce;
    long m_largePixels = 0;
    int m_largeAFrame = 0; ///< None unless loadInTurn() or loadInBands() says.
    int m_largeRows = 0;
    bool m_isRequesting = false;
};
