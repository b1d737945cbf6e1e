#pragma once

#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"

/// The text of a row of the error table; empty, and logged, if there is no such row.
inline std::string errorText(int row, CallSite caller = CallSite::here())
{
    const auto* error = configRow<qv_res::ErrorConfig>(row, caller);
    return error ? std::string(ombrel_kbr::textOf(error->desc)) : std::string();
}

/// Shows that text as a floating message; nothing if there is no such row.
inline void floatErrorText(int row, CallSite caller = CallSite::here())
{
    if (const std::string text = errorText(row, caller); !text.empty())
        floatMessage(text);
}
