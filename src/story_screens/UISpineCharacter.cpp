/*
 * Builds the skeletal rigs under the character camera's object and switches between them.
 * InitAllSpineCharacter has to run first: until then, or where a template failed to load, the
 * other calls do nothing or answer false, null or zero. New rigs start inactive;
 * UpdateInterroCharacter turns on the one that matches a code, and UpdateInterroAnim hands an
 * action to a rig. GetInterroCharacter is the shared lookup from a character code to a list
 * element.
 */
#include "story_screens/UISpineCharacter.h"

#include "platform/runtime/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "story_screens/SpineAssets.h"

namespace
{
std::string InterrogatePath(int code)
{
    // Code 3 gives "spine/Prefab/Interrogate/character_3_Interrogate". The constant must keep its
    // "{0}": without it find returns npos and replace throws.
    std::string path = UISpineCharacter::kINTERROGATE_PATH;
    path.replace(path.find("{0}"), 3, std::to_string(code));
    return path;
}
}  // namespace

void UISpineCharacter::Awake()
{
    // The camera that draws the rigs lives with them.
    if (!GetGameObject()->GetComponent<platform::skeleton::SkeletonCamera>())
        GetGameObject()->AddComponent<platform::skeleton::SkeletonCamera>();
}

void UISpineCharacter::InitAllSpineCharacter()
{
    platform::Log::Info("Initializing all Spine data.");
    // Hidden first: destruction waits for the end of the frame, and the camera draws active rigs.
    auto discard = [](platform::GameObject* go) {
        go->SetActive(false);
        platform::GameObject::Destroy(go);
    };
    // The list holds handles, so a rig that is already gone reads as null and is skipped.
    for (auto& h : m_CharacterObjList)
        if (UISpineCharacterMouthAnimation* rig = h.Get()) discard(rig->GetGameObject());
    m_CharacterObjList.clear();
    if (UIStorySpineCharacter* story = m_StoryCharacter.Get()) discard(story->GetGameObject());
    m_StoryCharacter.Reset();

    if (m_CharacterObjList.empty())
    {
        // Four empty handles are laid out before loading, so a template that fails leaves a gap
        // and the later codes keep their index.
        m_CharacterObjList.resize(4);
        for (int code = 2; code <= 5; ++code)
        {
            std::string path = InterrogatePath(code);
            auto prefab = SpineAssets::LoadPrefab(kBUNDLE_NAME, path);
            platform::GameObject* go = prefab ? prefab->Instantiate(GetGameObject()) : nullptr;
            UISpineCharacterMouthAnimation* rig = go ? go->GetComponent<UISpineCharacterMouthAnimation>() : nullptr;
            if (!rig)
            {
                // An instance without the expected component is destroyed, or it would stay under
                // the camera with nothing pointing to it.
                if (go) platform::GameObject::Destroy(go);
                platform::Log::Error("Failed to load prefab: " + path);
                continue;
            }
            go->SetActive(false);
            m_CharacterObjList[static_cast<size_t>(code - 2)] = rig;
            if (platform::skeleton::SkeletonAnimation* anim = rig->skeletonAnimation.Get()) anim->Initialize(true);
        }
    }
    if (!m_StoryCharacter)
    {
        auto prefab = SpineAssets::LoadPrefab(kBUNDLE_NAME, kSTORY_PATH);
        platform::GameObject* go = prefab ? prefab->Instantiate(GetGameObject()) : nullptr;
        UIStorySpineCharacter* story = go ? go->GetComponent<UIStorySpineCharacter>() : nullptr;
        if (!story)
        {
            if (go) platform::GameObject::Destroy(go);
            platform::Log::Error("Failed to load story Spine prefab.");
            // Only the story rig is given up here; the interrogation rigs made above stay usable.
            return;
        }
        go->SetActive(false);
        m_StoryCharacter = story;
        story->GetAllSpineData();
    }
}

UISpineCharacterMouthAnimation* UISpineCharacter::GetInterroCharacter(int code) const
{
    // Code 5 maps to element 3, code 1 is refused, and before the first initialisation the list is
    // empty, so no code passes.
    if (code < 2 || code - 2 >= static_cast<int>(m_CharacterObjList.size())) return nullptr;
    return m_CharacterObjList[static_cast<size_t>(code - 2)].Get();
}

void UISpineCharacter::UpdateInterroCharacter(int num)
{
    // A number outside 2 to 5 equals no code, so passing one hides all four rigs.
    for (int code = 2; code <= 5; ++code)
        if (UISpineCharacterMouthAnimation* rig = GetInterroCharacter(code)) rig->GetGameObject()->SetActive(code == num);
}

void UISpineCharacter::HideAllInterroChar()
{
    for (auto& h : m_CharacterObjList)
        if (UISpineCharacterMouthAnimation* rig = h.Get(); rig && rig->GetGameObject()->IsActiveSelf())
            rig->GetGameObject()->SetActive(false);
}

void UISpineCharacter::HideStoryChar()
{
    if (UIStorySpineCharacter* story = m_StoryCharacter.Get()) story->GetGameObject()->SetActive(false);
}

void UISpineCharacter::UpdateInterroAnim(int charIdx, int faceIdx, int bullyIdx)
{
    // The rig takes its orders as a script line, so the three numbers are packed into one:
    // bullyIdx travels in TYPE, which the rig reads as the action number.
    CharacterLineData line;
    line.CHARACTER = charIdx;
    line.FACE = faceIdx;
    line.TYPE = bullyIdx;
    if (UISpineCharacterMouthAnimation* rig = GetInterroCharacter(charIdx)) rig->ChangeAnimation(line);
}

bool UISpineCharacter::IsPlayBully(int charIdx) const
{
    UISpineCharacterMouthAnimation* rig = GetInterroCharacter(charIdx);
    return rig && rig->m_isPlayingBully;
}

void UISpineCharacter::UpdateStoryCharacter(int num, std::optional<VNCharacterData> data)
{
    (void)num;
    // Without data the story rig keeps the character it has.
    if (!data) return;
    if (UIStorySpineCharacter* story = m_StoryCharacter.Get()) story->SetCharacter(*data);
}

int UISpineCharacter::GetSpineCharacterCount() const
{
    int n = 0;
    for (auto& h : m_CharacterObjList)
        if (h) ++n;
    return n;
}
