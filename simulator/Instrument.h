// One simulated instrument: its settings (rows of the command table), status registers and
// error queue, integration, the update clock's readings, and the answers to program messages.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/CommandTable.h"
#include "simulator/InstrumentTables.h"
#include "simulator/Measurement.h"
#include "simulator/ValueKinds.h"

namespace vqsim {

// Condition register bits; the transition filters turn their edges into extended events.
enum : unsigned { kConditionUpdating = 0x1, kConditionIntegrating = 0x2 };

enum class IntegState { Reset, Running, Stopped, Error, TimeUp };

class Instrument {
public:
    using Clock = std::chrono::steady_clock;

    Instrument(const Model& model, int number, std::unique_ptr<DataSource> source);

    // One received line (terminator removed). Returns the answer without its terminator; empty
    // when the line held no query or the queries failed (the errors are in the error queue).
    std::string Execute(std::string_view line);

    // Applies one set command as the instrument's own configuration (no error is queued).
    // Returns 0 or the error code.
    int Configure(std::string_view command);

    // Called often by the update clock: takes a new reading when the update interval is over.
    void Tick(Clock::time_point now);

    // The interval of the current update rate.
    int UpdateIntervalMs() const;

    // The simulator is ending: a message waiting for an event (":COMM:WAIT") returns at once.
    void Close();

    const Model& GetModel() const { return model_; }
    int Number() const { return number_; }
    unsigned Readings() const;
    unsigned BlocksServed() const;

private:
    using Key = std::pair<int, int>;  // row, suffix

    struct UnitResult {
        int error = 0;
        std::string answer;
        bool answered = false;
    };

    UnitResult ExecuteUnit(std::string_view unit, std::string& path, std::unique_lock<std::mutex>& lock);
    void Reset();
    void ResetRows(bool keepInterface);
    std::vector<int> Suffixes(const Row& row) const;
    bool SuffixValid(const Row& row, int suffix) const;
    KindContext Context(int suffix) const;
    int CrestFactor() const;
    void Revalidate();
    void PushError(int code);
    void SetCondition(unsigned bits, bool on);
    unsigned StatusByte() const;
    int Get(const char* header, int suffix = 1) const;
    // Get, or the fallback on a model that does not have the setting.
    int GetOr(const char* header, int fallback) const;
    void Set(const char* header, int value, int suffix = 1);
    int RowIndex(const char* header) const;

    int Act(const Row& row, bool query, const Value& value, const std::vector<std::string_view>& params,
            std::string& answer, std::unique_lock<std::mutex>& lock);
    int ActOnData(const Row& row, const std::vector<std::string_view>& params, std::string& answer);
    int IntervalLocked() const;
    void Finish(Reading& reading) const;
    float MathValue(const Reading& reading) const;
    void NewReading(double dtSeconds);
    void Integrate(double dtSeconds);
    float ItemValue(const Reading& reading, int item) const;
    // The harmonic function of a list item's function, or -1.
    int ListHarmonic(int function) const;
    int RangeInUse(RangeInput input, const Reading& reading) const;
    std::array<float, 6> RangeGroup(const Reading& reading) const;
    std::string FloatData(const std::vector<float>& values, bool binary, bool bigEndian) const;
    std::string IntegStateText() const;

    const Model& model_;
    const int number_;
    std::unique_ptr<DataSource> source_;

    mutable std::mutex mutex_;
    std::condition_variable events_;
    std::map<Key, Value> settings_;
    std::map<int, std::map<Key, Value>> panels_;
    std::deque<int> errors_;
    unsigned esr_ = 0x80;  // power on
    unsigned eesr_ = 0;
    unsigned condition_ = 0;

    IntegState integState_ = IntegState::Reset;
    double integSeconds_ = 0;
    double integ_[kElementSlots][6] = {};  // WH, WHP, WHM, AH, AHP, AHM

    Reading reading_;
    Reading heldWave_;
    Clock::time_point start_;
    Clock::time_point next_;
    double sourceSeconds_ = 0;
    unsigned readings_ = 0;
    unsigned served_ = 0;
    bool closing_ = false;
};

}  // namespace vqsim
