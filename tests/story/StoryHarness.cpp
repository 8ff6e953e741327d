#include "story/StoryHarness.h"

#include <fstream>
#include <sstream>

#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "story_screens/StoryScreens.h"
#include "frame/PoolManager.h"
#include "platform/runtime/Input.h"

namespace
{
template <class L>
void RegisterLayer(const std::string& path)
{
    frame_detail::RegisterTemplate(path, [path](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create(path.substr(path.rfind('/') + 1), parent);
        go->AddComponent<L>();
        return go;
    });
}

constexpr const char* kSLOT = "Tests/Story/SelectSlot";
}  // namespace

std::string ReadFixture(const std::string& file)
{
    std::ifstream in(std::string(GAME_FIXTURES_DIR) + "/story/" + file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

VNStoryData Row(int index, const std::string& english, int tag)
{
    VNStoryData row;
    row.INDEX = index;
    row.SCRIPT.ENGLISH = english;
    row.SCRIPT.SELECT_TYPE = tag;
    return row;
}

std::optional<std::string> TestScriptLayer::GetText()
{
    return m_Data ? StoryManager::Instance()->GetText(*m_Data) : std::string();
}

void TestSelectSlot::Press()
{
    StoryManager* story = StoryManager::Instance();
    if (!m_Data) return;
    VNSelectData data = *m_Data;
    if (!story->m_IsReplay) story->AddSelectIndex(data.SELECT_INDEX);
    if (auto* layer = story->m_Select.Get()) layer->Hide();
    story->MoveToSelect(story->GetCurrentIndex(), data.BUTTON_INDEX + 1);
}

void StoryHarness::SetUp()
{
    testsupport::EngineTest::SetUp();
    // Headless: nothing else turns queued touches into this frame's touches.
    m_InputHook = engine().AddFrameHook(platform::FramePhase::PollInput, [] { platform::Input::Get().BeginFrame(); });
    StoryBridge& b = StoryBridge::Get();
    b.Reset();
    b.PlayVoice = [this](const std::string& clip) {
        m_SoundLog.push_back("voice " + clip);
        auto it = m_VoiceLength.find(clip);
        return it == m_VoiceLength.end() ? 0.0f : it->second;
    };
    b.StopVoice = [this] { m_SoundLog.push_back("voice stop"); };
    b.IsPlayVoice = [this] { return m_VoicePlaying; };
    b.PlayBGM = [this](const std::string& clip) { m_SoundLog.push_back("bgm " + clip); };
    b.StopBGM = [this] { m_SoundLog.push_back("bgm stop"); };
    b.SetBGMVolume = [this](float v) { m_BGMVolume = v; };
    b.PlayStoryEffect = [this](const std::string& clip) { m_SoundLog.push_back("sfx " + clip); };
    b.StopStoryEffect = [this] { m_SoundLog.push_back("sfx stop"); };
    b.SetStoryEffectVolume = [](float) {};
    b.BGMVolumeSetting = [] { return 1.0f; };
    b.SFXVolumeSetting = [] { return 1.0f; };
    b.Vibrate = [this] { m_SoundLog.push_back("vibrate"); };
    b.GetBundleText = [this](int id) { return m_Texts.count(id) ? m_Texts[id] : std::string(); };
    b.CurrentLanguage = [] { return std::string("English"); };
    b.LoadScriptText = [](const std::string& path) -> std::optional<std::string> {
        std::string text = ReadFixture(path);
        if (text.empty()) return std::nullopt;
        return text;
    };
    b.HasAchievement = [this](int i) { return std::find(m_Achievements.begin(), m_Achievements.end(), i) != m_Achievements.end(); };
    b.RequestAchievement = [this](int i) {
        m_AchieveRequests.push_back(i);
        m_Achievements.push_back(i);
    };
    b.ShowRewardToast = [this](const std::string& t) { m_Toasts.push_back(t); };
    b.AchievementTitle = [](int i) { return "Title" + std::to_string(i); };
    b.OnRowPlayed = [this](int i) { m_Trace.push_back(i); };
    b.OnFinishEpisode = [this](int e, bool g) { m_Finishes.emplace_back(e, g); };

    RegisterLayer<UIBaseBackground>("Prefabs/UI/Story/UIBackground");
    RegisterLayer<UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
    RegisterLayer<UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
    RegisterLayer<UIBaseIllust>("Prefabs/UI/Story/UIIllust");
    RegisterLayer<TestScriptLayer>("Prefabs/UI/Story/UIScript");
    frame_detail::RegisterTemplate("Prefabs/UI/Story/UISelect", [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("UISelect", parent);
        go->AddComponent<UIBaseSelect>()->m_SelectPrefab = kSLOT;
        return go;
    });
    frame_detail::RegisterTemplate(kSLOT, [](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create("SelectSlot", parent);
        go->AddComponent<TestSelectSlot>();
        return go;
    });

    // The option bar is on top while a story plays; taps are ignored otherwise.
    RegisterLayer<UIStoryOption>("Prefabs/UI/Story/UIStoryOption");

    StoryManager* s = Story();
    s->OnSelectEvent<UIBaseSelect>("Prefabs/UI/Story/UISelect", {});
    s->OnBackgroundEvent<UIBaseBackground>("Prefabs/UI/Story/UIBackground");
    s->OnScreenEffectEvent<UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
    s->OnScriptEvent<TestScriptLayer>("Prefabs/UI/Story/UIScript");
    s->OnCharacterEvent<UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
    s->OnIllustEvent<UIBaseIllust>("Prefabs/UI/Story/UIIllust");
}

void StoryHarness::TearDown()
{
    if (StoryManager::HasInstance()) StoryManager::Instance()->DisposeObject();
    if (GameManager::HasInstance()) GameManager::Instance()->Pop<UIStoryOption>();
    if (PoolManager::HasInstance()) PoolManager::Instance()->Clear();
    frame_detail::ClearRegisteredTemplates();
    StoryBridge::Get().Reset();
    engine().RemoveFrameHook(m_InputHook);
    testsupport::EngineTest::TearDown();
}

void StoryHarness::LoadEpisode(const std::string& scriptFile, const std::string& selectFile)
{
    auto rows = StoryManager::ParseToBundleJson(scriptFile);
    ASSERT_TRUE(rows.has_value()) << scriptFile;
    Story()->SetEpisodeData(*rows);
    if (!selectFile.empty())
    {
        auto choices = StoryManager::LoadSelectTableText(selectFile);
        ASSERT_TRUE(choices.has_value()) << selectFile;
        Story()->SetSelectData(*choices);
    }
}

void StoryHarness::LoadRows(std::vector<VNStoryData> rows, std::vector<VNSelectData> choices)
{
    Story()->SetEpisodeData(std::move(rows));
    Story()->SetSelectData(std::move(choices));
}

void StoryHarness::Play()
{
    // The option bar is on top while a story plays (leaving the story pops it).
    GameManager::Instance()->Push<UIStoryOption>("Prefabs/UI/Story/UIStoryOption");
    Story()->Play(StoryManager::kSCRIPT_TYPE::Script, StoryManager::k_STORY_TYPE::MainEvent);
}

void StoryHarness::Tap(platform::Vec2 at)
{
    platform::Input::Get().PushTouch(platform::TouchPhase::Began, at);
    Frames(1);
    platform::Input::Get().PushTouch(platform::TouchPhase::Ended, at);
    Frames(1);
}

void StoryHarness::Drag(platform::Vec2 from, platform::Vec2 to)
{
    platform::Input::Get().PushTouch(platform::TouchPhase::Began, from);
    Frames(1);
    platform::Input::Get().PushTouch(platform::TouchPhase::Moved, to);
    Frames(1);
    platform::Input::Get().PushTouch(platform::TouchPhase::Ended, to);
    Frames(1);
}

void StoryHarness::Advance(double seconds)
{
    int n = static_cast<int>(seconds / testsupport::kStep + 0.5);
    Frames(n);
}

void StoryHarness::RunUntilIdle(double limit)
{
    for (double t = 0; t < limit; t += testsupport::kStep)
    {
        StoryManager* s = Story();
        if (!s->IsPlay()) return;
        // A choice row types out by itself (taps are ignored in Select) until its buttons show.
        if (s->State() == StoryManager::kSTATE::Select)
        {
            if (s->m_Select && s->m_Select->IsEnableDirection()) return;
        }
        else if (!s->IsEnableDirection())
            return;
        Frames(1);
    }
}

bool StoryHarness::TapThrough(int maxTaps)
{
    for (int i = 0; i < maxTaps; ++i)
    {
        RunUntilIdle();
        if (!Story()->IsPlay() || Story()->State() == StoryManager::kSTATE::Select) return true;
        // Nothing busy and nothing next: only a tap moves on.
        Tap();
    }
    return false;
}

std::vector<TestSelectSlot*> StoryHarness::Buttons()
{
    std::vector<TestSelectSlot*> out;
    if (UIBaseSelect* layer = Story()->m_Select.Get())
        for (auto& h : layer->m_List)
            if (auto* slot = dynamic_cast<TestSelectSlot*>(h.Get())) out.push_back(slot);
    return out;
}

void StoryHarness::PressChoice(size_t i)
{
    auto buttons = Buttons();
    ASSERT_LT(i, buttons.size());
    buttons[i]->Press();
}

std::string StoryHarness::LayerStates()
{
    std::ostringstream out;
    auto line = [&](const char* name, UIBaseVNLayer* l) {
        if (!l) return;
        out << name << (l->GetGameObject()->IsActiveSelf() ? " shown" : " hidden")
            << (l->IsEnableDirection() ? " busy" : "") << "\n";
    };
    StoryManager* s = Story();
    line("background", s->m_Background.Get());
    line("effect", s->m_ScreenEffect.Get());
    line("character", s->m_Character.Get());
    line("illust", s->m_Illust.Get());
    line("script", s->m_Script.Get());
    line("select", s->m_Select.Get());
    return out.str();
}
