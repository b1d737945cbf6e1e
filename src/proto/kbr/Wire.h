#pragma once

#include "proto/kbr/RecordInfo.h"

#include <utility>
#include <vector>

/// The steps from which kbrc builds its codecs and accessors. Not for hand-written code outside this library.
namespace ombrel_kbr::wire {

/// The version in which a record of version `newest` travels when `cutVer` is asked for.
inline unsigned clampVersion(unsigned cutVer, unsigned newest)
{
    return cutVer == 0 || cutVer > newest ? newest : cutVer;
}

template <class Count>
int checkCount(Count count, std::size_t bound)
{
    if (std::cmp_less(count, 0))
        return KbrError::NegativeCount;
    return std::cmp_greater(count, bound) ? KbrError::CountTooLarge : 0;
}

/// A copy of a buffer that the compiler can keep in registers, as no store to a record can reach it. The original
/// catches up when the copy ends.
template <class Buffer>
class LocalCursor : public Buffer {
public:
    explicit LocalCursor(Buffer& original) : Buffer(original), m_original(original) {}
    LocalCursor(const LocalCursor&) = delete;
    ~LocalCursor() { m_original = *this; }

private:
    Buffer& m_original;
};

/// A field without a NUL travels without its last byte.
int packText(const char* field, std::size_t size, KbrWriteBuf& buf);
int unpackText(char* field, std::size_t size, KbrReadBuf& buf);

/// A copy of the numbers in use, which in the record may be unaligned.
template <class T>
std::vector<T> numbers(const FieldInfo& array, const void* owner)
{
    std::vector<T> copy(array.usedElements(owner));
    if (!copy.empty())
        std::memcpy(copy.data(), array.element(owner), copy.size() * sizeof(T));
    return copy;
}
std::vector<std::string_view> texts(const FieldInfo& array, const void* owner);

template <class T>
bool append(const FieldInfo& array, void* owner, T number)
{
    void* element = array.append(owner);
    if (element)
        std::memcpy(element, &number, sizeof number);
    return element != nullptr;
}
bool append(const FieldInfo& array, void* owner, std::string_view text);

} // namespace ombrel_kbr::wire

#define KBR_WRITE(buf, field) KBR_TRY((buf).write(field))

/// A macro, because no reference can be bound to a packed field.
#define KBR_READ(buf, field)                                                                                           \
    do {                                                                                                               \
        if ((buf).remaining() < sizeof(field)) [[unlikely]]                                                            \
            return KbrError::ShortData;                                                                                \
        (field) = (buf).take<std::remove_cvref_t<decltype(field)>>();                                                  \
    } while (false)

#ifdef __OPTIMIZE__
#define KBR_INLINE [[gnu::always_inline]] inline
#else
#define KBR_INLINE
#endif
