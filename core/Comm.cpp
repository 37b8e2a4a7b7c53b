/*
 * Plain access to the model and interface numbers; each setter returns the value just stored.
 */
#include "core/Comm.h"

int CCommBase::GetEqID()
{
    return m_nEqID;
}

int CCommBase::SetEqID(int nEqID)
{
    m_nEqID = nEqID;
    return m_nEqID;
}

int CCommBase::GetKind()
{
    return m_nKind;
}

int CCommBase::SetKind(int nKind)
{
    m_nKind = nKind;
    return m_nKind;
}
