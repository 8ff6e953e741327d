#pragma once
// The skeletal character controller on the "CharacterCamera" object: owns the four interrogation
// rigs (codes 2 to 5) and the story rig, made from the "Spine" bundle's templates and rebuilt
// when the game restarts. The camera on the same object draws the active rigs into the texture
// the character view shows.
#include <optional>
#include <vector>

#include "data/TableData.h"
#include "frame/SObject.h"
#include "platform/runtime/GameObject.h"
#include "story/VNStoryData.h"
#include "story_screens/UISpineCharacterMouthAnimation.h"
#include "story_screens/UIStorySpineCharacter.h"

class UISpineCharacter : public SObject
{
public:
    static constexpr const char* kBUNDLE_NAME = "Spine";
    static constexpr const char* kINTERROGATE_PATH = "spine/Prefab/Interrogate/character_{0}_Interrogate";
    static constexpr const char* kSTORY_PATH = "spine/Prefab/Main Episode/UIMainCharacter";

    // Element code - 2 is the rig of character code (2 to 5); empty where the template was missing.
    std::vector<platform::Handle<UISpineCharacterMouthAnimation>> m_CharacterObjList;
    platform::Handle<UIStorySpineCharacter> m_StoryCharacter;
    bool isPlayMouthAnimation = false;

    // Destroys the rigs made so far and makes them afresh, inactive. Safe to call any number of times.
    void InitAllSpineCharacter();
    void UpdateInterroCharacter(int num);
    void HideAllInterroChar();
    void HideStoryChar();
    void UpdateInterroAnim(int charIdx, int faceIdx, int bullyIdx);
    bool IsPlayBully(int charIdx) const;
    void UpdateStoryCharacter(int num, std::optional<VNCharacterData> data);
    int GetSpineCharacterCount() const;
    // The interrogation rig of a code, or null.
    UISpineCharacterMouthAnimation* GetInterroCharacter(int code) const;

    void DisposeObject() override {}

protected:
    void Awake() override;
};
