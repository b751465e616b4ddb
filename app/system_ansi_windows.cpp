/*
 * Turns bytes into UTF-8 by testing for strict UTF-8 first and only then decoding them through
 * UTF-16 with the system's ANSI code page. Where neither reading works, the bytes come back as
 * they were.
 */
#include "app/system_ansi.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <QString>

namespace vantrel {

namespace {

// The ANSI code page of the system's locale; GetACP would answer the
// process's, UTF-8 where the manifest sets it.
UINT SystemAnsiCodePage() {
    DWORD page = 0;
    // LOCALE_RETURN_NUMBER writes the page as a DWORD into the text buffer, whose size is counted
    // in WCHARs: 4 / 2 = 2.
    if (::GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                         reinterpret_cast<LPWSTR>(&page), sizeof(page) / sizeof(WCHAR)) == 0 ||
        page == 0)
        return CP_ACP;
    return page;
}

}  // namespace

std::string Utf8FromUtf8OrSystemAnsi(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    // Without an output buffer the call only counts the characters; the flag makes it return 0 at
    // the first invalid sequence.
    if (::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0) > 0)
        return std::string(bytes);
    const UINT page = SystemAnsiCodePage();
    const int count = ::MultiByteToWideChar(page, 0, bytes.data(), size, nullptr, 0);
    if (count <= 0) return std::string(bytes);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    ::MultiByteToWideChar(page, 0, bytes.data(), size, wide.data(), count);
    return QString::fromStdWString(wide).toStdString();
}

}  // namespace vantrel
