#include "toolkit_texts.h"

#include <algorithm>
#include <array>

namespace {

struct ToolkitText {
    std::string_view context;
    std::string_view source;
    std::string_view bulgarian;
};

// The explanation's menu (it is read-only: copying and selecting only) and
// the error report's button.
constexpr std::array kToolkitTexts{
    ToolkitText{"QWidgetTextControl", "&Copy", "&Копирай"},
    ToolkitText{"QWidgetTextControl", "Copy &Link Location", "Копирай &адреса на връзката"},
    ToolkitText{"QWidgetTextControl", "Select All", "Избери &всичко"},
    ToolkitText{"QPlatformTheme", "OK", "Добре"},
};

} // namespace

std::optional<std::string_view> BulgarianToolkitText(std::string_view context, std::string_view source)
{
    const auto found = std::ranges::find_if(
        kToolkitTexts, [&](const ToolkitText& text) { return text.context == context && text.source == source; });
    if (found == kToolkitTexts.end())
        return std::nullopt;
    return found->bulgarian;
}
