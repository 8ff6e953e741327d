/*
 * Drives the story manager without a display: SetUp builds an isolated guest record, fixture
 * scripts, sound channels and one template per story layer, and TearDown takes them down again. A
 * test loads rows and choices, calls Play, then steps frames by hand through Tap, RunUntilIdle or
 * TapThrough, and reads back results from the log, the layers and the buttons. Touches are queued
 * in the platform input and reach the story only when a frame runs. Most state lives in
 * process-wide singletons, so both ends of a test clear it to keep one test from seeing the
 * leftovers of another.
 */
#include "story/StoryHarness.h"

#include <fstream>
#include <sstream>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/AssetFixture.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/LocalizationSettings.h"
#include "frame/PoolManager.h"
#include "frame/Initialization.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Input.h"
#include "server/LocalServer.h"
#include "services/ServiceManagers.h"
#include "shell/ShellComponents.h"
#include "shell/UIFade.h"
#include "shell/UIToast.h"
#include "story_screens/StoryScreens.h"
#include "story_screens/UILog.h"
#include "story_screens/UIScript.h"

namespace
{
template <class L>
void RegisterLayer(const std::string& path)
{
    // The object is named after the last path segment: "Prefabs/UI/Story/UIScript" gives
    // "UIScript". A path without a slash keeps its full name, because npos + 1 wraps to 0.
    frame_detail::RegisterTemplate(path, [path](platform::GameObject* parent) {
        auto* go = platform::GameObject::Create(path.substr(path.rfind('/') + 1), parent);
        go->AddComponent<L>();
        return go;
    });
}

// This path exists only as a template registered in SetUp; the select layer gets it as its slot
// prefab, which is how its buttons become TestSelectSlot objects.
constexpr const char* kSLOT = "Tests/Story/SelectSlot";
// What the story reports when an episode ends that is not one of the episode table.
constexpr const char* kFINISHED = "an episode ended with no episode set";

// Lets callers pass a fixture name with or without its extension: "SELECT.json" and "SELECT" both
// give "SELECT". The strict size check leaves a bare ".json" unchanged instead of returning an
// empty name.
std::string WithoutJson(const std::string& file)
{
    const std::string ext = ".json";
    if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
        return file.substr(0, file.size() - ext.size());
    return file;
}

std::string Wav(double seconds)
{
    std::vector<uint8_t> bytes = frametest::MakeWav(seconds);
    // Built from the iterator range so that zero bytes inside the sound data are kept.
    return std::string(bytes.begin(), bytes.end());
}
}  // namespace

// A file that cannot be opened yields an empty string, not a test failure, so a mistyped name
// shows up only in what the caller does with the text.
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

// Stands in for a touch on a choice button. A replay skips recording the choice, so its selection
// list stays empty. The data is copied first, so the jump after Hide does not depend on the slot
// still holding it. The target is counted from one: BUTTON_INDEX 0 moves to choice 1 of the
// current row.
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

    // A guest record in a preference store of its own, answered by the local server.
    platform::PreferenceStore::Configure(m_Prefs.Path());
    LocalServer::ClearOverrides();
    LocalServer::ResetEnvironment();
    LocalizationSettings::Unload();
    LocalizationSettings::OverrideDevice("English", "English (US)");
    platform::json::Json saved;
    EXPECT_TRUE(platform::json::Parse(DataManager::Instance()->GetSavedUserData(), saved));
    DataManager::Instance()->SetUserData(saved, SettingData::kLOGIN_TYPE::Guest);

    // Episode scripts as the downloaded scripts bundle holds them.
    m_Scripts.AddFolder(std::string(GAME_FIXTURES_DIR) + "/story", "");
    m_Scripts.Install();
    // Texts set with SetText sit in this shared dictionary and would otherwise carry over into the
    // next test.
    TextManager::Instance()->m_DicBundleText.clear();
    UILog::Clear();

    m_Sound.Install();

    // The achievement step's toast, from its pool.
    RegisterShellComponentTypes();
    PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);

    RegisterLayer<UIBaseBackground>("Prefabs/UI/Story/UIBackground");
    RegisterLayer<UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
    RegisterLayer<UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
    RegisterLayer<UIBaseIllust>("Prefabs/UI/Story/UIIllust");
    RegisterLayer<UIScript>("Prefabs/UI/Story/UIScript");
    // Registered by hand rather than through RegisterLayer because the layer also needs its slot
    // prefab set before it builds buttons.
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

    // The paths below must match the templates registered above, since those are what the layers
    // are made from.
    StoryManager* s = Story();
    s->OnSelectEvent<UIBaseSelect>("Prefabs/UI/Story/UISelect", {});
    s->OnBackgroundEvent<UIBaseBackground>("Prefabs/UI/Story/UIBackground");
    s->OnScreenEffectEvent<UIBaseScreenEffect>("Prefabs/UI/Story/UIScreenEffect");
    s->OnScriptEvent<UIScript>("Prefabs/UI/Story/UIScript");
    s->OnCharacterEvent<UIBaseCharacter>("Prefabs/UI/Story/UICharacter");
    s->OnIllustEvent<UIBaseIllust>("Prefabs/UI/Story/UIIllust");
}

void StoryHarness::TearDown()
{
    // The story is disposed first, while the managers and templates its layers came from are still
    // there. The HasInstance checks skip singletons that do not exist at this point.
    if (StoryManager::HasInstance()) StoryManager::Instance()->DisposeObject();
    if (GameManager::HasInstance()) GameManager::Instance()->Pop<UIStoryOption>();
    if (PoolManager::HasInstance()) PoolManager::Instance()->Clear();
    frame_detail::ClearRegisteredTemplates();
    UILog::Clear();
    TextManager::Instance()->m_DicBundleText.clear();
    TableManager::Instance()->Clear();
    if (DataManager::HasInstance()) DataManager::Instance()->m_UserData.reset();
    // Removed before the base teardown, the reverse of SetUp, which adds the hook after the base
    // setup.
    engine().RemoveFrameHook(m_InputHook);
    testsupport::EngineTest::TearDown();
    LocalServer::ClearOverrides();
    LocalServer::ResetEnvironment();
    LocalizationSettings::Unload();
    LocalizationSettings::ClearDeviceOverride();
    platform::PreferenceStore::Shutdown();
}

// Without a select file the choices set earlier stay in place. A failed ASSERT leaves only this
// function, so the calling test goes on unless it checks for the failure itself.
void StoryHarness::LoadEpisode(const std::string& scriptFile, const std::string& selectFile)
{
    auto rows = StoryManager::ParseToBundleJson(WithoutJson(scriptFile));
    ASSERT_TRUE(rows.has_value()) << scriptFile;
    Story()->SetEpisodeData(*rows);
    if (!selectFile.empty())
    {
        auto choices = StoryManager::LoadSelectTableText(WithoutJson(selectFile));
        ASSERT_TRUE(choices.has_value()) << selectFile;
        Story()->SetSelectData(*choices);
    }
}

// Unlike LoadEpisode, this replaces the choices even when the given list is empty.
void StoryHarness::LoadRows(std::vector<VNStoryData> rows, std::vector<VNSelectData> choices)
{
    Story()->SetEpisodeData(std::move(rows));
    Story()->SetSelectData(std::move(choices));
}

void StoryHarness::Play()
{
    // ShownRows reads this log, so clearing it here limits the answer to the rows of this run.
    UILog::Clear();
    // The option bar is on top while a story plays (leaving the story pops it).
    GameManager::Instance()->Push<UIStoryOption>("Prefabs/UI/Story/UIStoryOption");
    Story()->Play(StoryManager::kSCRIPT_TYPE::Script, StoryManager::k_STORY_TYPE::MainEvent);
}

// Press and release go into separate frames, so the story sees a touch begin in one frame and end
// in the next. A tap therefore costs two frames of story time.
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
    // Adding 0.5 rounds to the nearest whole step. A quotient of 2.9999 from floating point gives
    // 3 frames instead of 2, and a time under half a step runs none.
    int n = static_cast<int>(seconds / testsupport::kStep + 0.5);
    Frames(n);
}

// Tests the state before each frame, so an idle story costs no frame. Reaching the limit returns
// silently; callers that care must check the state afterwards.
void StoryHarness::RunUntilIdle(double limit)
{
    for (double t = 0; t < limit; t += testsupport::kStep)
    {
        StoryManager* s = Story();
        if (!s->IsPlay()) return;
        // A choice row types out by itself (taps are ignored in Select) until its buttons show.
        if (s->State() == StoryManager::kSTATE::Select)
        {
            // The flag reads the other way round here: on the select layer true means the buttons
            // can be pressed, while on the story below false means that nothing is running.
            if (s->m_Select && s->m_Select->IsEnableDirection()) return;
        }
        else if (!s->IsEnableDirection())
            return;
        Frames(1);
    }
}

// Returns true when the episode has ended or waits at a choice, false when the taps run out. The
// state is not looked at again after the last tap, so an episode ended by exactly the tap number
// maxTaps still gives false; allow one more than needed.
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

// Leaving counts as done only when play has stopped, no fade is left and the ad manager is idle.
// Play is also off before an episode starts, so a call made too early can return true at once;
// wait for play first.
bool StoryHarness::WaitForLeave(double limit)
{
    for (double t = 0; t < limit; t += testsupport::kStep)
    {
        if (!Story()->IsPlay() && !GameManager::Instance()->HasKey<UIFade>() && !AdmobManager::Instance()->IsBusy()) return true;
        Frames(1);
    }
    return false;
}

// Empty when there is no select layer. The order is that of the layer's list, which gives
// PressChoice its index.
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

// One line per existing layer, such as "script shown busy"; layers not created are left out. Shown
// means the object's own active flag, not that of its parents.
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

// Gives the row numbers logged since the last clear. Rows a choice jumped over are absent, as in
// 1, 2, 3, 4, 5, 8.
std::vector<int> StoryHarness::ShownRows()
{
    std::vector<int> out;
    for (const auto& entry : UILog::m_DicOfLog) out.push_back(entry.first);
    return out;
}

// Counts the log message, so it covers episodes loaded directly by a test, not ones entered
// through the episode table.
size_t StoryHarness::Finishes() const { return m_FinishLog.Count(kFINISHED); }

void StoryHarness::SetText(int id, const std::string& text)
{
    TextManager::Instance()->m_DicBundleText[id] = text;
}

void StoryHarness::SetTable(const std::string& path, const std::string& json)
{
    // The changed bundle must be installed again before the tables are reloaded, or the loader
    // would read the earlier content.
    m_Scripts.Set(path, json);
    m_Scripts.Install();
    TableManager::Instance()->LoadDefaultBundles();
}

void SoundStage::Install()
{
    m_Channels.clear();
    for (kTAG tag : {kTAG::AudioSourceForBGM, kTAG::AudioSourceForEffect, kTAG::AudioSourceForStoryEffect,
                     kTAG::AudioSourceForVoice})
    {
        // The channels are created and tagged before SetupSoundChannels runs, because it is passed
        // nothing and has to find them itself.
        auto* go = platform::GameObject::Create(EnumName(tag));
        go->SetTag(EnumName(tag));
        m_Channels.push_back(go->AddComponent<platform::audio::AudioSource>());
    }
    Initialization::SetupSoundChannels();
    m_Music.Install("bgm");
    m_Voices.Install("voice");
}

void SoundStage::SetMusic(const std::string& clip, double seconds)
{
    m_Music.Set("Sounds/BGM/" + clip, Wav(seconds), ".ogg");
    // Installing again publishes the bundle with the new clip in it.
    m_Music.Install("bgm");
}

void SoundStage::SetVoice(const std::string& clip, double seconds)
{
    m_Voices.Set("Sounds/VOICE/" + clip, Wav(seconds), ".wav");
    m_Voices.Install("voice");
}

void SoundStage::StartVoice(double seconds)
{
    SetVoice("test_voice", seconds);
    // A length above zero is taken as proof that the voice started, so a test cannot go on in
    // silence.
    ASSERT_GT(SoundManager::Instance()->PlayVoice(kBUNDLE::VOICE, "test_voice", ".wav", false), 0.0f);
}

std::string SoundStage::ClipName(const platform::audio::AudioSource* s)
{
    // A null source and a source without a clip both give an empty name.
    return s && s->Clip() ? s->Clip()->Name() : std::string();
}
