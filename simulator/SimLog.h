// The simulator's log: "%TEMP%\VQSim.log", one time-stamped line per event, appended. Passwords
// never reach it. When the file has grown to its limit it becomes "<log>.old" (replacing the one
// before) and a new file starts, so the two never hold more than twice the limit.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace vqsim {

class SimLog {
public:
    static constexpr unsigned long long kDefaultLimit = 4ull << 20;

    explicit SimLog(std::wstring path, unsigned long long limit = kDefaultLimit);
    static std::wstring DefaultPath();

    void Write(const std::string& text);

    // Received bytes as the log may show them: control and non-ASCII bytes (and "\") as "\xNN",
    // cut after `shown` bytes with the whole size named.
    static std::string Printable(std::string_view bytes, size_t shown = 200);

private:
    std::wstring path_;
    const unsigned long long limit_;
    std::mutex mutex_;
};

}  // namespace vqsim
