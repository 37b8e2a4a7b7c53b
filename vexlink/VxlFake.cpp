/*
 * Implements the Vxl calls in memory, answering from a script instead of an instrument. The
 * vxlfake functions fill the script and read back the recorded calls; each Vxl call locks it,
 * passes through Enter, which records the call and may impose a result, and only then does its own
 * work. VxlSend selects the reply that VxlReceive, or VxlReceiveBlockHeader followed by
 * VxlReceiveBlockData, hands out. There is one current reply for all ids, so a send on one id
 * replaces what another has not yet read.
 */
#include "vexlink/VxlFake.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace {

const char kUsbPrefix[] = "FAKEUSB::";

// `lock` guards all other members. Functions that take a Script& expect the caller to hold it
// already, as the mutex is not recursive.
struct Script
{
    std::mutex lock;
    std::map<std::string, vxlfake::Reply> rules;
    // Searched from the front, and a rule is removed when used, so rules for the same command
    // answer in the order they were added.
    std::deque<std::pair<std::string, vxlfake::Reply>> onceRules;
    std::map<std::string, std::deque<int>> forced;
    std::map<int, std::vector<std::string>> searchLists;
    std::vector<vxlfake::Call> calls;
    std::set<int> open;
    int nextId = 0;
    int lastError = VXL_OK;

    bool pending = false;           // a reply waits for the receive calls
    vxlfake::Reply reply;
    std::string blockStream;        // block data and terminator still to hand out
    // Index of the next entry of reply.pieces to apply, not a byte offset.
    size_t blockPiece = 0;
    bool blockStarted = false;
};

Script& TheScript()
{
    static Script script;
    return script;
}

// Records the call and returns its forced result, or -1 when it should run normally.
int Enter(Script& s, const char* function, int id, int a, int b, const char* text)
{
    // Recorded before any argument check, so rejected calls appear too. A null text is stored as
    // "" and cannot be told from an empty one.
    s.calls.push_back({function, id, a, b, text ? text : ""});
    std::deque<int>& queue = s.forced[function];
    if (queue.empty())
        return -1;
    const int result = queue.front();
    queue.pop_front();
    // A VXL_OK entry uses up its turn and lets the call run normally, so {VXL_OK, VXL_ERR_TIMEOUT}
    // lets the first call through and makes the second time out.
    return result == VXL_OK ? -1 : result;
}

int OpenIdResult(const Script& s, int id)
{
    return s.open.count(id) ? VXL_OK : VXL_ERR_BAD_ID;
}

int CopyText(const std::string& text, char* out, int size)
{
    // The terminating null needs room too: "abc" takes a size of 4. When the text does not fit,
    // `out` is left untouched.
    if (!out || size <= static_cast<int>(text.size()))
        return VXL_ERR_OVERFLOW;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return VXL_OK;
}

} // namespace

namespace vxlfake {

Reply Text(const std::string& text)
{
    Reply reply;
    reply.text = text;
    return reply;
}

Reply Block(const std::string& data, const std::vector<int>& pieces, int declaredLength)
{
    Reply reply;
    reply.block = true;
    reply.data = data;
    reply.pieces = pieces;
    // A negative length makes VxlReceiveBlockHeader report the real size of the data; another
    // value is reported as given, even where it disagrees with the data.
    reply.declaredLength = declaredLength;
    return reply;
}

void Reset()
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    s.rules.clear();
    s.onceRules.clear();
    s.forced.clear();
    s.searchLists.clear();
    s.calls.clear();
    s.open.clear();
    s.nextId = 0;
    s.lastError = VXL_OK;
    // `reply` and `blockStream` keep their old contents, which cannot be reached while these two
    // flags are false.
    s.pending = false;
    s.blockStarted = false;
}

void OnCommand(const std::string& command, const Reply& reply)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    // Replaces an earlier rule for the command and stays in force for repeated sends, unlike the
    // rules of OnceOnCommand.
    s.rules[command] = reply;
}

void OnceOnCommand(const std::string& command, const Reply& reply)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    s.onceRules.emplace_back(command, reply);
}

void ForceResults(const std::string& function, const std::vector<int>& results)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    // Replaces results still queued for the function instead of adding to them.
    s.forced[function].assign(results.begin(), results.end());
}

void SetLastError(int code)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    s.lastError = code;
}

void SetSearchList(int wire, const std::vector<std::string>& addresses)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    s.searchLists[wire] = addresses;
}

std::vector<Call> Calls()
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.calls;
}

std::vector<std::string> Sent()
{
    std::vector<std::string> sent;
    // Calls() takes the lock itself and returns a copy, so the lock must not be held here. Sends
    // that failed are included.
    for (const Call& call : Calls()) {
        if (call.function == "VxlSend")
            sent.push_back(call.text);
    }
    return sent;
}

} // namespace vxlfake

extern "C" {

int VXLAPI VxlInitialize(int wire, const char* address, int* id)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    // A failed call leaves -1, which is never issued as an id.
    if (id)
        *id = -1;
    const int forced = Enter(s, "VxlInitialize", -1, wire, 0, address);
    if (forced >= 0)
        return forced;
    if (!id || !address)
        return VXL_ERR_PARAM;
    *id = s.nextId++;
    s.open.insert(*id);
    // Enter recorded the call with id -1, before the id existed. The lock has been held since, so
    // the last record is still this call.
    s.calls.back().id = *id;
    return VXL_OK;
}

int VXLAPI VxlFinish(int id)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlFinish", id, 0, 0, nullptr);
    if (forced >= 0)
        return forced;
    // erase returns the number of ids removed, so finishing an id twice gives VXL_ERR_BAD_ID the
    // second time.
    return s.open.erase(id) ? VXL_OK : VXL_ERR_BAD_ID;
}

int VXLAPI VxlSetTerm(int id, int term, int eoi)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlSetTerm", id, term, eoi, nullptr);
    return forced >= 0 ? forced : OpenIdResult(s, id);
}

int VXLAPI VxlSetTimeout(int id, int timeout)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlSetTimeout", id, timeout, 0, nullptr);
    return forced >= 0 ? forced : OpenIdResult(s, id);
}

int VXLAPI VxlSetRen(int id, int remote)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlSetRen", id, remote, 0, nullptr);
    return forced >= 0 ? forced : OpenIdResult(s, id);
}

int VXLAPI VxlSend(int id, const char* command)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlSend", id, 0, 0, command);
    if (forced >= 0)
        return forced;
    if (!command)
        return VXL_ERR_PARAM;
    if (OpenIdResult(s, id) != VXL_OK)
        return VXL_ERR_BAD_ID;
    // A new command drops an unread reply and the rest of a block. If no rule matches, nothing is
    // pending and a following receive times out, while the send itself succeeds.
    s.pending = false;
    s.blockStarted = false;
    // One-time rules come before standing ones, so a standing answer can be overridden for a
    // single send.
    const auto once = std::find_if(s.onceRules.begin(), s.onceRules.end(),
                                   [&](const auto& rule) { return rule.first == command; });
    if (once != s.onceRules.end()) {
        s.reply = once->second;
        s.pending = true;
        s.onceRules.erase(once);
    } else if (const auto rule = s.rules.find(command); rule != s.rules.end()) {
        s.reply = rule->second;
        s.pending = true;
    }
    return VXL_OK;
}

int VXLAPI VxlReceive(int id, char* buffer, int size, int* count)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    if (count)
        *count = 0;
    const int forced = Enter(s, "VxlReceive", id, size, 0, nullptr);
    if (forced >= 0)
        return forced;
    if (!buffer || !count || size <= 0)
        return VXL_ERR_PARAM;
    if (OpenIdResult(s, id) != VXL_OK)
        return VXL_ERR_BAD_ID;
    // A block reply stays pending here, so VxlReceiveBlockHeader can still fetch it after this
    // timeout.
    if (!s.pending || s.reply.block)
        return VXL_ERR_TIMEOUT;
    // Cleared before the size check, so a reply that overflows is lost and a retry with a larger
    // buffer times out.
    s.pending = false;
    // No null is appended, so a text of 5 bytes fits a size of 5.
    if (static_cast<int>(s.reply.text.size()) > size)
        return VXL_ERR_OVERFLOW;
    std::memcpy(buffer, s.reply.text.data(), s.reply.text.size());
    *count = static_cast<int>(s.reply.text.size());
    return VXL_OK;
}

int VXLAPI VxlReceiveBlockHeader(int id, int* length)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    if (length)
        *length = 0;
    const int forced = Enter(s, "VxlReceiveBlockHeader", id, 0, 0, nullptr);
    if (forced >= 0)
        return forced;
    if (!length)
        return VXL_ERR_PARAM;
    if (OpenIdResult(s, id) != VXL_OK)
        return VXL_ERR_BAD_ID;
    if (!s.pending || !s.reply.block)
        return VXL_ERR_TIMEOUT;
    s.pending = false;
    s.blockStarted = true;
    // The terminator travels in the stream but is not counted in the length: "ABCD" reports 4 and
    // streams 5 bytes.
    s.blockStream = s.reply.data + "\n";
    s.blockPiece = 0;
    *length = s.reply.declaredLength >= 0 ? s.reply.declaredLength : static_cast<int>(s.reply.data.size());
    return VXL_OK;
}

int VXLAPI VxlReceiveBlockData(int id, char* buffer, int requested, int* read, int* end)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    if (read)
        *read = 0;
    if (end)
        *end = 0;
    const int forced = Enter(s, "VxlReceiveBlockData", id, requested, 0, nullptr);
    if (forced >= 0)
        return forced;
    if (!read || !end || requested < 0 || (requested > 0 && !buffer))
        return VXL_ERR_PARAM;
    if (OpenIdResult(s, id) != VXL_OK)
        return VXL_ERR_BAD_ID;
    if (!s.blockStarted)
        return VXL_ERR_SEQUENCE;
    size_t size = s.blockStream.size();
    // With data "ABCDEF", pieces {4} and requests of 10, the first call returns "ABCD" and the
    // second "EF" with the terminator and the end flag. An entry is used up even if the request is
    // smaller than it; a zero or negative entry gives a successful read of no bytes. After the
    // last entry only the request limits the size.
    if (s.blockPiece < s.reply.pieces.size())
        size = std::min(size, static_cast<size_t>(std::max(s.reply.pieces[s.blockPiece++], 0)));
    size = std::min(size, static_cast<size_t>(requested));
    std::memcpy(buffer, s.blockStream.data(), size);
    s.blockStream.erase(0, size);
    *read = static_cast<int>(size);
    // The end is reported only once the terminator has been taken too. A request for exactly the
    // data length leaves it for another call.
    if (s.blockStream.empty()) {
        *end = 1;
        s.blockStarted = false;
    }
    return VXL_OK;
}

int VXLAPI VxlSearchDevices(int wire, char (*list)[VXL_ADDRESS_SIZE], int max, int* count, void* reserved)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    if (count)
        *count = 0;
    const int forced = Enter(s, "VxlSearchDevices", -1, wire, max, nullptr);
    if (forced >= 0)
        return forced;
    if (!list || !count || max < 0)
        return VXL_ERR_PARAM;
    // A wire without a scripted list gets an empty one here, so the search succeeds with a count
    // of 0.
    for (const std::string& address : s.searchLists[wire]) {
        if (*count >= max || *count >= VXL_LIST_MAX)
            break;
        std::memset(list[*count], 0, VXL_ADDRESS_SIZE);
        // An address too long for a slot is skipped, and the next one reuses the slot.
        if (CopyText(address, list[*count], VXL_ADDRESS_SIZE) == VXL_OK)
            ++*count;
    }
    return VXL_OK;
}

int VXLAPI VxlGetLastError(int id)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    // The forced result is ignored but still taken from its queue; the code from SetLastError is
    // returned for any id, open or not.
    Enter(s, "VxlGetLastError", id, 0, 0, nullptr);
    return s.lastError;
}

int VXLAPI VxlEncodeSerialNumber(char* address, int size, const char* serial)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlEncodeSerialNumber", -1, size, 0, serial);
    if (forced >= 0)
        return forced;
    if (!serial || !*serial)
        return VXL_ERR_PARAM;
    // Serial "123" gives "FAKEUSB::123", which needs a size of 13.
    return CopyText(kUsbPrefix + std::string(serial), address, size);
}

int VXLAPI VxlDecodeSerialNumber(char* serial, int size, const char* address)
{
    Script& s = TheScript();
    std::lock_guard<std::mutex> guard(s.lock);
    const int forced = Enter(s, "VxlDecodeSerialNumber", -1, size, 0, address);
    if (forced >= 0)
        return forced;
    // sizeof counts the terminating null, hence 9 characters. An address that is only the prefix
    // has no serial and is refused.
    const size_t prefix = sizeof kUsbPrefix - 1;
    if (!address || std::strncmp(address, kUsbPrefix, prefix) != 0 || !address[prefix])
        return VXL_ERR_ADDRESS;
    return CopyText(address + prefix, serial, size);
}

} // extern "C"
