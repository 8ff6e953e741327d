/*
 * Builds the environment that the shell tests run in and offers short helpers to drive it. SetUp
 * goes from storage and server through assets and tables to the UI root, audio channels, pools and
 * texts, and loads the user record last. Tests then act through helpers such as Press, Back and
 * LastSound, which run frames or read the effect channel. Much of the state sits in singletons and
 * statics, so SetUp resets it and TearDown restores what a later test could notice.
 */
#pragma once
// The shell's pooled layers over their built-in templates, with the demo tables and texts as a
// loaded bundle, the local server, a signed-in guest record, the four audio channels and an SFX
// bundle of the keys the shell plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Constants.h"
#include "data/DataManager.h"
#include "data/TableManager.h"
#include "frame/AssetFixture.h"
#include "frame/FrameTestSupport.h"
#include "frame/Initialization.h"
#include "frame/PoolManager.h"
#include "frame/SoundManager.h"
#include "frame/Tags.h"
#include "frame/TextManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/json/Json.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIRoot.h"
#include "server/LocalServer.h"
#include "shell/PopupManager.h"
#include "shell/ShellServices.h"
#include "shell/UIAssetDirection.h"
#include "shell/UIPopUp.h"
#include "shell/UIToast.h"
#include "support/ScriptBundle.h"

namespace shelltest
{
using Json = platform::json::Json;

class Shell : public frametest::FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // Points the store at this test's own temporary folder before anything reads or writes a
        // preference.
        platform::PreferenceStore::Configure(m_Dir.Path());
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        m_Scripts.AddFolder(std::string(GAME_SOURCE_DIR) + "/content/Scripts", "Scripts/");
        m_Scripts.Install();
        for (const char* key : {"BUY", "PHONE2", "PHONE3", "PHONE4", "GET", "TOASTSTING", "REWARD"})
        {
            auto wav = frametest::MakeWav(0.25);
            // The path must match the effect root set below: Sounds/SFX/ plus the key is where a
            // clip is looked up.
            m_Sfx.Set(std::string("Sounds/SFX/") + key, std::string(wav.begin(), wav.end()), ".wav");
        }
        m_Sfx.Install("sfx");
        TableManager::Instance()->Clear();
        TableManager::Instance()->LoadDefaultBundles();
        Initialization::RegisterComponentTypes();
        auto* root = platform::ui::UIRoot::CreateDefault();
        // The root is tagged before the managers are given that tag, as they are told only the tag
        // and not the object.
        root->SetTag(EnumName(kTAG::UIRoot));
        gm()->InitUIRootTag(kTAG::UIRoot);
        // The order fixes the indexes in m_Channels: music 0, effects 1, story effects 2, voice 3.
        // LastSound relies on effects being at 1.
        for (kTAG tag : {kTAG::AudioSourceForBGM, kTAG::AudioSourceForEffect, kTAG::AudioSourceForStoryEffect,
                         kTAG::AudioSourceForVoice})
        {
            auto* go = platform::GameObject::Create(EnumName(tag));
            go->SetTag(EnumName(tag));
            m_Channels.push_back(go->AddComponent<platform::audio::AudioSource>());
        }
        auto* s = SoundManager::Instance();
        s->SetAudioSourceForBGMTag(kTAG::AudioSourceForBGM);
        s->SetAudioSourceForEffectTag(kTAG::AudioSourceForEffect);
        s->SetAudioSourceForStoryEffectTag(kTAG::AudioSourceForStoryEffect);
        s->SetAudioSourceForVoiceTag(kTAG::AudioSourceForVoice);
        s->SetBGMRootPath("Sounds/BGM/");
        s->SetEffectRootPath("Sounds/SFX/");
        s->SetVoiceRootPath("Sounds/VOICE/");
        s->SetEffectVolume(1);
        // The pool manager gets its root before the first Create. One instance of each layer is
        // made here; tests that need another type create its pool themselves.
        PoolManager::Instance()->Initialization(kTAG::UIRoot);
        PoolManager::Instance()->Create<UIPopUp>(Constants::kPREFAB_UI_POPUP, 1);
        PoolManager::Instance()->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
        PoolManager::Instance()->Create<UIAssetDirection>(Constants::kPREFAB_UI_COMMON_ASSET_DIRECTION, 1);
        // Upper-case names that tests compare with LastSound; TearDown puts the lower-case ones
        // back.
        PopupManager::Instance()->SetBtnSFX("CONFIRM", "CANCEL");
        PopupManager::Instance()->SetShowSFX("TOAST");
        TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL", true);
        shell::LoadServerTextTable();
        // These counters are static and would carry toasts counted by an earlier test into this
        // one.
        UIToast::m_Depth = UIToast::m_Count = UIToast::m_DisposeCount = 0;
        Json saved;
        // A failed assert here ends SetUp early, so a test body never runs with a null user
        // record.
        ASSERT_TRUE(platform::json::Parse(DataManager::Instance()->GetSavedUserData(), saved));
        DataManager::Instance()->SetUserData(saved, SettingData::kLOGIN_TYPE::Guest);
        ASSERT_NE(DataManager::Instance()->UserData(), nullptr);
    }
    void TearDown() override
    {
        PopupManager::Instance()->SetBtnSFX("confirm", "cancel");
        PopupManager::Instance()->SetShowSFX("");
        LocalServer::ClearOverrides();
        LocalServer::ResetEnvironment();
        TableManager::Instance()->Clear();
        FrameTest::TearDown();
        // Shut down after the base class has torn down its part. The temporary folder is a member
        // and lasts until the fixture is destroyed.
        platform::PreferenceStore::Shutdown();
    }

    // Dereferences without a check, which is valid once SetUp has asserted that the record exists.
    UserData& User() { return *DataManager::Instance()->UserData(); }
    static std::string Local(int id) { return TextManager::Instance()->GetLocalText(id); }
    static std::string Bundle(int id) { return TextManager::Instance()->GetBundleText(id); }
    // The clip the effect channel played last ("" when none), then forgets it.
    std::string LastSound()
    {
        // Reading also clears the channel, so tests call this once before an action to drop older
        // sounds and once after it to get the new one.
        auto* fx = m_Channels[1];
        std::string name = fx->Clip() ? fx->Clip()->Name() : "";
        fx->Stop();
        fx->SetClip(nullptr);
        return name;
    }
    static std::vector<UIPopUp*> Open()
    {
        std::vector<UIPopUp*> shown;
        // Skips pooled popups that are not on screen.
        for (UIPopUp* p : platform::GameObject::FindObjectsOfType<UIPopUp>())
            if (p->GetGameObject()->IsActiveInHierarchy()) shown.push_back(p);
        return shown;
    }
    void Press(UIPopUp* p, size_t button)
    {
        // Stops only this helper when the index is out of range; the calling test carries on with
        // the failure recorded.
        ASSERT_LT(button, p->Buttons().size());
        platform::ui::TapObject(p->Buttons()[button]->GetGameObject());
        Frames(2);
    }
    void Back()
    {
        // Queues the back key; the frames that follow let the game handle it before the caller
        // checks the result.
        platform::Input::Get().PushBack();
        Frames(2);
    }

    testsupport::TempDir m_Dir;
    testsupport::ScriptBundle m_Scripts;
    testsupport::ScriptBundle m_Sfx;
    // Borrowed pointers; the game objects own the sources.
    std::vector<platform::audio::AudioSource*> m_Channels;
};
}  // namespace shelltest
