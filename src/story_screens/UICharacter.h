#pragma once
// The story's character layer: the engine's character layer that also moves the talk box out of
// the way while character 6 is on stage.
#include "story/UIBaseCharacter.h"

class UICharacter : public UIBaseCharacter
{
public:
    void UpdateUI(std::vector<VNCharacterData> data, int nameCode, std::function<void()> endCallback) override;
};
