// The simulator's log: "%TEMP%\VQSim.log", one time-stamped line per event, appended.
// Passwords never reach it.
#pragma once

#include <mutex>
#include <string>

namespace vqsim {

class SimLog {
public:
    explicit SimLog(std::wstring path);
    static std::wstring DefaultPath();

    void Write(const std::string& text);

private:
    std::wstring path_;
    std::mutex mutex_;
};

}  // namespace vqsim
