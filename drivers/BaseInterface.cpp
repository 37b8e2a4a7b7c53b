// What CEquipment itself answers for the operations a model overrides where it has the feature:
// one element, no options, empty lists, group operations that copy and send nothing.
#include "drivers/Equipment.h"

#include "core/Format.h"

// A model without the feature answers 0, the same value the shared commands give on success, so a
// caller cannot tell "not supported" from "done" by the result.
int CEquipment::SetCommParam(EquipmentRecord*) { return 0; }
int CEquipment::GetCommParam(EquipmentRecord*) { return 0; }
int CEquipment::InitializeSetting() { return 0; }
int CEquipment::ResetTrendParam(int, int, int, int) { return 0; }
int CEquipment::TrendToNumeric(int) { return 0; }
int CEquipment::Load() { return 0; }
int CEquipment::Save() { return 0; }

// The answer is a constant and does not come from m_nElementCount, which the constructor sets to
// 0; a model with more elements has to override this.
int CEquipment::GetElementCount() { return 1; }
// Any index is accepted, negative ones and those past GetElementCount too, so a true here is no
// bounds check.
bool CEquipment::HasElement(int) { return true; }
int CEquipment::GetMaxHarmonicOrder() { return 1; }
int CEquipment::GetDisplayCount() { return 1; }
int CEquipment::GetFileCount() { return 1; }
int CEquipment::GetDAChannelCount() { return 1; }
bool CEquipment::HasHarmonics() { return false; }
bool CEquipment::HasDAOutput() { return false; }
bool CEquipment::HasExternalSensor() { return false; }

// The group reads leave the caller's structure exactly as it was and still answer 0. Fill it with
// sensible values before the call, since a successful result does not mean that anything was read.
int CEquipment::GetSetup(SetupParam&) { return 0; }
int CEquipment::GetAveraging(AveragingParam&) { return 0; }
int CEquipment::GetFilter(FilterParam&) { return 0; }
int CEquipment::GetScaling(ScalingParam&) { return 0; }
int CEquipment::GetDisplay(DisplayParam&, int) { return 0; }
int CEquipment::GetMemory(MemoryParam&) { return 0; }
int CEquipment::GetHarmonics(HarmonicsParam&) { return 0; }
int CEquipment::GetDAOutput(DAOutputParam&) { return 0; }
int CEquipment::GetUtility(UtilityParam&) { return 0; }
int CEquipment::GetRange(RangeParam&) { return 0; }
int CEquipment::GetNumeric(NumericParam&) { return 0; }
int CEquipment::GetIntegrate(IntegrateParam&) { return 0; }
int CEquipment::GetInput(InputParam&) { return 0; }
int CEquipment::GetCommunicate(CommunicateParam&) { return 0; }
int CEquipment::GetWave(WaveParam&) { return 0; }

// Nothing is validated or read back here, unlike SetSetting, which verifies each value; an index
// outside a model's tables also gives 0.
int CEquipment::SetSetup(SetupParam&) { return 0; }
int CEquipment::SetAveraging(AveragingParam&) { return 0; }
int CEquipment::SetFilter(FilterParam&) { return 0; }
int CEquipment::SetScaling(ScalingParam&) { return 0; }
int CEquipment::SetDisplay(DisplayParam&, int) { return 0; }
int CEquipment::SetMemory(MemoryParam&) { return 0; }
int CEquipment::SetHarmonics(HarmonicsParam&) { return 0; }
int CEquipment::SetDAOutput(DAOutputParam&) { return 0; }
int CEquipment::SetUtility(UtilityParam&) { return 0; }
int CEquipment::SetRange(RangeParam&) { return 0; }
int CEquipment::SetNumeric(NumericParam&) { return 0; }
int CEquipment::SetIntegrate(IntegrateParam&) { return 0; }
int CEquipment::SetInput(InputParam&) { return 0; }
int CEquipment::SetCommunicate(CommunicateParam&) { return 0; }
int CEquipment::SetWave(WaveParam&) { return 0; }

int CEquipment::SetHold(int) { return 0; }
int CEquipment::SetNumericFormat(int) { return 0; }
// The pointer is neither tested nor written, so the caller's variable needs a value of its own
// beforehand.
int CEquipment::QueryWaveHold(int*) { return 0; }
int CEquipment::SetWaveHold(int) { return 0; }
int CEquipment::SetWaveFormat(int) { return 0; }
int CEquipment::SetWaveByteOrder() { return 0; }
int CEquipment::SetWaveStartEndPoint() { return 0; }
int CEquipment::SetWaveTrace(int) { return 0; }
// The value queries neither resize nor clear the vector: readings from an earlier call would still
// be in it next to a result of 0. readBlock behaves differently, as it sizes the vector itself.
int CEquipment::QueryNumListVal(std::vector<float>&, int, int) { return 0; }
int CEquipment::QueryNumVal(std::vector<float>&) { return 0; }
int CEquipment::QueryWaveVal(std::vector<float>&) { return 0; }
int CEquipment::QueryNumPrime(std::vector<float>&, int, int, int) { return 0; }
void CEquipment::SetNumListNum() {}
int CEquipment::UpdateRangeFromData(const std::vector<float>&, int) { return 0; }

// The list getters add nothing and clear nothing, so a vector that is reused keeps the rows of the
// instrument that filled it before. Pass an empty one to get an empty list.
void CEquipment::GetWiringList(std::vector<CString>&) {}
void CEquipment::GetUpdateRateList(std::vector<CString>&) {}
void CEquipment::GetSyncSourceList(std::vector<CString>&) {}
// The integer behind the second pointer stays unwritten as well.
void CEquipment::GetMathList(std::vector<MathRow>&, int*) {}
void CEquipment::GetAveragingTypeList(std::vector<CString>&) {}
void CEquipment::GetAveragingCountList(std::vector<CString>&) {}
void CEquipment::GetFunctionList(std::vector<ItemRow>&, int) {}
void CEquipment::GetBarItemList(std::vector<CString>&, std::vector<CString>&) {}
void CEquipment::GetBarScaleDefault(std::vector<BarScaleRow>&) {}
void CEquipment::GetDisplayItemList(std::vector<CString>&, std::vector<CString>&, int, int) {}
void CEquipment::GetElementList(std::vector<CString>&, int) {}
// The two mappings between element and list position both answer 0 for any input, which agrees
// with the single element reported above: element 0 is row 0 and back.
int CEquipment::GetElementListIndex(int) { return 0; }
int CEquipment::GetListIndexElement(int) { return 0; }
void CEquipment::GetOrderList(std::vector<CString>&, int) {}
// Here "not found" is -1, because 0 would be a valid first row of an order list. Test for a
// negative result before using it as an index.
int CEquipment::GetOrderIndex(CString) { return -1; }
void CEquipment::GetFileList(std::vector<CString>&) {}
void CEquipment::GetTraceList(std::vector<CString>&) {}
void CEquipment::GetThdList(std::vector<CString>&) {}
void CEquipment::GetVoltageRangeList(std::vector<RangeEntry>&, std::vector<int>&) {}
void CEquipment::GetCurrentRangeList(std::vector<RangeEntry>&, std::vector<int>&, int) {}

// Unlike the list getters this one has a real answer: both outputs are written without a test, so
// both pointers must be valid. The limits hold for a model that does not override it.
void CEquipment::GetWaveObserveRange(int* pnMinimum, int* pnMaximum)
{
    *pnMinimum = 10;
    *pnMaximum = 5000;
}

CString CEquipment::FormatValue(float fValue, int, ValueFormatItem, int)
{
    // Only the value takes part; the item with its ranges and both integers are ignored, so the
    // same number gives the same text for every element and function.
    return FormatMeasureValue(fValue, 5);
}
