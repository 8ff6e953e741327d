/*
 * Types out one dialogue line at a time and reports when it is done. UpdateUI fetches the text,
 * strips the monologue tag, and has SplitText cut the rest into m_TextQueue; the Typing coroutine
 * then moves tokens from that queue into m_ShownText and the label. FinishDirection empties the
 * queue in one go instead. m_Data has to be set first, because the label, name plate, talk box and
 * typing speed are all chosen from it.
 */
#include "story/UIBaseScript.h"

#include "platform/runtime/Clock.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITemplate.h"
#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"
#include "lobby/LobbyScreens.h"

size_t Utf8CharLength(std::string_view text, size_t i)
{
    // The lead byte gives the length, and a sequence that is cut short or has a bad continuation
    // byte counts as 1, so the caller moves on by at least one byte. A lead byte of 0xEC means 3,
    // but with just one byte after it the result is 1. The index must be inside the text.
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
    return n;
}

void UIBaseScript::DisposeObject()
{
    m_Data.reset();
    UIBaseVNLayer::DisposeObject();
}

void UIBaseScript::Initialization()
{
    UIBaseVNLayer::Initialization();
    BindWidgets();
}

void UIBaseScript::BindWidgets()
{
    // Without a game object m_Bound stays false, so the next UpdateUI tries the lookup again.
    // Widgets that are already set are kept.
    if (m_Bound || !GetGameObject()) return;
    m_Bound = true;
    using platform::ui::FindOptional;
    platform::GameObject* root = GetGameObject();
    if (!m_RootOfTalkBox) m_RootOfTalkBox = FindOptional(root, "m_RootOfTalkBox");
    if (!m_RootOfName) m_RootOfName = FindOptional(root, "m_RootOfName");
    auto label = [&](const char* name) -> platform::ui::UILabel* {
        platform::GameObject* go = FindOptional(root, name);
        return go ? go->GetComponent<platform::ui::UILabel>() : nullptr;
    };
    if (!m_LabelOfName) m_LabelOfName = label("m_LabelOfName");
    if (!m_LabelOfTalkBoxScript) m_LabelOfTalkBoxScript = label("m_LabelOfTalkBoxScript");
    if (!m_LabelOfNoneTalkBoxScript) m_LabelOfNoneTalkBoxScript = label("m_LabelOfNoneTalkBoxScript");
    // Each vector packs a box type and its place: {2, 10, 20} puts the type with value 2 at (10,
    // 20). A list filled beforehand wins over the template.
    if (auto* values = root->GetComponent<platform::ui::UITemplateValues>(); values && m_ListOfPosition.empty())
        for (platform::Vec3 p : values->GetVec3List("m_ListOfPosition"))
            m_ListOfPosition.push_back({static_cast<VNScriptData::kTYPE>(static_cast<int>(p.x)), {p.y, p.z}});
}

void UIBaseScript::UpdateUI(VNScriptData data, bool isSkip, std::function<void()> endCallback)
{
    (void)isSkip;
    BindWidgets();
    // Typing reads m_Data and the queue on every frame, so the old task must stop before either is
    // replaced.
    StopVNCoroutine();
    m_Data = data;
    // No text at all shows the warning, while an empty string is a valid line that hides the layer
    // below.
    std::optional<std::string> got = GetText();
    std::string text = got ? *got
                           : "[Warning!] No ttext line was found. [Language: " + LocalizationSettings::Instance()->GetCurrentLanguage() + "]";
    bool mono = false;
    // The search restarts from the front after each erase, so a tag that forms by joining is
    // removed too: "[[t]t]" becomes "[t]" and then nothing. Left in, the tag would be typed out as
    // plain characters.
    for (size_t at = text.find("[t]"); at != std::string::npos; at = text.find("[t]"))
    {
        text.erase(at, 3);
        mono = true;
    }
    UpdateEndCallback(std::move(endCallback));
    m_IsMonoLogue = mono;
    if (text.empty())
    {
        m_TextQueue.clear();
        m_IsScriptDirection = false;
        Hide();
        // The callback runs before UpdateUI returns here, with no typing and no wait.
        ExecuteEndCallback();
        return;
    }
    SetEnableDirection(true);
    Show();
    SplitText(text);
    UpdateName();
    UpdateTalkBox();
    UpdateTorso(data.FACE_CHIP);
    StartVNCoroutine(Typing());
}

platform::Task UIBaseScript::Typing()
{
    m_ShownText.clear();
    UpdateLabel(m_ShownText);
    m_IsEnqueueColorTint = false;
    m_IsScriptDirection = true;
    double t = 0, v = 0, f = 0;
    while (!m_TextQueue.empty())
    {
        double s = (m_Data && m_Data->SPEED != 0) ? m_Data->SPEED : 1.0;
        double dt = platform::Clock::Get().DeltaTime();
        // t paces the tokens and v adds up the whole typing time, both scaled by the line's speed.
        t += dt * s;
        v += dt * s;
        // At most one token per frame, whatever the speed.
        if (t >= kTYPING_DELAY)
        {
            m_ShownText += m_TextQueue.front();
            m_TextQueue.pop_front();
            UpdateLabel(m_ShownText);
            // The remainder is carried over. With frames of 0.016 seconds, t reaches 0.032 on the
            // second frame, types a token and keeps 0.007.
            t -= kTYPING_DELAY;
        }
        co_await platform::NextFrame{};
    }
    // Typing is over, but the busy flag stays on through the wait below, so the two flags tell
    // "still typing" from "not finished".
    m_IsScriptDirection = false;
    // The favour gauge fills while its popup is open; the line waits for it.
    if (UIFavorEffect* favor = GameManager::Instance()->GetObject<UIFavorEffect>()) f = favor->m_FillDuration;
    bool voice = SoundManager::Instance()->IsPlayVoice();
    // With a voice playing, the time already spent typing is taken off. ChangeAutoDelay(2) stores
    // 3, so after 0.5 seconds of typing and with f at 0 the wait is 2.5 seconds with
    // m_IsEndTypingDelay and 1.5 without. Without a voice it is 0.25 plus f, or just f.
    double wait;
    if (voice)
        wait = m_IsEndTypingDelay ? m_AutoDelay - v + f : f + std::max(0.0, m_AutoDelay - 1 - v);
    else
        wait = m_IsEndTypingDelay ? kTYPING_END_DELAY + f : f;
    if (wait > 0) co_await platform::WaitSeconds{wait};
    EndDirection();
}

void UIBaseScript::FinishDirection()
{
    // An AUTO line cannot be cut short; it ends through Typing.
    if (!m_IsEnableDirection || (m_Data && m_Data->AUTO)) return;
    StopVNCoroutine();
    while (!m_TextQueue.empty())
    {
        m_ShownText += m_TextQueue.front();
        m_TextQueue.pop_front();
    }
    UpdateLabel(m_ShownText);
    m_IsScriptDirection = false;
    // The flag is cleared before the callback, which may start the next line on this layer;
    // clearing it afterwards would mark that new line as idle.
    SetEnableDirection(false);
    ExecuteEndCallback();
}

void UIBaseScript::SetNamePlate(bool shown, const std::string& text)
{
    m_IsNameShown = shown;
    m_NameText = shown ? text : std::string();
    if (m_RootOfName) m_RootOfName->SetActive(shown);
    if (m_LabelOfName && shown) m_LabelOfName->SetText(text);
}

void UIBaseScript::UpdateName()
{
    int code = m_Data ? m_Data->NAME_CODE : 0;
    // Code 0 means a line without a speaker. A code whose text is empty still shows the plate,
    // with an error message as the name.
    if (code == 0) return SetNamePlate(false, "");
    std::string name = TextManager::Instance()->GetBundleText(code);
    SetNamePlate(true, name.empty() ? "[오류] 테이블 결과 없음" : name);
}

void UIBaseScript::UpdateTalkBox()
{
    VNScriptData::kTYPE type = m_Data ? m_Data->TYPE : VNScriptData::kTYPE::CenterTalkBox;
    if (type == VNScriptData::kTYPE::NoneTalkBox)
    {
        m_IsTalkBoxShown = false;
        if (m_RootOfTalkBox) m_RootOfTalkBox->SetActive(false);
        if (m_LabelOfNoneTalkBoxScript) m_LabelOfNoneTalkBoxScript->SetEnabled(true);
        return;
    }
    // Reset first, so a type with no entry in the list lands at (0, 0) instead of keeping the last
    // line's place.
    m_TalkBoxPosition = {};
    for (const VNScriptPosition& p : m_ListOfPosition)
        if (p.TYPE == type)
        {
            m_TalkBoxPosition = p.POS;
            break;
        }
    m_IsTalkBoxShown = true;
    if (m_RootOfTalkBox)
    {
        m_RootOfTalkBox->GetTransform().SetLocalPosition(m_TalkBoxPosition.x, m_TalkBoxPosition.y);
        m_RootOfTalkBox->SetActive(true);
    }
    if (m_LabelOfNoneTalkBoxScript) m_LabelOfNoneTalkBoxScript->SetEnabled(false);
}

platform::ui::UILabel* UIBaseScript::GetLabelWithType()
{
    // This must test the same type as UpdateTalkBox, or text would go to the label that is turned
    // off.
    if (m_Data && m_Data->TYPE == VNScriptData::kTYPE::NoneTalkBox) return m_LabelOfNoneTalkBoxScript;
    return m_LabelOfTalkBoxScript;
}

void UIBaseScript::UpdateLabel(const std::string& text)
{
    if (platform::ui::UILabel* label = GetLabelWithType()) label->SetText(text);
}

// ---- tokeniser

bool UIBaseScript::IsOpenSymbol(std::string_view token)
{
    return token == "[b]" || token == "[i]" || token == "[u]" || token == "[s]" || token == "[c]";
}

bool UIBaseScript::IsCloseSymbol(std::string_view token)
{
    return token == "[-]" || token == "[/b]" || token == "[/i]" || token == "[/u]" || token == "[/s]" ||
           token == "[/c]";
}

bool UIBaseScript::IsColorTintSymbol(std::string_view token)
{
    // One or more hex digits in brackets pass, so "[b]" and "[c]" do as well. EnqueueText
    // therefore tests for open symbols first.
    if (token.size() < 3 || token.front() != '[' || token.back() != ']') return false;
    for (size_t i = 1; i + 1 < token.size(); ++i)
    {
        char c = token[i];
        bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
        if (!hex) return false;
    }
    return true;
}

bool UIBaseScript::EnqueueText(const std::string& text, size_t index, size_t symbolLength)
{
    // A slice that would run past the end is no tag of this length; false tells SplitText to try
    // another length or a plain character.
    if (index + symbolLength > text.size()) return false;
    std::string token = text.substr(index, symbolLength);
    if (IsOpenSymbol(token))
    {
        ++m_EnqueueBBCodeSymbol;
        m_TextQueue.push_back(token);
        return true;
    }
    if (IsCloseSymbol(token))
    {
        m_TextQueue.push_back(token);
        // The count includes the base colour. "[FF0000]A[-]B" has a count of 1 at the close, so
        // white is opened again and the queue becomes [FF0000], A, [-], [FFFFFF], B.
        int was = m_EnqueueBBCodeSymbol--;
        // Closing the last open markup goes back to white.
        if (was == 1 && !m_IsEnqueueColorTint)
        {
            m_EnqueueBBCodeSymbol = 1;
            m_IsEnqueueColorTint = true;
            m_TextQueue.push_back(kDEFAULT_TEXT_COLOR_HEXADECIMAL);
        }
        return true;
    }
    if (IsColorTintSymbol(token))
    {
        // The flag means the default white is the open colour. It is closed before another tint
        // opens, so the two do not nest.
        if (m_IsEnqueueColorTint)
        {
            m_TextQueue.push_back("[-]");
            m_IsEnqueueColorTint = false;
        }
        m_TextQueue.push_back(token);
        return true;
    }
    return false;
}

void UIBaseScript::SplitText(const std::string& text)
{
    m_TextQueue.clear();
    m_EnqueueBBCodeSymbol = 0;
    m_IsEnqueueColorTint = false;
    size_t i = 0;
    while (i < text.size())
    {
        if (EnqueueText(text, i, 8))
        {
            // EnqueueText does not count tints, so a colour that opens the line is counted here as
            // the base colour. A slice of 8 can match nothing but a tint.
            if (i == 0) ++m_EnqueueBBCodeSymbol;
            i += 8;
            continue;
        }
        if (i == 0)
        {
            // A line that does not open with an 8-byte colour tag gets white as its base, so
            // "[b]A[-]" closes from 2 to 1 and needs no new white.
            m_TextQueue.push_back(kDEFAULT_TEXT_COLOR_HEXADECIMAL);
            m_IsEnqueueColorTint = true;
            ++m_EnqueueBBCodeSymbol;
        }
        if (EnqueueText(text, i, 3))
            i += 3;
        else if (EnqueueText(text, i, 4))
            i += 4;
        else
        {
            size_t n = Utf8CharLength(text, i);
            m_TextQueue.push_back(text.substr(i, n));
            i += n;
        }
    }
}
