// One reading of an instrument, held by value in the queues and the history of its CMeasure.
#pragma once

#include <vector>

class CMeasureData
{
public:
    std::vector<float> m_Values;  // the values in the order the instrument sent them
};
