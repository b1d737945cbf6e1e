#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace quorvel {

/// The MD5 digest of all that it has been fed. It finds damage in a download, and is no defence against forgery.
class MD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;

    explicit MD5(std::string_view bytes = {});
    explicit MD5(std::istream& stream) : MD5() { update(stream); }

    void update(std::string_view bytes);
    /// Reads the stream to its end. One that has failed adds nothing.
    void update(std::istream& stream);
    void reset();

    /// More may be fed afterwards.
    Digest digest() const;
    /// The digest as 32 lower-case hexadecimal digits.
    std::string toString() const { return bytesToHexString(digest()); }
    static std::string bytesToHexString(std::span<const std::uint8_t> bytes);

private:
    using Context = std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)>;

    Context m_context;
};

} // namespace quorvel
