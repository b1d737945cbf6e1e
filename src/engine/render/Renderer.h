#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/base/Singleton.h"
#include "engine/render/Blend.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace engine {

class Image;
class Shader;
class Texture;
class Uniforms;

struct Vertex {
    Vec2 position;
    Vec2 texCoord; ///< (0, 0) is the texture's top left corner, (1, 1) its bottom right.
    Color color;   ///< Premultiplied by its alpha.
    float z = 0;   ///< Towards the eye; it shows only under the 3-D projection.
};

/// Everything about a draw but its vertices. Consecutive draws with equal materials become one GL call.
struct Material {
    Texture* texture = nullptr; ///< Null is plain white.
    Blend blend;
    Shader* shader = nullptr; ///< Null is the standard program.
    const Uniforms* uniforms = nullptr;
    bool depthTest = false;

    bool operator==(const Material&) const = default;
};

enum class Primitive { Triangles, TriangleStrip, TriangleFan };

/// How a space in points is shown on a target.
struct Camera {
    Rect area;             ///< What is seen.
    Rect viewport;         ///< Where it appears, in pixels from the target's bottom left corner.
    float eyeDistance = 0; ///< From the plane z = 0, which looks the same at any distance; 0 is no perspective.

    bool operator==(const Camera&) const = default;
};

/// The one way to the screen. Draws appear in the order in which they are made, and are sent to GL in batches.
/// Without a GL context, painting into a texture does nothing, so that game logic can run where nothing is shown.
/// The window is opaque: the alpha that draws leave on it is not kept, and no blending may read it.
class Renderer : public Singleton<Renderer> {
public:
    using Painter = std::function<void()>;

    struct Statistics {
        int drawCalls = 0;
        int textureUploads = 0;
        long triangles = 0; ///< sent to GL, two to a quad
        /// Pictures and patches written onto the atlas's texture after a draw of the same frame was sent from it,
        /// before which the software driver draws all that it was sent of the frame.
        int atlasWritesAfterDraws = 0;
    };

    Renderer();
    ~Renderer();

    /// Fills `target` with the pixels of the material's texture in `source`, which counts from the top left corner.
    /// A negative width or height of `source` mirrors the picture.
    void drawQuad(const Material& material, const Affine& toWorld, const Rect& target, const Rect& source, Color color);
    /// Four vertices to a quad: bottom left, bottom right, top left, top right. They count as `draws` draws of the
    /// material's picture towards a place in the atlas, as though each quad that one stands for were drawn alone.
    void drawQuads(const Material& material, const Affine& toWorld, std::span<const Vertex> corners, int draws = 1);
    /// The corners of a quad as drawQuad() makes them, for drawQuads().
    static std::array<Vertex, 4> quadCorners(const Rect& target, const Rect& source, Size texture, Color color);
    void drawMesh(const Material& material, const Affine& toWorld, Primitive primitive,
                  std::span<const Vertex> vertices);
    /// Triangles of `vertices`, three indices to a triangle: a vertex that many triangles share, as the points of a
    /// grid are, goes to GL once, and the software driver transforms it once rather than once for each triangle. Such
    /// draws join only one another's batches. An index beyond the vertices is a defect, and the draw is left out.
    void drawIndexedMesh(const Material& material, const Affine& toWorld, std::span<const Vertex> vertices,
                         std::span<const std::uint32_t> indices);

    /// Lets a picture from a file share a texture with others from the next frame on, so that draws of different
    /// pictures can become one call; until then the picture keeps its pixels in memory. It is drawn as before. For
    /// the texture, which asks on its upload, and for a picture made of pixels that it keeps, which then draws from its
    /// own texture again after a lost GL context.
    void placeInAtlas(Texture& texture);

    /// For a screen about to show, in every frame, pictures from files that have no places in the atlas yet or may
    /// have lost them, as it opens, comes back or shows what was read ahead: those that have places keep them, and
    /// the others take places at once, or as a worker reads again those that have dropped their pixels, rather than
    /// draw from their own textures for half a second to earn them. They draw as before.
    void prepareAtlasPlaces(std::span<Texture* const> pictures);
    /// Whether the atlas has a place for the texture, offers it one or reads it again for one (TextureAtlas::holds()).
    bool isInAtlas(const Texture& texture) const;

    /// How many pixels a frame writes onto textures for work that could as well wait for the next frame, such as
    /// giving pictures read again their places in the atlas or keeping a tile near the window: a software driver
    /// writes them at some 6 ns a pixel, and a few such writes that came together would cost one frame up to 2 ms.
    static constexpr long kPixelsWrittenAheadAFrame = 256L * 256;
    /// Whether a picture of this many pixels may be written onto a texture now for such work: the first of a frame
    /// whatever its size, and those after it while all fit in kPixelsWrittenAheadAFrame; once one is turned away, so
    /// are the rest of the frame's, so that they keep their order. Counts it if so.
    bool mayWriteAhead(long pixels);

    /// Lets a texture of up to 1024 by 1024 pixels be drawn from the atlas's texture as well, so that its draws join
    /// those of the pictures there: of those offered, the two drawn most. For the pages of glyphs, which hand each
    /// patch that they take on to patchShared().
    void shareAtlas(Texture& texture);
    void patchShared(const Texture& texture, const Image& patch, int x, int y);

    /// How world space is shown on the target that is being painted.
    const Camera& camera() const;

    /// Confines what `content` draws to a rectangle in world space, within the clips already in force.
    void clipToRect(const Rect& world, const Painter& content);
    /// Confines `content` to where `stencil` draws, or with `inverted` to everywhere else. With a threshold below 1,
    /// only those pixels of the stencil count whose alpha exceeds it. Nests up to 8 deep.
    void clipToStencil(const Painter& stencil, bool inverted, float alphaThreshold, const Painter& content);

    /// Sends what `content` draws into the texture, free of the clips in force. It may be called at any time.
    /// `area` is the part of world space that the texture covers.
    void paintTexture(Texture& target, const Rect& area, std::optional<Color> clear, const Painter& content);
    /// As paintTexture(), for a picture that is painted anew before each use, as an effect paints what it bends: the
    /// texture is left as it is when `content` draws what it drew the last time, from pictures whose pixels have not
    /// changed since, and nothing else has changed the texture.
    void repaintTexture(Texture& target, const Rect& area, Color clear, const Painter& content);
    /// The texture's pixels as they are on the GPU; transparent ones without a context.
    Image readTexture(Texture& texture);
    /// Copies the whole of `source` as it is on the GPU onto `target`, its top left corner at (x, y), within GL.
    void copyTexture(Texture& source, Texture& target, int x, int y);

    /// Runs `painter` as each frame begins, before anything is drawn on the window, until the owner stops it. For a
    /// texture that is painted and drawn in the same frames: the software driver sends on all that it has been given
    /// whenever something draws from a texture painted since the window's frame began, and again in each later frame
    /// until it reuses the place in its queue that the painting took, which at the frame's start it does at once.
    /// Such a flush costs the engine's thread some 0.2 ms. The window's draws wait for what the painters painted to be
    /// drawn, so that they take its place in the queue. A painter may start or stop painters.
    void paintAtFrameStart(const Object& owner, Painter painter);
    void stopPaintingAtFrameStart(const Object& owner);

    // For the director

    /// A new GL context is current: whatever was in the last one is loaded again as it is needed.
    void contextCreated();
    /// The GL context is about to go.
    void contextDestroyed();
    /// A number that is new for each context, and 0 while there is none.
    static int context();

    void clearWindow();
    void paintWindow(const Camera& camera, const Painter& content);
    Image readWindow(int width, int height);
    /// Lets go of the room that batches keep for the draws of frames to come. Each batch keeps what the most it took
    /// in any frame needed, so that over many screens every batch would come to keep what the heaviest screen drew
    /// in it. At a change of scene.
    void letGoOfBatchRoom();
    /// Has the software driver take up again every batch of draws that it keeps, so that each lets go of the pictures
    /// that it drew from and GL has deleted since, and of the storage of the pages of glyphs that are drawn from their
    /// copies on the atlas or that no draw read since the last call (TextureAtlas::letDriverGoOfIdleInk()). Waits for
    /// the driver. For the director, in the frame after a change of scene.
    void letDriverGoOfDeletedPictures();
    /// The bytes that the batches keep between frames.
    std::size_t batchRoom() const;

    /// Totals since the program started.
    Statistics& statistics() { return m_statistics; }

private:
    struct State;

    std::unique_ptr<State> m_state;
    Statistics m_statistics;
    std::uint64_t m_roundWrittenAhead = 0; ///< Of handed-over work, as each frame has one.
    long m_pixelsWrittenAhead = 0;
};

} // namespace engine
