/*
 * Drives a story character's skeleton: it picks the skeleton for a character and costume, collects
 * the attachment names it offers, and swaps them to change face, posture, blinking and lips.
 * SetCharacter is the main path: it stores the data, replaces the skeleton, gathers slots and
 * names, then sets body and face. A successful ChangeFace ends in Show, which settles whether the
 * blink loop runs. Slot pointers belong to the current skeleton and are dropped before it is
 * replaced. The blink and talk loops are coroutines that repeat until stopped.
 */
#include "story_screens/UIStorySpineCharacter.h"

#include <algorithm>
#include <random>

#include "data/DataManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Log.h"
#include "frame/SoundManager.h"
#include "story_screens/SpineAssets.h"

using platform::Task;
using platform::skeleton::Slot;

namespace
{
std::mt19937& Rng()
{
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

std::string Format(std::string text, const std::string& a, const std::string& b = {})
{
    auto put = [&](const char* key, const std::string& value) {
        // The search resumes behind the inserted text, so a value containing the key cannot loop
        // forever. The 3 in the replacement is the length of "{0}" and "{1}".
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, 3, value);
    };
    put("{0}", a);
    put("{1}", b);
    return text;
}

const platform::Color kShown = platform::Color::White();
const platform::Color kHidden = platform::Color::Clear();
}  // namespace

std::string UIStorySpineCharacter::AssetPath(int code, int costume)
{
    std::string name = costume == 0 ? Format(kASSETNAME_NORMAL, std::to_string(code))
                                    : Format(kASSETNAME_COSTUME, std::to_string(code), std::to_string(costume));
    return Format(kPATH, name);
}

void UIStorySpineCharacter::Awake()
{
    SetNoNBlinkList();
    if (!m_SkeletonAnimation) m_SkeletonAnimation = GetGameObject()->GetComponent<platform::skeleton::SkeletonAnimation>();
    if (!m_SkeletonAnimation) m_SkeletonAnimation = GetGameObject()->AddComponent<platform::skeleton::SkeletonAnimation>();
    SpineAssets::BindTextures(*m_SkeletonAnimation);
    ForgetParts();
    m_SkeletonAnimation->Initialize(true);
}

void UIStorySpineCharacter::OnDisable()
{
    // Tasks end with the object; only the handles and the eyes need putting right.
    StopTalkLoop();
    // Has to run before the handle is cleared: it acts only while the loop counts as running, and
    // then shows the open eyes again.
    SetBlinkAnitation(false);
    m_BlinkCoroutine = {};
}

void UIStorySpineCharacter::DisposeObject() { platform::Log::Error("UIStorySpineCharacter::DisposeObject is not implemented"); }

void UIStorySpineCharacter::SetNoNBlinkList()
{
    // Row i belongs to character i + 2, so the empty rows are needed: dropping one would shift the
    // characters after it.
    m_NonBlinkList = {
        {6},           // 2
        {5, 51},       // 3
        {5, 6, 7, 10}, // 4
        {8},           // 5
        {},            // 6
        {3},           // 7
        {},            // 8
        {},            // 9
        {},            // 10
        {1, 2, 3, 4, 5, 6, 7},  // 11
        {},            // 12
        {3},           // 13
        {},            // 14
    };
}

// Show starts blinking when this is false. Character 3 reads row 3 - 2 = 1, so face 51 gives true
// and face 6 gives false; a character outside the table also gives false.
bool UIStorySpineCharacter::ISNonBlink(int charIdx, int faceIdx) const
{
    if (faceIdx < 1)
    {
        platform::Log::Error("ISNonBlink: face index " + std::to_string(faceIdx) + " is below 1");
        return false;
    }
    if (charIdx == 11) return true;
    if (charIdx < 2 || charIdx - 2 >= static_cast<int>(m_NonBlinkList.size())) return false;
    const auto& faces = m_NonBlinkList[static_cast<size_t>(charIdx - 2)];
    return std::find(faces.begin(), faces.end(), faceIdx) != faces.end();
}

bool UIStorySpineCharacter::IsNonHaveBody(int charIdx) const { return charIdx < 2 || charIdx > 5; }

std::string UIStorySpineCharacter::GetBodyAttName() const
{
    if (!m_BodySlot) return "Caracter With No Bodyslot.";
    if (!m_BodySlot->GetAttachment()) return "Caracter With No Body Attatchment.";
    return m_BodySlot->AttachmentName();
}

int UIStorySpineCharacter::GetCostumeData(int code) const
{
    const ::UserData* user = DataManager::Instance()->UserData();
    if (!user) return 0;
    for (const UserEquipData& e : user->EQUIP)
        if (e.INDEX == code)
        {
            // Clothes 360 to 367 alternate between two costumes: 362 gives 2 % 2 + 1 = 1 and 363
            // gives 3 % 2 + 1 = 2. Other numbers mean the plain skeleton, 0.
            if (e.CLOTHNUMBER >= 360 && e.CLOTHNUMBER <= 367) return (e.CLOTHNUMBER - 360) % 2 + 1;
            return 0;
        }
    return 0;
}

void UIStorySpineCharacter::GetAllSpineData()
{
    m_SkeletonDataList.clear();
    for (int code = 2; code <= 14; ++code)
    {
        auto plain = SpineAssets::LoadSkeletonData(AssetPath(code, 0));
        // Costumes are tried only for a character whose plain skeleton loads; GetResource can
        // still load others on demand.
        if (!plain) continue;
        m_SkeletonDataList.push_back({code, 0, std::move(plain)});
        for (int costume = 1; costume <= 2; ++costume)
            if (auto data = SpineAssets::LoadSkeletonData(AssetPath(code, costume)))
                m_SkeletonDataList.push_back({code, costume, std::move(data)});
    }
}

// Searches the list filled by GetAllSpineData first. A miss is loaded from the asset path and not
// added to the list, so preloading is optional.
platform::skeleton::SkeletonDataPtr UIStorySpineCharacter::GetResource(int code, int costume) const
{
    for (const CharacterSkeletonData& d : m_SkeletonDataList)
        if (d.CHARACTER == code && d.COSTUME == costume && d.SKELETON) return d.SKELETON;
    return SpineAssets::LoadSkeletonData(AssetPath(code, costume));
}

void UIStorySpineCharacter::SetCharacter(VNCharacterData charData)
{
    // The lips stop while the stored data and the slots still belong to the previous character.
    SetMouthAnimation(false);
    // Stored before the skeleton changes, because UpdateSkeletonAsset reads BODY and
    // SetAttachments reads CODE and FACE from it.
    m_MyCharacterData = charData;
    UpdateSkeletonAsset(charData.CODE);
    if (charData.CODE >= 2 && charData.CODE <= 5) ChageBodyPosture(charData.BODY);
    ChangeFace(charData.FACE);
}

void UIStorySpineCharacter::UpdateSkeletonAsset(int code)
{
    if (!m_SkeletonAnimation) return;
    // The plain skeleton is the only one with body posture 3 of character 5.
    int costume = code == 5 && m_MyCharacterData && m_MyCharacterData->BODY == 3 ? 0 : GetCostumeData(code);
    // Missing data is logged but still passed on. If no skeleton comes of it, SetAttachments
    // returns with all slots null and all lists empty.
    auto data = GetResource(code, costume);
    if (!data) platform::Log::Error("Skeleton data of character " + std::to_string(code) + " costume " +
                                    std::to_string(costume) + " is missing: " + AssetPath(code, costume));
    // The old skeleton goes now: its slots must not be touched again.
    ForgetParts();
    m_SkeletonAnimation->SetSkeletonData(std::move(data), true);
    m_SkeletonAnimation->Initialize(true);
    SetAttachments();
}

void UIStorySpineCharacter::ForgetParts()
{
    m_TalkMouthSlot = m_BlinkEyeSlot = m_DefaultMouthSlot = m_DefaultEyeSlot = m_EyeBrowSlot = m_RabbitFaceSlot =
        m_BodySlot = nullptr;
    for (auto* list : {&m_TalkMouthAttachment, &m_BlinkEyeAttachment, &m_DefaultMouthAttachment,
                       &m_DefaultEyeAttachment, &m_EyeBrowAttachment, &m_RabbitFceAttachment, &m_BodyAttachment})
        list->clear();
}

void UIStorySpineCharacter::SetAttachments()
{
    // The runs below only append, so without this a second call would double the lists.
    ForgetParts();
    if (!m_SkeletonAnimation) return;
    m_SkeletonAnimation->Initialize(true);
    platform::skeleton::Skeleton* skeleton = m_SkeletonAnimation->GetSkeleton();
    if (!skeleton) return;
    const int code = m_MyCharacterData ? m_MyCharacterData->CODE : 0;
    const int face = m_MyCharacterData ? m_MyCharacterData->FACE : 0;

    // Names "<prefix><n>" from `first` upward while the skeleton has them.
    auto run = [&](const char* slot, const std::string& prefix, int first, int step, std::vector<std::string>& out) {
        // Stops at the first missing number: with eye_1 to eye_4 and eye_6, the list ends at
        // eye_4.
        for (int n = first;; n += step)
        {
            std::string name = prefix + std::to_string(n);
            if (!skeleton->GetAttachment(slot, name)) return;
            out.push_back(std::move(name));
        }
    };
    auto faceRun = [&](const char* slot, const char* prefix, std::vector<std::string>& out) {
        run(slot, prefix, 1, 1, out);
        // Character 3 has a second series in steps of ten. After eye_1 to eye_8, eye_11 becomes
        // the ninth entry and eye_21 the tenth, which is the place ChangeFace works out, so the
        // base series must have exactly eight names.
        if (code == 3) run(slot, prefix, 11, 10, out);
    };

    if ((m_TalkMouthSlot = skeleton->FindSlot("talk_mouth"))) run("talk_mouth", "talk_mouth_", 1, 1, m_TalkMouthAttachment);
    if ((m_BlinkEyeSlot = skeleton->FindSlot("blink_eye")))
    {
        run("blink_eye", "blink_eye_", 1, 1, m_BlinkEyeAttachment);
        // Face 7 of character 5 goes without the first blink frame. The list therefore depends on
        // the FACE stored when it is built, not just on the skeleton.
        if (code == 5 && face == 7 && !m_BlinkEyeAttachment.empty()) m_BlinkEyeAttachment.erase(m_BlinkEyeAttachment.begin());
    }
    if ((m_DefaultMouthSlot = skeleton->FindSlot("mouth"))) faceRun("mouth", "mouth_", m_DefaultMouthAttachment);
    if ((m_DefaultEyeSlot = skeleton->FindSlot("eye"))) faceRun("eye", "eye_", m_DefaultEyeAttachment);
    if ((m_EyeBrowSlot = skeleton->FindSlot("eyebrow"))) faceRun("eyebrow", "eyebrow_", m_EyeBrowAttachment);
    if ((m_RabbitFaceSlot = skeleton->FindSlot("face"))) run("face", "face_", 1, 1, m_RabbitFceAttachment);
    if (!(m_BodySlot = skeleton->FindSlot("body"))) return;
    run("body", "body_", 0, 1, m_BodyAttachment);
    // When body_2 is missing the run above ends at body_1. Resuming at 3 makes body_3 entry 2,
    // which is where ChageBodyPosture looks for posture 3.
    if (code == 5) run("body", "body_", 3, 1, m_BodyAttachment);
}

void UIStorySpineCharacter::SetSlotAttachment(Slot* slot, const std::string& name)
{
    platform::skeleton::Skeleton* skeleton = m_SkeletonAnimation ? m_SkeletonAnimation->GetSkeleton() : nullptr;
    if (!slot || !skeleton) return;
    // An unknown name leaves the slot's present attachment in place instead of clearing it.
    if (const auto* att = skeleton->GetAttachment(slot->Index(), name)) slot->SetAttachment(att);
}

void UIStorySpineCharacter::ChangeFace(int faceNum)
{
    if (faceNum < 1)
    {
        platform::Log::Warning("FACE INDEX CANNOT BE SMALLER THEN 1");
        return;
    }
    const int code = m_MyCharacterData ? m_MyCharacterData->CODE : 0;
    // Turns a face number counted from 1 into a list entry, or null outside the list, so a missing
    // mouth or eye is skipped.
    auto at = [](const std::vector<std::string>& list, int n) -> const std::string* {
        return n >= 1 && n <= static_cast<int>(list.size()) ? &list[static_cast<size_t>(n - 1)] : nullptr;
    };
    if (code == 11)
    {
        if (const std::string* name = at(m_RabbitFceAttachment, faceNum)) SetSlotAttachment(m_RabbitFaceSlot, *name);
    }
    else
    {
        // Character 3's faces 11, 21, ... follow its eight base faces.
        int n = code == 3 && faceNum > 10 ? faceNum / 10 + 8 : faceNum;
        // The eyebrow list sets the valid range. Face 21 of character 3 becomes 21 / 10 + 8 = 10
        // and needs ten eyebrows; beyond the range the method returns before Show and the old face
        // stays.
        if (static_cast<int>(m_EyeBrowAttachment.size()) < n)
        {
            platform::Log::Warning("FACE NUMBER OUT OF RANGE");
            return;
        }
        if (const std::string* name = at(m_EyeBrowAttachment, n)) SetSlotAttachment(m_EyeBrowSlot, *name);
        if (const std::string* name = at(m_DefaultMouthAttachment, n)) SetSlotAttachment(m_DefaultMouthSlot, *name);
        if (const std::string* name = at(m_DefaultEyeAttachment, n)) SetSlotAttachment(m_DefaultEyeSlot, *name);
    }
    Show();
}

void UIStorySpineCharacter::ChageBodyPosture(int bodyNum)
{
    if (!m_BodySlot) return;
    int entry = bodyNum == 3 ? 2 : bodyNum;
    if (entry < 0 || entry >= static_cast<int>(m_BodyAttachment.size())) return;
    SetSlotAttachment(m_BodySlot, m_BodyAttachment[static_cast<size_t>(entry)]);
}

// Only colours change: one slot turns white, the other clear, and both keep their attachments.
// Passing the two names in swapped order gives the reverse result, as the blink code does to bring
// back the open eyes.
void UIStorySpineCharacter::SetVisibleSlot(bool isMove, const char* moveSlot, const char* defaultSlot)
{
    if (m_MyCharacterData && m_MyCharacterData->CODE == 11) return;
    platform::skeleton::Skeleton* skeleton = m_SkeletonAnimation ? m_SkeletonAnimation->GetSkeleton() : nullptr;
    if (!skeleton) return;
    if (Slot* s = skeleton->FindSlot(isMove ? moveSlot : defaultSlot)) s->SetColor(kShown);
    if (Slot* s = skeleton->FindSlot(isMove ? defaultSlot : moveSlot)) s->SetColor(kHidden);
}

void UIStorySpineCharacter::Show()
{
    SObject::Show();
    // Stopped first, because SetBlinkAnitation(true) returns at once while a loop is running.
    SetBlinkAnitation(false);
    SetMouthAnimation(false);
    if (m_MyCharacterData && !ISNonBlink(m_MyCharacterData->CODE, m_MyCharacterData->FACE)) SetBlinkAnitation(true);
}

bool UIStorySpineCharacter::IsTalkLoopRunning() const
{
    return m_TalkMouthCoroutine && IsCoroutineRunning(m_TalkMouthCoroutine);
}

bool UIStorySpineCharacter::IsBlinkLoopRunning() const { return m_BlinkCoroutine && IsCoroutineRunning(m_BlinkCoroutine); }

void UIStorySpineCharacter::SetBlinkAnitation(bool isPlay)
{
    if (!m_MyCharacterData || m_MyCharacterData->CODE == 11) return;
    if (isPlay)
    {
        // With no blink frames the method must leave before hiding "eye", or no eyes would be
        // seen.
        if (IsBlinkLoopRunning() || m_BlinkEyeAttachment.empty()) return;
        SetVisibleSlot(true, "blink_eye", "eye");
        m_BlinkCoroutine = StartCoroutine(BlinkLoop());
        if (!IsBlinkLoopRunning()) m_BlinkCoroutine = {};
        return;
    }
    if (!IsBlinkLoopRunning()) return;
    SetVisibleSlot(true, "eye", "blink_eye");
    StopCoroutine(m_BlinkCoroutine);
    m_BlinkCoroutine = {};
}

Task UIStorySpineCharacter::BlinkLoop()
{
    // Both ends are included. With 3 frames k runs from 0 to 3: 0 is the open eye, and 1 to 3
    // select list entries 0 to 2. The random start lets characters begin at different points.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(m_BlinkEyeAttachment.size()));
    int k = pick(Rng());
    for (;;)
    {
        // Read again on every pass, since SetAttachments can refill the list during a wait; a k
        // beyond the new end goes back to the open eye.
        const int n = static_cast<int>(m_BlinkEyeAttachment.size());
        if (k > n) k = 0;
        if (k > 0)
        {
            SetVisibleSlot(true, "blink_eye", "eye");
            SetSlotAttachment(m_BlinkEyeSlot, m_BlinkEyeAttachment[static_cast<size_t>(k - 1)]);
            co_await platform::WaitSeconds{m_BlinkDuration};
        }
        else
        {
            SetVisibleSlot(true, "eye", "blink_eye");
            float lo = std::min(m_MIN_BLINK, m_MAX_BLINK), hi = std::max(m_MIN_BLINK, m_MAX_BLINK);
            // The distribution leaves out its upper bound, so nextafter raises it by one float
            // step to let hi be drawn. This also keeps the range from being empty when both limits
            // are equal.
            co_await platform::WaitSeconds{std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(Rng())};
            co_await platform::WaitSeconds{m_BlinkDuration};
        }
        k = k + 1 > n ? 0 : k + 1;
        co_await platform::NextFrame{};
    }
}

void UIStorySpineCharacter::StopTalkLoop()
{
    if (IsTalkLoopRunning()) StopCoroutine(m_TalkMouthCoroutine);
    // Cleared even when the loop has already ended, so no stale handle remains.
    m_TalkMouthCoroutine = {};
}

void UIStorySpineCharacter::SetMouthAnimation(bool isEnable)
{
    if (!m_MyCharacterData) return;
    const int code = m_MyCharacterData->CODE;
    if (code != 11) SetVisibleSlot(isEnable, "talk_mouth", "mouth");
    if (!isEnable)
    {
        StopTalkLoop();
        return;
    }
    if (code == 11 || !m_IsPlayMouth || IsTalkLoopRunning() || m_TalkMouthAttachment.empty()) return;
    // Started even when no voice is playing, because TalkLoop sets the first frame before its
    // first wait.
    m_TalkMouthCoroutine = StartCoroutine(TalkLoop());
    // Without a voice the lips hold their first frame.
    if (!SoundManager::Instance()->IsPlayVoice()) StopTalkLoop();
    if (!IsTalkLoopRunning()) m_TalkMouthCoroutine = {};
}

Task UIStorySpineCharacter::TalkLoop()
{
    if (m_TalkMouthSlot) m_TalkMouthSlot->SetColor(kShown);
    size_t k = 0;
    for (;;)
    {
        // The list can be emptied or shortened during a wait. An empty one is skipped and k
        // returns to 0; a k past the end wraps to the first frame.
        if (!m_TalkMouthAttachment.empty())
        {
            if (k >= m_TalkMouthAttachment.size()) k = 0;
            SetSlotAttachment(m_TalkMouthSlot, m_TalkMouthAttachment[k]);
        }
        co_await platform::WaitSeconds{m_MouthSpeed};
        k = k + 1 >= m_TalkMouthAttachment.size() ? 0 : k + 1;
        co_await platform::NextFrame{};
    }
}
