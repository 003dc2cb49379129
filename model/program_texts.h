#pragma once

#include <optional>
#include <string_view>

// What the program itself says besides the captions, UTF-8.

// Standard error, when the toolkit can give the window nowhere to be seen.
// The English meaning stands beside it for whoever searches for it.
inline constexpr std::string_view kNoVisibleDisplayMessage =
    "Tarvelin: прозорецът не може да се покаже: няма графичен екран, на който да се рисува "
    "(cannot show the window: no usable display)";

// The report of a run-time error.
inline constexpr std::string_view kRunTimeErrorHeading = "Програмата спира поради грешка при изпълнение.";

// The toolkit's own texts that this window can show, in Bulgarian; none for
// a text the window never shows. context and source are the toolkit's.
std::optional<std::string_view> BulgarianToolkitText(std::string_view context, std::string_view source);
