#pragma once
// The skeletal character controller on the "CharacterCamera" object: owns the interrogation
// characters (codes 2 to 5) and the story character, rebuilt when the game restarts.
#include <vector>

#include "frame/SObject.h"
#include "platform/runtime/GameObject.h"

class UISpineCharacter : public SObject
{
public:
    // Destroys the characters made so far and makes them afresh, hidden.
    void InitAllSpineCharacter();
    void DisposeObject() override {}

    platform::Handle<platform::GameObject> m_StoryCharacter;
    std::vector<platform::Handle<platform::GameObject>> m_InterrogateCharacters;
    // How many times the characters were rebuilt (a restart rebuilds them).
    int RebuildCount() const { return m_RebuildCount; }

private:
    int m_RebuildCount = 0;
};
