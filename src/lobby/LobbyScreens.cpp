/*
 * Setters of the interrogation screens that ignore bad input: a character outside 2 to 5 or an
 * unknown result name leaves the screen as it was.
 */
#include "lobby/LobbyScreens.h"

void UIInterrogateLobby::SetCharacter(int a_CharIdx)
{
    if (a_CharIdx < 2 || a_CharIdx > 5) return;
    m_CharIdx = a_CharIdx;
}

void UIInterrogateNav::InitInterrogateNav(int charIdx)
{
    if (charIdx < 2 || charIdx > 5) return;
    m_CharIdx = charIdx;
}

void UIInterrogateResult::Notify(Enum code)
{
    auto value = EnumInfoFor<NotiType>().ValueOf(code.Name());
    if (!value) return;
    m_IsSuccess = static_cast<NotiType>(*value) == NotiType::Suceeded;
    Show();
}
