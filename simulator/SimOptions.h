// The simulator's command line:
//   VQSim.exe /EQ:<model> [/DATA:"<archive>"] [/EQCOUNT:<1..4>] /HWD:<8 hex digits> [/DEBUG]
#pragma once

#include <string>
#include <vector>

namespace vqsim {

struct SimOptions {
    std::wstring model;
    std::wstring dataPath;
    int count = 1;
    unsigned long notifyWindow = 0;
    bool debug = false;
};

// Parses the arguments after the program name (quotes already removed). Returns an empty text
// on success, else what is wrong, for the log.
std::wstring ParseOptions(const std::vector<std::wstring>& arguments, SimOptions& options);

}  // namespace vqsim
