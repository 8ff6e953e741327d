#include "lobby/UICommonCharacter.h"

#include "frame/PoolManager.h"
#include "platform/runtime/Log.h"

void UICommonCharacter::InitMyData(CharacterType type, int characterCode)
{
    m_Type = type;
    m_CharacterCode = characterCode;
    if (type == CharacterType::MAIN_EPISODE && characterCode == 0)
        platform::Log::Info("[ERROR!] 오류, 메인 스토리 캐릭터 데이터 누락");
}

void UICommonCharacter::Show()
{
    if (m_CharacterCode == 0 && m_Type == CharacterType::LOBBY)
    {
        platform::Log::Info("[ERROR!] 오류, m_MyData 데이터 누락");
        return;
    }
    SObject::Show();
}

void UICommonCharacter::DisposeObject() { PoolManager::Instance()->Push<UICommonCharacter>(this); }
