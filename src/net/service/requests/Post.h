#pragma once

#include "net/service/NetRequest.h"
#include "proto/kbr/Text.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <limits>
#include <type_traits>

/// What the request builders are made of. Nothing here needs the whole packet, so each file sees only its own records.
namespace NetRequest {

using namespace std::chrono_literals;
using ombrel_kbr::setText;

struct Reply {
    std::uint16_t msgId = 0; ///< 0 if none is awaited
    std::chrono::milliseconds timeout{};
};

template <class Ack>
constexpr Reply awaiting(std::chrono::milliseconds timeout = std::chrono::milliseconds(kReplyWaitMs))
{
    return {Ack::kMsgId, timeout};
}

/// Puts a record into a clean envelope and sends it. True when the connection queued it.
bool postRecord(std::uint16_t msgId, std::span<const std::byte> record, Reply reply);

template <class Request>
bool post(const Request& request, Reply reply = {})
{
    return postRecord(Request::kMsgId, std::as_bytes(std::span(&request, 1)), reply);
}

/// An enumerator as the byte that travels.
template <class Enum>
requires std::is_enum_v<Enum>
constexpr std::uint8_t code(Enum value)
{
    return static_cast<std::uint8_t>(value);
}

/// Stores a text and its NUL in a byte array, cut to fit, and returns the number of bytes in use.
std::uint16_t setCountedText(std::span<std::uint8_t> field, std::string_view text);

/// Fills a counted array. Too many values leave a count above the bound, so that the request cannot be encoded:
/// the count saturates, since one that wrapped would make the server act on a part of the list.
template <class Request, class Count, class Element, std::size_t Capacity>
void setList(Request& request, Count Request::*count, Element (Request::*list)[Capacity],
             std::type_identity_t<std::span<const Element>> values)
{
    constexpr std::size_t kLargestCount = std::numeric_limits<Count>::max();
    static_assert(Capacity < kLargestCount);

    // A member pointer forgets that its field is packed, so both are copied as bytes.
    const auto size = static_cast<Count>(std::min(values.size(), kLargestCount));
    std::memcpy(&(request.*count), &size, sizeof size);
    if (!values.empty())
        std::memcpy(&(request.*list), values.data(), std::min(values.size(), Capacity) * sizeof(Element));
}

} // namespace NetRequest
