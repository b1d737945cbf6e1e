#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Object.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A picture that can be drawn; one pixel is one point. TextureCache shares those that come from files.
///
/// It reaches the GPU when first drawn, and again after the GL context was lost, so making one needs no context.
class Texture : public Object {
public:
    /// With `file`, the pixels are dropped soon after the upload, when the renderer has had a chance to copy them
    /// onto a page of its atlas, and read from that file when needed again.
    explicit Texture(Image image, std::string file = {});
    /// Only for the GPU to paint over whole before it is drawn, as a frame's picture is: it holds no pixels here, and
    /// its pixels are unknown until painted, also after a lost context.
    Texture(int width, int height);
    ~Texture() override;

    /// White ink, as text is drawn: each pixel is its coverage alone, one byte here and, where GL can show one byte as
    /// all four channels, one in GL too, drawn as white in that alpha with its colours premultiplied. It starts clear,
    /// takes patches through update(), and reaches the GPU only when it is drawn from itself.
    static Ref<Texture> ink(int width, int height);
    bool isInk() const { return m_ink; }
    /// The coverage of each pixel of an ink texture, row by row from the top; empty until its first patch.
    std::span<const std::uint8_t> coverage() const;
    /// Rows of an ink texture as the colours that it shows, white in the alpha of each pixel, premultiplied.
    Image inkRows(int top, int rows) const;
    /// The coverage of an ink texture, clear until first written, to change in place, for a picture made here pixel
    /// by pixel: tell coverageChanged() which rows changed, and within them which columns if not all, and they reach
    /// the GPU as it is next drawn.
    std::span<std::uint8_t> coverageToChange();
    void coverageChanged(int top, int bottom, int left = 0, int right = std::numeric_limits<int>::max());
    /// For pixels being made elsewhere, as on a thread of their maker's: `ready` is called once, as the texture is next
    /// read for the GPU, to have them made and told of. Until then the draws of a frame may go on being gathered and
    /// sent, and the maker has that long. An empty one calls nothing.
    void readyBeforeUpload(std::function<void()> ready) { m_beforeUpload = std::move(ready); }

    /// Reads a file past the cache. A missing or damaged one gives a log line and null.
    static Ref<Texture> create(std::string_view file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    /// The file as it was asked for; empty for a texture made from pixels.
    const std::string& file() const { return m_file; }

    /// Replaces the pixels whose top left corner is (x, y). Only for a texture made from pixels, or of ink, which keeps
    /// only the alpha of the patch.
    void update(const Image& patch, int x, int y);
    /// Sends a patch that lies wholly within the texture straight to the GPU, if there is a context. Only for a
    /// texture that holds no pixels here, and not of ink; the patch is lost with the context.
    void write(const Image& patch, int x, int y);
    /// A patch for write(), and the place of its top left corner.
    struct Patch {
        const Image& pixels;
        int x = 0;
        int y = 0;
    };
    /// As write() above, for the parts of one picture, as one upload: a picture and the frame around it, each from
    /// pixels at hand, rather than a framed copy of it that would fill fresh memory first. Those that do not lie wholly
    /// within the texture are left out.
    void write(std::initializer_list<Patch> patches);
    /// The pixels in memory. Those of a file are dropped soon after the upload, and read again when needed.
    const Image& pixels() const { return m_image; }
    void dropPixels();
    /// Lets the driver go of its storage for an ink texture in the current context, whose coverage stays here: for a
    /// page of glyphs that is drawn from its copy on the renderer's atlas, and would hold a megabyte in the driver
    /// that no draw reads. A draw from the texture itself sends it whole again.
    void letGoOfInkInDriver();

    /// The GL name, after any upload that is due. For the renderer.
    unsigned upload();
    /// Sends the next `rows` of a texture's pixels that have not reached the GPU in this context, so that a large
    /// picture reaches it over several frames rather than in one; whether all of it has. The first call only makes it
    /// there, empty. One of ink, or without a context, sends nothing here and counts as sent. A draw meanwhile sends
    /// the rest.
    bool uploadRows(int rows);
    /// Some of its rows have gone to the GPU through uploadRows(), and not yet all.
    bool isPartlySent() const { return m_isPartlySent; }

    /// The bytes of its pixels here: those of a file until they are dropped, an ink texture's coverage.
    std::size_t bytesHere() const;
    /// The bytes that the driver holds for it in the current context: none before its first draw there.
    std::size_t bytesInDriver() const;
    /// As bytesInDriver(), for all the textures that live.
    static std::size_t bytesInDriverOfAll();

    /// Changes whenever its pixels may have changed, here or on the GPU, and when it is made anew in another context.
    std::uint64_t edition() const { return m_edition; }
    /// For the renderer, which paints it on the GPU.
    void markPainted() { ++m_edition; }

private:
    struct FreeBytes {
        void operator()(std::uint8_t* bytes) const;
    };

    /// Marks the pixels from (left, top) to (right, bottom), past the last, to be sent as the texture is next drawn;
    /// whether any lie within it.
    bool markStale(int top, int bottom, int left, int right);
    /// Counts the storage that the driver has just made for it in the current context.
    void noteMadeInDriver();
    void uploadInk(int top, int bottom, int left, int right);
    /// The last rows of uploadRows() have gone.
    void finishSendingRows();
    /// The coverage, made clear at its first patch.
    std::uint8_t* coverageToWrite();

    Image m_image;
    /// Of an ink texture. A page of glyphs is a megabyte, which the system hands out clear: its memory is taken as
    /// glyphs are written into it, rather than all of it in the frame of the first, where clearing it had cost 1 ms.
    std::unique_ptr<std::uint8_t[], FreeBytes> m_coverage;
    bool m_ink = false;
    std::string m_file;
    int m_width;
    int m_height;
    int m_staleTop = 0; ///< The rows from here to m_staleBottom changed since the last upload.
    int m_staleBottom = 0;
    int m_staleLeft = 0; ///< Within those rows, the columns from here to m_staleRight, of ink.
    int m_staleRight = 0;
    std::function<void()> m_beforeUpload;
    unsigned m_name = 0;
    int m_context = 0;
    bool m_isPartlySent = false;
    std::size_t m_bytesInDriver = 0; ///< In m_context, once m_name is made there.
    std::uint64_t m_edition = 0;
};

} // namespace engine
