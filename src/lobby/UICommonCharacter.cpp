#include "lobby/UICommonCharacter.h"

#include "data/TableManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "story/StoryManager.h"
#include "story_screens/UISpineCharacter.h"

using platform::ui::UITexture;

void UICommonCharacter::Awake()
{
    UIBaseCharacterSlot::Awake();
    BindView();
}

void UICommonCharacter::BindView()
{
    platform::GameObject* go = GetGameObject();
    if (!m_CharacterTexture)
    {
        if (platform::GameObject* t = platform::ui::FindOptional(go, "Picture")) m_CharacterTexture = t->GetComponent<UITexture>();
        if (!m_CharacterTexture) m_CharacterTexture = go->GetComponentInChildren<UITexture>(true);
    }
    if (!m_CharacterTouchBox) m_CharacterTouchBox = platform::ui::FindOptional(go, "TouchBox");
    if (!m_DialogBox) m_DialogBox = platform::ui::FindOptional(go, "DialogBox");
    if (platform::GameObject* box = m_DialogBox.Get())
    {
        if (!m_DialogSprite) m_DialogSprite = box->GetComponentInChildren<platform::ui::UISprite>(true);
        if (!m_DialogText) m_DialogText = box->GetComponentInChildren<platform::ui::UILabel>(true);
    }
    if (auto* v = go->GetComponent<platform::ui::UITemplateValues>())
    {
        m_LobbyDialogBoxPos = v->GetVec3List("m_LobbyDialogBoxPos");
        m_ClosetDialogBoxPos = v->GetVec3List("m_ClosetDialogBoxPos");
        m_BullyingDialogBoxPos = v->GetVec3List("m_BullyingDialogBoxPos");
        m_DialogBoxColliderPos = v->GetVec3List("m_DialogBoxColliderPos");
        m_LobbyCharacterPos = v->GetVec3List("m_LobbyCharacterPos");
        m_StoryCharacterPos = v->GetVec3List("m_StoryCharacterPos");
        m_BullyCharacterPos = v->GetVec3List("m_BullyCharacterPos");
        m_ClosetCharacterPos = v->GetVec3List("m_ClosetCharacterPos");
        m_LobbyNonVoice = v->GetFloat("m_LobbyNonVoice", m_LobbyNonVoice);
        m_BullyNonVoice = v->GetFloat("m_BullyNonVoice", m_BullyNonVoice);
        m_LobbyFontSize = v->GetInt("m_LobbyFontSize", m_LobbyFontSize);
        m_ClosetFontSize = v->GetInt("m_ClosetFontSize", m_ClosetFontSize);
        m_BullyFontSize = v->GetInt("m_BullyFontSize", m_BullyFontSize);
        m_LobbySize = v->GetFloat("m_LobbySize", m_LobbySize);
        m_StoryDefaultSize = v->GetFloat("m_StoryDefaultSize", m_StoryDefaultSize);
        m_StoryZoomSize = v->GetFloat("m_StoryZoomSize", m_StoryZoomSize);
        m_ClosetSize = v->GetFloat("m_ClosetSize", m_ClosetSize);
        m_BullySize = v->GetFloat("m_BullySize", m_BullySize);
    }
    auto& renderer = platform::render::Renderer::Get();
    if (!m_RenderTexture && renderer.IsReady())
        m_RenderTexture = renderer.CreateTarget(kTEXTURE_WIDTH, kTEXTURE_HEIGHT, "UICommonCharacter");
    if (m_CharacterTexture) m_TextureOfBody = m_CharacterTexture;
    kZOOM_IN_SCALE = m_StoryZoomSize;
    kDEFAULT_SCALE = m_StoryDefaultSize;
}

VNCharacterData UICommonCharacter::ReturnCharData(int code, int body, int face)
{
    VNCharacterData d;
    d.CODE = code;
    d.BODY = body;
    d.FACE = face;
    return d;
}

void UICommonCharacter::InitMyData(CharacterType type, int characterCode)
{
    std::optional<VNCharacterData> data;
    if (characterCode != 0) data = ReturnCharData(characterCode, 0, 1);
    InitMyData(type, data);
}

void UICommonCharacter::InitMyData(CharacterType type, std::optional<VNCharacterData> data)
{
    m_myType = type;
    m_MyData = std::move(data);
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    if (type == CharacterType::INTERROGATE)
    {
        if (spine) spine->HideStoryChar();
        return;
    }
    if (spine) spine->HideAllInterroChar();
    if (type == CharacterType::MAIN_EPISODE && !m_MyData) platform::Log::Error("오류, 메인 스토리 캐릭터 데이터 누락");
}

void UICommonCharacter::Show()
{
    if (!m_MyData)
    {
        platform::Log::Error("오류, m_MyData 데이터 누락");
        return;
    }
    BindView();
    if (platform::GameObject* box = m_DialogBox.Get()) box->SetActive(false);
    isPlayDialog = false;
    for (platform::TaskId* task : {&m_LobbyDialogCoroutine, &m_BullyDialogCoroutine, &m_ClosetDialogCoroutine})
    {
        if (*task) StopCoroutine(*task);
        *task = {};
    }
    m_CharacterLineList = TableManager::Instance()->GetCharacterLineData();
    UpdateCharacter(m_MyData->CODE);
    if (platform::GameObject* cameraObject = platform::GameObject::Find("CharacterCamera"))
        if (auto* camera = cameraObject->GetComponent<platform::skeleton::SkeletonCamera>(); camera && m_RenderTexture)
        {
            camera->SetTargetTexture(m_RenderTexture);
            if (UITexture* t = m_CharacterTexture.Get()) t->SetMainTexture(m_RenderTexture);
        }
    SObject::Show();
}

void UICommonCharacter::PlaceTexture(float scale, const std::vector<platform::Vec3>& positions, int index)
{
    UITexture* t = m_CharacterTexture.Get();
    if (!t) return;
    t->GetTransform().SetLocalScale(platform::Vec3{scale, scale, 1});
    if (index >= 0 && index < static_cast<int>(positions.size()))
        t->GetTransform().SetLocalPosition(positions[static_cast<size_t>(index)]);
}

void UICommonCharacter::UpdateCharacter(int code)
{
    if (m_MyData) m_MyData->CODE = code;
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    auto touchBox = [&](bool shown) {
        platform::GameObject* box = m_CharacterTouchBox.Get();
        if (!box) return;
        if (shown && code >= 0 && code < static_cast<int>(m_DialogBoxColliderPos.size()))
            box->GetTransform().SetLocalPosition(m_DialogBoxColliderPos[static_cast<size_t>(code)]);
        box->SetActive(shown);
    };
    switch (m_myType)
    {
        case CharacterType::LOBBY:
            if (spine) spine->UpdateStoryCharacter(code, m_MyData);
            touchBox(true);
            PlaceTexture(m_LobbySize, m_LobbyCharacterPos, code - 2);
            break;
        case CharacterType::MAIN_EPISODE:
            if (spine) spine->UpdateStoryCharacter(code, m_MyData);
            deltaTimer = 0;
            needUpdateMouth = !(m_MyData && m_MyData->MOUTH);
            touchBox(false);
            PlaceTexture(m_StoryDefaultSize, m_StoryCharacterPos, code - 2);
            break;
        case CharacterType::INTERROGATE:
            if (spine) spine->UpdateInterroCharacter(code);
            touchBox(false);
            PlaceTexture(m_BullySize, m_BullyCharacterPos, code - 2);
            break;
        case CharacterType::CLOSET:
            if (spine) spine->UpdateStoryCharacter(code, m_MyData);
            touchBox(true);
            PlaceTexture(m_ClosetSize, m_ClosetCharacterPos, code - 2);
            break;
    }
}

void UICommonCharacter::DisposeObject() { PoolManager::Instance()->Push<UICommonCharacter>(this); }

void UICommonCharacter::Update()
{
    if (m_myType == CharacterType::MAIN_EPISODE) UpdateMouthAnimation();
}

void UICommonCharacter::SetStoryMouth(bool on)
{
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    UIStorySpineCharacter* story = spine ? spine->m_StoryCharacter.Get() : nullptr;
    if (!story) return;
    if (!on)
        story->SetMouthAnimation(false);
    else if (!story->IsTalkLoopRunning())
        story->SetMouthAnimation(true);
}

void UICommonCharacter::UpdateMouthAnimation()
{
    if (!m_MyData)
    {
        platform::Log::Info("null");
        return;
    }
    if (m_MyData->MOUTH)
    {
        SetStoryMouth(false);
        return;
    }
    if (needUpdateMouth)
    {
        if (voiceTime != 0)
        {
            deltaTimer += static_cast<float>(platform::Clock::Get().DeltaTime());
            if (voiceTime > deltaTimer)
            {
                SetStoryMouth(true);
                return;
            }
            needUpdateMouth = false;
            SetStoryMouth(false);
            return;
        }
        needUpdateMouth = false;
        deltaTimer = 0;
    }
    SetStoryMouth(StoryManager::Instance()->GetIsScriptDirection());
}
