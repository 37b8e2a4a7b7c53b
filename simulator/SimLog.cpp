/*
 * Appends time-stamped lines to a text file and turns raw bytes into printable text. Each write
 * opens the file, moves it aside when it is full, appends one line and closes it, so no handle
 * stays open between writes. A mutex keeps the writes of one SimLog apart. When the file cannot be
 * opened the line is dropped and the caller is not told.
 */
#include "simulator/SimLog.h"

#include <windows.h>

#include <cstdio>

namespace vqsim {

SimLog::SimLog(std::wstring path, unsigned long long limit) : path_(std::move(path)), limit_(limit) {}

std::wstring SimLog::DefaultPath()
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return std::wstring(folder, length) + L"VQSim.log";
}

std::string SimLog::Printable(std::string_view bytes, size_t shown)
{
    std::string text;
    for (size_t i = 0; i < bytes.size() && i < shown; ++i) {
        // The cast keeps the byte in 0..255; a negative char would be widened with its sign and
        // 0xFF would print as FFFFFFFF.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            text += static_cast<char>(c);
            continue;
        }
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
        text += escaped;
    }
    if (bytes.size() > shown) text += "...<" + std::to_string(bytes.size()) + " bytes>";
    return text;
}

void SimLog::Write(const std::string& text)
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u/%02u/%02u %02u:%02u:%02u.%03u\t", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
    const std::string line = stamp + text + "\r\n";
    std::lock_guard<std::mutex> lock(mutex_);
    auto open = [&](DWORD disposition) {
        return CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE file = open(OPEN_ALWAYS);
    if (file == INVALID_HANDLE_VALUE) return;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file, &size) && static_cast<unsigned long long>(size.QuadPart) >= limit_) {
        // An open handle stays with the file and not with its name, so the path is opened again
        // after the move; otherwise the line would land in the old log.
        CloseHandle(file);
        // Where the full log cannot be moved aside it starts over.
        const bool moved = MoveFileExW(path_.c_str(), (path_ + L".old").c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        file = open(moved ? OPEN_ALWAYS : CREATE_ALWAYS);
        if (file == INVALID_HANDLE_VALUE) return;
    }
    DWORD written = 0;
    WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace vqsim
