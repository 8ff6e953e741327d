/*
 * Fills the dialogue box for one script row and records that row in the log. UpdateUI puts the
 * player's name into the text, hands the row to UIBaseScript, then switches between the
 * conversation and monologue frames. UpdateName and UpdateTorso read m_Data to choose the name
 * plate and the text layout. Widgets and layout values are bound once from the template, and
 * Notify moves the box or refreshes the auto-play flag.
 */
#include "story_screens/UIScript.h"

#include "data/DataManager.h"
#include "frame/SpriteNames.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITemplate.h"
#include "frame/LocalizationSettings.h"
#include "frame/TextManager.h"
#include "story/StoryManager.h"
#include "story_screens/UILog.h"

namespace
{
const ::UserData* User()
{
    return DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that itself contains the
    // pattern can't loop forever: a player named "{0}" is inserted once and left alone.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
}  // namespace

void UIScript::Initialization()
{
    UIBaseScript::Initialization();
    BindScriptWidgets();
    m_IsEndTypingDelay = true;
}

void UIScript::BindScriptWidgets()
{
    // Called from Initialization, UpdateUI and UpdateTorso, so whichever comes first binds.
    // Without a game object the flag stays unset and a later call tries again.
    if (m_ScriptBound || !GetGameObject()) return;
    m_ScriptBound = true;
    using platform::ui::FindOptional;
    platform::GameObject* root = GetGameObject();
    m_ConversationBox = FindOptional(root, "m_ConversationBox");
    m_MonologueBox = FindOptional(root, "m_MonologueBox");
    m_RootOfFaceChip = FindOptional(root, "m_RootOfFaceChip");
    if (auto* go = FindOptional(root, "m_SpriteOfFaceChip")) m_SpriteOfFaceChip = go->GetComponent<platform::ui::UISprite>();
    m_ObjectOfNameLabel = FindOptional(root, "m_ObjectOfNameLabel");
    if (auto* v = root->GetComponent<platform::ui::UITemplateValues>())
    {
        // The current value is passed as the default, so a key absent from the template keeps the
        // value from the header, such as 560 for the label width.
        kNON_NAME_LABEL_POSITION = v->GetVec3("kNON_NAME_LABEL_POSITION", kNON_NAME_LABEL_POSITION);
        kDEFAULT_LABEL_POSITION = v->GetVec3("kDEFAULT_LABEL_POSITION", kDEFAULT_LABEL_POSITION);
        kDEFAULT_LABEL_WIDTH = v->GetInt("kDEFAULT_LABEL_WIDTH", kDEFAULT_LABEL_WIDTH);
        kFACE_CHIP_LABEL_POSIION = v->GetVec3("kFACE_CHIP_LABEL_POSIION", kFACE_CHIP_LABEL_POSIION);
        kFACE_CHIP_LABEL_WIDTH = v->GetInt("kFACE_CHIP_LABEL_WIDTH", kFACE_CHIP_LABEL_WIDTH);
        kBOX_POSITION_FOR_CHAR_6 = v->GetVec3("kBOX_POSITION_FOR_CHAR_6", kBOX_POSITION_FOR_CHAR_6);
        kBOX_POSITION_FOR_SUBEVENT = v->GetVec3("kBOX_POSITION_FOR_SUBEVENT", kBOX_POSITION_FOR_SUBEVENT);
        kDEFAULT_NAME_POS = v->GetVec3("kDEFAULT_NAME_POS", kDEFAULT_NAME_POS);
        kFACE_CHIP_NAME_POS = v->GetVec3("kFACE_CHIP_NAME_POS", kFACE_CHIP_NAME_POS);
    }
}

void UIScript::Notify(Enum code)
{
    if (!code.Is<kNOTIFY>()) return;
    switch (static_cast<kNOTIFY>(code.Value()))
    {
        case kNOTIFY::UpdateChar6Position: PlaceTalkBox(kBOX_POSITION_FOR_CHAR_6); break;
        case kNOTIFY::UpdateSubEventPosition: PlaceTalkBox(kBOX_POSITION_FOR_SUBEVENT); break;
        case kNOTIFY::CheckAuto: CheckAuto(); break;
    }
}

void UIScript::PlaceTalkBox(platform::Vec3 at)
{
    m_TalkBoxPosition = {at.x, at.y};
    if (m_RootOfTalkBox) m_RootOfTalkBox->GetTransform().SetLocalPosition(at);
}

void UIScript::CheckAuto()
{
    // True while auto play is on in any mode, and false when no StoryManager exists.
    m_IsEndTypingDelay = StoryManager::HasInstance() && StoryManager::Instance()->m_Auto != StoryManager::kAUTO::None;
}

std::optional<std::string> UIScript::GetText()
{
    if (!m_Data) return std::string();
    return m_Data->TextFor(LocalizationSettings::Instance()->GetCurrentLanguage());
}

std::string UIScript::CheckUserName(const std::string& text)
{
    if (text.find("{0}") == std::string::npos) return text;
    const ::UserData* user = User();
    // PREV_NAME stands in while NAME is empty. Without user data the mark is replaced by an empty
    // string, so "{0}!" becomes "!".
    std::string name = user ? (user->NAME.empty() ? user->PREV_NAME : user->NAME) : std::string();
    std::string out = text;
    ReplaceAll(out, "{0}", name);
    return out;
}

void UIScript::CheckUserName(VNScriptData& line)
{
    // TextFor gives a reference here, so the assignment changes the line itself, in the current
    // language's field alone.
    std::string& field = line.TextFor(LocalizationSettings::Instance()->GetCurrentLanguage());
    field = CheckUserName(field);
}

void UIScript::UpdateUI(VNScriptData data, bool isSkip, std::function<void()> endCallback)
{
    BindScriptWidgets();
    int index = StoryManager::HasInstance() ? StoryManager::Instance()->GetCurrentIndex() : 0;
    // The name goes into the episode's own row, so a row shown again keeps the first name.
    if (StoryManager::HasInstance())
        if (VNStoryData* own = StoryManager::Instance()->GetStoryRow(index); own && own->SCRIPT == data)
        {
            // Reached when the row at the current index holds this same script. The changed row is
            // copied back to data so that the box and the log show the same text.
            CheckUserName(own->SCRIPT);
            data = own->SCRIPT;
        }
    // Still needed for a line that isn't the current row's script, or when there is no
    // StoryManager.
    CheckUserName(data);
    UIBaseScript::UpdateUI(data, isSkip, std::move(endCallback));
    if (m_MonologueBox) m_MonologueBox->SetActive(m_IsMonoLogue);
    if (m_ConversationBox) m_ConversationBox->SetActive(!m_IsMonoLogue);
    // Every row given to the box is kept, also one without text.
    UILog::AddLog(index, data);
}

void UIScript::UpdateName()
{
    // Code 0 hides the plate, code 1 shows the player's own name, and other codes are looked up as
    // text in which "{0}" is the player's name.
    int code = m_Data ? m_Data->NAME_CODE : 0;
    if (code == 0) return SetNamePlate(false, "");
    const ::UserData* user = User();
    std::string userName = user ? user->NAME : std::string();
    if (code == 1) return SetNamePlate(true, userName);
    std::string name = TextManager::Instance()->GetBundleText(code);
    if (name.empty())
    {
        // A code without text stays visible on the plate: 37 gives "[오류] 37번 결과 없음".
        name = "[오류] {0}번 결과 없음";
        ReplaceAll(name, "{0}", std::to_string(code));
    }
    else
        ReplaceAll(name, "{0}", userName);
    SetNamePlate(true, name);
}

// Chooses one of three layouts: a face chip wins over the rest, then a row with a name, then a row
// without one. The last two share kDEFAULT_LABEL_WIDTH and differ in position.
void UIScript::UpdateTorso(int faceChip)
{
    BindScriptWidgets();
    m_ShownFaceChip = faceChip;
    platform::ui::UILabel* label = m_LabelOfTalkBoxScript;
    auto place = [&](platform::Vec3 at, int width) {
        if (!label) return;
        label->GetGameObject()->GetTransform().SetLocalPosition(at);
        label->SetWidth(width);
    };
    if (m_RootOfFaceChip) m_RootOfFaceChip->SetActive(faceChip != 0);
    if (faceChip != 0)
    {
        place(kFACE_CHIP_LABEL_POSIION, kFACE_CHIP_LABEL_WIDTH);
        if (m_ObjectOfNameLabel) m_ObjectOfNameLabel->GetTransform().SetLocalPosition(kFACE_CHIP_NAME_POS);
        SpriteManager::Instance()->UpdateFaceChip(m_SpriteOfFaceChip, faceChip);
        return;
    }
    if (m_Data && m_Data->NAME_CODE != 0)
    {
        place(kDEFAULT_LABEL_POSITION, kDEFAULT_LABEL_WIDTH);
        if (m_ObjectOfNameLabel) m_ObjectOfNameLabel->GetTransform().SetLocalPosition(kDEFAULT_NAME_POS);
        return;
    }
    // The name label keeps its last position here, since a row with name code 0 has its plate
    // hidden by UpdateName.
    place(kNON_NAME_LABEL_POSITION, kDEFAULT_LABEL_WIDTH);
}
