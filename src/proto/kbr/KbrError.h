#pragma once

namespace ombrel_kbr {

/// The results of the serialisation library. Operations return them as `int`: 0, or the first failure met.
struct KbrError {
    enum ErrorType : int {
        None = 0,
        NoRoom = -1,
        ShortData = -2,
        TextTooLong = -3,
        TextTooShort = -4,
        TextLengthMismatch = -5,
        NegativeCount = -6,
        CountTooLarge = -7,
        NullArgument = -8,
        CutVersionTooSmall = -9,
        InvalidIp = -12,
        InvalidTime = -13,
        InvalidDate = -14,
        InvalidDateTime = -15,
        LocalTimeFailed = -16,
        OddHexLength = -17,
        InvalidHexDigit = -18,
        NullBuffer = -19,
        BadPacketVersion = -20,
    };

    /// The text that logs show for a result.
    static const char* getErrorString(int code);
};

} // namespace ombrel_kbr

/// Returns from the calling function with the result of `operation`, unless that is 0.
#define KBR_TRY(operation)                                                                                             \
    do {                                                                                                               \
        if (const int kbrResult = (operation)) [[unlikely]]                                                            \
            return kbrResult;                                                                                          \
    } while (false)
