#include "simulator/ArchiveSource.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "simulator/CommandTable.h"
#include "simulator/ValueKinds.h"

namespace vqsim {

namespace {

constexpr unsigned kNumericTag = 0x11111111;
constexpr unsigned kWaveTag = 0x22222222;
constexpr unsigned kMaxValues = 1u << 20;  // far above any record the program writes

bool ReadWord(std::istream& in, unsigned& word)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), 4)) return false;
    word = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<unsigned>(bytes[3]) << 24;
    return true;
}

bool ReadFloats(std::istream& in, unsigned count, std::vector<float>& values)
{
    values.resize(count);
    for (float& value : values) {
        unsigned word = 0;
        if (!ReadWord(in, word)) return false;
        std::memcpy(&value, &word, 4);
    }
    return true;
}

class ArchiveSource : public DataSource {
public:
    ArchiveSource(const Model& model, std::shared_ptr<const Archive> archive)
        : model_(model), archive_(std::move(archive))
    {
    }

    void Next(Reading& reading, double) override
    {
        const ArchiveRecord& record = archive_->records[next_];
        next_ = (next_ + 1) % archive_->records.size();
        reading.Clear();
        std::array<float, 6> ranges{};
        std::vector<float> items;
        const std::vector<float*> slots = PrimeSlots(reading, ranges, items, record.groups, model_);
        for (size_t i = 0; i < slots.size() && i < record.values.size(); ++i) *slots[i] = record.values[i];
        if (archive_->items.empty())
            reading.items = std::move(items);
        else
            FoldItems(reading, items);
        if (record.waveCycle >= 0) reading.waves = archive_->waveCycles[record.waveCycle];
    }

private:
    // The recorded items become the reading's values of what they measured, so that an item the
    // program lays out anew, anywhere, shows that function; the element groups keep theirs.
    void FoldItems(Reading& reading, const std::vector<float>& items) const
    {
        for (size_t i = 0; i < items.size() && i < archive_->items.size(); ++i) {
            const RecordedItem& item = archive_->items[i];
            float* slot = ItemSlot(reading, item.function, item.element, item.order);
            if (slot && *slot == kNoData) *slot = items[i];
        }
    }

    const Model& model_;
    const std::shared_ptr<const Archive> archive_;
    size_t next_ = 0;
};

// How a key of the settings copy becomes a parameter of a command.
enum class KeyForm {
    Offered,       // position among the choices the model offers
    Listed,        // position in the command's full choice list
    Number,        // the number itself
    VoltageRow,    // row of the voltage range table
    CurrentRow,    // row of the current range table (external-sensor rows included)
    Text,          // the text itself ("h,m,s")
    HighestOrder,  // highest harmonic order minus 1
};

struct SettingKey {
    const char* section;
    const char* key;
    const char* header;  // as a row of the command table names it
    KeyForm form;
};

// In the order the program applies them; ranges before their automatic switches, since a
// fixed range switches automatic range off.
const SettingKey kSettingKeys[] = {
    {"EQMEASUREMODE", "MeasureMode", "[INPut]:MODE", KeyForm::Offered},
    {"EQSETUP", "Wiring", "[INPut]:WIRing", KeyForm::Offered},
    {"EQSETUP", "UpdateRate", "RATE", KeyForm::Offered},
    {"EQSETUP", "SyncSrc", "[INPut]:SYNChronize", KeyForm::Offered},
    {"EQSETUP", "Math", "MATH", KeyForm::Listed},
    {"EQSETUP", "MaxHold", "MEASure:MHOLd", KeyForm::Number},
    {"EQAVERAGING", "Averaging", "MEASure:AVERaging[:STATe]", KeyForm::Number},
    {"EQAVERAGING", "Type", "MEASure:AVERaging:TYPE", KeyForm::Offered},
    {"EQAVERAGING", "Count", "MEASure:AVERaging:COUNt", KeyForm::Offered},
    {"EQFILTER", "LineFilter", "[INPut]:FILTer:LINE", KeyForm::Number},
    {"EQFILTER", "FreqFilter", "[INPut]:FILTer:FREQuency", KeyForm::Number},
    {"EQSCALING", "Scaling", "[INPut]:SCALing[:STATe]", KeyForm::Number},
    {"EQHARMONICS", "Order", "HARMonics:ORDer", KeyForm::HighestOrder},
    {"EQHARMONICS", "THD", "HARMonics:THD", KeyForm::Offered},
    {"EQUTILITY", "CrestFactor", "[INPut]:CFACtor", KeyForm::Number},
    {"EQRANGE", "Voltage", "[INPut]:VOLTage:RANGe", KeyForm::VoltageRow},
    {"EQRANGE", "Current", "[INPut]:CURRent:RANGe", KeyForm::CurrentRow},
    {"EQRANGE", "VoltageAuto", "[INPut]:VOLTage:AUTO", KeyForm::Number},
    {"EQRANGE", "CurrentAuto", "[INPut]:CURRent:AUTO", KeyForm::Number},
    {"EQRANGE", "Config", "[INPut]:RCONfig", KeyForm::Number},
    {"EQINTEGRATION", "IntegMode", "INTEGrate:MODE", KeyForm::Offered},
    {"EQINTEGRATION", "IntegTimer", "INTEGrate:TIMer", KeyForm::Text},
    {"EQWAVE", "Observation", "WAVeform:OBServe", KeyForm::Number},
};

const Row* RowNamed(const char* header)
{
    for (const Row& row : CommandRows())
        if (std::strcmp(row.header, header) == 0) return &row;
    return nullptr;
}

// The parameter text of a key's value, or empty when it names nothing of this model.
std::string Parameter(const SettingKey& key, const std::string& text, const Model& model)
{
    const Row& row = *RowNamed(key.header);
    const int number = std::atoi(text.c_str());
    switch (key.form) {
    case KeyForm::Offered: {
        const std::vector<int> offered = OfferedChoices(row, model);
        return number >= 0 && number < static_cast<int>(offered.size()) ? ChoiceText(row, offered[number]) : "";
    }
    case KeyForm::Listed:
        return number >= 0 && number < static_cast<int>(std::count(row.values, row.values + std::strlen(row.values), '|')) + 1
            ? ChoiceText(row, number) : "";
    case KeyForm::VoltageRow:
    case KeyForm::CurrentRow: {
        const RangeInput input = key.form == KeyForm::VoltageRow ? RangeInput::Voltage : RangeInput::Current;
        int count = 0;
        const RangeRow* table = RangeTable(input, &count);
        if (number < 0 || number >= count || (table[number].flags & kRangeAuto)) return "";
        const bool external = table[number].flags & (kRangeEX1 | kRangeEX2);
        return std::string(external ? "EXT," : "") + table[number].text;
    }
    case KeyForm::HighestOrder:
        return number >= 0 && number < kHarmSlots - 2 ? "1," + std::to_string(number + 1) : "";
    case KeyForm::Text:
        return text;
    case KeyForm::Number:
        break;
    }
    return std::to_string(number);
}

}  // namespace

bool ReadArchive(const std::wstring& path, Archive& archive)
{
    archive = Archive{};
    std::ifstream in(path.c_str(), std::ios::binary);
    if (!in) return false;
    std::array<std::vector<float>, 6> cycle;
    unsigned tag = 0;
    while (ReadWord(in, tag)) {
        if (tag != kNumericTag && tag != kWaveTag) continue;
        unsigned second = 0, count = 0;
        std::vector<float> values;
        if (!ReadWord(in, second) || !ReadWord(in, count) || count > kMaxValues || !ReadFloats(in, count, values))
            break;
        if (tag == kNumericTag) {
            const int lastCycle = static_cast<int>(archive.waveCycles.size()) - 1;
            archive.records.push_back({second, std::move(values), lastCycle});
        } else if (second < 6) {
            cycle[second] = std::move(values);
            if (second == 5) archive.waveCycles.push_back(std::exchange(cycle, {}));
        }
    }
    // Replayed in a loop, the records before the first cycle follow the archive's last one.
    for (ArchiveRecord& record : archive.records)
        if (record.waveCycle < 0) record.waveCycle = static_cast<int>(archive.waveCycles.size()) - 1;
    return !archive.records.empty();
}

std::unique_ptr<DataSource> MakeArchiveSource(const Model& model, std::shared_ptr<const Archive> archive)
{
    return std::make_unique<ArchiveSource>(model, std::move(archive));
}

void ReadRecordedItems(const std::wstring& iniPath, Archive& archive)
{
    archive.items.clear();
    for (int n = 1; n <= kNormalItems; ++n) {
        wchar_t text[64] = {};
        const std::wstring key = L"Items" + std::to_wstring(n);
        if (!GetPrivateProfileStringW(L"EQNUMERIC1", key.c_str(), L"", text, 64, iniPath.c_str())) break;
        RecordedItem item;
        if (swscanf(text, L"%d,%d,%d", &item.function, &item.element, &item.order) != 3) break;
        // The program counts orders with the total first: 0 is the total, k order k.
        item.order = item.order <= 0 ? -1 : item.order;
        archive.items.push_back(item);
    }
}

int ApplySettingsCopy(const std::wstring& iniPath, Instrument& instrument)
{
    if (GetFileAttributesW(iniPath.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
    auto wide = [](const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); };
    int applied = 0;
    for (const SettingKey& key : kSettingKeys) {
        wchar_t text[256] = {};
        const std::wstring section = wide(key.section) + L"1";
        if (!GetPrivateProfileStringW(section.c_str(), wide(key.key).c_str(), L"", text, 256, iniPath.c_str())) continue;
        const std::string value(text, text + wcslen(text));  // the keys hold digits and commas
        const std::string parameter = Parameter(key, value, instrument.GetModel());
        if (parameter.empty()) continue;
        const std::string header = AnswerHeader(*RowNamed(key.header), 1, false);
        if (instrument.Configure(header + " " + parameter) == 0) ++applied;
    }
    return applied;
}

}  // namespace vqsim
