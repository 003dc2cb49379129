#pragma once

#include <optional>
#include <string_view>

// The run-time's own Bulgarian texts, UTF-8.

// The report of a run-time error.
inline constexpr std::string_view kRunTimeErrorHeading = "Програмата спира поради грешка при изпълнение.";

// The toolkit's own texts that a form can show, in Bulgarian; none for a
// text no form shows. context and source are the toolkit's.
std::optional<std::string_view> BulgarianToolkitText(std::string_view context, std::string_view source);
