#pragma once

// What the stand-ins for Windows' parts share: their texts in UTF-8 and a
// log of one line a call.

#include <windows.h>

#include <string>

inline std::string utf8(const wchar_t* text, int length = -1)
{
    if (!text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, result.data(), size, nullptr, nullptr);
    if (length < 0 && !result.empty())
        result.pop_back();
    return result;
}

// Appends the line to the file the environment variable names, if it does;
// opened and closed each time, so that a line is there even if the program
// is killed right after.
inline void record(const wchar_t* variable, const std::string& line)
{
    wchar_t path[MAX_PATH];
    if (!GetEnvironmentVariableW(variable, path, MAX_PATH))
        return;
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + '\n';
    DWORD written = 0;
    WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
    CloseHandle(file);
}
