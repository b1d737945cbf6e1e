#pragma once

#include "Common/KbrResLoader/Config.h"
#include "Main/Game.h"

/// The rows of the error table that several features show.
namespace ErrorRow {
inline constexpr int kNoStone = 3;
inline constexpr int kCardBagFull = 4;
inline constexpr int kNoGold = 10;
inline constexpr int kNoEnergy = 20;
inline constexpr int kNoSilver = 49;
inline constexpr int kNoPkPoints = 60;
inline constexpr int kNoAnswer = 19000;
} // namespace ErrorRow

/// The text of a row of the error table; empty, and logged, if there is no such row.
inline std::string errorText(int row, CallSite caller = CallSite::here())
{
    const auto* error = configRow<qv_res::ErrorConfig>(row, caller);
    return error ? std::string(ombrel_kbr::textOf(error->desc)) : std::string();
}

/// Floats a text that says no. A plain floating text is green, which reads as a success. An empty text, as a
/// missing one reads, floats nothing: an empty plate tells the player nothing.
inline void floatRefusal(std::string_view text, const char* style = Notifications::SHOW_FLOAT_MESSAGE)
{
    if (text.empty())
        return;
    floatMessage(fmt::format("[color=ffb347]{}[/color]", text), style);
}

/// Floats the text of a row as a refusal; nothing if there is no such row.
inline void floatErrorText(int row, CallSite caller = CallSite::here())
{
    if (const std::string text = errorText(row, caller); !text.empty())
        floatRefusal(text);
}

/// The same for a row that tells of a success.
inline void floatSuccessText(int row, CallSite caller = CallSite::here())
{
    if (const std::string text = errorText(row, caller); !text.empty())
        floatMessage(text);
}

/// Shows the text of a row in a box with one button.
inline void showErrorText(int row, CallSite caller = CallSite::here())
{
    if (const std::string text = errorText(row, caller); !text.empty())
        showMessage(text);
}
