// A scripted stand-in for vexlink.dll, for driver tests: link the static library vexlink_fake
// instead of the import library, and script it with these functions.
//
// - Commands are answered by rules: OnceOnCommand rules first (used up in order), then OnCommand
//   rules. A sent command without a rule leaves nothing to receive: VxlReceive and
//   VxlReceiveBlockHeader then fail with VXL_ERR_TIMEOUT.
// - ForceResults makes the next calls of one function return the given codes in turn, without
//   doing anything else (0 in the list lets that call run normally): send failures, retries that
//   succeed at the n-th attempt, refused opens.
// - A block reply hands out its data and then "\n"; the end flag goes with the last byte. Its
//   header may announce another length than the data has (short blocks, zero lengths), and its
//   pieces may have chosen sizes (never more than the caller asks for).
// - Every call is recorded with its arguments. Ids are handed out from 0.
// - USB-TMC addresses are "FAKEUSB::<serial>": VxlEncodeSerialNumber writes them and
//   VxlDecodeSerialNumber reads them back.
#pragma once

#include "vexlink/vexlink.h"

#include <string>
#include <vector>

namespace vxlfake {

struct Reply
{
    std::string text;          // what VxlReceive hands out; give the terminator yourself
    bool block = false;
    int declaredLength = -1;   // the header's length; -1: the size of the data
    std::string data;          // the block's bytes
    std::vector<int> pieces;   // sizes of the successive pieces; past the list: all that is left
};

Reply Text(const std::string& text);
Reply Block(const std::string& data, const std::vector<int>& pieces = {}, int declaredLength = -1);

// One recorded call. `a` and `b` hold the integer arguments in order (wire, term and eoi, timeout,
// remote, size or requested bytes); `text` the address, command or serial text.
struct Call
{
    std::string function;
    int id = -1;
    int a = 0;
    int b = 0;
    std::string text;
};

void Reset();
void OnCommand(const std::string& command, const Reply& reply);
void OnceOnCommand(const std::string& command, const Reply& reply);
void ForceResults(const std::string& function, const std::vector<int>& results);
void SetLastError(int code);
void SetSearchList(int wire, const std::vector<std::string>& addresses);

std::vector<Call> Calls();
// The commands VxlSend received, in order (also those whose send was forced to fail).
std::vector<std::string> Sent();

} // namespace vxlfake
