#include "toolkit_translator.h"

#include "toolkit_texts.h"
#include "qt_conversions.h"

QString ToolkitTranslator::translate(
    const char* context, const char* sourceText, const char* /*disambiguation*/, int /*n*/) const
{
    if (context == nullptr || sourceText == nullptr)
        return {};
    const auto text = BulgarianToolkitText(context, sourceText);
    return text ? fromUtf8(*text) : QString();
}
