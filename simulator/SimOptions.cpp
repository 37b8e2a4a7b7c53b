/*
 * Turns the argument list into a SimOptions, one switch at a time, and stops at the first argument
 * it cannot accept. The returned text is then the error, and the options hold whatever was read
 * before it. A repeated switch overwrites its earlier value. The two required switches are checked
 * after the loop, so their order does not matter.
 */
#include "simulator/SimOptions.h"

#include <cwctype>

#include "simulator/InstrumentTables.h"

namespace vqsim {

namespace {

// Only the argument is upper-cased, so `name` must be given in capitals; `value` is set only on a
// match.
bool StartsWithSwitch(const std::wstring& argument, const wchar_t* name, std::wstring* value)
{
    const std::wstring prefix(name);
    if (argument.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::towupper(argument[i]) != prefix[i]) return false;
    *value = argument.substr(prefix.size());
    return true;
}

}  // namespace

std::wstring ParseOptions(const std::vector<std::wstring>& arguments, SimOptions& options)
{
    options = SimOptions{};
    bool haveModel = false, haveWindow = false;
    for (const std::wstring& argument : arguments) {
        std::wstring value;
        if (StartsWithSwitch(argument, L"/EQCOUNT:", &value)) {
            if (value.size() != 1 || value[0] < L'1' || value[0] > L'4')
                return L"/EQCOUNT: takes a number of instruments from 1 to 4: " + argument;
            options.count = value[0] - L'0';
        } else if (StartsWithSwitch(argument, L"/EQ:", &value)) {
            const std::string name(value.begin(), value.end());
            // The character test runs first, so FindModel sees a name only when narrowing it lost
            // nothing.
            if (value.find_first_not_of(L"VQ0123456789NX-") != std::wstring::npos || !FindModel(name))
                return L"/EQ: names no model of the simulator: " + argument;
            options.model = value;
            haveModel = true;
        } else if (StartsWithSwitch(argument, L"/DATA:", &value)) {
            options.dataPath = value;
        } else if (StartsWithSwitch(argument, L"/HWD:", &value)) {
            if (value.size() != 8 || value.find_first_not_of(L"0123456789ABCDEFabcdef") != std::wstring::npos)
                return L"/HWD: takes a window handle as 8 hexadecimal digits: " + argument;
            // Eight hexadecimal digits fit the 32 bits of an unsigned long, so stoul cannot throw
            // here.
            options.notifyWindow = std::stoul(value, nullptr, 16);
            haveWindow = true;
        } else if (StartsWithSwitch(argument, L"/DEBUG", &value) && value.empty()) {
            options.debug = true;
        } else {
            return L"unknown switch: " + argument;
        }
    }
    if (!haveModel) return L"/EQ: is missing";
    if (!haveWindow) return L"/HWD: is missing";
    return std::wstring();
}

}  // namespace vqsim
