// A stand-in for Windows' sapi.dll, loaded in place of Wine's own: its
// voice writes each call the program makes to speak as a line to the file
// named by SAPI_STAND_IN_LOG, with the call's flags, and says nothing. Its
// voices are those of the languages SAPI_STAND_IN_VOICES names (Windows
// language codes in hexadecimal, as "402 409"), else one Bulgarian voice.

#define CINTERFACE
#define COBJMACROS
#include <initguid.h>
#include <windows.h>
#include <sapi.h>

#include <cwchar>
#include <string>
#include <vector>

#include "stand_in_log.h"

namespace {

// The leading :: reaches the shared two-argument function. Unqualified, the name would find this
// one first and not compile.
void record(const std::string& line)
{
    ::record(L"SAPI_STAND_IN_LOG", line);
}

// A null text becomes "(none)", so the log tells it from an empty one, which leaves nothing after
// the word.
std::string named(const wchar_t* text)
{
    return text ? utf8(text) : "(none)";
}

std::vector<std::wstring> voiceLanguages()
{
    wchar_t named[256];
    // The call returns 0 when the variable is not set, which selects the single default voice.
    if (!GetEnvironmentVariableW(L"SAPI_STAND_IN_VOICES", named, 256))
        return {L"402"};
    std::vector<std::wstring> languages;
    std::wstring rest = named;
    // Each round takes the text up to the next space and erases it with that space. From "402
    // 409", end is 3, so "402" is taken and "409" stays; then no space is found, the whole rest is
    // taken and erased, and the loop ends.
    for (size_t end; !rest.empty(); rest.erase(0, end == std::wstring::npos ? end : end + 1)) {
        end = rest.find(L' ');
        // A leading or doubled space gives an end of 0 and adds no entry. A value of spaces alone
        // therefore yields an empty list, hence no voices, not the default one.
        if (end != 0)
            languages.push_back(rest.substr(0, end));
    }
    return languages;
}

// Every slot of a table of methods first answers E_NOTIMPL; the few the
// program calls are then filled in. On x64 one function serves any
// signature: the caller cleans up its arguments.
HRESULT STDMETHODCALLTYPE notImplemented()
{
    return E_NOTIMPL;
}

// Table must consist of function pointers alone, since it is filled as a plain array of pointers.
// Callers overwrite chosen slots afterwards; the others then fail cleanly instead of jumping
// through uninitialised memory.
template <typename Table>
Table methods()
{
    Table table;
    auto** slots = reinterpret_cast<void**>(&table);
    for (size_t i = 0; i < sizeof(Table) / sizeof(void*); ++i)
        slots[i] = reinterpret_cast<void*>(&notImplemented);
    return table;
}

// A COM object of one interface: the table first, then its count.
template <typename Interface>
struct Object {
    // This must stay the first member: callers hold the address of face, and the functions below
    // cast that address back to the whole object.
    Interface face;
    // The creator owns this first reference and has to pass it on or release it.
    LONG references = 1;
};

template <typename Interface>
ULONG STDMETHODCALLTYPE addRef(Interface* self)
{
    return InterlockedIncrement(&reinterpret_cast<Object<Interface>*>(self)->references);
}

// Whole is the type that was allocated. Object has no virtual destructor, so deleting a Token or
// Tokens as its base would not destroy the strings it holds.
template <typename Interface, typename Whole>
ULONG STDMETHODCALLTYPE release(Interface* self)
{
    const LONG left = InterlockedDecrement(&reinterpret_cast<Object<Interface>*>(self)->references);
    if (left == 0)
        delete reinterpret_cast<Whole*>(self);
    return left;
}

// One pointer can serve the base interfaces too, because their methods form the start of the
// derived interface's table. A successful answer adds a reference that the caller must release; a
// refusal sets the result to null and leaves the count alone.
template <typename Interface>
HRESULT answer(Interface* self, REFIID asked, void** result, std::initializer_list<const IID*> served)
{
    for (const IID* iid : served) {
        if (IsEqualIID(asked, *iid)) {
            addRef(self);
            *result = self;
            return S_OK;
        }
    }
    *result = nullptr;
    return E_NOINTERFACE;
}

// A voice's token: its language.
struct Token : Object<ISpObjectToken> {
    std::wstring language;
};

HRESULT STDMETHODCALLTYPE tokenQuery(ISpObjectToken* self, REFIID iid, void** result)
{
    return answer(self, iid, result, {&IID_IUnknown, &IID_ISpDataKey, &IID_ISpObjectToken});
}

HRESULT STDMETHODCALLTYPE tokenId(ISpObjectToken* self, LPWSTR* id)
{
    const std::wstring text = L"stand-in voice "
        + static_cast<Token*>(reinterpret_cast<Object<ISpObjectToken>*>(self))->language;
    *id = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    wcscpy(*id, text.c_str());
    return S_OK;
}

Token* newToken(const std::wstring& language)
{
    // Built on the first call and shared by all tokens. It has to be static, since the objects
    // keep only a pointer to it.
    static ISpObjectTokenVtbl table = [] {
        auto t = methods<ISpObjectTokenVtbl>();
        t.QueryInterface = tokenQuery;
        t.AddRef = addRef<ISpObjectToken>;
        t.Release = release<ISpObjectToken, Token>;
        t.GetId = tokenId;
        return t;
    }();
    auto* token = new Token;
    token->face.lpVtbl = &table;
    token->language = language;
    return token;
}

// The voices that match, in turn.
struct Tokens : Object<IEnumSpObjectTokens> {
    std::vector<std::wstring> languages;
    // Index of the language tokensNext hands out next; it only grows, so an enumerator runs
    // through its list once.
    size_t next = 0;
};

Tokens* tokensOf(IEnumSpObjectTokens* self)
{
    return static_cast<Tokens*>(reinterpret_cast<Object<IEnumSpObjectTokens>*>(self));
}

HRESULT STDMETHODCALLTYPE tokensQuery(IEnumSpObjectTokens* self, REFIID iid, void** result)
{
    return answer(self, iid, result, {&IID_IUnknown, &IID_IEnumSpObjectTokens});
}

// Hands out up to wanted tokens, each newly made with its one reference passed to the caller. With
// two languages left and five wanted, it stores two, sets fetched to 2 and returns S_FALSE; a
// further call stores none.
HRESULT STDMETHODCALLTYPE tokensNext(IEnumSpObjectTokens* self, ULONG wanted, ISpObjectToken** tokens, ULONG* fetched)
{
    Tokens* all = tokensOf(self);
    ULONG given = 0;
    for (; given < wanted && all->next < all->languages.size(); ++given)
        tokens[given] = &newToken(all->languages[all->next++])->face;
    if (fetched)
        *fetched = given;
    return given == wanted ? S_OK : S_FALSE;
}

// Counts the whole list, whatever tokensNext has already handed out.
HRESULT STDMETHODCALLTYPE tokensCount(IEnumSpObjectTokens* self, ULONG* count)
{
    *count = ULONG(tokensOf(self)->languages.size());
    return S_OK;
}

Tokens* newTokens(std::vector<std::wstring> languages)
{
    static IEnumSpObjectTokensVtbl table = [] {
        auto t = methods<IEnumSpObjectTokensVtbl>();
        t.QueryInterface = tokensQuery;
        t.AddRef = addRef<IEnumSpObjectTokens>;
        t.Release = release<IEnumSpObjectTokens, Tokens>;
        t.Next = tokensNext;
        t.GetCount = tokensCount;
        return t;
    }();
    auto* tokens = new Tokens;
    tokens->face.lpVtbl = &table;
    tokens->languages = std::move(languages);
    return tokens;
}

// The voices' category: asked for those of a language ("Language=402").
using Category = Object<ISpObjectTokenCategory>;

HRESULT STDMETHODCALLTYPE categoryQuery(ISpObjectTokenCategory* self, REFIID iid, void** result)
{
    return answer(self, iid, result, {&IID_IUnknown, &IID_ISpDataKey, &IID_ISpObjectTokenCategory});
}

// Accepts the voices category alone and stores nothing, so categoryEnum gives the same answer
// whether or not this was called.
HRESULT STDMETHODCALLTYPE categorySetId(ISpObjectTokenCategory*, LPCWSTR id, BOOL)
{
    return wcscmp(id, SPCAT_VOICES) == 0 ? S_OK : E_INVALIDARG;
}

// The request is logged as it came, before any matching. The optional attributes are ignored, and
// when nothing matches the caller still gets S_OK, with an empty enumerator.
HRESULT STDMETHODCALLTYPE categoryEnum(ISpObjectTokenCategory*, LPCWSTR required, LPCWSTR, IEnumSpObjectTokens** found)
{
    record("voices " + named(required));
    std::vector<std::wstring> languages;
    const std::wstring wanted = required ? required : L"";
    for (const std::wstring& language : voiceLanguages()) {
        // A null or empty requirement matches every voice. Otherwise the whole string must be
        // equal: "Language=402" finds voice "402", but the same text with a further attribute
        // after it finds none.
        if (wanted.empty() || wanted == L"Language=" + language)
            languages.push_back(language);
    }
    *found = &newTokens(std::move(languages))->face;
    return S_OK;
}

// The voice: says nothing, writes down each call.
using Voice = Object<ISpVoice>;

HRESULT STDMETHODCALLTYPE voiceQuery(ISpVoice* self, REFIID iid, void** result)
{
    return answer(self, iid, result, {&IID_IUnknown, &IID_ISpNotifySource, &IID_ISpEventSource, &IID_ISpVoice});
}

// The choice is logged, not kept, so the voice of a later "speak" line follows from the order of
// the lines. A null token leaves id null, which logs "voice (none)" and which CoTaskMemFree
// accepts.
HRESULT STDMETHODCALLTYPE voiceSetVoice(ISpVoice*, ISpObjectToken* token)
{
    LPWSTR id = nullptr;
    if (token)
        ISpObjectToken_GetId(token, &id);
    record("voice " + named(id));
    CoTaskMemFree(id);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE voiceSpeak(ISpVoice*, LPCWSTR text, DWORD flags, ULONG* number)
{
    // Shared by all voices, and raised only when the caller asks for the stream number; the first
    // number given is 1.
    static ULONG said = 0;
    char hex[16];
    // Flags are written in hexadecimal without a prefix: flags of 17 and the text "Hi" give "speak
    // 11 Hi". A DWORD needs at most eight digits, so the buffer is large enough.
    wsprintfA(hex, "%x", flags);
    record(std::string("speak ") + hex + " " + named(text));
    if (number)
        *number = ++said;
    return S_OK;
}

// Each class's factory.
template <typename Made>
struct Factory {
    IClassFactory face;
};

// No reference is added here, because the factories are never freed and factoryCount reports a
// constant 1.
HRESULT STDMETHODCALLTYPE factoryQuery(IClassFactory* self, REFIID iid, void** result)
{
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *result = self;
        return S_OK;
    }
    *result = nullptr;
    return E_NOINTERFACE;
}

// Serves as both AddRef and Release in the table that factory() builds.
ULONG STDMETHODCALLTYPE factoryCount(IClassFactory*)
{
    return 1;
}

HRESULT STDMETHODCALLTYPE factoryLock(IClassFactory*, BOOL)
{
    return S_OK;
}

// Gives up the creator's reference after the query. On success the count goes from 1 to 2 and back
// to 1, which is the caller's; on failure it drops to 0 and the object deletes itself. The object
// must not be used after this call.
template <typename Interface>
HRESULT made(Interface* object, REFIID iid, void** result)
{
    const HRESULT found = object->lpVtbl->QueryInterface(object, iid, result);
    object->lpVtbl->Release(object);
    return found;
}

HRESULT STDMETHODCALLTYPE makeVoice(IClassFactory*, IUnknown* outer, REFIID iid, void** result)
{
    if (outer)
        return CLASS_E_NOAGGREGATION;
    static ISpVoiceVtbl table = [] {
        auto t = methods<ISpVoiceVtbl>();
        t.QueryInterface = voiceQuery;
        t.AddRef = addRef<ISpVoice>;
        t.Release = release<ISpVoice, Voice>;
        t.SetVoice = voiceSetVoice;
        t.Speak = voiceSpeak;
        return t;
    }();
    // Logged before the interface is asked for, so the line appears even if that query fails.
    record("new voice");
    auto* voice = new Voice;
    voice->face.lpVtbl = &table;
    return made(&voice->face, iid, result);
}

HRESULT STDMETHODCALLTYPE makeCategory(IClassFactory*, IUnknown* outer, REFIID iid, void** result)
{
    if (outer)
        return CLASS_E_NOAGGREGATION;
    // Unlike a voice, a category leaves no line when it is made; its first trace in the log is the
    // "voices" line of categoryEnum.
    static ISpObjectTokenCategoryVtbl table = [] {
        auto t = methods<ISpObjectTokenCategoryVtbl>();
        t.QueryInterface = categoryQuery;
        t.AddRef = addRef<ISpObjectTokenCategory>;
        t.Release = release<ISpObjectTokenCategory, Category>;
        t.SetId = categorySetId;
        t.EnumTokens = categoryEnum;
        return t;
    }();
    auto* category = new Category;
    category->face.lpVtbl = &table;
    return made(&category->face, iid, result);
}

IClassFactory* factory(decltype(IClassFactoryVtbl::CreateInstance) make)
{
    // The initialisers follow the order of the table's slots: QueryInterface, AddRef, Release,
    // CreateInstance, LockServer. Table and factory stay allocated for as long as the process
    // runs.
    auto* table = new IClassFactoryVtbl{factoryQuery, factoryCount, factoryCount, make, factoryLock};
    return new IClassFactory{table};
}

} // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID made, REFIID iid, void** result)
{
    // Both factories are made on the first call, whichever class is asked for, and reused from
    // then on.
    static IClassFactory* voices = factory(makeVoice);
    static IClassFactory* categories = factory(makeCategory);
    IClassFactory* chosen = IsEqualCLSID(made, CLSID_SpVoice) ? voices
        : IsEqualCLSID(made, CLSID_SpObjectTokenCategory)     ? categories
                                                              : nullptr;
    if (!chosen)
        return CLASS_E_CLASSNOTAVAILABLE;
    return factoryQuery(chosen, iid, result);
}

extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    // S_FALSE keeps COM from unloading the library while objects still point to its static tables
    // and functions.
    return S_FALSE;
}
