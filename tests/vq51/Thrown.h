// The message a driver operation throws.
#pragma once

#include <functional>
#include <string>

#include "core/VqException.h"

// The CVqException message of what op throws, or "" when it returns.
inline std::string Thrown(const std::function<void()>& op)
{
    try {
        op();
    } catch (const CVqException& e) {
        return ToAnsi(e.m_strMessage);
    }
    return "";
}
