/*
 * Shows a story character by turning on the matching rig under the character camera, then lets the
 * base slot do its update and sets the emotion mark. Emotion 0 hides the mark, and a slot without
 * an emotion root skips that step.
 */
#include "story_screens/UIStoryCharacterSlot.h"

#include "frame/SpriteNames.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UISprite.h"
#include "story_screens/UISpineCharacter.h"

void UIStoryCharacterSlot::UpdateUI(VNCharacterData data, int depth)
{
    if (platform::GameObject* camera = platform::GameObject::Find("CharacterCamera"))
        if (auto* rig = camera->GetComponentInChildren<UISpineCharacter>()) rig->UpdateInterroCharacter(data.CODE);
    needUpdateMouth = true;
    deltaTimer = 0;
    // Read before data is moved into the base call below.
    const int emotion = data.EMOTION;
    UIBaseCharacterSlot::UpdateUI(std::move(data), depth);
    if (!m_RootOfEmotion) return;
    if (emotion != 0)
    {
        std::vector<platform::ui::UISprite*> sprites(m_SpritesOfEmotion.begin(), m_SpritesOfEmotion.end());
        SpriteManager::Instance()->UpdateEmotion(sprites, emotion);
        m_RootOfEmotion->SetActive(true);
    }
    else
        m_RootOfEmotion->SetActive(false);
}

void UIStoryCharacterSlot::OnDisable()
{
    UIBaseCharacterSlot::OnDisable();
    platform::Log::Info("모델 OFF: 스토리용 스파인 캐릭터 끔");
}
