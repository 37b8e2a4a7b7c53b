// Replay of a measurement archive: the numeric records in order, one per update, in a loop,
// with the waveform cycle recorded before each; and the settings copy beside the archive.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "simulator/Instrument.h"
#include "simulator/Measurement.h"

namespace vqsim {

struct ArchiveRecord {
    unsigned groups = 0;
    std::vector<float> values;
    int waveCycle = -1;  // the waveform cycle recorded last before this record in the loop; -1 none
};

// One normal item of the recording, numbered as the instrument numbers it: function, element
// (-1 for a function without one) and harmonic order (-1 for the total).
struct RecordedItem {
    int function = -1;
    int element = -1;
    int order = -1;
};

struct Archive {
    std::vector<ArchiveRecord> records;
    std::vector<std::array<std::vector<float>, 6>> waveCycles;
    // What the recorded normal items measured, from the settings copy; empty when it does not
    // say, and the recorded items are then replayed by position.
    std::vector<RecordedItem> items;
};

// Reads an archive file: records tagged 0x11111111 (numeric) and 0x22222222 (waveform); any
// other word is passed over as the next tag. False when the file cannot be read or holds no
// numeric record; a record cut short by the end of the file is dropped.
bool ReadArchive(const std::wstring& path, Archive& archive);

// Every instrument replays the one archive read at start: they share it, read-only.
std::unique_ptr<DataSource> MakeArchiveSource(const Model& model, std::shared_ptr<const Archive> archive);

// Reads the recording's normal item list from the settings copy ([EQNUMERIC1] Items1..255, each
// "function,element,order" as the program keeps them) into archive.items. The list ends at the
// first item missing.
void ReadRecordedItems(const std::wstring& iniPath, Archive& archive);

// Applies the instrument-setting sections of the settings copy ("<stem>.ini", sections of
// instrument 1) as far as they name settings of the command table. Returns the number applied.
int ApplySettingsCopy(const std::wstring& iniPath, Instrument& instrument);

}  // namespace vqsim
