#pragma once

#include "engine/base/Singleton.h"
#include "engine/io/WorkerThread.h"
#include "engine/render/Texture.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Shares the textures of picture files. A plain pointer from here is good until the cache is next purged.
class TextureCache : public Singleton<TextureCache> {
public:
    using Loaded = std::function<void(Texture*)>;

    /// Totals since the program started.
    struct Statistics {
        /// Processor time that the engine's thread spent reading pictures that the cache lacked, and uploading them.
        std::chrono::nanoseconds reading{};
        /// Pictures that load() decoded on the engine's thread, finding none decoded ahead.
        int decodedHere = 0;
    };

    /// The cached texture, read now if need be. A missing or damaged file gives a log line and null. A read, here or
    /// on the worker, first lets go of what purges forgot before this frame and no frame has let go of yet, and so
    /// does the hand-over of what the worker read.
    Texture* load(std::string_view file);
    /// As load(), for a picture that may well not exist: its absence is not logged.
    Texture* loadIfPresent(std::string_view file);
    /// Decodes on a worker thread and calls back on the engine's thread, with null on failure. A cached texture is
    /// handed over before this returns. Nothing is called if `owner` is gone by then. A picture that decodeAhead() is
    /// decoding is not decoded again: it is uploaded and handed over as it comes.
    void loadAsync(std::string_view file, Object* owner, Loaded loaded);
    /// How many large pictures a frame uploads of those that loadAsync() is asked for so.
    struct LargeUploads {
        long pixels; ///< A picture of more is large.
        int aFrame;
        /// If not 0, a large picture goes to the GPU this many rows a frame, each band one of `aFrame`, and comes once
        /// the last has gone.
        int rows = 0;
    };
    /// As loadAsync(), but a large picture that comes once its frame has uploaded as many as `large` allows waits for
    /// the frames after, in turn, behind any that wait already: the worker brings what it finishes together in one
    /// frame, and a software driver takes some 0.2 ms to upload a tenth of a megapixel. A load() meanwhile takes its
    /// pixels; one whose owner goes meanwhile is dropped. Small ones are uploaded as they come, so that they are
    /// offered to the atlas as they would be by loadAsync() alone.
    void loadAsync(std::string_view file, Object* owner, Loaded loaded, LargeUploads large);
    /// Uploads, in turn, the large pictures that waited for a frame with room for them. The director calls it after
    /// the work handed over in each frame.
    void uploadWaitingLargePictures();
    /// What a read past the cache brings: pixels that its caller holds beside those of the cache, or those of a cached
    /// texture read again to be placed elsewhere, as the atlas does, which lets go of nothing first.
    enum class Pixels { New, OfACachedTexture };
    /// Decodes a picture on the worker thread past the cache, and hands it over on the engine's thread: nothing, after
    /// a log line, if the file is missing or damaged. Nothing is called if `owner` is gone by then.
    void decodeAsync(std::string_view file, Object* owner, std::function<void(std::optional<Image>)> decoded,
                     Pixels pixels = Pixels::New);
    /// As decodeAsync(), for new pixels of which the caller keeps only what `keep` makes of them: `keep` runs on the
    /// worker, and touches no engine object, so that the picture itself does not wait for the engine's thread beside
    /// what the worker reads next. While it waits, the kept result weighs `weigh(kept)` bytes.
    template <class Kept, class Keep, class Weigh>
    void decodeAsync(std::string_view file, Object* owner, Keep keep, Weigh weigh,
                     std::function<void(std::optional<Kept>)> decoded)
    {
        letGoOfForgotten();
        m_decoder.run(
            [file = std::string(file), keep = std::move(keep)]() -> std::optional<Kept> {
                const std::optional<Image> image = Image::load(file);
                return image ? std::optional<Kept>(std::invoke(keep, *image)) : std::nullopt;
            },
            [this, handOver = callback(owner, std::move(decoded))](std::optional<Kept> kept) {
                if (kept)
                    letGoOfForgotten();
                handOver(std::move(kept));
            },
            [weigh = std::move(weigh)](const std::optional<Kept>& kept) -> std::size_t {
                return kept ? weigh(*kept) : 0;
            });
    }
    /// Decodes on the worker pictures that are about to be shown, and keeps their pixels while `owner` lives, for the
    /// first load() of each to upload as it would a picture that it has just read. Unlike loadAsync(), it caches no
    /// texture before then: one made early is offered to the atlas early, and may take another place there than one
    /// read as it shows. A picture that is cached or already on its way is not decoded again; one that load() asks for
    /// before the worker is done is read there as ever.
    /// With IfCached::DecodeUnlessHeld, a cached texture that nothing else holds is decoded all the same: for the
    /// pictures of a screen that comes next, which the change to it may forget at once (forgetAllUnusedAtNextChange()).
    enum class IfCached { Skip, DecodeUnlessHeld };
    void decodeAhead(std::span<const std::string> files, Object* owner, IfCached ifCached = IfCached::Skip);
    /// What load() would do for a file: find its texture in the cache (or take it back from a purge), upload the
    /// pixels that decodeAhead() brought, or read the file itself (or wait for decodeAhead() to bring them). From the
    /// readiest on.
    enum class Readiness { Cached, DecodedAhead, Unread };
    Readiness readinessOf(std::string_view file) const;
    /// Blocks until all that loadAsync(), decodeAsync() and decodeAhead() were asked for is decoded; the next frame
    /// then calls back.
    void waitForDecoding() { m_decoder.waitUntilIdle(); }
    /// The texture if it is cached, else null.
    Texture* find(std::string_view file) const;

    /// Forgets a texture; whoever holds it keeps it.
    void remove(Texture* texture);
    /// Forgets the textures that nobody else holds, and lets go at once of those that a purge forgot.
    void removeUnused();
    /// Forgets every texture. What loadAsync() was asked for before is dropped as it arrives, uncached and unreported.
    void clear()
    {
        m_textures.clear();
        m_releasing.clear();
        m_unusedAtLastChange.clear();
        m_forgottenAtNextChange.clear();
        m_forgottenOverFramesAtNextChange.clear();
        m_decodedAhead.clear();
        m_waitingUploads.clear();
        ++m_clearings;
    }

    /// How long a frame's work, its drawing with it, may grow by letting go of textures that a purge forgot: a map's
    /// frame takes some 0.5 ms of the engine's thread, and its slowest frames 1.3 to 1.5 ms.
    static constexpr std::chrono::nanoseconds kFrameWorkWithReleases = std::chrono::microseconds(1000);

    /// How a purge lets go of the textures that it forgets.
    enum class Release {
        /// A few in each of the frames that follow that have time to spare, but at once those that would take longer
        /// to let go of than any frame may.
        OverFrames,
        /// All in the caller's frame, for an opening that has time to spare: a quarter of a megapixel let go cost each
        /// of the frames after it 0.1 to 0.2 ms, and a larger picture up to a millisecond, most of it the kernel's
        /// unmapping of the memory.
        AtOnce,
    };

    /// Whether forgetAtNextChange() forgets the pictures that the renderer's atlas holds too.
    enum class Atlas { Too, Spared };

    float purgeLimit() const { return m_purgeLimit; }
    void setPurgeLimit(float megabytes) { m_purgeLimit = megabytes; }
    /// Forgets the unused textures if all together take more than the purge limit. They are let go in the frames that
    /// have time to spare (releaseSome()), since freeing their memory all at once cost the opening of a screen several
    /// milliseconds; one loaded again before then is taken back rather than read.
    void purgeIfOverLimit(Release release = Release::OverFrames);
    /// Forgets, to be let go in the frames that follow, the textures that nobody else held at this call nor at the one
    /// before. The director calls it at each change of scene, once the scene before has gone: what only a screen used
    /// goes once the player has left it and the screen after it, whatever the limit, while a return to the screen
    /// before, or a picture that the next screen shows too, finds its texture, and its place in the atlas, as it was.
    /// What earlier purges forgot and no frame had the time to let go of is let go at once, in the change's frame.
    void purgeLongUnused();
    /// Forgets all the unused textures, whatever they take, and lets them go as purgeIfOverLimit() does.
    void purgeUnused(Release release = Release::OverFrames);
    /// Has the next change of scene forget those textures of these files that nobody else holds then, and let go of
    /// them at once, as of what no frame had the time for: for the pictures of a screen to which nothing returns, such
    /// as a fight's effects, which the next fight decodes again on the worker while its cards come in. Left for the
    /// frames after, most of them would wait for the change after that, since few frames have the time for one of them.
    /// With Release::OverFrames they are let go of in the frames after the change, as its purge lets go of the rest:
    /// for a few large pictures that the screen after would otherwise keep unused through its stay. With
    /// Atlas::Spared, those that the renderer's atlas holds (Renderer::isInAtlas()) stay, to go by the usual rule:
    /// for a screen whose pictures go earlier than the rule would have them go, while the next screens' pictures find
    /// the atlas as they would have.
    void forgetAtNextChange(std::span<const std::string> files, Release release = Release::AtOnce,
                            Atlas atlas = Atlas::Too);
    /// Has the next change of scene forget all the textures that nobody holds then, and let go of them at once, not
    /// only those that the change before found unused too: for a screen that the player leaves only for the one before,
    /// as a fight leads back to its map, and that has the pictures of that one decoded again before then.
    void forgetAllUnusedAtNextChange() { m_forgetsAllUnused = true; }
    /// The files of the textures that the last change forgot at forgetAllUnusedAtNextChange()'s asking only, as their
    /// screens asked for them.
    const std::vector<std::string>& forgottenForAReturn() const { return m_forgottenForAReturn; }
    /// Lets go at once of what purges forgot and no frame has let go of yet, and of the textures that nobody holds and
    /// that the last change of scene found unused too, which the next change forgets unless the next screen shows
    /// them: called before a screen that reads many pictures is built, so that they are not read beside those. Not for
    /// a return to the screen before the one that it replaces, whose pictures these are.
    void letGoOfLongUnused();
    /// Forgets the texture of a file if nobody else holds it, and lets it go as purgeUnused() does.
    void forgetIfUnused(std::string_view file, Release release = Release::OverFrames);
    /// Lets go of those textures that the last purges forgot of which letting go is estimated to take no more than
    /// `spare` of the engine's thread together. The director calls it at the end of each frame's step with the time
    /// that the frame has to spare, what kFrameWorkWithReleases leaves it; those that it leaves are let go of by the
    /// next read that misses the cache, if no frame has the time for them before then.
    void releaseSome(std::chrono::nanoseconds spare);
    /// Lets go at once of what purges forgot before this frame, as the next read of a picture would: for a screen that
    /// had what it shows decoded ahead, in the frame in which those pictures would have come from the worker.
    void letGoAsAReadWould() { letGoOfForgotten(); }
    /// Whether textures that purges forgot still wait for a frame to let go of them.
    bool isLettingGo() const { return !m_releasing.empty(); }
    /// What letting go of a texture is estimated to cost the engine's thread, nearly all of it the kernel's unmapping
    /// of the driver's memory: a quarter of a megapixel took up to 0.25 ms, a picture of 768 by 1136 up to 1.1 ms.
    static std::chrono::nanoseconds releaseCost(const Texture& texture);

    const Statistics& statistics() const { return m_statistics; }

    /// What the cache holds now, for a profile: its textures, those that purges forgot and no frame has let go of yet
    /// among them, and the pixels decoded ahead or waiting for a frame to upload them.
    struct Holdings {
        int textures = 0;
        std::size_t bytesHere = 0;
        std::size_t bytesInDriver = 0;
        std::size_t bytesWaiting = 0; ///< Decoded ahead, or waiting for an upload.
    };
    Holdings holdings() const;

private:
    static constexpr float kDefaultPurgeLimit = 64;
    /// A frame uploads all the pictures decoded for it, but an opening can keep the engine's thread for a tenth of a
    /// second, in which the worker would decode a screen's worth of backdrops and hold them all at once. A backdrop of
    /// 768 by 1136 takes 3.5 MB; icons by the dozen still come in one frame.
    static constexpr std::size_t kDecodedBytesWaiting = std::size_t{4} << 20;
    static constexpr std::chrono::duration<double, std::nano> kReleaseCostPerPixel{1.25};

    /// The cached texture, or one that a purge forgot and that is not yet let go, which the cache then takes back.
    Texture* findOrTakeBack(std::string_view file);
    /// With `rows`, only the first so many go to the GPU, and the texture is partly sent.
    Texture* store(std::string_view file, std::optional<Image> image, int rows = 0);
    /// Lets go at once of what purges forgot before this frame and no frame has let go of yet, before a read whose
    /// pixels would be held beside it.
    void letGoOfForgotten();
    /// Forgets the unused textures for which `forgets` holds.
    void forgetUnused(Release release, const std::function<bool(const std::string& path, const Texture&)>& forgets);
    /// Of the files that forgetAtNextChange() was asked for, by full path.
    using FilesToForget = std::map<std::string, Atlas, std::less<>>;
    static bool isToForget(const FilesToForget& files, const std::string& path, const Texture& texture);

    /// What decodeAhead() was asked for, and the pixels once they have come.
    struct DecodedAhead {
        std::optional<Image> image;
        Watch owner;
        /// Of the loadAsync() calls made while it was on its way, which take its pixels as they come.
        std::vector<std::function<void(std::optional<Image>)>> takers;
    };
    /// The pixels decoded ahead for a full path, if they have come; either way the path is no longer awaited, unless
    /// loadAsync() awaits it too.
    std::optional<Image> takeDecodedAhead(const std::string& path);
    void dropDecodedAheadOfGoneOwners();
    void startLoading(std::string_view file, Object* owner, Loaded loaded, std::optional<LargeUploads> large);
    static bool isLarge(const Image& image, const LargeUploads& large);
    /// Whether one more large picture may be uploaded in this frame, which then counts it.
    bool takesLargeUpload(const LargeUploads& large);

    /// A large picture that loadAsync() brought, until a frame uploads it or a load() takes its pixels; or, sent in
    /// bands, until a frame sends its last.
    struct WaitingUpload {
        std::string file;
        std::string path; ///< Full.
        std::optional<Image> image;
        LargeUploads large;
        std::function<void(Texture*)> report;
        Watch owner; ///< Gone, it takes no upload.
        int clearings;
        Ref<Texture> sending; ///< Stored, and partly sent.
    };

    /// A texture that a purge forgot, until a frame lets go of it.
    struct Forgotten {
        std::string path; ///< Full.
        Ref<Texture> texture;
        bool isOfAnEarlierFrame = false;
    };

    std::map<std::string, Ref<Texture>, std::less<>> m_textures; ///< By full path.
    std::vector<Forgotten> m_releasing;
    std::set<std::string, std::less<>> m_unusedAtLastChange; ///< By full path.
    FilesToForget m_forgottenAtNextChange;
    FilesToForget m_forgottenOverFramesAtNextChange;
    std::vector<std::string> m_forgottenForAReturn;
    std::map<std::string, DecodedAhead, std::less<>> m_decodedAhead; ///< By full path.
    std::deque<WaitingUpload> m_waitingUploads;
    std::uint64_t m_largeUploadsRound = 0; ///< The round of work handed over that m_largeUploads counts.
    int m_largeUploads = 0;
    bool m_forgetsAllUnused = false;
    float m_purgeLimit = kDefaultPurgeLimit;
    int m_clearings = 0;
    Statistics m_statistics;
    WorkerThread m_decoder{kDecodedBytesWaiting};
};

} // namespace engine
