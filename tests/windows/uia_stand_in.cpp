// A stand-in for Windows' uiautomationcore.dll, loaded in place of Wine's
// own: it tells the program that a client listens, writes every event the
// program raises as a line to the file named by UIA_STAND_IN_LOG, and, when
// the program hands over a window's root provider, the tree of elements
// below it with their names and patterns.

#include <windows.h>
#include <uiautomation.h>

#include <string>

#include "stand_in_log.h"

namespace {

// The BSTR's own length is passed on, so a null inside the text does not cut it short. A null BSTR
// and an empty one both give a bare pair of quotes.
std::string quoted(BSTR text)
{
    std::string result = "\"";
    // Line breaks are spelled out as backslash sequences, because a real one would split the entry
    // and break the log's one line a call.
    for (char c : utf8(text, text ? int(SysStringLen(text)) : 0))
        result += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return result + '"';
}

// The leading :: is needed: this overload hides the global one of the same name inside the
// namespace.
void record(const std::string& line)
{
    ::record(L"UIA_STAND_IN_LOG", line);
}

// Types without a case here still leave a trace by number: a VT_UNKNOWN value, which is 13, gives
// "type13".
std::string described(const VARIANT& value)
{
    switch (value.vt) {
    case VT_BSTR: return quoted(value.bstrVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_INT: return std::to_string(value.intVal);
    case VT_R8: return std::to_string(value.dblVal);
    case VT_BOOL: return value.boolVal ? "true" : "false";
    case VT_EMPTY: return "empty";
    default: return "type" + std::to_string(value.vt);
    }
}

// A refused property reads "failed", while one answered without a value reads "empty", so the log
// tells the two apart.
std::string property(IRawElementProviderSimple* element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetPropertyValue(id, &value)))
        return "failed";
    // The text is copied out first, since VariantClear frees the string the variant holds.
    std::string text = described(value);
    VariantClear(&value);
    return text;
}

// Returns null if the element lacks the pattern, which a provider may report with a success code
// and a null pointer. Otherwise the caller owns one reference and must release it.
template <typename Pattern>
Pattern* pattern(IRawElementProviderSimple* element, PATTERNID id)
{
    IUnknown* unknown = nullptr;
    if (FAILED(element->GetPatternProvider(id, &unknown)) || !unknown)
        return nullptr;
    Pattern* result = nullptr;
    unknown->QueryInterface(__uuidof(Pattern), reinterpret_cast<void**>(&result));
    unknown->Release();
    return result;
}

// %g drops trailing zeros and keeps six significant digits: 50.0 becomes "50" and 0.5 stays "0.5".
std::string named(double value)
{
    char text[32];
    snprintf(text, sizeof text, "%g", value);
    return text;
}

// The result starts with a space, or is empty without the pattern, so recordTree can append it
// unconditionally.
std::string rangeValue(IRawElementProviderSimple* element)
{
    IRangeValueProvider* range = pattern<IRangeValueProvider>(element, UIA_RangeValuePatternId);
    if (!range)
        return "";
    double value = 0, minimum = 0, maximum = 0, small = 0, large = 0;
    range->get_Value(&value);
    range->get_Minimum(&minimum);
    range->get_Maximum(&maximum);
    range->get_SmallChange(&small);
    range->get_LargeChange(&large);
    range->Release();
    return " range=" + named(value) + " min=" + named(minimum) + " max=" + named(maximum) + " small=" + named(small)
        + " large=" + named(large);
}

std::string value(IRawElementProviderSimple* element)
{
    IValueProvider* provider = pattern<IValueProvider>(element, UIA_ValuePatternId);
    if (!provider)
        return "";
    BSTR text = nullptr;
    provider->get_Value(&text);
    provider->Release();
    std::string result = " value=" + quoted(text);
    // The getter hands its string over to the caller; freeing a null one does nothing.
    SysFreeString(text);
    return result;
}

std::string element(IRawElementProviderSimple* element)
{
    return "control=" + property(element, UIA_ControlTypePropertyId) + " name=" + property(element, UIA_NamePropertyId);
}

// Where the element lies on the screen, in its pixels.
std::string bounds(IRawElementProviderFragment* fragment)
{
    UiaRect rect{};
    if (FAILED(fragment->get_BoundingRectangle(&rect)))
        return "";
    return " rect=" + named(rect.left) + "," + named(rect.top) + "," + named(rect.width) + "," + named(rect.height);
}

// Takes over the caller's reference to the fragment and accepts null. Children are reached by
// recursion and siblings by the loop, so a root with children A and B, where A holds C, is logged
// as root 0, A 1, C 2, B 1.
void recordTree(IRawElementProviderFragment* fragment, int depth)
{
    while (fragment) {
        IRawElementProviderSimple* simple = nullptr;
        fragment->QueryInterface(__uuidof(IRawElementProviderSimple), reinterpret_cast<void**>(&simple));
        if (simple) {
            record("element " + std::to_string(depth) + " " + element(simple)
                + " description=" + property(simple, UIA_FullDescriptionPropertyId)
                + " focused=" + property(simple, UIA_HasKeyboardFocusPropertyId) + value(simple) + rangeValue(simple)
                + bounds(fragment));
            simple->Release();
        }
        IRawElementProviderFragment* child = nullptr;
        if (SUCCEEDED(fragment->Navigate(NavigateDirection_FirstChild, &child)))
            recordTree(child, depth + 1);
        // The sibling must be asked for before the current fragment is released.
        IRawElementProviderFragment* next = nullptr;
        fragment->Navigate(NavigateDirection_NextSibling, &next);
        fragment->Release();
        fragment = next;
    }
}

} // namespace

extern "C" {

WINBOOL WINAPI UiaClientsAreListening(void)
{
    return TRUE;
}

// Other object ids sent with WM_GETOBJECT are answered with 0 and not logged. The whole tree is
// written between "root" and "end" before the call returns.
LRESULT WINAPI UiaReturnRawElementProvider(HWND, WPARAM, LPARAM lParam, IRawElementProviderSimple* root)
{
    if (lParam != UiaRootObjectId || !root)
        return 0;
    record("root");
    IRawElementProviderFragment* fragment = nullptr;
    // This adds the reference that recordTree gives up; the caller's own on root is untouched.
    root->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(&fragment));
    recordTree(fragment, 0);
    record("end");
    return 0;
}

HRESULT WINAPI UiaHostProviderFromHwnd(HWND, IRawElementProviderSimple** provider)
{
    *provider = nullptr;
    return E_NOTIMPL;
}

HRESULT WINAPI UiaRaiseAutomationEvent(IRawElementProviderSimple* provider, EVENTID id)
{
    record("event " + std::to_string(id) + " " + element(provider));
    return S_OK;
}

// The old value is ignored, and the new one stays the caller's to clear.
HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(
    IRawElementProviderSimple* provider, PROPERTYID id, VARIANT, VARIANT newValue)
{
    record("property " + std::to_string(id) + " " + described(newValue) + " " + element(provider));
    return S_OK;
}

HRESULT WINAPI UiaRaiseNotificationEvent(
    IRawElementProviderSimple* provider, NotificationKind kind, NotificationProcessing processing, BSTR text, BSTR)
{
    record("notification kind=" + std::to_string(kind) + " processing=" + std::to_string(processing)
        + " text=" + quoted(text) + " " + element(provider));
    return S_OK;
}

} // extern "C"
