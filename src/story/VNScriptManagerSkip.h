#pragma once
// Fast-forward of VNScriptManager: merges the rows passed over into one row and plays it, up to
// the next point that needs the player (a choice, an unseen achievement, an end marker).
#include "story/VNScriptManager.h"

template <class T>
void VNScriptManager<T>::SkipRows()
{
    if (m_State == kSTATE::Select || m_ListOfStoryData.empty()) return;
    const int last = LastIndex();
    if (m_Index >= last) return;
    const VNStoryData* current = FindRow(m_Index);
    if (!current || current->ESCAPE != kESCAPE::None) return;
    if (current->REWARD.INDEX > 0 && !m_ToastSkip) return;

    const int tag = current->SCRIPT.SELECT_TYPE;
    const auto& taken = static_cast<T*>(this)->m_ListOfSelectIndex;
    const int lastChoice = taken.empty() ? 0 : taken.back();
    m_EscapeType = current->ESCAPE;
    VNStoryData merged;
    auto unlocked = [&](const VNStoryData& r) { return HasAchievement(r.REWARD.INDEX); };
    while (m_EscapeType == kESCAPE::None)
    {
        ++m_Index;
        const VNStoryData* r = FindRow(m_Index);
        if (!r) break;
        m_EscapeType = r->ESCAPE;
        if (m_State == kSTATE::Talk)
        {
            CheckFollowingData(*r, merged, true);
            if (r->SELECT.GROUP_CODE != 0) break;
            if (r->REWARD.INDEX > 0 && !unlocked(*r)) break;
            continue;
        }
        // Inside a chosen branch.
        const int rTag = r->SCRIPT.SELECT_TYPE;
        if (rTag != 0 && rTag != tag) continue;
        if (rTag == tag || r->SELECT.GROUP_CODE <= 1000)
        {
            CheckFollowingData(*r, merged, true);
            if (r->SELECT.GROUP_CODE != 0 || r->REWARD.INDEX > 0) break;
            continue;
        }
        // An untagged follow-up choice.
        CheckFollowingData(*r, merged, true);
        if (r->SELECT.GROUP_CODE == lastChoice + 1000)
        {
            m_State = kSTATE::Select;
            break;
        }
        ++m_Index;
        const VNStoryData* s = FindRow(m_Index);
        if (!s || s->ESCAPE != kESCAPE::None) break;
        if (s->SCRIPT.SELECT_TYPE == 0) continue;
        bool stop = false;
        const VNStoryData* u = s;
        while (u && u->SCRIPT.SELECT_TYPE != 0)
        {
            m_EscapeType = u->ESCAPE;
            if (m_EscapeType != kESCAPE::None)
            {
                stop = true;
                break;
            }
            ++m_Index;
            u = FindRow(m_Index);
        }
        if (stop) break;
        if (!u) continue;
        m_EscapeType = u->ESCAPE;
        CheckFollowingData(*u, merged, true);
        if (u->SELECT.GROUP_CODE != 0 || u->REWARD.INDEX > 0 || u->ESCAPE != kESCAPE::None) break;
    }
    m_Index = std::min(m_Index, last);
    PlayEffect(merged.SOUND);
    m_SkipRow = std::move(merged);
    UpdateData(m_SkipRow, true);
}
