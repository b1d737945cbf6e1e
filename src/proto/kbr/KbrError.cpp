/*
 * Turns a result code into a fixed English text by using the negated code as an index into a
 * table.
 */
#include "proto/kbr/KbrError.h"

#include <iterator>

namespace ombrel_kbr {

// The position of a text is its code, so the order must not change and a new text goes at the end.
// The texts are static, so the caller never frees the result.
const char* KbrError::getErrorString(int code)
{
    // From 0 downwards.
    static constexpr const char* kTexts[] = {
        "no error",
        "available free space in buffer is not enough",
        "available data in buffer is not enough",
        "string length surpass defined size",
        "string length smaller than min string length",
        "string sizeinfo inconsistent with real length",
        "reffer value can not be minus",
        "reffer value bigger than count or size",
        "pointer-type argument is NULL",
        "cut-version is smaller than base-version",
        "cut-version not covers entry refered by versionindicator",
        "inet_ntoa failed when parse kbr_ip_t",
        "value variable of kbr_ip_t is invalid",
        "value variable of kbr_time_t is invalid",
        "value variable of kbr_date_t is invalid",
        "value variable of kbr_datetime_t is invalid",
        "function 'localtime' or 'localtime_r' failed",
        "invalid hex-string length, must be an even number",
        "invalid hex-string format, each character must be a hex-digit",
        "NULL pointer as parameter",
        "cutVer from net-msg not in [BASEVERSION, CURRVERSION]",
        "string-formated value underflow or overflow",
        "failed to open file with read-mode",
        "failed to open file with write-mode",
        "failed to read data from file",
        "failed to write data into file",
        "failed to allocate heap memory",
        "failed to parse XML-formated data",
        "XML root-node is NOT what expected",
        "failed to parse integer or float from string",
        "specified macro name has NOT been defined",
    };
    // ssize is signed; with an unsigned size, the comparison would turn negative codes into huge
    // numbers. The 31 texts cover 0 down to -30, and -31 is the first unknown code. Testing before
    // the negation also keeps the smallest int from overflowing.
    if (code <= -std::ssize(kTexts))
        return "unknown error";
    // Positive codes count as "no error".
    return kTexts[code > 0 ? 0 : -code];
}

} // namespace ombrel_kbr
