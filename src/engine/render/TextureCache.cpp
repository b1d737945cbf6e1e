/*
 * Keeps one texture for each picture file, keyed by its full path, and gets the pixels by decoding
 * at once, through the decoder, or ahead of need. A request looks among the cached textures and
 * then among those forgotten but not yet freed; a new picture becomes a texture in store(). Large
 * pictures may queue in m_waitingUploads, which uploadWaitingLargePictures() works off within an
 * allowance for each round. A texture with a reference count of 1 is held by the cache alone and
 * may be forgotten: it is freed at once, or moved to m_releasing for releaseSome() to free within
 * the time that a frame can spare. Answers that arrive after m_clearings has changed are dropped.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/ThreadTime.h"
#include "engine/io/EngineThread.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <ranges>

namespace engine {
namespace {

std::size_t bytesOf(const std::optional<Image>& image)
{
    return image ? image->pixels().size_bytes() : 0;
}

} // namespace

Texture* TextureCache::load(std::string_view file)
{
    if (Texture* cached = findOrTakeBack(file))
        return cached;
    // Comes after findOrTakeBack(), or the very picture asked for could be freed here and then
    // decoded again. Before the decoding, it frees memory that the new pixels would otherwise be
    // held beside.
    letGoOfForgotten();
    const auto start = threadTime();
    std::optional<Image> image = takeDecodedAhead(FileSystem::instance().fullPath(file));
    if (!image) {
        image = Image::load(file);
        ++m_statistics.decodedHere;
    }
    Texture* texture = store(file, std::move(image));
    m_statistics.reading += threadTime() - start;
    return texture;
}

// The file is asked about before the cache, so a picture that is cached but whose file has gone
// gives null as well.
Texture* TextureCache::loadIfPresent(std::string_view file)
{
    return FileSystem::instance().exists(file) ? load(file) : nullptr;
}

void TextureCache::loadAsync(std::string_view file, Object* owner, Loaded loaded)
{
    // With no LargeUploads the picture is never queued for its size: it is stored whole as it
    // arrives.
    startLoading(file, owner, std::move(loaded), std::nullopt);
}

void TextureCache::loadAsync(std::string_view file, Object* owner, Loaded loaded, LargeUploads large)
{
    startLoading(file, owner, std::move(loaded), large);
}

void TextureCache::startLoading(std::string_view file, Object* owner, Loaded loaded, std::optional<LargeUploads> large)
{
    // A cached picture is reported before this call returns, so a caller must be ready for its
    // callback to run inside loadAsync().
    if (Texture* cached = findOrTakeBack(file))
        return loaded(cached);
    letGoOfForgotten();
    // Shared by both ways in which the pixels can come, from a decoding of its own or from one
    // ahead. It keeps the name as a string, since the caller's view may be gone by then, and the
    // present count of clearings, to tell whether the answer is still wanted.
    auto arrive = [this, file = std::string(file), clearings = m_clearings, large, watch = Watch(owner),
                   report = callback(owner, std::move(loaded))](std::optional<Image> image) {
        if (clearings != m_clearings)
            return;
        // A second taker of pixels decoded ahead finds the first's texture.
        if (Texture* cached = image ? nullptr : find(file))
            return report(cached);
        const bool isLargeOne = large && image && isLarge(*image, *large);
        // The queue is tested first, for two reasons: a large picture does not overtake those that
        // came before it, and takesLargeUpload(), which spends allowance when it says yes, is not
        // called for one that must wait anyway.
        if (isLargeOne && (!m_waitingUploads.empty() || !takesLargeUpload(*large))) {
            m_waitingUploads.push_back(
                {file, FileSystem::instance().fullPath(file), std::move(image), *large, report, watch, clearings});
            return;
        }
        // Done again here, as frames may have passed since the request and marked more of the
        // forgotten textures as free to go.
        if (image)
            letGoOfForgotten();
        const auto start = threadTime();
        Texture* texture = store(file, std::move(image), isLargeOne ? large->rows : 0);
        m_statistics.reading += threadTime() - start;
        // Only the first rows have gone up, so the texture itself is queued in place of an image,
        // and the owner is told once the rest has been sent.
        if (isLargeOne && texture && texture->isPartlySent()) {
            m_waitingUploads.push_back(
                {file, FileSystem::instance().fullPath(file), std::nullopt, *large, report, watch, clearings, texture});
            return;
        }
        report(texture);
    };
    // The same file is already being decoded ahead for an owner that still exists: this request
    // waits for those pixels instead of having the file decoded twice.
    if (const auto ahead = m_decodedAhead.find(FileSystem::instance().fullPath(file));
        ahead != m_decodedAhead.end() && !ahead->second.image && ahead->second.owner.object()) {
        ahead->second.takers.push_back(std::move(arrive));
        return;
    }
    m_decoder.run([file = std::string(file)] { return Image::load(file); }, std::move(arrive), bytesOf);
}

bool TextureCache::isLarge(const Image& image, const LargeUploads& large)
{
    // Multiplied as long, and strictly more than the limit: with a limit of 1,000,000 pixels, 1000
    // by 1000 is not large, while 1000 by 1001 is.
    return static_cast<long>(image.width()) * image.height() > large.pixels;
}

// Not a mere question: each yes uses up one upload of the current round. With aFrame at 1, the
// first call of a round gets true and the next ones false, until handOverRound() gives another
// number. The count is shared by all requests, while the limit is that of the request at hand.
bool TextureCache::takesLargeUpload(const LargeUploads& large)
{
    if (const std::uint64_t round = handOverRound(); round != m_largeUploadsRound) {
        m_largeUploadsRound = round;
        m_largeUploads = 0;
    }
    if (m_largeUploads >= large.aFrame)
        return false;
    ++m_largeUploads;
    return true;
}

// Works strictly from the front and stops at the first picture that the allowance does not cover,
// so pictures are finished in the order in which they were queued. Each band of rows costs one
// upload of the allowance, just as a whole picture does.
void TextureCache::uploadWaitingLargePictures()
{
    while (!m_waitingUploads.empty()) {
        WaitingUpload& waiting = m_waitingUploads.front();
        if (waiting.clearings != m_clearings || !waiting.owner.object()) {
            m_waitingUploads.pop_front();
            continue;
        }
        // Another load may have stored this file while it waited, perhaps with the very pixels
        // that takeDecodedAhead() took from this entry. Then there is nothing left to send, and
        // the texture found is reported.
        Texture* texture = waiting.sending ? waiting.sending.get() : find(waiting.file);
        // A draw may have sent the rest of one sent in bands.
        if (waiting.sending ? texture->isPartlySent() : !texture && waiting.image) {
            if (!takesLargeUpload(waiting.large))
                return;
            const auto start = threadTime();
            if (waiting.sending) {
                texture->uploadRows(waiting.large.rows);
            } else {
                letGoOfForgotten();
                texture = store(waiting.file, std::move(waiting.image), waiting.large.rows);
            }
            m_statistics.reading += threadTime() - start;
            if (texture && texture->isPartlySent()) {
                // It stays at the front, now as a texture partly sent, and the next call goes on
                // with its next rows. Returning here keeps one call from sending several bands of
                // one picture.
                waiting.sending = texture;
                return;
            }
        }
        // The callback is moved out and the entry removed before it is called, since it may add to
        // this queue. After pop_front() the reference `waiting` must not be used.
        const auto report = std::move(waiting.report);
        m_waitingUploads.pop_front();
        // It may ask for more.
        report(texture);
    }
}

// Hands the pixels to the caller and stores no texture. For Pixels::New forgotten textures are let
// go of twice, before the decoding and as the pixels arrive, since more may have been marked in
// between.
void TextureCache::decodeAsync(std::string_view file, Object* owner, std::function<void(std::optional<Image>)> decoded,
                               Pixels pixels)
{
    if (pixels == Pixels::New)
        letGoOfForgotten();
    m_decoder.run([file = std::string(file)] { return Image::load(file); },
                  [this, pixels, handOver = callback(owner, std::move(decoded))](std::optional<Image> image) {
                      if (image && pixels == Pixels::New)
                          letGoOfForgotten();
                      handOver(std::move(image));
                  },
                  bytesOf);
}

void TextureCache::decodeAhead(std::span<const std::string> files, Object* owner, IfCached ifCached)
{
    dropDecodedAheadOfGoneOwners();
    for (const std::string& file : files) {
        std::string path = FileSystem::instance().fullPath(file);
        const Texture* cached = find(file);
        // A picture that only the cache holds has a count of 1 and is decoded all the same unless
        // the caller asked to skip it; one in use elsewhere, with 2 or more, is not. A file listed
        // twice is decoded once, as its first turn leaves an entry.
        if ((cached && (ifCached == IfCached::Skip || cached->referenceCount() > 1)) || m_decodedAhead.contains(path))
            continue;
        letGoOfForgotten();
        // An entry without an image means that the decoding is under way. It is made before the
        // job is handed over, as the answer looks for it and is discarded if it is gone.
        m_decodedAhead.emplace(path, DecodedAhead{std::nullopt, Watch(owner)});
        m_decoder.run([file] { return Image::load(file); },
                      [this, path = std::move(path), clearings = m_clearings](std::optional<Image> image) {
                          const auto awaited = m_decodedAhead.find(path);
                          if (clearings != m_clearings || awaited == m_decodedAhead.end())
                              return;
                          if (auto takers = std::move(awaited->second.takers); !takers.empty()) {
                              // Erased before the takers run, since they call back into code that
                              // may use this map, which could make the iterator invalid.
                              m_decodedAhead.erase(awaited);
                              // The exchange leaves an empty optional for the second taker. A mere
                              // move would leave one that still claims to hold an image, and the
                              // second taker would treat the hollow picture as pixels.
                              for (auto& take : takers)
                                  take(std::exchange(image, std::nullopt));
                              return;
                          }
                          // A failed decoding must not leave its entry behind: without an image it
                          // would look as if it were still under way, and decodeAhead() would skip
                          // the file from then on.
                          if (!image || !awaited->second.owner.object()) {
                              m_decodedAhead.erase(awaited);
                              return;
                          }
                          letGoOfForgotten();
                          awaited->second.image = std::move(image);
                      },
                      bytesOf);
    }
}

std::optional<Image> TextureCache::takeDecodedAhead(const std::string& path)
{
    const auto waiting = std::ranges::find(m_waitingUploads, path, &WaitingUpload::path);
    // Only the pixels are taken from the queue. The entry stays, so that its owner still gets its
    // report, with the texture that the caller is about to store.
    if (waiting != m_waitingUploads.end() && waiting->image)
        return std::exchange(waiting->image, std::nullopt);
    const auto awaited = m_decodedAhead.find(path);
    if (awaited == m_decodedAhead.end())
        return std::nullopt;
    if (!awaited->second.image) {
        // Still on its way, and awaited by loadAsync() too, it is handed to that as it comes.
        if (awaited->second.takers.empty())
            m_decodedAhead.erase(awaited);
        return std::nullopt;
    }
    Image image = std::move(*awaited->second.image);
    m_decodedAhead.erase(awaited);
    return image;
}

// Entries with takers stay even when the owner that asked for them is gone: those loads started no
// decoding of their own and depend on this one.
void TextureCache::dropDecodedAheadOfGoneOwners()
{
    std::erase_if(m_decodedAhead,
                  [](const auto& entry) { return !entry.second.owner.object() && entry.second.takers.empty(); });
}

TextureCache::Readiness TextureCache::readinessOf(std::string_view file) const
{
    std::string path = FileSystem::instance().fullPath(file);
    // One waiting to be freed counts as cached, because findOrTakeBack() can bring it back without
    // reading the file.
    if (m_textures.contains(path) || std::ranges::find(m_releasing, path, &Forgotten::path) != m_releasing.end())
        return Readiness::Cached;
    const auto ahead = m_decodedAhead.find(path);
    if (ahead == m_decodedAhead.end() || !ahead->second.owner.object())
        return Readiness::Unread;
    return ahead->second.image ? Readiness::DecodedAhead : Readiness::Unread;
}

Texture* TextureCache::find(std::string_view file) const
{
    const auto found = m_textures.find(FileSystem::instance().fullPath(file));
    return found == m_textures.end() ? nullptr : found->second.get();
}

TextureCache::Holdings TextureCache::holdings() const
{
    Holdings holdings;
    const auto count = [&](const Texture& texture) {
        ++holdings.textures;
        holdings.bytesHere += texture.bytesHere();
        holdings.bytesInDriver += texture.bytesInDriver();
    };
    for (const auto& texture : m_textures | std::views::values)
        count(*texture);
    // Forgotten textures are counted too, since they take up memory until they are really freed.
    for (const Forgotten& forgotten : m_releasing)
        count(*forgotten.texture);
    const auto bytesOf = [](const std::optional<Image>& image) { return image ? image->pixels().size_bytes() : 0; };
    for (const DecodedAhead& ahead : m_decodedAhead | std::views::values)
        holdings.bytesWaiting += bytesOf(ahead.image);
    for (const WaitingUpload& upload : m_waitingUploads)
        holdings.bytesWaiting += bytesOf(upload.image);
    return holdings;
}

Texture* TextureCache::findOrTakeBack(std::string_view file)
{
    if (Texture* cached = find(file))
        return cached;
    std::string path = FileSystem::instance().fullPath(file);
    const auto purged = std::ranges::find(m_releasing, path, &Forgotten::path);
    if (purged == m_releasing.end())
        return nullptr;
    // The texture moves back under its path before its entry in m_releasing is erased, so it is
    // never without a holder. find() has just failed, so no other texture is replaced here.
    Ref<Texture>& texture = m_textures[std::move(path)];
    texture = std::move(purged->texture);
    m_releasing.erase(purged);
    return texture.get();
}

Texture* TextureCache::store(std::string_view file, std::optional<Image> image, int rows)
{
    // A failure is not remembered: the next load of the file tries to read it again.
    if (!image)
        return nullptr;
    Ref<Texture>& texture = m_textures[FileSystem::instance().fullPath(file)];
    if (!texture) { // Another load may have finished while this one was decoding.
        texture = make<Texture>(std::move(*image), std::string(file));
        // A picture is read before the drawing of a frame begins; uploaded amid the drawing, it costs a software
        // driver several milliseconds more.
        if (Renderer::context() && rows > 0)
            texture->uploadRows(rows);
        else if (Renderer::context())
            texture->upload();
    }
    return texture;
}

void TextureCache::letGoOfForgotten()
{
    // A picture read beside those that a change forgot made the highest moments: the pictures of the screens before,
    // let go of a few in each frame after the change, while the next screen's came in. What the reading frame forgot
    // waits for the next read, since most of it is forgotten in an opening, which has enough to do.
    std::erase_if(m_releasing, &Forgotten::isOfAnEarlierFrame);
}

// Looked for by address, so every entry is compared. The cache gives up only its own hold; a
// texture that others still reference lives on.
void TextureCache::remove(Texture* texture)
{
    std::erase_if(m_textures, [&](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeUnused()
{
    // A count of 1 is the cache's own reference; with 2 or more, someone else still uses the
    // texture.
    std::erase_if(m_textures, [](const auto& entry) { return entry.second->referenceCount() == 1; });
    m_releasing.clear();
}

void TextureCache::purgeIfOverLimit(Release release)
{
    constexpr float kPixelsPerMegabyte = 1024.0f * 1024 / sizeof(Color);
    // Textures in use count towards the limit although they cannot be purged, so the sum may still
    // be over it afterwards. If a Color takes four bytes, a megabyte is 262,144 pixels, and a
    // picture of 1024 by 1024 counts as 4 MB.
    float pixels = 0;
    for (const auto& [path, texture] : m_textures)
        pixels += texture->size().width * texture->size().height;
    if (pixels > m_purgeLimit * kPixelsPerMegabyte)
        purgeUnused(release);
}

void TextureCache::purgeUnused(Release release)
{
    forgetUnused(release, [](const std::string&, const Texture&) { return true; });
}

// Frees nothing yet: the paths are noted by the way they are to be released, and purgeLongUnused()
// acts on them and clears the notes.
void TextureCache::forgetAtNextChange(std::span<const std::string> files, Release release, Atlas atlas)
{
    auto& forgotten = release == Release::AtOnce ? m_forgottenAtNextChange : m_forgottenOverFramesAtNextChange;
    for (const std::string& file : files) {
        // One that two screens ask for keeps the atlas's pictures if either would.
        const auto [asked, isNew] = forgotten.try_emplace(FileSystem::instance().fullPath(file), atlas);
        // try_emplace() leaves an earlier request as it was, so Spared has to be written over it.
        // Too and then Spared gives Spared, and so does the reverse order.
        if (atlas == Atlas::Spared)
            asked->second = Atlas::Spared;
    }
}

bool TextureCache::isToForget(const FilesToForget& files, const std::string& path, const Texture& texture)
{
    const auto asked = files.find(path);
    return asked != files.end() && (asked->second == Atlas::Too || !Renderer::instance().isInAtlas(texture));
}

// With Release::AtOnce this also frees everything in m_releasing, not just this file, as
// forgetUnused() empties that list in the end.
void TextureCache::forgetIfUnused(std::string_view file, Release release)
{
    const std::string path = FileSystem::instance().fullPath(file);
    forgetUnused(release, [&](const std::string& unused, const Texture&) { return unused == path; });
}

// Frees at once what was unused at the last change and is unused now. Textures that have become
// unused since then stay, and m_unusedAtLastChange is left as it is for the next change.
void TextureCache::letGoOfLongUnused()
{
    m_releasing.clear();
    std::erase_if(m_textures, [&](const auto& entry) {
        return entry.second->referenceCount() == 1 && m_unusedAtLastChange.contains(entry.first);
    });
}

// A texture that nobody asked to forget survives its first change unused: that change notes its
// path, and the next one forgets it if it is unused then. Requests from forgetAtNextChange() and
// m_forgetsAllUnused shorten this wait.
void TextureCache::purgeLongUnused()
{
    // What no frame since the last change had the time to let go of goes now, with the opening that follows, and so
    // does what a screen that has gone left for good.
    m_releasing.clear();
    dropDecodedAheadOfGoneOwners();
    std::erase_if(m_textures, [&](const auto& entry) {
        return entry.second->referenceCount() == 1 && isToForget(m_forgottenAtNextChange, entry.first, *entry.second);
    });
    m_forgottenAtNextChange.clear();
    forgetUnused(Release::OverFrames, [&](const std::string& path, const Texture& texture) {
        return isToForget(m_forgottenOverFramesAtNextChange, path, texture);
    });
    m_forgottenOverFramesAtNextChange.clear();
    m_forgottenForAReturn.clear();
    // The exchange makes the request count for one change only.
    if (std::exchange(m_forgetsAllUnused, false)) {
        std::erase_if(m_textures, [&](const auto& entry) {
            if (entry.second->referenceCount() != 1)
                return false;
            // Notes just those that were not yet unused at the change before, which ordinary
            // ageing would have kept this time. The name is read here, before returning true lets
            // the entry and its texture go.
            if (!m_unusedAtLastChange.contains(entry.first))
                m_forgottenForAReturn.push_back(entry.second->file());
            return true;
        });
        m_unusedAtLastChange.clear();
        return;
    }
    std::set<std::string, std::less<>> unused;
    // The test also gathers the paths for the next change. That works because forgetUnused() asks
    // it only about textures with a count of 1, and once for each.
    forgetUnused(Release::OverFrames, [&](const std::string& path, const Texture&) {
        if (m_unusedAtLastChange.contains(path))
            return true;
        unused.insert(path);
        return false;
    });
    m_unusedAtLastChange = std::move(unused);
}

// The one walk behind the purges that can spread over frames. `forgets` is asked only about unused
// textures, after the count is checked, so it may rely on that.
void TextureCache::forgetUnused(Release release,
                                const std::function<bool(const std::string& path, const Texture&)>& forgets)
{
    for (auto entry = m_textures.begin(); entry != m_textures.end();) {
        if (entry->second->referenceCount() != 1 || !forgets(entry->first, *entry->second)) {
            ++entry;
            continue;
        }
        // One that no frame would have the time to let go of goes now, in the caller's frame.
        if (release == Release::OverFrames && releaseCost(*entry->second) <= kFrameWorkWithReleases)
            m_releasing.push_back({entry->first, std::move(entry->second)});
        entry = m_textures.erase(entry);
    }
    // What an earlier purge left to go over frames goes too.
    if (release == Release::AtOnce)
        m_releasing.clear();
}

std::chrono::nanoseconds TextureCache::releaseCost(const Texture& texture)
{
    // Multiplied out before the cast, which cuts off fractions: a price of a quarter of a
    // nanosecond a pixel would become 0 if it were cast first.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(kReleaseCostPerPixel *
                                                                static_cast<long>(texture.width()) * texture.height());
}

void TextureCache::releaseSome(std::chrono::nanoseconds spare)
{
    // The last forgotten go first; one that does not fit leaves the room to smaller ones.
    for (auto entry = m_releasing.end(); entry != m_releasing.begin();) {
        // Walks from the back, and erase() returns the position after the erased entry, so the
        // next step back reaches the one before it. With 5 to spare and costs of 2, 6 and 3 from
        // the front, the 3 goes, the 6 does not fit in the remaining 2 and stays, and the 2 goes.
        --entry;
        const auto cost = releaseCost(*entry->texture);
        if (cost > spare)
            continue;
        spare -= cost;
        entry = m_releasing.erase(entry);
    }
    // From now on the next read may free these through letGoOfForgotten(), whatever they cost;
    // until this mark is set, a read leaves them alone.
    for (Forgotten& left : m_releasing)
        left.isOfAnEarlierFrame = true;
}

} // namespace engine
