#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/io/EngineThread.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureAtlas.h"
#include "engine/render/VertexAttributes.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr int kStencilBits = 8;
/// How far from the plane of the scene a vertex may lie when there is no perspective.
constexpr float kFlatDepthRange = 1024;

constexpr std::string_view kAlphaTestSource = R"(
uniform float u_threshold;
void main()
{
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color;
    if (gl_FragColor.a <= u_threshold)
        discard;
})";

int g_contextsMade = 0;
int g_context = 0;

GLenum glFactor(BlendFactor factor)
{
    switch (factor) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SourceColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSourceColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SourceAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSourceAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DestinationColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDestinationColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DestinationAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDestinationAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

void setEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

/// The rectangle of whole pixels that GL takes for one in fractions of pixels. Edges are rounded, so that neighbours
/// meet.
Rect wholePixels(const Rect& rect)
{
    const auto pixel = [](float edge) { return static_cast<float>(std::lround(edge)); };
    return Rect(pixel(rect.minX()), pixel(rect.minY()), pixel(rect.maxX()) - pixel(rect.minX()),
                pixel(rect.maxY()) - pixel(rect.minY()));
}

/// Calls a GL function that takes a rectangle in whole pixels.
void withPixels(void (*function)(GLint, GLint, GLsizei, GLsizei), const Rect& rect)
{
    const Rect whole = wholePixels(rect);
    function(static_cast<GLint>(whole.minX()), static_cast<GLint>(whole.minY()), static_cast<GLsizei>(whole.size.width),
             static_cast<GLsizei>(whole.size.height));
}

void clearColor(Color color)
{
    glClearColor(color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
}

Image readPixels(int width, int height)
{
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    return image;
}

/// Points the attributes at the vertex buffer that is bound, which holds Vertex after Vertex.
void pointAttributesAtBuffer()
{
    const auto point = [](Attribute attribute, GLint size, GLenum type, std::size_t offset) {
        const auto index = static_cast<GLuint>(attribute);
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
    };
    point(Attribute::Position, 2, GL_FLOAT, offsetof(Vertex, position));
    point(Attribute::Color, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
    point(Attribute::TexCoord, 2, GL_FLOAT, offsetof(Vertex, texCoord));
    point(Attribute::Depth, 1, GL_FLOAT, offsetof(Vertex, z));
}

/// A stencil being drawn, which leaves the colours alone and sets or clears one stencil bit.
struct StencilPass {
    GLint bit;
    bool inverted;
    float alphaThreshold;
};

/// The rectangle to which a clip confines the draws: GL's scissor, or the edges at which the renderer cuts quads.
struct Scissor {
    Rect pixels; ///< As the clips give it, in fractions of pixels.
    Rect whole;  ///< The whole pixels that GL keeps of it.
    Rect world;  ///< The same as `whole`, in world space.
};

/// What is being painted, and the clips in force on it.
struct Target {
    GLuint framebuffer = 0;
    GLuint stencilBuffer = 0;
    Camera camera;
    std::optional<Scissor> scissor;
    int stencilDepth = 0; ///< Each nested stencil has a bit; a pixel is drawn where all of them are set.
    std::optional<StencilPass> stencilPass;

    /// Textures are painted upside down, which puts their top row first like that of any other.
    bool isTexture() const { return framebuffer != 0; }

    /// From world space to GL's square between -1 and 1.
    Affine toClipSpace() const
    {
        const Vec2 center = camera.area.center();
        const float x = 2 / camera.area.size.width;
        const float y = (isTexture() ? -2 : 2) / camera.area.size.height;
        return {x, 0, 0, y, -center.x * x, -center.y * y};
    }

    Affine toPixels() const
    {
        const Vec2 center = camera.viewport.center();
        const Vec2 half = camera.viewport.size.center();
        return Affine{half.x, 0, 0, half.y, center.x, center.y} * toClipSpace();
    }

    Scissor scissorAt(const Rect& pixels) const
    {
        const Rect whole = wholePixels(pixels);
        return {pixels, whole, toPixels().inverted().apply(whole)};
    }

    /// By columns.
    std::array<float, 16> projection() const
    {
        const Affine flat = toClipSpace();
        const float eye = camera.eyeDistance;
        const float depth = eye > 0 ? -1 / (2 * eye) : -1 / kFlatDepthRange;
        const float perspective = eye > 0 ? -1 / eye : 0;
        return {flat.a, 0, 0, 0, 0, flat.d, 0, 0, 0, 0, depth, perspective, flat.tx, flat.ty, 0, 1};
    }

    void apply() const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        withPixels(glViewport, camera.viewport);
        setEnabled(GL_SCISSOR_TEST, scissor.has_value());
        if (scissor)
            withPixels(glScissor, scissor->whole);

        const GLboolean colors = !stencilPass;
        glColorMask(colors, colors, colors, colors);
        setEnabled(GL_STENCIL_TEST, stencilPass || stencilDepth > 0);
        if (stencilPass) {
            glStencilMask(stencilPass->bit);
            glStencilFunc(GL_ALWAYS, stencilPass->inverted ? 0 : stencilPass->bit, stencilPass->bit);
            glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        } else {
            const int bits = (1 << stencilDepth) - 1;
            glStencilFunc(GL_EQUAL, bits, bits);
            glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        }
    }

    /// Few textures are painted through a stencil, so they get the buffer only then.
    void ensureStencilBuffer()
    {
        if (!isTexture() || stencilBuffer)
            return;
        glGenRenderbuffers(1, &stencilBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, stencilBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, static_cast<GLsizei>(camera.viewport.size.width),
                              static_cast<GLsizei>(camera.viewport.size.height));
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencilBuffer);
    }
};

/// How GL clips the triangles of a batch.
struct Clipping {
    std::optional<Rect> scissor; ///< In whole pixels, for draws that the renderer does not cut to the clip.
    /// Some vertex lies off the target. The software driver then clips every triangle of the call on the engine's
    /// thread, where it otherwise hands them straight on; so such draws keep to batches of their own.
    bool offTarget = false;

    bool operator==(const Clipping&) const = default;
};

/// Draws with one material, which go to GL in one call.
struct Batch {
    Material material;
    Ref<Texture> texture; ///< The node that drew with these may be gone before the batch is sent.
    Ref<Shader> shader;
    /// A copy of the material's, whose owner may change them before the batch is sent.
    std::optional<Uniforms> uniforms;
    Clipping clipping;
    std::vector<Vertex> triangles; ///< In world space.
    Rect bounds;                   ///< Around the triangles, or everywhere.
    /// Drawn by index: three to a triangle, into `triangles`, which then holds each vertex once.
    bool indexed = false;
    std::vector<std::uint32_t> indices;
};

/// The vertex buffer's least storage, in vertices.
constexpr std::size_t kLeastVertexBuffer = 4096;

/// How many of the batches not yet sent a draw may pass over, back to one with its material.
constexpr std::size_t kBatchesPassed = 32;

/// The software driver keeps up to four batches of draws; twice as many draws take each of them up again, though the
/// rasteriser finishes some of them before the next is sent.
constexpr int kDriverBatches = 8;

/// Everywhere on any target.
constexpr Rect kEverywhere(-1e30f, -1e30f, 2e30f, 2e30f);

/// Rectangles that merely touch share no pixel, since GL gives a pixel on a shared edge to one side only.
constexpr bool overlap(const Rect& first, const Rect& second)
{
    return first.minX() < second.maxX() && second.minX() < first.maxX() && first.minY() < second.maxY() &&
           second.minY() < first.maxY();
}

constexpr bool within(const Rect& inner, const Rect& outer)
{
    return outer.minX() <= inner.minX() && inner.maxX() <= outer.maxX() && outer.minY() <= inner.minY() &&
           inner.maxY() <= outer.maxY();
}

/// The six vertices of two triangles that Renderer::drawQuads makes of a quad's corners.
constexpr std::size_t kQuadVertices = 6;
/// Which of a quad's six vertices are its corners, and which of those the two triangles take in turn.
constexpr std::array<std::size_t, 4> kQuadCorners{0, 1, 2, 5};
constexpr std::array<std::uint32_t, kQuadVertices> kQuadCornersOfTriangles{0, 1, 2, 2, 1, 3};

/// A quad that fills an upright rectangle, perhaps mirrored, with one colour, one depth and texture coordinates that
/// follow its sides, so that its two triangles show one picture, which a cut leaves as it was. A turned node's quads
/// are not upright: its sine and cosine are rounded.
struct UprightQuad {
    /// Bottom left, bottom right, top left, top right, as drawQuads takes them.
    std::array<Vertex, 4> corners;

    explicit UprightQuad(std::span<const Vertex> triangles)
        : corners{triangles[0], triangles[1], triangles[2], triangles[5]}
    {}

    bool isUpright() const
    {
        const auto& [c0, c1, c2, c3] = corners;
        const auto sameAsFirst = [first = &c0](const Vertex& corner) {
            return corner.color == first->color && corner.z == first->z;
        };
        return c0.position.y == c1.position.y && c2.position.y == c3.position.y && c0.position.x == c2.position.x &&
               c1.position.x == c3.position.x && std::ranges::all_of(corners, sameAsFirst) &&
               c0.texCoord + c3.texCoord == c1.texCoord + c2.texCoord;
    }

    Rect bounds() const
    {
        const Vec2 low = corners[0].position;
        const Vec2 high = corners[3].position;
        return Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                    std::abs(high.y - low.y));
    }

    /// What lies within `area`, with the texture coordinates of each corner that moves taken at its new place. Only
    /// for a quad that isUpright() and overlaps the area.
    void cut(const Rect& area)
    {
        const auto& [c0, c1, c2, c3] = corners;
        const float width = c1.position.x - c0.position.x;
        const float height = c2.position.y - c0.position.y;
        const Vec2 alongX = c1.texCoord - c0.texCoord;
        const Vec2 alongY = c2.texCoord - c0.texCoord;
        for (Vertex& corner : corners) {
            const Vec2 place{std::clamp(corner.position.x, area.minX(), area.maxX()),
                             std::clamp(corner.position.y, area.minY(), area.maxY())};
            // Along a side that a corner keeps, its coordinate stays exactly as it was.
            const Vec2 moved = place - corner.position;
            corner.position = place;
            corner.texCoord += alongX * (moved.x / width) + alongY * (moved.y / height);
        }
    }

    void writeTo(std::span<Vertex> triangles) const
    {
        const auto& [c0, c1, c2, c3] = corners;
        std::ranges::copy(std::initializer_list<Vertex>{c0, c1, c2, c2, c1, c3}, triangles.begin());
    }
};

/// Adds the indices, each moved on by `offset`, in one pass that the compiler can widen: a mesh has thousands.
void appendIndices(std::vector<std::uint32_t>& to, std::span<const std::uint32_t> indices, std::uint32_t offset)
{
    const std::size_t start = to.size();
    to.resize(start + indices.size());
    std::ranges::transform(indices, to.begin() + static_cast<std::ptrdiff_t>(start),
                           [offset](std::uint32_t index) { return index + offset; });
}

/// What the triangles of a draw make up.
enum class Shape { Quads, Mesh, IndexedMesh };

/// Calls `visit` with the index of each of `count` vertices that repeats none before it: drawQuads makes the fourth and
/// fifth of a quad's six vertices copies of the third and second, and a cut keeps them so.
template <class Visit>
void forEachDistinct(Shape shape, std::size_t count, Visit visit)
{
    if (shape != Shape::Quads) {
        for (std::size_t index = 0; index < count; ++index)
            visit(index);
        return;
    }
    for (std::size_t first = 0; first + kQuadVertices <= count; first += kQuadVertices) {
        visit(first);
        visit(first + 1);
        visit(first + 2);
        visit(first + 5);
    }
}

} // namespace

bool sameVertex(const Vertex& first, const Vertex& second)
{
    return first.position == second.position && first.texCoord == second.texCoord && first.color == second.color &&
           first.z == second.z;
}

/// A batch that a repainted texture took, and the pixels of the texture that it drew from.
struct PaintedBatch {
    Material material;
    Weak<Texture> texture;
    std::uint64_t edition = 0;
    Shader* shader = nullptr;
    Clipping clipping;
    bool indexed = false;
    std::vector<Vertex> triangles;
    std::vector<std::uint32_t> indices;

    bool isAsBefore(const Batch& batch) const
    {
        return !batch.uniforms && batch.material == material && batch.texture.get() == texture.get() &&
               batch.texture->edition() == edition && batch.shader.get() == shader && batch.clipping == clipping &&
               batch.indexed == indexed && std::ranges::equal(batch.triangles, triangles, sameVertex) &&
               batch.indices == indices;
    }
};

/// What a texture was last repainted with, and its pixels after that.
struct Painting {
    Weak<Texture> texture;
    int context = 0;
    std::uint64_t edition = 0;
    Camera camera;
    Color clear;
    std::vector<PaintedBatch> batches;
};

/// Draws are gathered into batches and sent when a stencil clip or the target changes; a rectangular clip confines each
/// draw as it comes. A draw joins an earlier batch of its material when none of the batches after that one overlaps it,
/// which leaves every pixel as it would have been: so the cards of a row, which take turns among a dozen pictures, cost
/// a dozen calls and not a dozen for each card.
struct Renderer::State {
    Statistics& statistics;
    Target target;

    std::vector<Batch> batches; ///< The first `pending` are to be sent, in this order; the rest keep their memory.
    std::size_t pending = 0;
    std::uint64_t texturesPainted = 0; ///< Since the program started.
    /// As many as had been painted when the window's draws were last sent.
    std::uint64_t paintedBeforeWindow = 0;
    bool drawingWindow = false;
    /// A pixel to clear, for draws that only have the driver take up its batches again.
    struct {
        int context = 0;
        GLuint texture = 0;
        GLuint framebuffer = 0;
    } idleTarget;
    std::vector<Vertex> incoming;
    std::vector<Vertex> quadsOnCopy;            ///< Of a draw with late patches, those that the atlas's copy shows.
    std::vector<std::uint32_t> incomingIndices; ///< Of a draw by index, into `incoming`.
    std::vector<std::uint32_t> indexStream;     ///< What the index buffer is filled with, into the vertex buffer.
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    int vertexBufferContext = 0;          ///< The context in which vertexBuffer and indexBuffer were made.
    std::size_t vertexBufferCapacity = 0; ///< In vertices.
    std::size_t indexBufferCapacity = 0;  ///< In indices.
    /// GL ES 2 draws by index of 32 bits only with this extension, which the context may lack. With it every batch is
    /// drawn by index, a quad as its four corners: the software driver then shades a vertex once for the two triangles
    /// that share it, which took a call of 834 quads from some 1.0 ms of the engine's thread to 0.5. Without it each
    /// draw is sent as plain triangles.
    bool wholeIndices = false;

    std::vector<std::pair<const Object*, Painter>> frameStartPainters;

    /// A texture being repainted, whose framebuffer is bound, and cleared, only once something is sent to it: left
    /// unbound, the window's drawing goes on in the driver's batch of its own, where binding it parts that batch in
    /// two, which costs the engine's thread some 0.1 ms each time.
    struct Repainting {
        Texture* texture;
        Color clear;
        bool bound = false;
    };
    std::optional<Repainting> repainting;
    std::vector<Painting> paintings; ///< Of the textures repainted, a few.

    Ref<Texture> white = make<Texture>(Image(1, 1, colors::White));
    Ref<Shader> standard = ShaderCache::instance().find(ShaderCache::kStandard);
    Ref<Shader> alphaTest = make<Shader>(std::string(kAlphaTestSource));
    TextureAtlas atlas;

    /// Adds the triangles that `fill` gives `incoming`, in world space, to a batch. Quads come as drawQuads makes them.
    /// `late`, if given, is where the material's texture lies for the draw, and the draw is not counted towards it.
    template <class Fill>
    void batch(Material next, Shape shape, int draws, const TextureAtlas::Place* late, Fill fill)
    {
        fill(incoming);
        if (incoming.empty())
            return;
        // A draw that the window or a clip leaves out still counts towards a place in the atlas, so that a picture
        // that moves in from beyond an edge, as a fight's cards and effects do, has mostly earned its place by then.
        const TextureAtlas::Place* place = late ? late : placeFor(next, draws);
        Clipping clipping;
        const std::optional<Rect> shown = confine(next, shape, clipping.scissor);
        if (!shown)
            return;
        Rect bounds = *shown;
        if (place && drawFrom(*place, shape, incoming))
            next.texture = place->texture;
        if (showsNothing(next)) {
            // A batch without triangles, which covers no pixel, still uploads its texture in its turn: the atlas
            // gives places in the order in which pictures were uploaded.
            batchFor(next, Rect(bounds.origin, {}), clipping);
            return;
        }
        if (addsAsNormal(next)) {
            next.blend = Blend::normal();
            for (Vertex& vertex : incoming)
                vertex.color.a = 0;
        }
        clipping.offTarget = bounds != kEverywhere && !within(bounds, target.camera.area);
        if (clipping.scissor)
            bounds = bounds.intersection(target.scissor->world);
        Batch& joined = batchFor(next, bounds, clipping);
        if (joined.indexed) {
            appendByIndex(joined, shape);
        } else {
            // A draw has few vertices, which a loop of push_back copies for less than a vector's insertion of a range.
            for (const Vertex& vertex : incoming)
                joined.triangles.push_back(vertex);
        }
        joined.bounds = joined.bounds.united(bounds);
    }

    void batchQuads(const Material& material, const Affine& toWorld, std::span<const Vertex> corners, int draws,
                    const TextureAtlas::Place* late = nullptr);

    /// Adds the incoming draw to a batch drawn by index: a quad as its four corners and the six indices of its two
    /// triangles, a mesh's vertices each once as they come.
    void appendByIndex(Batch& joined, Shape shape)
    {
        const auto offset = static_cast<std::uint32_t>(joined.triangles.size());
        switch (shape) {
        case Shape::IndexedMesh:
            appendIndices(joined.indices, incomingIndices, offset);
            joined.triangles.insert(joined.triangles.end(), incoming.begin(), incoming.end());
            break;
        case Shape::Quads:
            for (std::size_t first = 0; first + kQuadVertices <= incoming.size(); first += kQuadVertices) {
                const auto corner = static_cast<std::uint32_t>(joined.triangles.size());
                for (const std::size_t index : kQuadCorners)
                    joined.triangles.push_back(incoming[first + index]);
                for (const std::uint32_t index : kQuadCornersOfTriangles)
                    joined.indices.push_back(corner + index);
            }
            break;
        case Shape::Mesh:
            for (std::uint32_t index = 0; index < incoming.size(); ++index) {
                joined.triangles.push_back(incoming[index]);
                joined.indices.push_back(offset + index);
            }
            break;
        }
    }

    /// Quads of a texture whose late patches have yet to reach its copy in the atlas: each that shows one is drawn
    /// from the texture of late patches, and the rest as ever.
    void batchQuadsWithLatePatches(const Material& material, const Affine& toWorld, std::span<const Vertex> corners,
                                   int draws)
    {
        const bool fromAtlas = !material.uniforms && (!material.shader || material.shader == standard.get());
        Texture& texture = *material.texture;
        quadsOnCopy.clear();
        int late = 0;
        for (std::size_t first = 0; first + 4 <= corners.size(); first += 4) {
            const auto quad = corners.subspan(first, 4);
            const std::optional<TextureAtlas::Place> place =
                fromAtlas ? atlas.latePlace(texture, texelsOf(quad, texture.size())) : std::nullopt;
            if (place) {
                batchQuads(material, toWorld, quad, 0, &*place);
                ++late;
            } else {
                quadsOnCopy.insert(quadsOnCopy.end(), quad.begin(), quad.end());
            }
        }
        const int lateDraws = quadsOnCopy.empty() ? draws : std::min(late, draws);
        if (lateDraws > 0)
            atlas.use(texture, lateDraws);
        if (!quadsOnCopy.empty())
            batchQuads(material, toWorld, quadsOnCopy, draws - lateDraws);
    }

    /// The pixels of a texture of this size that a quad's corners show, from its top left corner.
    static Rect texelsOf(std::span<const Vertex> quad, Size size)
    {
        Vec2 low = quad.front().texCoord;
        Vec2 high = low;
        for (const Vertex& corner : quad) {
            low = {std::min(low.x, corner.texCoord.x), std::min(low.y, corner.texCoord.y)};
            high = {std::max(high.x, corner.texCoord.x), std::max(high.y, corner.texCoord.y)};
        }
        return Rect(low.x * size.width, low.y * size.height, (high.x - low.x) * size.width,
                    (high.y - low.y) * size.height);
    }

    /// A draw of the standard program whose vertices are all clear, as those of a node faded out to nothing are, leaves
    /// every pixel as it was where the blending keeps what lies below. It is left out, so that it neither costs a call
    /// nor parts the batches around it; it still counts as a draw of its picture towards a place in the atlas.
    bool showsNothing(const Material& next) const
    {
        const bool keepsBelow = next.blend == Blend::normal() || next.blend == Blend::additive();
        return keepsBelow && !next.uniforms && (!next.shader || next.shader == standard.get()) && !next.depthTest &&
               !target.stencilPass &&
               std::ranges::all_of(incoming, [](const Vertex& vertex) { return vertex.color == colors::Clear; });
    }

    /// Confines the incoming draw to the clip in force, or else to the target. A draw wholly within is left as it is,
    /// and upright quads drawn with the standard program are cut at the edges, so that they go on joining the batches
    /// of draws outside a clip and leave no vertex off the target; any other draw across the edge of a clip has GL's
    /// scissor set for its batch. Gives the bounds of what is left of the draw, or nothing when none of it shows.
    std::optional<Rect> confine(const Material& next, Shape shape, std::optional<Rect>& scissor)
    {
        const Rect& area = target.scissor ? target.scissor->world : target.camera.area;
        const Rect bounds = boundsOf(next, shape, incoming);
        if (!overlap(bounds, area))
            return std::nullopt;
        if (within(bounds, area))
            return bounds;
        const bool cut = shape == Shape::Quads && cutsOnCpu(next) && cutQuads(area);
        if (!cut && target.scissor)
            scissor = target.scissor->whole;
        if (incoming.empty())
            return std::nullopt;
        return cut ? boundsOf(next, shape, incoming) : bounds;
    }

    /// Whether the renderer can cut the quads of a draw and leave its pixels as GL's scissor would: the standard
    /// program reads the texture at the coordinates that GL interpolates between the vertices, and a draw in depth or
    /// off the plane in perspective is not where its vertices lie.
    bool cutsOnCpu(const Material& next) const
    {
        const bool flat = target.camera.eyeDistance == 0 ||
                          std::ranges::all_of(incoming, [](const Vertex& vertex) { return vertex.z == 0; });
        return !next.uniforms && (!next.shader || next.shader == standard.get()) && !next.depthTest && flat;
    }

    /// Cuts every incoming quad to the area and drops those outside it, unless one of them is not upright.
    bool cutQuads(const Rect& area)
    {
        const auto quadAt = [&](std::size_t first) { return std::span(incoming).subspan(first, kQuadVertices); };
        for (std::size_t first = 0; first < incoming.size(); first += kQuadVertices) {
            if (!UprightQuad{quadAt(first)}.isUpright())
                return false;
        }
        std::size_t kept = 0;
        for (std::size_t first = 0; first < incoming.size(); first += kQuadVertices) {
            UprightQuad quad{quadAt(first)};
            if (!overlap(quad.bounds(), area))
                continue;
            if (!within(quad.bounds(), area))
                quad.cut(area);
            quad.writeTo(quadAt(kept));
            kept += kQuadVertices;
        }
        incoming.resize(kept);
        return true;
    }

    /// Only the standard program is known to read the texture at nothing but the vertices' coordinates. Plain white
    /// comes from a white pixel of the atlas, so that the draws of colours join those of pictures.
    const TextureAtlas::Place* placeFor(const Material& next, int draws)
    {
        if (next.uniforms || (next.shader && next.shader != standard.get()))
            return nullptr;
        return next.texture ? atlas.use(*next.texture, draws) : atlas.white();
    }

    /// With premultiplied colours, (One, One) adds the same colour as (One, OneMinusSourceAlpha) does with a source
    /// alpha of 0, and the standard program's alpha is that of the vertices times the texture's. Only the alpha left
    /// on the target differs, and so an additive draw joins the normal batches where that is never read: on the
    /// window, which is opaque, and outside a stencil, whose alpha test would see the changed alpha.
    bool addsAsNormal(const Material& next) const
    {
        return next.blend == Blend::additive() && !target.isTexture() && !target.stencilPass && !next.uniforms &&
               (!next.shader || next.shader == standard.get());
    }

    /// Moves the texture coordinates of a draw onto the picture's place, unless one of them lies off the picture,
    /// where its own texture would repeat the edge.
    static bool drawFrom(const TextureAtlas::Place& place, Shape shape, std::span<Vertex> triangles)
    {
        bool onPicture = true;
        forEachDistinct(shape, triangles.size(), [&](std::size_t index) {
            const Vec2 point = triangles[index].texCoord;
            onPicture = onPicture && point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
        });
        if (!onPicture)
            return false;
        const Size page = place.texture->size();
        const Rect& source = place.source;
        forEachDistinct(shape, triangles.size(), [&](std::size_t index) {
            Vec2& point = triangles[index].texCoord;
            point = {(source.minX() + point.x * source.size.width) / page.width,
                     (source.minY() + point.y * source.size.height) / page.height};
        });
        if (shape == Shape::Quads) {
            for (std::size_t first = 0; first + kQuadVertices <= triangles.size(); first += kQuadVertices) {
                triangles[first + 3].texCoord = triangles[first + 2].texCoord;
                triangles[first + 4].texCoord = triangles[first + 1].texCoord;
            }
        }
        return true;
    }

    /// A draw off the plane z = 0 in perspective shows elsewhere than its vertices lie, and one in depth depends on
    /// what else was drawn there: either is taken to be everywhere.
    Rect boundsOf(const Material& next, Shape shape, std::span<const Vertex> triangles) const
    {
        if (next.depthTest)
            return kEverywhere;
        if (target.camera.eyeDistance > 0 &&
            std::ranges::any_of(triangles, [](const Vertex& vertex) { return vertex.z != 0; }))
            return kEverywhere;
        Vec2 low = triangles.front().position;
        Vec2 high = low;
        forEachDistinct(shape, triangles.size(), [&](std::size_t index) {
            const Vec2 point = triangles[index].position;
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        });
        return {low, Size(high.x - low.x, high.y - low.y)};
    }

    Batch& batchFor(const Material& next, const Rect& bounds, const Clipping& clipping)
    {
        const bool indexed = wholeIndices;
        if (!next.uniforms) {
            for (std::size_t i = pending; i > 0 && pending - i < kBatchesPassed; --i) {
                Batch& earlier = batches[i - 1];
                if (earlier.material == next && earlier.clipping == clipping && earlier.indexed == indexed)
                    return earlier;
                if (overlap(earlier.bounds, bounds))
                    break;
            }
        }
        if (pending == batches.size())
            batches.emplace_back();
        Batch& added = batches[pending++];
        added.material = next;
        added.texture = next.texture ? next.texture : white.get();
        added.shader = next.shader ? next.shader : standard.get();
        if (next.uniforms)
            added.uniforms = *next.uniforms;
        added.clipping = clipping;
        added.bounds = bounds;
        added.indexed = indexed;
        return added;
    }

    /// The vertices of all pending batches go to GL in one buffer, filled before the first call, which the software
    /// driver takes in a copy for each batch rather than one for each call of a batch's own.
    void flush(bool sends = true)
    {
        const auto sent = std::span(batches).first(pending);
        if (sends && !sent.empty())
            bindRepainting();
        if (sends && g_context && !sent.empty())
            fillVertexBuffer(sent);
        GLint first = 0;
        std::size_t firstIndex = 0;
        for (Batch& batch : sent) {
            const auto count = static_cast<GLsizei>(batch.triangles.size());
            if (sends && g_context && count > 0)
                send(batch, first, count, firstIndex);
            else if (sends && g_context)
                batch.texture->upload();
            first += count;
            firstIndex += batch.indices.size();
            batch.triangles.clear();
            batch.indices.clear();
            batch.indexed = false;
            batch.texture.reset();
            batch.shader.reset();
            batch.uniforms.reset();
            batch.clipping = {};
        }
        pending = 0;
    }

    void fillVertexBuffer(std::span<const Batch> sent)
    {
        if (vertexBufferContext != g_context) {
            vertexBufferContext = g_context;
            vertexBufferCapacity = indexBufferCapacity = 0;
            glGenBuffers(1, &vertexBuffer);
            glGenBuffers(1, &indexBuffer);
        }
        indexStream.clear();
        std::size_t vertices = 0;
        for (const Batch& batch : sent) {
            appendIndices(indexStream, batch.indices, static_cast<std::uint32_t>(vertices));
            vertices += batch.triangles.size();
        }
        if (!indexStream.empty()) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
            if (indexStream.size() > indexBufferCapacity) {
                indexBufferCapacity = std::max(kLeastVertexBuffer, std::bit_ceil(indexStream.size()));
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(indexBufferCapacity * sizeof(std::uint32_t)), nullptr,
                             GL_STREAM_DRAW);
            }
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(indexStream.size() * sizeof(std::uint32_t)), indexStream.data());
        }
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // The buffer keeps its storage from one flush to the next and grows only as needed: the software driver
        // clears fresh storage, which for every flush had cost more than copying the vertices into it.
        if (vertices > vertexBufferCapacity) {
            vertexBufferCapacity = std::max(kLeastVertexBuffer, std::bit_ceil(vertices));
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBufferCapacity * sizeof(Vertex)), nullptr,
                         GL_STREAM_DRAW);
        }
        // Each batch's vertices go from where it gathered them to their place in the buffer: gathering them all into
        // one copy first had cost a frame of the war's map, some 7,000 vertices, a fifth of a megabyte more to copy.
        std::size_t offset = 0;
        for (const Batch& batch : sent) {
            if (!batch.triangles.empty())
                glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset * sizeof(Vertex)),
                                static_cast<GLsizeiptr>(batch.triangles.size() * sizeof(Vertex)),
                                batch.triangles.data());
            offset += batch.triangles.size();
        }
        pointAttributesAtBuffer();
    }

    void send(const Batch& batch, GLint first, GLsizei count, std::size_t firstIndex)
    {
        if (!useProgram(batch))
            return;
        const std::optional<Rect>& scissor = batch.clipping.scissor;
        setEnabled(GL_SCISSOR_TEST, scissor.has_value());
        if (scissor)
            withPixels(glScissor, *scissor);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture->upload());
        atlas.sending(*batch.texture);
        glEnable(GL_BLEND);
        glBlendFunc(glFactor(batch.material.blend.source), glFactor(batch.material.blend.destination));
        setEnabled(GL_DEPTH_TEST, batch.material.depthTest);
        if (batch.indexed) {
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT,
                           // NOLINTNEXTLINE(performance-no-int-to-ptr)
                           reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
        } else {
            glDrawArrays(GL_TRIANGLES, first, count);
        }
        statistics.triangles += (batch.indexed ? static_cast<long>(batch.indices.size()) : count) / 3;
        ++statistics.drawCalls;
    }

    bool useProgram(const Batch& batch)
    {
        const bool testsAlpha = target.stencilPass && target.stencilPass->alphaThreshold < 1;
        Shader& shader = testsAlpha ? *alphaTest : *batch.shader;
        if (!shader.use())
            return false;
        glUniformMatrix4fv(shader.location("u_projection"), 1, GL_FALSE, target.projection().data());
        if (testsAlpha)
            glUniform1f(shader.location("u_threshold"), target.stencilPass->alphaThreshold);
        else if (batch.uniforms)
            batch.uniforms->apply(shader);
        return true;
    }

    /// Between frames, a painting that follows another waits for it to be drawn, and so takes up its batch in the
    /// driver, as the window's draws do (clearWindow()); else it takes a batch of its own, which keeps the pictures
    /// that it drew from, cards' pictures of 1.4 MB among them, until the driver happens to take that batch up again.
    void awaitPaintingAhead() const
    {
        if (!drawingWindow && texturesPainted != paintedBeforeWindow)
            glFinish();
    }

    void bindRepainting()
    {
        if (!repainting || repainting->bound)
            return;
        repainting->bound = true;
        target.apply();
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, repainting->texture->upload(), 0);
        clearColor(premultiplied(repainting->clear));
    }

    Painting* paintingOf(const Texture& texture)
    {
        std::erase_if(paintings, [](const Painting& painting) { return !painting.texture; });
        const auto found =
            std::ranges::find(paintings, &texture, [](const Painting& painting) { return painting.texture.get(); });
        return found == paintings.end() ? nullptr : &*found;
    }

    /// Whether the pending batches would paint the texture as it is.
    bool repaintsAsBefore(const Texture& texture, Color clear)
    {
        const Painting* painting = paintingOf(texture);
        return painting && painting->context == g_context && painting->edition == texture.edition() &&
               painting->camera == target.camera && painting->clear == clear &&
               std::ranges::equal(
                   std::span(batches).first(pending), painting->batches,
                   [](const Batch& batch, const PaintedBatch& painted) { return painted.isAsBefore(batch); });
    }

    /// Keeps a copy of the pending batches, which are about to be sent, as what the texture is painted with.
    void keepPainting(Texture& texture, Color clear)
    {
        Painting* painting = paintingOf(texture);
        if (!painting)
            painting = &paintings.emplace_back(Painting{.texture = &texture});
        painting->camera = target.camera;
        painting->clear = clear;
        painting->batches.clear();
        for (const Batch& batch : std::span(batches).first(pending)) {
            painting->batches.push_back({.material = batch.material,
                                         .texture = batch.texture.get(),
                                         .shader = batch.shader.get(),
                                         .clipping = batch.clipping,
                                         .indexed = batch.indexed,
                                         .triangles = batch.triangles,
                                         .indices = batch.indices});
        }
    }

    /// After the texture was painted with the batches that keepPainting() kept: the pixels that they drew from, and
    /// those of the texture itself.
    void notePaintedEditions(Texture& texture)
    {
        Painting* painting = paintingOf(texture);
        if (!painting)
            return;
        for (PaintedBatch& batch : painting->batches) {
            if (batch.texture)
                batch.edition = batch.texture->edition();
        }
        // Uniforms are not compared, so a painting with them is never taken as the same.
        const bool comparable = std::ranges::none_of(
            painting->batches, [](const PaintedBatch& batch) { return !batch.texture || batch.material.uniforms; });
        painting->context = comparable ? g_context : 0;
        painting->edition = texture.edition();
    }

    void forgetPainting(const Texture& texture)
    {
        std::erase_if(paintings, [&](const Painting& painting) { return painting.texture == &texture; });
    }

    /// Runs `content` with one thing about the target changed, or all of it.
    template <class Value>
    void with(Value& setting, Value value, const Painter& content)
    {
        bindRepainting();
        flush();
        std::swap(setting, value);
        target.apply();
        content();
        flush();
        std::swap(setting, value);
        target.apply();
    }
};

Renderer::Renderer() : m_state(new State{m_statistics}) {}

Renderer::~Renderer() = default;

void Renderer::drawQuad(const Material& material, const Affine& toWorld, const Rect& target, const Rect& source,
                        Color color)
{
    const Size texture = material.texture ? material.texture->size() : Size(1, 1);
    drawQuads(material, toWorld, quadCorners(target, source, texture, color));
}

std::array<Vertex, 4> Renderer::quadCorners(const Rect& target, const Rect& source, Size texture, Color color)
{
    const float left = source.minX() / texture.width;
    const float right = source.maxX() / texture.width;
    const float top = source.minY() / texture.height;
    const float bottom = source.maxY() / texture.height;
    return {Vertex{{target.minX(), target.minY()}, {left, bottom}, color},
            Vertex{{target.maxX(), target.minY()}, {right, bottom}, color},
            Vertex{{target.minX(), target.maxY()}, {left, top}, color},
            Vertex{{target.maxX(), target.maxY()}, {right, top}, color}};
}

void Renderer::drawQuads(const Material& material, const Affine& toWorld, std::span<const Vertex> corners, int draws)
{
    if (material.texture && m_state->atlas.hasLatePatches(*material.texture))
        m_state->batchQuadsWithLatePatches(material, toWorld, corners, draws);
    else
        m_state->batchQuads(material, toWorld, corners, draws);
}

void Renderer::State::batchQuads(const Material& material, const Affine& toWorld, std::span<const Vertex> corners,
                                 int draws, const TextureAtlas::Place* late)
{
    batch(material, Shape::Quads, draws, late, [&](std::vector<Vertex>& triangles) {
        // Mostly of the size that the last draw left, which resizing then leaves alone.
        const std::size_t quads = corners.size() / 4;
        triangles.resize(quads * kQuadVertices);
        for (std::size_t quad = 0; quad < quads; ++quad) {
            const Vertex* const in = &corners[quad * 4];
            Vertex* const out = &triangles[quad * kQuadVertices];
            const auto place = [&](std::size_t corner, std::size_t vertex) {
                out[vertex] = in[corner];
                out[vertex].position = toWorld.apply(in[corner].position);
            };
            place(0, 0);
            place(1, 1);
            place(2, 2);
            place(3, 5);
            out[3] = out[2];
            out[4] = out[1];
        }
    });
}

void Renderer::drawMesh(const Material& material, const Affine& toWorld, Primitive primitive,
                        std::span<const Vertex> vertices)
{
    if (material.texture && m_state->atlas.hasLatePatches(*material.texture))
        m_state->atlas.writeLatePatches();
    m_state->batch(material, Shape::Mesh, 1, nullptr, [&](std::vector<Vertex>& triangles) {
        triangles.clear();
        const std::size_t stride = primitive == Primitive::Triangles ? 3 : 1;
        for (std::size_t last = 2; last < vertices.size(); last += stride) {
            for (std::size_t index : {primitive == Primitive::TriangleFan ? 0 : last - 2, last - 1, last}) {
                Vertex& added = triangles.emplace_back(vertices[index]);
                added.position = toWorld.apply(added.position);
            }
        }
    });
}

void Renderer::drawIndexedMesh(const Material& material, const Affine& toWorld, std::span<const Vertex> vertices,
                               std::span<const std::uint32_t> indices)
{
    if (std::ranges::any_of(indices, [&](std::uint32_t index) { return index >= vertices.size(); })) {
        logDefect("a mesh of {} vertices is drawn by an index beyond them", vertices.size());
        return;
    }
    State& state = *m_state;
    if (material.texture && state.atlas.hasLatePatches(*material.texture))
        state.atlas.writeLatePatches();
    if (!state.wholeIndices) {
        state.batch(material, Shape::Mesh, 1, nullptr, [&](std::vector<Vertex>& triangles) {
            triangles.clear();
            for (std::size_t index = 0; index + 2 < indices.size(); index += 3) {
                for (std::size_t corner = index; corner < index + 3; ++corner) {
                    Vertex& added = triangles.emplace_back(vertices[indices[corner]]);
                    added.position = toWorld.apply(added.position);
                }
            }
        });
        return;
    }
    state.incomingIndices.assign(indices.begin(),
                                 indices.begin() + static_cast<std::ptrdiff_t>(indices.size() / 3 * 3));
    state.batch(material, Shape::IndexedMesh, 1, nullptr, [&](std::vector<Vertex>& transformed) {
        transformed.resize(vertices.size());
        for (std::size_t index = 0; index < vertices.size(); ++index) {
            transformed[index] = vertices[index];
            transformed[index].position = toWorld.apply(vertices[index].position);
        }
        if (state.incomingIndices.empty())
            transformed.clear();
    });
}

bool Renderer::mayWriteAhead(long pixels)
{
    if (const std::uint64_t round = handOverRound(); round != m_roundWrittenAhead) {
        m_roundWrittenAhead = round;
        m_pixelsWrittenAhead = 0;
    }
    if (m_pixelsWrittenAhead > 0 && m_pixelsWrittenAhead + pixels > kPixelsWrittenAheadAFrame) {
        m_pixelsWrittenAhead = kPixelsWrittenAheadAFrame;
        return false;
    }
    m_pixelsWrittenAhead += std::max(pixels, 1L);
    return true;
}

void Renderer::placeInAtlas(Texture& texture)
{
    m_state->atlas.offer(texture);
}

void Renderer::prepareAtlasPlaces(std::span<Texture* const> pictures)
{
    if (g_context)
        m_state->atlas.prepare(pictures);
}

bool Renderer::isInAtlas(const Texture& texture) const
{
    return m_state->atlas.holds(texture);
}

void Renderer::shareAtlas(Texture& texture)
{
    m_state->atlas.share(texture);
}

void Renderer::patchShared(const Texture& texture, const Image& patch, int x, int y)
{
    m_state->atlas.patchShared(texture, patch, x, y);
}

const Camera& Renderer::camera() const
{
    return m_state->target.camera;
}

// Nothing is sent here: each draw within is confined to the clip as it is batched.
void Renderer::clipToRect(const Rect& world, const Painter& content)
{
    Target& target = m_state->target;
    const Rect outer = target.scissor ? target.scissor->pixels : target.camera.viewport;
    const Rect clip = target.toPixels().apply(world).intersection(outer);
    if (clip.size.empty())
        return;
    std::optional<Scissor> scissor = target.scissorAt(clip);
    std::swap(target.scissor, scissor);
    content();
    std::swap(target.scissor, scissor);
}

void Renderer::clipToStencil(const Painter& stencil, bool inverted, float alphaThreshold, const Painter& content)
{
    Target& target = m_state->target;
    if (target.stencilDepth == kStencilBits) {
        logDefect("stencil clips are nested more than {} deep", kStencilBits);
        return content();
    }
    target.ensureStencilBuffer();
    const StencilPass pass{1 << target.stencilDepth, inverted, alphaThreshold};
    m_state->with(target.stencilPass, std::optional(pass), [&] {
        // The outermost clip uses no other bit, so it clears them all: the software driver clears a masked stencil by
        // drawing, and builds the code for that in the frame of the first such clip, some 7 ms.
        if (target.stencilDepth == 0)
            glStencilMask(~0u);
        glClearStencil(inverted ? ~0 : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilMask(static_cast<GLuint>(pass.bit));
        stencil();
    });
    m_state->with(target.stencilDepth, target.stencilDepth + 1, content);
}

void Renderer::paintTexture(Texture& texture, const Rect& area, std::optional<Color> clear, const Painter& content)
{
    if (!g_context || texture.size().empty())
        return;
    Target target{.camera{area, Rect({}, texture.size()), camera().eyeDistance}};
    m_state->awaitPaintingAhead();
    glGenFramebuffers(1, &target.framebuffer);
    m_state->with(m_state->target, target, [&] {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.upload(), 0);
        if (clear)
            clearColor(premultiplied(*clear));
        content();
        target.stencilBuffer = m_state->target.stencilBuffer;
    });
    texture.markPainted();
    ++m_state->texturesPainted;
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.stencilBuffer);
}

void Renderer::repaintTexture(Texture& texture, const Rect& area, Color clear, const Painter& content)
{
    if (!g_context || texture.size().empty())
        return;
    State& state = *m_state;
    // A repainting around this one cannot tell what this one changes.
    state.bindRepainting();
    state.flush();
    const auto outer = std::exchange(state.repainting, State::Repainting{&texture, clear});
    Target target{.camera{area, Rect({}, texture.size()), camera().eyeDistance}};
    glGenFramebuffers(1, &target.framebuffer);
    std::swap(state.target, target);
    content();
    // What was sent before the end, as a stencil clip sends it, is not kept to compare.
    const bool sentSome = state.repainting->bound;
    const bool changes = sentSome || !state.repaintsAsBefore(texture, clear);
    if (changes) {
        sentSome ? state.forgetPainting(texture) : state.keepPainting(texture, clear);
        state.awaitPaintingAhead();
        state.flush();
        state.bindRepainting();
        texture.markPainted();
        state.notePaintedEditions(texture);
        ++state.texturesPainted;
    } else {
        state.flush(false);
    }
    state.repainting = outer;
    std::swap(state.target, target);
    if (changes)
        state.target.apply();
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteRenderbuffers(1, &target.stencilBuffer);
}

Image Renderer::readTexture(Texture& texture)
{
    Image image(texture.width(), texture.height());
    paintTexture(texture, Rect({}, texture.size()), {}, [&] { image = readPixels(texture.width(), texture.height()); });
    return image;
}

void Renderer::paintAtFrameStart(const Object& owner, Painter painter)
{
    stopPaintingAtFrameStart(owner);
    m_state->frameStartPainters.emplace_back(&owner, std::move(painter));
}

void Renderer::stopPaintingAtFrameStart(const Object& owner)
{
    std::erase_if(m_state->frameStartPainters, [&](const auto& entry) { return entry.first == &owner; });
}

void Renderer::copyTexture(Texture& source, Texture& target, int x, int y)
{
    paintTexture(source, Rect({}, source.size()), {}, [&] {
        glBindTexture(GL_TEXTURE_2D, target.upload());
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, x, y, 0, 0, source.width(), source.height());
    });
    target.markPainted();
}

void Renderer::contextCreated()
{
    g_context = ++g_contextsMade;
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_state->wholeIndices =
        extensions && std::string_view(extensions).find("GL_OES_element_index_uint") != std::string_view::npos;
    m_state->atlas.contextCreated();
}

void Renderer::contextDestroyed()
{
    g_context = 0;
}

int Renderer::context()
{
    return g_context;
}

void Renderer::letGoOfBatchRoom()
{
    // Those still to be sent keep theirs.
    m_state->batches.erase(m_state->batches.begin() + static_cast<std::ptrdiff_t>(m_state->pending),
                           m_state->batches.end());
}

void Renderer::letDriverGoOfDeletedPictures()
{
    if (!g_context)
        return;
    State& state = *m_state;
    state.flush();
    state.atlas.letDriverGoOfIdleInk();
    if (state.idleTarget.context != g_context) {
        state.idleTarget.context = g_context;
        state.idleTarget.framebuffer = 0;
        glGenTextures(1, &state.idleTarget.texture);
        glBindTexture(GL_TEXTURE_2D, state.idleTarget.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &state.idleTarget.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, state.idleTarget.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, state.idleTarget.texture, 0);
    }
    // The driver draws on threads of its own, a batch of draws at a time, and a batch keeps each texture that it drew
    // from, deleted or not, until the driver takes it up again for new draws: it takes up the first batch that is done,
    // and makes another only while all are being drawn. One that it made so, as when a painting amid the window's
    // draws sent the rest of them into a batch of their own, waits for another such burst of draws, and holds its
    // pictures until then: the sign-in's sky of 3 MB stayed through a player's first fights. Once all are done, each
    // draw sent right behind the one before finds the batches before it still being drawn, and takes up the next.
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, state.idleTarget.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    for (int batch = 0; batch < kDriverBatches; ++batch) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFlush();
    }
    state.target.apply();
}

std::size_t Renderer::batchRoom() const
{
    std::size_t bytes = 0;
    for (const Batch& batch : m_state->batches)
        bytes += batch.triangles.capacity() * sizeof(Vertex) + batch.indices.capacity() * sizeof(std::uint32_t);
    return bytes;
}

void Renderer::clearWindow()
{
    m_state->atlas.nextFrame();
    // A copy, since a painter may start or stop painters; one stopped by another is not run.
    const auto painters = m_state->frameStartPainters;
    for (const auto& [owner, painter] : painters) {
        if (std::ranges::any_of(m_state->frameStartPainters,
                                [&owner = owner](const auto& entry) { return entry.first == owner; }))
            painter();
    }
    // The software driver draws a target's draws on threads of its own, a batch at a time, and keeps the textures
    // that a batch drew from until it reuses that batch, the first that is done; while all are being drawn, it makes
    // another. Right behind a painting, the window's draws went into another batch in every frame that painted, which
    // the frames after, with no painting ahead of them, hardly ever reused: the textures that the last of them drew
    // from stayed after GL had deleted them, the war's ground of 15 MB among them, until the context ended. A window
    // whose last frame the driver is still drawing does the same, as on a busy machine where its threads lag: the role
    // choice's portraits and backdrop, 6 MB, stayed so through the first fights. Waiting for what is being drawn lets
    // the window's draws reuse its batch; this thread sleeps while it waits, so the frame's own time stays the same.
    glFinish();
    m_state->target.apply();
    glClear(GL_DEPTH_BUFFER_BIT);
    clearColor(colors::Black);
}

void Renderer::paintWindow(const Camera& camera, const Painter& content)
{
    m_state->drawingWindow = true;
    m_state->with(m_state->target.camera, camera, content);
    m_state->drawingWindow = false;
    m_state->paintedBeforeWindow = m_state->texturesPainted;
}

Image Renderer::readWindow(int width, int height)
{
    Image image = readPixels(width, height);
    image.flipVertically();
    for (Color& pixel : image.pixels())
        pixel.a = 255;
    return image;
}

} // namespace engine
