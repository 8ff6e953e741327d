/*
 * Turns a list of one or three episodes into visible member buttons and picks the connector by
 * comparing this row's size with the next one's. SetMyMember does the whole refill and binds the
 * children first, so it does not depend on Awake having run. GetParentUI stores the map, through
 * which SetMyActiveOn looks at the other rows and PrintToast forwards its text. Children are found
 * by name and may be absent, so later uses check for null.
 */
#include "story_screens/UIStoryModeSlot.h"

#include "platform/runtime/Log.h"
#include "platform/ui/UITemplate.h"
#include "story_screens/UIMemberSlot.h"
#include "story_screens/UIStoryMode.h"

namespace
{
constexpr float kNORMAL_SHIFT = 130;

void SetActive(platform::GameObject* go, bool on)
{
    if (go) go->SetActive(on);
}

UIMemberSlot* Member(platform::GameObject* root, const char* name)
{
    platform::GameObject* go = platform::ui::FindOptional(root, name);
    return go ? go->GetComponent<UIMemberSlot>() : nullptr;
}
}  // namespace

void UIStoryModeSlot::Awake() { Bind(); }

void UIStoryModeSlot::Bind()
{
    // Awake and SetMyMember both come here; the flag makes the name lookups run once per object.
    if (m_Bound) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    m_MainMember = Member(root, "m_MainMember");
    m_LawfulMember = Member(root, "m_LawfulMember");
    m_ChaoticMember = Member(root, "m_ChaoticMember");
    m_FlowLine_Root = platform::ui::FindOptional(root, "m_FlowLine_Root");
    m_SameLine = platform::ui::FindOptional(root, "m_SameLine");
    m_ToLeft = platform::ui::FindOptional(root, "m_ToLeft");
    m_ToRight = platform::ui::FindOptional(root, "m_ToRight");
}

void UIStoryModeSlot::DisposeObject()
{
    platform::Log::Error("UIStoryModeSlot::DisposeObject is not implemented");
}

// Stores the map as well as returning it. Until then SetMyActiveOn has no rows to check and
// PrintToast drops its text.
UIStoryMode* UIStoryModeSlot::GetParentUI(UIStoryMode* map)
{
    m_UIStoryMode = map;
    return m_UIStoryMode;
}

void UIStoryModeSlot::SetMyMember(const std::vector<DirectionData>& list, const std::vector<DirectionData>* nextList)
{
    Bind();
    m_ThisList = list;
    // Cleared on refill, since a mark left from the former episodes would make SetMyActiveOn
    // refuse the new one.
    m_IsNowPlaying = false;
    // A reused row may still show the buttons of another chapter.
    for (UIMemberSlot* m : {m_MainMember, m_LawfulMember, m_ChaoticMember})
        if (m) m->Hide();
    platform::Transform& tr = GetTransform();
    std::vector<UIMemberSlot*> filled;
    if (list.size() == 3)
    {
        m_RouteType = RouteType::Tendency;
        // The order pairs buttons with episodes: list[0] is main, list[1] lawful and list[2]
        // chaotic.
        filled = {m_MainMember, m_LawfulMember, m_ChaoticMember};
    }
    else if (list.size() == 1)
    {
        m_RouteType = RouteType::NormalOnly;
        filled = {m_MainMember};
        platform::Vec3 p = tr.LocalPosition();
        tr.SetLocalPosition({p.x + kNORMAL_SHIFT, p.y, p.z});
    }
    else
        platform::Log::Warning("UIStoryModeSlot: a row of " + std::to_string(list.size()) + " episodes");

    if (!nextList)
        SetActive(m_FlowLine_Root, false);
    else
    {
        SetActive(m_FlowLine_Root, true);
        const size_t here = list.size(), next = nextList->size();
        // A row of 1 above a row of 3 shows m_ToLeft, 3 above 1 shows m_ToRight, and equal sizes
        // show m_SameLine.
        SetActive(m_ToLeft, here < next);
        SetActive(m_ToRight, here > next);
        SetActive(m_SameLine, here == next);
        // The side lines of a straight connector belong to branch rows only.
        if (platform::GameObject* side = platform::ui::FindOptional(GetGameObject(), "m_SameLine/Side"))
            side->SetActive(m_RouteType == RouteType::Tendency);
    }

    for (size_t i = 0; i < filled.size(); ++i)
    {
        if (!filled[i]) continue;
        filled[i]->Show();
        filled[i]->SetMySlotData(list[i], this);
    }
}

void UIStoryModeSlot::SetMyActiveOn(const std::string& /*name*/)
{
    // The first mark wins: if a row in the map's list already holds it, the call logs and changes
    // nothing.
    if (m_UIStoryMode)
        for (const UIStoryModeSlot* row : m_UIStoryMode->m_SlotList)
            if (row && row->m_IsNowPlaying)
            {
                platform::Log::Error("UIStoryModeSlot: another row already holds the episode to play");
                return;
            }
    m_IsNowPlaying = true;
}

void UIStoryModeSlot::PrintToast(const std::string& text, bool isLack)
{
    if (m_UIStoryMode) m_UIStoryMode->PrintToast(text, isLack);
}

std::string UIStoryModeSlot::ShownConnector() const
{
    // The root is tested first because a last row hides only the root; the connectors below it
    // keep their former active flags.
    if (!m_FlowLine_Root || !m_FlowLine_Root->IsActiveSelf()) return "";
    if (m_ToLeft && m_ToLeft->IsActiveSelf()) return "m_ToLeft";
    if (m_ToRight && m_ToRight->IsActiveSelf()) return "m_ToRight";
    if (m_SameLine && m_SameLine->IsActiveSelf()) return "m_SameLine";
    return "";
}
