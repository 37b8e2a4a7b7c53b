// The parameter kinds of the command table: how a set's parameters become a stored value, how a
// stored value is answered, and what a value is after "*RST". Set and query of a row go through
// the same kind, so they cannot disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "simulator/CommandTable.h"
#include "simulator/InstrumentTables.h"

namespace vqsim {

// A stored setting: the kind decides what the numbers mean (choice position, range row,
// function/element/order, list of range rows, integers of a triple or an address).
struct Value {
    std::vector<int> n;
    double x = 0;
    bool operator==(const Value&) const = default;
};

// What a kind needs to know of the instrument: the model, the crest factor that selects the
// range rows, the row's suffix, the answer form, whether the harmonic display is on and whether
// averaging is exponential (which offers choices of its own).
struct KindContext {
    const Model& model;
    int crestFactor;
    int suffix;
    bool verbose;
    bool harmonic = false;
    bool exponential = false;
};

// 0, or the error code for the error queue. `value` holds the stored setting on entry (empty when
// there is none): a kind that keeps one part per display mode changes only the part in force.
int ParseValue(const Row& row, const KindContext& context, const std::vector<std::string_view>& parameters,
               Value& value);

std::string FormatValue(const Row& row, const KindContext& context, const Value& value);

// The value after "*RST" (the row's default text, or the kind's natural default).
Value DefaultValue(const Row& row, const KindContext& context);

// Choices of a Choice row that the model offers, as positions in the row's full list.
std::vector<int> OfferedChoices(const Row& row, const Model& model);
// Of those, the ones the instrument's state offers (a choice of exponential averaging only).
std::vector<int> OfferedChoices(const Row& row, const KindContext& context);

// A Choice row with choices that only exponential averaging offers: it is checked again when the
// averaging type changes.
bool DependsOnAveraging(const Row& row);

// The text of choice `position` of a row, as written in the table (long form).
std::string ChoiceText(const Row& row, int position);

// The short form of a choice text, part by part ("EXPonent,16" gives "EXP,16").
std::string ShortChoice(std::string_view text);

// The input and the row index of a Range/RangeList/Jump row's values letter.
RangeInput RangeInputOf(const Row& row);

}  // namespace vqsim
