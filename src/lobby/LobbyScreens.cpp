#include "lobby/LobbyScreens.h"

void UINoteBook::Notify(Enum code)
{
    auto value = EnumInfoFor<kNOTIFY>().ValueOf(code.Name());
    if (value) m_Page = *value;
}
