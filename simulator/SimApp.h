// The simulator program: instruments, their sockets and update clock, and a small window that
// shows what each instrument is doing. It announces its window to the program that started it
// (message 7024 with the window in lParam, posted to the /HWD: window) and ends on WM_CLOSE,
// when that window is gone or when its parent process has ended.
#pragma once

#include <string>
#include <vector>

namespace vqsim {

// The message the program waits for once the simulator listens.
constexpr unsigned kStartDemoMessage = 0x0400 + 6000;

// Runs the simulator with the arguments after the program name. Returns the exit code:
// 0 after a normal end, 2 for a bad command line, 3 when the sockets cannot be had.
int RunSimulator(const std::vector<std::wstring>& arguments);

}  // namespace vqsim
