#pragma once
// A story character drawn by a skeletal rig seen through the character camera, with an emotion
// mark over it.
#include <vector>

#include "story/UIBaseCharacterSlot.h"

namespace platform::ui
{
class UISprite;
}

class UIStoryCharacterSlot : public UIBaseCharacterSlot
{
public:
    platform::GameObject* m_RootOfEmotion = nullptr;
    std::vector<platform::ui::UISprite*> m_SpritesOfEmotion;
    bool needUpdateMouth = false;
    float deltaTimer = 0;
    float m_DelayForEyes = 1;

    void UpdateUI(VNCharacterData data, int depth) override;

protected:
    void OnDisable() override;
};
