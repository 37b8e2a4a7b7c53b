// Identification, option and number parsing: pure text in, fields out.
#include <gtest/gtest.h>

#include "drivers/StubDrivers.h"
#include "drivers/WireNumber.h"

namespace {

TEST(Identify, SplitIdnCutsFourFields)
{
    struct Case
    {
        const char* name;
        const wchar_t* pszIdn;
        const wchar_t* fields[4];
    };
    // The fourth field ends at the next comma, so "E,F" is dropped rather than joined to "D".
    // Blanks are kept as received, and fields that are missing come back empty.
    static const Case cases[] = {
        {"no comma", L"VQSIM VQ51", {L"VQSIM VQ51", L"", L"", L""}},
        {"four fields", L"VQSIM,VQ51,SIM91001,F1.02", {L"VQSIM", L"VQ51", L"SIM91001", L"F1.02"}},
        {"five commas drop the rest", L"A,B,C,D,E,F", {L"A", L"B", L"C", L"D"}},
        {"blanks stay", L" A , B,,", {L" A ", L" B", L"", L""}},
        {"empty", L"", {L"", L"", L"", L""}},
    };
    CEqStub driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand to prove that every output is written, even for an empty text.
        CString fields[4] = {L"x", L"x", L"x", L"x"};
        driver.SplitIdn(c.pszIdn, &fields[0], &fields[1], &fields[2], &fields[3]);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(fields[i], c.fields[i]) << i;
    }
}

// Several table names can begin the same model text: VQ51NX starts with VQ51, VQ51N and VQ51NX,
// and the longest must win to give 7 instead of 2 or 6. Trailing text such as "-A2" is ignored,
// lower case does not match, and an unknown model gives -1.
TEST(Identify, EquipmentKindByLongestModelPrefix)
{
    struct Case
    {
        const wchar_t* pszModel;
        int nKind;
    };
    static const Case cases[] = {
        {L"VQ51NX", 7}, {L"VQ51X", 3}, {L"VQ51N", 6}, {L"VQ57N", 8}, {L"VQ58N", 9}, {L"VQ51", 2},
        {L"VQ57", 4},   {L"VQ58", 5},  {L"VQ51-A2", 2}, {L"VQ51NXT", 7}, {L"vq51", -1}, {L"VQ5", -1},
        {L"VQ14", -1},  {L"VQ70", -1}, {L"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToAnsi(c.pszModel));
        EXPECT_EQ(CEquipment::GetEquipmentKind(c.pszModel), c.nKind);
    }
}

TEST(Identify, ParseOptionFindsTheCodesAnywhere)
{
    struct Case
    {
        const wchar_t* pszOption;
        const wchar_t* pszSensor;
        const wchar_t* pszHarmonics;
        const wchar_t* pszDAOutput;
    };
    // Codes are found inside other text too, so "XEX1G5Y" yields EX1 and G5 without commas. In the
    // second row two codes compete for one output, and DA12 is taken over DA4 and EX2 over EX1. An
    // output without a code is emptied.
    static const Case cases[] = {
        {L"C1,C7,EX1,G5,DA4", L"EX1", L"G5", L"DA4"},
        {L"DA12,DA4,EX2,EX1", L"EX2", L"", L"DA12"},
        {L"C2,C7", L"", L"", L""},
        {L"XEX1G5Y", L"EX1", L"G5", L""},
        {L"", L"", L"", L""},
    };
    CEqStub driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(ToAnsi(c.pszOption));
        CString strSensor = L"x", strHarmonics = L"x", strDAOutput = L"x";
        driver.ParseOption(c.pszOption, &strSensor, &strHarmonics, &strDAOutput);
        EXPECT_EQ(strSensor, c.pszSensor);
        EXPECT_EQ(strHarmonics, c.pszHarmonics);
        EXPECT_EQ(strDAOutput, c.pszDAOutput);
    }
}

TEST(WireNumber, FixedNotationWithEitherExponentWidth)
{
    struct Case
    {
        const wchar_t* pszText;
        bool bInteger;
        int nInteger;
        bool bReal;
        double dReal;
    };
    // The integer parser stops at the first character that is not a digit, so "1.5E+00" gives 1
    // and "9.91E+37" gives 9. A number too large for an int is held at 2147483647, while the real
    // parser keeps its full value. Exponents of two and three digits read alike.
    static const Case cases[] = {
        {L"1", true, 1, true, 1.0},
        {L"  -12abc", true, -12, true, -12.0},
        {L"+3", true, 3, true, 3.0},
        {L"1.5E+00", true, 1, true, 1.5},
        {L"1.5E+000", true, 1, true, 1.5},
        {L"-2.5e-003", true, -2, true, -2.5e-3},
        {L"9.91E+37", true, 9, true, 9.91e37},
        {L"99999999999", true, 2147483647, true, 99999999999.0},
        {L"ON", false, 0, false, 0.0},
        {L"", false, 0, false, 0.0},
        {L"\x0661", false, 0, false, 0.0},  // a digit of another script is not a wire digit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToAnsi(c.pszText));
        // Starting from -1 shows that a failed parse sets the output to 0 as well as returning
        // false.
        int nValue = -1;
        double dValue = -1.0;
        EXPECT_EQ(ParseWireInteger(c.pszText, nValue), c.bInteger);
        EXPECT_EQ(nValue, c.nInteger);
        EXPECT_EQ(ParseWireReal(c.pszText, dValue), c.bReal);
        EXPECT_DOUBLE_EQ(dValue, c.dReal);
    }
}

} // namespace
