#include "story_screens/UISpineCharacter.h"

#include "platform/runtime/Log.h"

void UISpineCharacter::InitAllSpineCharacter()
{
    platform::Log::Notice("UISpineCharacter::InitAllSpineCharacter");
    for (auto& h : m_InterrogateCharacters)
        if (auto* go = h.Get()) platform::GameObject::Destroy(go);
    m_InterrogateCharacters.clear();
    if (auto* go = m_StoryCharacter.Get()) platform::GameObject::Destroy(go);
    m_StoryCharacter.Reset();

    // The skeletons themselves come from the "SPINE" bundle once it is loaded; until then the
    // holders keep their places so that the story and the interrogation room find them.
    for (int code = 2; code <= 5; ++code)
    {
        auto* go = platform::GameObject::Create("InterrogateCharacter_" + std::to_string(code), GetGameObject());
        go->SetActive(false);
        m_InterrogateCharacters.emplace_back(go);
    }
    auto* story = platform::GameObject::Create("StoryCharacter", GetGameObject());
    story->SetActive(false);
    m_StoryCharacter = story;
    ++m_RebuildCount;
}
