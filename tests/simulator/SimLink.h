// One vexlink connection (wire 4, with login) to an instrument of the simulator, as the drivers
// open it: LF terminator, 3 s timeout.
#pragma once

#include <string>
#include <vector>

class Link {
public:
    explicit Link(int port, const char* password = "40962851");
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    bool Open() const { return result_ == 0 && id_ >= 0; }
    // In units of 100 ms.
    void SetTimeout(int timeout);

    void Send(const std::string& command);
    // The answer without its LF; "<no answer>" when none came in time.
    std::string Query(const std::string& command);
    // A float block, read as the drivers read it: header, then data and terminator.
    std::vector<float> Block(const std::string& command, int* bytes = nullptr);

    // One wait for the next reading the way the measurement worker waits (":COMM:WAIT 1", then
    // the extended event register); true when a reading came. Needs ":STAT:FILT1" set.
    bool NextUpdate();
    // Waits for the next reading; a failure when none comes.
    void WaitForUpdate();

private:
    int id_ = -1;
    int result_ = -1;
};

// What the simulator program has written to its log (%TEMP%\VQSim.log) so far.
std::string SimulatorLog();
