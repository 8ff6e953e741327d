/*
 * Runs one character view whose behaviour hangs on a single mode value, m_myType: it decides the
 * placement, what moves the mouth each frame and what a touch does. A caller sets mode and data
 * with InitMyData and then calls Show, which stops leftover lines and hands the character code to
 * UpdateCharacter. Outside the story, OnClickCharacter starts a coroutine that shows a bubble,
 * plays the voice, waits and cleans up, and its TaskId member marks the line as running. Story
 * mode has no bubble here; UpdateMouthAnimation moves its mouth from Update.
 */
#include "lobby/UICommonCharacter.h"

#include <random>

#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "story_screens/UISpineCharacterMouthAnimation.h"
#include "story_screens/UIStorySpineCharacter.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIAnimation.h"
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

// Called from Awake and again from each Show that has data, so it must be repeatable: widgets are
// looked up only while their handle is empty, while the template values are read afresh every
// time.
void UICommonCharacter::BindView()
{
    platform::GameObject* go = GetGameObject();
    if (!m_CharacterTexture)
    {
        if (platform::GameObject* t = platform::ui::FindOptional(go, "Picture")) m_CharacterTexture = t->GetComponent<UITexture>();
        if (!m_CharacterTexture) m_CharacterTexture = go->GetComponentInChildren<UITexture>(true);
    }
    if (!m_CharacterTouchBox)
    {
        m_CharacterTouchBox = platform::ui::FindOptional(go, "TouchBox");
        // The handler keeps a handle instead of `this` and resolves it at the moment of the touch.
        // Registration sits inside the touch box check, so it is not repeated once the box has
        // been found.
        platform::Handle<UICommonCharacter> self(this);
        platform::ui::RegisterHandler(this, "OnClickCharacter", [self] {
            if (auto* view = self.Get()) view->OnClickCharacter();
        });
    }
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
        // The scalars pass their present value as the fallback, so a template without the key
        // keeps the default from the header.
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
    // If the renderer is not ready during Awake, the target stays empty and the BindView call in
    // Show tries again. Once created it is kept for later shows.
    if (!m_RenderTexture && renderer.IsReady())
        m_RenderTexture = renderer.CreateTarget(kTEXTURE_WIDTH, kTEXTURE_HEIGHT, "UICommonCharacter");
    if (m_CharacterTexture) m_TextureOfBody = m_CharacterTexture;
    // Copied from the template sizes, so this has to stay after the block that reads them.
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

// A code of 0 means no character: the data stays empty, and Show will then refuse to open. Any
// other code starts with body 0 and face 1, the face the spoken lines also return to.
void UICommonCharacter::InitMyData(CharacterType type, int characterCode)
{
    std::optional<VNCharacterData> data;
    if (characterCode != 0) data = ReturnCharData(characterCode, 0, 1);
    InitMyData(type, data);
}

// Interrogation and story characters exclude each other, so choosing a mode hides the other kind.
// Missing data in MAIN_EPISODE is only logged here; the mode is still set and Show does the
// stopping.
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
    // A view that is shown again may still have a line waiting from its last use. If that ran on,
    // it would hide the new bubble and reset the face partway through.
    for (platform::TaskId* task : {&m_LobbyDialogCoroutine, &m_BullyDialogCoroutine, &m_ClosetDialogCoroutine})
    {
        if (*task) StopCoroutine(*task);
        *task = {};
    }
    // OnClickCharacter ignores lobby touches while this is above zero, so a value left by a
    // stopped line would block the character for good.
    m_LobbymouthTime = 0;
    m_CharacterLineList = TableManager::Instance()->GetCharacterLineData();
    UpdateCharacter(m_MyData->CODE);
    // The camera draws into the same texture that the widget shows, so both are set together.
    // Without the camera object or the texture, the widget keeps what it had.
    if (platform::GameObject* cameraObject = platform::GameObject::Find("CharacterCamera"))
        if (auto* camera = cameraObject->GetComponent<platform::skeleton::SkeletonCamera>(); camera && m_RenderTexture)
        {
            camera->SetTargetTexture(m_RenderTexture);
            if (UITexture* t = m_CharacterTexture.Get()) t->SetMainTexture(m_RenderTexture);
        }
    SObject::Show();
}

// Scale is applied even when the index has no position; the picture then stays where it was.
// Callers pass code - 2, so character 2 uses entry 0 and character 5 uses entry 3.
void UICommonCharacter::PlaceTexture(float scale, const std::vector<platform::Vec3>& positions, int index)
{
    UITexture* t = m_CharacterTexture.Get();
    if (!t) return;
    t->GetTransform().SetLocalScale(platform::Vec3{scale, scale, 1});
    if (const platform::Vec3* at = At(positions, index, "character position")) t->GetTransform().SetLocalPosition(*at);
}

void UICommonCharacter::UpdateCharacter(int code)
{
    // The new code is written into the data first, because the same data is passed to the spine
    // controller below and read later by the spoken lines.
    if (m_MyData) m_MyData->CODE = code;
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    auto touchBox = [&](bool shown) {
        platform::GameObject* box = m_CharacterTouchBox.Get();
        if (!box) return;
        // This list is indexed by the code itself, not by code - 2 as the position lists are: code
        // 3 reads entry 3 here but entry 1 there. A hidden box is not moved.
        if (shown)
            if (const platform::Vec3* at = At(m_DialogBoxColliderPos, code, "touch area")) box->GetTransform().SetLocalPosition(*at);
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
            // Restarts the voice timing for the new story character. needUpdateMouth stays off
            // when MOUTH is set, since UpdateMouthAnimation then keeps the mouth shut.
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
    // The mouth is set again every frame, so in these modes a change made elsewhere lasts only
    // until the next Update. The closet is left out, which lets ClosetDialog open and close the
    // mouth itself.
    switch (m_myType)
    {
        case CharacterType::LOBBY: SetStoryMouth(m_LobbymouthTime > 0.02f); break;
        case CharacterType::INTERROGATE: SetBullyMouth(isPlayDialog); break;
        case CharacterType::MAIN_EPISODE: UpdateMouthAnimation(); break;
        case CharacterType::CLOSET: break;  // the closet line drives the mouth
    }
}

// ---------------------------------------------------------------- spoken lines

namespace
{
// The generator is seeded once, on first use, and shared by all views.
std::mt19937& Rng()
{
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// The list must not be empty: size() - 1 would wrap round to a huge index. Callers check for that
// first. The result refers into the list and lives only as long as it does.
template <class T>
const T& PickOne(const std::vector<T>& list)
{
    return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(Rng())];
}
}  // namespace

// Returns null after logging when the index is outside the list, for example -1 for character code
// 1 with the usual code - 2. The pointer goes into the list itself, so use it before BindView
// reads the lists again.
const platform::Vec3* UICommonCharacter::At(const std::vector<platform::Vec3>& list, int index, const char* what) const
{
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<size_t>(index)];
    platform::Log::Error(std::string("UICommonCharacter: no ") + what + " for index " + std::to_string(index));
    return nullptr;
}

// The padding is the total for both sides, not per side. A lobby text printed at 200 by 40 gets a
// bubble of 320 by 120.
std::optional<platform::Vec2> UICommonCharacter::BubblePadding(CharacterType type)
{
    switch (type)
    {
        case CharacterType::LOBBY: return platform::Vec2{120, 80};
        case CharacterType::INTERROGATE:
        case CharacterType::CLOSET: return platform::Vec2{100, 60};
        case CharacterType::MAIN_EPISODE: break;
    }
    return std::nullopt;
}

// Picks rows of TYPE 6 for the character. With costume 0 a row must have neither pay item nor
// quantity; otherwise its pay item must equal the costume. If nothing matches, a warning is logged
// and all of the character's rows are returned, whatever their TYPE, with no preference for
// costume-free closet lines. The result is empty only if the character has no rows at all.
std::vector<CharacterLineData> UICommonCharacter::ClosetLineCandidates(const std::vector<CharacterLineData>& rows,
                                                                       int code, int wornCostume)
{
    std::vector<CharacterLineData> out;
    for (const CharacterLineData& r : rows)
    {
        if (r.CHARACTER != code || r.TYPE != 6) continue;
        if (wornCostume != 0 ? r.PAY.ITEM_CODE == wornCostume : (r.PAY.ITEM_CODE == 0 && r.PAY.QTY == 0)) out.push_back(r);
    }
    if (!out.empty()) return out;
    platform::Log::Warning("COSTUME NO." + std::to_string(wornCostume) + "'S LINE DATA IS NOT FOUND");
    for (const CharacterLineData& r : rows)
        if (r.CHARACTER == code) out.push_back(r);
    return out;
}

void UICommonCharacter::OnClickCharacter(std::optional<CharacterLineData> line)
{
    if (!m_MyData) return;
    const int code = m_MyData->CODE;
    switch (m_myType)
    {
        case CharacterType::LOBBY:
            // Touches during a lobby line are dropped, not queued; LobbyDialog sets the time back
            // to zero when it ends.
            if (m_LobbymouthTime > 0) return;
            if (m_LobbyDialogCoroutine) StopCoroutine(m_LobbyDialogCoroutine);
            m_LobbyDialogCoroutine = {};
            m_LobbyDialogCoroutine = StartCoroutine(LobbyDialog());
            return;
        case CharacterType::INTERROGATE:
            // The touch handler passes no line, so a touch alone does nothing in this mode; the
            // line has to come from a caller.
            if (m_BullyDialogCoroutine || !line) return;
            m_BullyDialogCoroutine = StartCoroutine(BullyDialog(*line));
            return;
        case CharacterType::CLOSET:
        {
            if (m_ClosetDialogCoroutine) return;
            // Stays 0, no costume, when there is no user record or no equip row for this
            // character. The first matching row decides.
            int worn = 0;
            if (const UserData* user = DataManager::Instance()->UserData())
                for (const UserEquipData& e : user->EQUIP)
                    if (e.INDEX == code)
                    {
                        worn = e.CLOTHNUMBER;
                        break;
                    }
            const std::vector<CharacterLineData> candidates = ClosetLineCandidates(m_CharacterLineList, code, worn);
            if (candidates.empty()) return;
            m_ClosetDialogCoroutine = StartCoroutine(ClosetDialog(PickOne(candidates)));
            return;
        }
        case CharacterType::MAIN_EPISODE: return;
    }
}

// Sends a copy of the character data with only the face changed. m_MyData keeps its own FACE, so a
// temporary expression does not alter the stored data.
void UICommonCharacter::SetStoryFace(int face)
{
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    UIStorySpineCharacter* story = spine ? spine->m_StoryCharacter.Get() : nullptr;
    if (story && m_MyData) story->SetCharacter(ReturnCharData(m_MyData->CODE, m_MyData->BODY, face));
}

// Called every frame with the wanted state and acts only on a change. The state is remembered only
// after the mouth object was reached, so a character that is not there yet is tried again on the
// next frame.
void UICommonCharacter::SetBullyMouth(bool on)
{
    if (on == m_BullyMouthOn || !m_MyData) return;
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    const int index = m_MyData->CODE - 2;
    if (!spine || index < 0 || index >= static_cast<int>(spine->m_CharacterObjList.size())) return;
    if (UISpineCharacterMouthAnimation* mouth = spine->m_CharacterObjList[static_cast<size_t>(index)].Get())
    {
        mouth->SetMouthAnimation(on);
        m_BullyMouthOn = on;
    }
}

void UICommonCharacter::ShowBubble(const std::vector<platform::Vec3>& positions, int fontSize, int textId)
{
    platform::GameObject* box = m_DialogBox.Get();
    if (!box || !m_MyData) return;
    if (const platform::Vec3* at = At(positions, m_MyData->CODE - 2, "bubble position"))
        box->GetTransform().SetLocalPosition(*at);
    if (platform::ui::UILabel* text = m_DialogText.Get())
    {
        text->SetFontSize(fontSize);
        text->SetText(TextManager::Instance()->GetBundleText(textId));
    }
    // Must follow the text and font size, since the bubble is measured from the printed text. The
    // box is activated last, so it does not appear with the old size.
    ResizeSpeechBubble();
    box->SetActive(true);
}

void UICommonCharacter::HideBubble()
{
    if (platform::GameObject* box = m_DialogBox.Get()) box->SetActive(false);
    isPlayDialog = false;
}

void UICommonCharacter::ResizeSpeechBubble()
{
    const std::optional<platform::Vec2> pad = BubblePadding(m_myType);
    platform::ui::UILabel* text = m_DialogText.Get();
    platform::ui::UISprite* bubble = m_DialogSprite.Get();
    if (!pad || !text || !bubble) return;
    const platform::Vec2 printed = text->PrintedSize();
    bubble->SetDimensions(static_cast<int>(printed.x + pad->x), static_cast<int>(printed.y + pad->y));
}

// Speaks a random TYPE 0 line of the character, or ends at once if there is none. The bubble stays
// for the voice length plus one second: a voice of 4.2 seconds gives 5.2, and a line without voice
// gives 4 with the default m_LobbyNonVoice of 3.
platform::Task UICommonCharacter::LobbyDialog()
{
    isPlayDialog = true;
    const int code = m_MyData ? m_MyData->CODE : 0;
    std::vector<CharacterLineData> candidates;
    for (const CharacterLineData& r : m_CharacterLineList)
        if (r.CHARACTER == code && r.TYPE == 0) candidates.push_back(r);
    if (candidates.empty())
    {
        isPlayDialog = false;
        m_LobbyDialogCoroutine = {};
        co_return;
    }
    const CharacterLineData line = PickOne(candidates);
    SetStoryFace(line.FACE);
    ShowBubble(m_LobbyDialogBoxPos, m_LobbyFontSize, line.STRING_INDEX);
    float length = 0;
    if (!line.SOUND.empty() && SoundManager::HasInstance()) length = SoundManager::Instance()->PlayVoice(line.SOUND, false);
    m_LobbymouthTime = length > 0 ? length : m_LobbyNonVoice;
    SetStoryMouth(true);
    co_await platform::WaitSeconds{m_LobbymouthTime};
    SetStoryMouth(false);
    co_await platform::WaitSeconds{1.0};
    SetStoryFace(1);
    HideBubble();
    // Clearing the handle and the time marks the view as idle, so IsPlayLobbyDialogue turns false
    // and the next touch is accepted.
    m_LobbyDialogCoroutine = {};
    m_LobbymouthTime = 0;
    co_await platform::NextFrame{};
}

// The line is taken by value because the coroutine outlives the call that started it. The extra
// second is added only when the row names a sound, even if no length came back: 2.5 seconds of
// voice gives 3.5, a silent row just m_BullyNonVoice. The mouth follows isPlayDialog through
// Update, so it moves until HideBubble.
platform::Task UICommonCharacter::BullyDialog(CharacterLineData line)
{
    isPlayDialog = true;
    ShowBubble(m_BullyingDialogBoxPos, m_BullyFontSize, line.STRING_INDEX);
    float d = m_BullyNonVoice, w = 0;
    if (!line.SOUND.empty())
    {
        const float length = SoundManager::HasInstance() ? SoundManager::Instance()->PlayVoice(line.SOUND, false) : 0;
        d = length > 0 ? length : m_BullyNonVoice;
        w = 1;
    }
    co_await platform::WaitSeconds{d};
    co_await platform::WaitSeconds{w};
    HideBubble();
    m_BullyDialogCoroutine = {};
    co_await platform::NextFrame{};
}

// The line must be a copy, since the candidate list it was picked from is gone once
// OnClickCharacter returns. Unlike the other modes, the wait without a voice is a fixed 3 seconds
// and not a template value.
platform::Task UICommonCharacter::ClosetDialog(CharacterLineData line)
{
    isPlayDialog = true;
    // A row with face 0 keeps the present expression.
    if (line.FACE > 0) SetStoryFace(line.FACE);
    ShowBubble(m_ClosetDialogBoxPos, m_ClosetFontSize, line.STRING_INDEX);
    float d = 3, w = 0;
    if (!line.SOUND.empty())
    {
        const float length = SoundManager::HasInstance() ? SoundManager::Instance()->PlayVoice(line.SOUND, false) : 0;
        d = length > 0 ? length : 3;
        w = 1;
    }
    SetStoryMouth(true);
    co_await platform::WaitSeconds{d};
    SetStoryMouth(false);
    co_await platform::WaitSeconds{w};
    SetStoryFace(1);
    HideBubble();
    m_ClosetDialogCoroutine = {};
    co_await platform::NextFrame{};
}

// Cuts short a closet or lobby line; an interrogation line is not touched. The stopped coroutine
// never reaches its own ending, so mouth, face, voice and bubble are put back here by hand.
void UICommonCharacter::StopAllAnimation()
{
    platform::TaskId* task = nullptr;
    if (m_myType == CharacterType::CLOSET && m_ClosetDialogCoroutine) task = &m_ClosetDialogCoroutine;
    if (m_myType == CharacterType::LOBBY && m_LobbyDialogCoroutine)
    {
        m_LobbymouthTime = 0;
        task = &m_LobbyDialogCoroutine;
    }
    if (!task) return;
    StopCoroutine(*task);
    *task = {};
    SetStoryMouth(false);
    SetStoryFace(1);
    if (SoundManager::HasInstance()) SoundManager::Instance()->StopVoice();
    HideBubble();
}

void UICommonCharacter::SetStoryMouth(bool on)
{
    UISpineCharacter* spine = GameManager::Instance()->spineController();
    UIStorySpineCharacter* story = spine ? spine->m_StoryCharacter.Get() : nullptr;
    if (!story) return;
    // Update may ask for an open mouth every frame. The running check keeps the talk loop from
    // being started again each time.
    if (!on)
        story->SetMouthAnimation(false);
    else if (!story->IsTalkLoopRunning())
        story->SetMouthAnimation(true);
}

// Runs once a frame in story mode. MOUTH in the data forces the mouth shut. Otherwise a voice
// length drives it first: with voiceTime 2 and frames of 0.5 seconds it is open at 0.5, 1.0 and
// 1.5 and closes at 2.0. From the next frame on, or at once without a voice length, it follows the
// script's direction flag.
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
