/*
 * Builds the scrolling story log from pooled rows. UpdateLog returns the old rows, then Build pops
 * a slot per entry of m_DicOfLog, has it filled and stacks it below the earlier ones. A slot fits
 * its collider to its printed text, and Build reads the row height back from that collider, so a
 * row must be filled before the next can be placed. m_StoryType remembers whether the log belongs
 * to a call, which decides what happens on leaving.
 */
#include "story_screens/UILog.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIControls.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIAnimation.h"
#include "platform/ui/UITemplate.h"
#include "shell/ShellServices.h"
#include "story/StoryManager.h"
#include "story_screens/UIStoryOption.h"

namespace
{
constexpr int kPHONE = 5;
constexpr float kNO_NAME_RAISE = 35;

// The search resumes behind the inserted text, so a replacement that itself contains `from` cannot
// loop: putting \"{0}\" for \"{0}\" at 0 continues at 3. `from` must not be empty, as an empty
// string is found at every position.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Gives an empty name while there is no data manager or no user.
std::string UserName()
{
    const ::UserData* user = DataManager::HasInstance() ? DataManager::Instance()->UserData() : nullptr;
    return user ? user->NAME : std::string();
}

std::string SpeakerText(int code)
{
    return TextManager::HasInstance() ? TextManager::Instance()->GetBundleText(code) : std::string();
}

StoryManager* Story() { return StoryManager::HasInstance() ? StoryManager::Instance() : nullptr; }
}  // namespace

// ---------------------------------------------------------------- row

void UILogSlot::Bind()
{
    // Runs once per slot. Without a game object m_Bound stays false, so a later call tries again.
    if (m_Bound || !GetGameObject()) return;
    m_Bound = true;
    platform::GameObject* root = GetGameObject();
    if (auto* go = platform::ui::FindOptional(root, "m_LabelOfName"))
    {
        m_LabelOfName = go->GetComponent<platform::ui::UILabel>();
        // Remembered because UpdateUI moves the label on rows without a name, and a reused slot
        // has to put it back.
        m_NamePosition = go->GetTransform().LocalPosition();
    }
    if (auto* go = platform::ui::FindOptional(root, "m_LabelOfScript"))
        m_LabelOfScript = go->GetComponent<platform::ui::UILabel>();
    m_BoxCollider = root->GetComponent<platform::ui::BoxCollider>();
    if (auto* v = root->GetComponent<platform::ui::UITemplateValues>())
    {
        kMONOLOGUE_TEXT_COLOR = v->GetColor("kMONOLOGUE_TEXT_COLOR", kMONOLOGUE_TEXT_COLOR);
        kOTHERCHARACTER_TEXT_COLOR = v->GetColor("kOTHERCHARACTER_TEXT_COLOR", kOTHERCHARACTER_TEXT_COLOR);
        kPLAYERCHARACTER_TEXT_COLOR = v->GetColor("kPLAYERCHARACTER_TEXT_COLOR", kPLAYERCHARACTER_TEXT_COLOR);
        kDEFAULT_TEXT_COLOR = v->GetColor("kDEFAULT_TEXT_COLOR", kDEFAULT_TEXT_COLOR);
        kMAINCHARACTER_NAME_LIST.clear();
        // The template holds the codes as floats; they are cast to compare with NAME_CODE, which
        // is exact up to 16777216.
        for (float code : v->GetFloatList("kMAINCHARACTER_NAME_LIST"))
            kMAINCHARACTER_NAME_LIST.push_back(static_cast<int>(code));
    }
}

// Code 0 is a row without a speaker, and code 1 shows the user's own name. Codes in
// kMAINCHARACTER_NAME_LIST use their bundle text with the user's name filled in, also in the
// player colour; other codes use the plain bundle text.
void UILogSlot::UpdateUI(int index, const VNScriptData& row)
{
    Bind();
    Show();
    if (row.NAME_CODE != 0)
    {
        a_IsHaveName = true;
        std::string name;
        platform::Color color = kOTHERCHARACTER_TEXT_COLOR;
        const bool main = std::find(kMAINCHARACTER_NAME_LIST.begin(), kMAINCHARACTER_NAME_LIST.end(), row.NAME_CODE) !=
                          kMAINCHARACTER_NAME_LIST.end();
        // Tested before the list, so code 1 shows the user's name even if the list contains it.
        if (row.NAME_CODE == 1)
        {
            name = UserName();
            color = kPLAYERCHARACTER_TEXT_COLOR;
        }
        else if (main)
        {
            name = SpeakerText(row.NAME_CODE);
            ReplaceAll(name, "{0}", UserName());
            color = kPLAYERCHARACTER_TEXT_COLOR;
        }
        else
        {
            name = SpeakerText(row.NAME_CODE);
            // A speaker without text shows its code instead of a blank: code 42 gives \"[오류] 42번
            // 결과 없음\".
            if (name.empty())
            {
                name = "[오류] {0}번 결과 없음";
                ReplaceAll(name, "{0}", std::to_string(row.NAME_CODE));
            }
        }
        if (m_LabelOfName)
        {
            m_LabelOfName->GetGameObject()->SetActive(true);
            m_LabelOfName->GetGameObject()->GetTransform().SetLocalPosition(m_NamePosition);
            m_LabelOfName->SetText(name);
            m_LabelOfName->SetColor(color);
        }
        if (m_LabelOfScript) m_LabelOfScript->SetColor(kDEFAULT_TEXT_COLOR);
    }
    else
    {
        a_IsHaveName = false;
        // The monologue mark lives in the Korean column whatever the language.
        const bool monologue = row.KOREAN.find("[t]") != std::string::npos;
        if (m_LabelOfScript) m_LabelOfScript->SetColor(monologue ? kMONOLOGUE_TEXT_COLOR : kDEFAULT_TEXT_COLOR);
        if (m_LabelOfName)
        {
            m_LabelOfName->SetText("");
            // Being inactive also keeps the label out of FitCollider's measurement.
            m_LabelOfName->GetGameObject()->SetActive(false);
            if (m_LabelOfScript)
            {
                platform::Vec3 at = m_LabelOfScript->GetGameObject()->GetTransform().LocalPosition();
                at.y += kMONOLOGUE_REPOS;
                m_LabelOfName->GetGameObject()->GetTransform().SetLocalPosition(at);
            }
        }
    }
    // The line is fetched by index from StoryManager; the row itself supplies only the speaker and
    // the monologue mark.
    if (m_LabelOfScript) m_LabelOfScript->SetText(Story() ? Story()->GetText(index) : std::string());
    // Has to follow the text changes, since it measures the printed size.
    FitCollider();
}

// Every line of a call gets the same speaker, charIdx, so the row is not consulted.
void UILogSlot::UpdateCallUI(int charIdx, int index, const VNScriptData& row)
{
    (void)row;
    Bind();
    Show();
    a_IsHaveName = true;
    if (m_LabelOfName)
    {
        m_LabelOfName->GetGameObject()->SetActive(true);
        m_LabelOfName->GetGameObject()->GetTransform().SetLocalPosition(m_NamePosition);
        m_LabelOfName->SetText(SpeakerText(charIdx));
        m_LabelOfName->SetColor(kOTHERCHARACTER_TEXT_COLOR);
    }
    if (m_LabelOfScript) m_LabelOfScript->SetText(Story() ? Story()->GetCallText(index) : std::string());
    FitCollider();
}

// Both edges start at 0, so the area always includes the slot's own origin, even when the labels
// are hidden or missing.
void UILogSlot::FitCollider()
{
    if (!m_BoxCollider) return;
    // The visible parts: the name plate (when shown) down to the bottom of the printed line.
    float top = 0, bottom = 0;
    // The name plate is centred on its position; the line hangs down from its top.
    auto cover = [&](platform::ui::UILabel* label, bool fromTop) {
        if (!label || !label->GetGameObject()->IsActiveSelf()) return;
        const platform::Vec3 at = label->GetGameObject()->GetTransform().LocalPosition();
        const float h = label->PrintedSize().y;
        top = std::max(top, fromTop ? at.y : at.y + h / 2);
        bottom = std::min(bottom, fromTop ? at.y - h : at.y - h / 2);
    };
    cover(m_LabelOfName, false);
    cover(m_LabelOfScript, true);
    // Take a name at y 10, 20 high, and a line at y -20, 60 high: top is 20 and bottom -80, which
    // gives a height of 100 centred on -30.
    const float height = top - bottom;
    const float width = GameManager::HasInstance() ? GameManager::Instance()->GameScreenSize().x : 720;
    m_BoxCollider->SetCenter({0, (top + bottom) / 2});
    // The added kSPACE_HEIGHT becomes part of the row height and so the gap between rows. A screen
    // width of 0 falls back to 720.
    m_BoxCollider->SetSize({width > 0 ? width : 720, height + kSPACE_HEIGHT});
}

// Without a collider a row counts as 0 high and does not push the next one down.
float UILogSlot::Height() const { return m_BoxCollider ? m_BoxCollider->GetSize().y : 0; }

// Returns the slot to its pool instead of destroying it.
void UILogSlot::DisposeObject()
{
    if (m_BoxCollider) m_BoxCollider->SetSize({0, 0});
    // UpdateCallUI never sets this colour, so a slot last used for a monologue would carry its
    // colour into a call log.
    if (m_LabelOfScript) m_LabelOfScript->SetColor(kDEFAULT_TEXT_COLOR);
    PoolManager::Instance()->Push<UILogSlot>(this);
}

// ---------------------------------------------------------------- layer

void UILog::Initialization()
{
    SLayer::Initialization();
    if (auto* go = platform::ui::FindOptional(GetGameObject(), "m_ScrollView"))
    {
        m_ScrollView = go->GetComponent<platform::ui::UIScrollView>();
        m_Content = go;
    }
    platform::ui::RegisterHandler(this, "OnEscapeEvent", [this] { OnEscapeEvent(); });
    PoolManager::Instance()->Create<UILogSlot>(Constants::kPREFAB_UI_STORY_LOG_SLOT, 1);
}

// Skips rows whose slot no longer exists, so the result can be shorter than m_ListOfLog.
std::vector<UILogSlot*> UILog::Slots() const
{
    std::vector<UILogSlot*> out;
    for (const auto& h : m_ListOfLog)
        if (UILogSlot* s = h.Get()) out.push_back(s);
    return out;
}

// Reads m_DicOfLog and, for calls, a_CharIdx, so both must be set beforehand. Any type but kPHONE
// is stored as 1.
void UILog::UpdateLog(int storyType)
{
    DisposeSlots();
    if (storyType == kPHONE)
    {
        m_StoryType = kPHONE;
        // Only reported; the log is still built with that code.
        if (a_CharIdx <= 0) platform::Log::Error("잘못 지정된 발화자 코드");
        Build(true);
    }
    else
    {
        m_StoryType = 1;
        Build(false);
    }
}

void UILog::Build(bool isCall)
{
    float offset = 0;
    // Without a scroll view the rows hang directly under the layer.
    platform::Transform* parent = m_Content ? &m_Content->GetTransform() : &GetGameObject()->GetTransform();
    for (const auto& [index, row] : m_DicOfLog)
    {
        UILogSlot* slot = PoolManager::Instance()->Pop<UILogSlot>(parent);
        // An empty-handed pool ends the build, and the rows made so far stay.
        if (!slot) break;
        slot->GetGameObject()->GetTransform().SetLocalPosition({0, 0, 0});
        if (isCall) slot->UpdateCallUI(a_CharIdx, index, row);
        else slot->UpdateUI(index, row);
        float y = -offset;
        // Raises this row alone, as offset is untouched. After rows 100 and 80 high the third sits
        // at -180, or at -145 if it has no name.
        if (!isCall && !slot->a_IsHaveName) y += kNO_NAME_RAISE;
        slot->GetGameObject()->GetTransform().SetLocalPosition({0, y, 0});
        m_ListOfLog.emplace_back(slot);
        offset += slot->Height();
    }
    if (m_ScrollView) m_ScrollView->ResetPosition();
}

void UILog::DisposeSlots()
{
    // Emptied before the slots are disposed, so a nested or repeated call cannot push the same
    // slot twice.
    auto slots = std::move(m_ListOfLog);
    m_ListOfLog.clear();
    for (auto& h : slots)
        if (UILogSlot* s = h.Get()) s->DisposeObject();
}

void UILog::OnEscapeEvent()
{
    shell::PlayBundleSfx(kSFX::BACK);
    // Read before the pop, which may dispose this layer; nothing after the pop touches a member.
    const bool call = m_StoryType == kPHONE;
    GameManager* gm = GameManager::Instance();
    gm->Pop<UILog>();
    if (call)
        if (StoryManager* story = Story()) story->RestartCallDelay();
    gm->Notify<UIStoryOption>(UIStoryOption::kNOTIFY::RefreshAuto);
}

void UILog::DisposeObject()
{
    // The rows go back to their pool while the layer they hang under still exists.
    DisposeSlots();
    SLayer::DisposeObject();
}
