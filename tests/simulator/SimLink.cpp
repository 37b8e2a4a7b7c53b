/*
 * Drives an instrument through the vexlink calls and turns its answers into strings and floats. A
 * query is a send followed by a receive, so each answer must be taken before the next command.
 * Failed sends are reported as test failures, while a missing answer comes back as a value the
 * caller can check.
 */
#include "tests/simulator/SimLink.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "vexlink/vexlink.h"

Link::Link(int port, const char* password)
{
    const std::string address = "127.0.0.1:" + std::to_string(port) + ",anonymous," + password;
    result_ = VxlInitialize(VXL_WIRE_ETHER_LOGIN, address.c_str(), &id_);
    if (result_ == 0) {
        VxlSetTerm(id_, VXL_TERM_LF, 1);
        VxlSetTimeout(id_, 30);
    }
}

Link::~Link()
{
    if (result_ == 0) VxlFinish(id_);
}

void Link::SetTimeout(int timeout) { EXPECT_EQ(VxlSetTimeout(id_, timeout), 0); }

void Link::Send(const std::string& command) { EXPECT_EQ(VxlSend(id_, command.c_str()), 0) << command; }

std::string Link::Query(const std::string& command)
{
    Send(command);
    char buffer[8192];
    int count = 0;
    if (VxlReceive(id_, buffer, sizeof buffer, &count) != 0) return "<no answer>";
    std::string answer(buffer, count);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
}

std::vector<float> Link::Block(const std::string& command, int* bytes)
{
    Send(command);
    int length = 0;
    if (VxlReceiveBlockHeader(id_, &length) != 0 || length < 1) return {};
    // One byte more than the data, for the terminator: a length of 8 reads 9 bytes and gives 2
    // floats.
    std::vector<unsigned char> data(length + 1);
    int position = 0, end = 0;
    while (!end) {
        int read = 0;
        if (VxlReceiveBlockData(id_, reinterpret_cast<char*>(data.data()) + position, length + 1 - position, &read, &end) != 0)
            return {};
        position += read;
    }
    if (bytes) *bytes = length;
    std::vector<float> values(length / 4);
    for (size_t i = 0; i < values.size(); ++i) {
        // The instrument's floats come high byte first: 3F 80 00 00 becomes 0x3F800000, which is
        // 1.0.
        const unsigned word = static_cast<unsigned>(data[4 * i]) << 24 | data[4 * i + 1] << 16 | data[4 * i + 2] << 8 | data[4 * i + 3];
        std::memcpy(&values[i], &word, 4);
    }
    return values;
}

bool Link::NextUpdate()
{
    Send(":COMM:WAIT 1");
    const std::string events = Query(":STAT:EESR?");
    // Bit 0 marks the update; the text for no answer is ruled out first, because stoi would throw
    // on it.
    return events != "<no answer>" && (std::stoi(events) & 1);
}

void Link::WaitForUpdate()
{
    for (int i = 0; i < 200; ++i)
        if (NextUpdate()) return;
    // Records the failure without ending the test, so the caller goes on.
    ADD_FAILURE() << "no update";
}

std::string SimulatorLog()
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    // The folder from GetTempPathW ends with a backslash; a log that cannot be opened reads as
    // empty.
    std::ifstream in((std::wstring(folder) + L"VQSim.log").c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
