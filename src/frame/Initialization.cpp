/*
 * Builds the first scene and drives start-up from there to the download screen, and once more on a
 * restart. Awake sets up the managers and ends in the dependency check, whose answer leads to
 * StartGame; after the title opens, the version check and then the network check lead to
 * OpenDownload. ReStart tears the session down and rejoins the chain at DefaultInit, so one-time
 * steps belong in Awake and repeatable ones in DefaultInit or StartGame. Callbacks along the way
 * hold a handle to this component and check it before use.
 */
#include "frame/Initialization.h"

#include "frame/AssetComponentTypes.h"
#include "frame/UIBundle.h"
#include "story/StoryLayerComponents.h"

#include "data/Constants.h"
#include "data/DataManager.h"
#include "frame/ComponentTypes.h"
#include "frame/FrameBridge.h"
#include "frame/GameManager.h"
#include "frame/PoolManager.h"
#include "frame/PreferenceManager.h"
#include "frame/ScreenFit.h"
#include "frame/Tags.h"
#include "frame/TimeExtension.h"
#include "frame/UINetworkLoading.h"
#include "frame/UtilManager.h"
#include "lobby/UICommonCharacter.h"
#include "platform/device/Device.h"
#include "platform/runtime/Log.h"
#include "platform/ui/UIRoot.h"
#include "services/ServiceManagers.h"
#include "shell/PopupManager.h"
#include "shell/ShellComponents.h"
#include "shell/UIAssetDirection.h"
#include "shell/UIPopUp.h"
#include "shell/UITitle.h"
#include "shell/UIToast.h"
#include "shell/UITouchEffect.h"
#include "story_screens/StoryScreenComponents.h"
#include "story_screens/UIEpisodeRewardPopup.h"
#include "story_screens/UISpineCharacter.h"
#include "frame/TextManager.h"
#include "frame/SoundManager.h"
#include "frame/BundleManager.h"
#include "story/StoryManager.h"

// ---------------------------------------------------------------- first scene

void Initialization::RegisterComponentTypes()
{
    RegisterFrameComponentTypes();
    RegisterFrameAssetComponentTypes();
    RegisterNetworkComponentTypes();
    RegisterShellComponentTypes();
    // The story screens' classes replace the story engine's bases, so they register last.
    RegisterStoryLayerComponentTypes();
    RegisterStoryScreenComponentTypes();
}

Initialization* Initialization::CreateFirstScene()
{
    RegisterComponentTypes();
    platform::GameObject* root = platform::ui::UIRoot::CreateDefault();
    // GameManager::InitUIRootTag searches by the same enumerator name, so the tag has to come from
    // EnumName as well.
    root->SetTag(EnumName(kTAG::UIRoot));
    root->SetPersistent(true);
    if (auto* cam = platform::GameObject::FindWithTag(EnumName(kTAG::MainCamera))) cam->SetPersistent(true);

    const kTAG audioTags[] = {kTAG::AudioSourceForBGM, kTAG::AudioSourceForEffect, kTAG::AudioSourceForStoryEffect,
                              kTAG::AudioSourceForVoice};
    // One object per sound channel, named and tagged alike; SetupSoundChannels hands the same four
    // tags to SoundManager.
    for (kTAG tag : audioTags)
    {
        auto* go = platform::GameObject::Create(EnumName(tag));
        go->SetTag(EnumName(tag));
        go->SetPersistent(true);
    }
    // The name is a contract: GameManager::FindSpineController looks up this exact text and takes
    // the UISpineCharacter from the object.
    auto* characterCamera = platform::GameObject::Create("CharacterCamera");
    characterCamera->SetPersistent(true);
    characterCamera->AddComponent<UISpineCharacter>();

    auto* startup = platform::GameObject::Create("Initialization");
    startup->SetTag(EnumName(kTAG::Initialization));
    startup->SetPersistent(true);
    // Added last, so the root, the audio objects and the character camera exist by the time Awake
    // looks for them.
    return startup->AddComponent<Initialization>();
}

// ---------------------------------------------------------------- start-up chain

void Initialization::Awake()
{
    // Lets the chain start once per component; a later restart goes through ReStart instead.
    if (m_Started) return;
    m_Started = true;
    TapjoyManager::EnsureTapjoySettingsEarly();
    auto* prefs = PreferenceManager::Instance();
    // Written when no start time is stored yet; later runs keep the first one.
    if (!prefs->HasKey("StartTime")) prefs->SaveString("StartTime", DateTime::Now().ToString());
    // Needs the root tagged in CreateFirstScene. 720 x 1280 is the design size the fit ratios are
    // measured against.
    GameManager::Instance()->Initialization(kTAG::UIRoot, 720, 1280, ScreenOrientation::Portrait);
    PoolManager::Instance()->Initialization(kTAG::UIRoot);
    AirBridgeManager::Instance()->Initialization();
    GPGSManager::Instance()->Initialization();
    DefaultInit();
    CouponManager::Instance()->Initialization();
    InitToReady();
}

void Initialization::DefaultInit()
{
    TextManager::Instance()->LoadLocalTextFile("Scripts/STRING_LOCAL", true);
    DataManager::Instance()->LoadSettingData();
    // OnScreenTouchEvent asks the pool for this type, so the UITouchEffect pool created below
    // belongs with it.
    GameManager::Instance()->SetTouchEffectType(std::type_index(typeid(UITouchEffect)));
    // ReStart clears the pools, so they are created here, on the path that start-up and restart
    // share, and not in Awake.
    auto* pools = PoolManager::Instance();
    pools->Create<UITouchEffect>(Constants::kPREFAB_UI_COMMON_TOUCH_EFFECT, 1);
    pools->Create<UIToast>(Constants::kPREFAB_UI_COMMON_TOAST, 1);
    pools->Create<UIPopUp>(Constants::kPREFAB_UI_POPUP, 1);
    pools->Create<UIEpisodeRewardPopup>(Constants::kPREFAB_UI_EPISODE_POPUP, 1);
    pools->Create<UICommonCharacter>(Constants::kPREFAB_UI_CHARACTER, 3);
    PopupManager::Instance()->SetBtnSFX("CONFIRM", "CANCEL");
    PopupManager::Instance()->SetShowSFX("TOAST");
    PopupManager::Instance()->m_ShowSFX = "TOAST";
    SetupSoundChannels();
}

void Initialization::SetupSoundChannels()
{
    auto* sound = SoundManager::Instance();
    sound->SetAudioSourceForBGMTag(kTAG::AudioSourceForBGM);
    sound->SetAudioSourceForEffectTag(kTAG::AudioSourceForEffect);
    sound->SetAudioSourceForStoryEffectTag(kTAG::AudioSourceForStoryEffect);
    sound->SetAudioSourceForVoiceTag(kTAG::AudioSourceForVoice);
    sound->SetBGMRootPath("Sounds/BGM/");
    sound->SetEffectRootPath("Sounds/SFX/");
    sound->SetVoiceRootPath("Sounds/VOICE/");
}

void Initialization::InitToReady()
{
    // The advertising id is asked for so the platform has it early; the answer is not used here.
    (void)platform::device::AdvertisingIdentifier();
    InitFirebase();
}

void Initialization::InitFirebase()
{
    m_Stage = Stage::WaitingForDependencies;
    // The answer may arrive after this component is gone. The handle then gives null and the chain
    // stops, where a captured this would dangle.
    platform::Handle<Initialization> self(this);
    FirebaseManager::CheckDependencies([self](bool available) {
        Initialization* init = self.Get();
        if (!init) return;
        if (!available)
        {
            // The chain ends here: the popup gets no callback, so closing it does not lead to
            // StartGame.
            init->m_Stage = Stage::DependenciesFailed;
            platform::Log::Error("Cloud back-end dependencies are not available");
            PopupManager::Instance()->OneBtnLocalPopup(0, 10000, 0, true, nullptr);
            return;
        }
        FirebaseManager::Instance()->Initialization();
        AirBridgeManager::Instance()->SyncUserID();
        init->StartGame();
    });
}

void Initialization::StartGame()
{
    AdmobManager::Instance()->Initialization();
    TapjoyManager::Instance()->initialization("Offerwall_Android");
    auto* gm = GameManager::Instance();
    gm->Push<UINetworkLoading>(Constants::kPREFAB_UI_COMMON_NETWORK_LOADING);
    SetupSoundChannels();
    // The volumes come from the settings loaded in DefaultInit, so StartGame has to run after it.
    auto& setting = DataManager::Instance()->SettingData();
    SoundManager::Instance()->SetBGMVolume(setting.BGM_VOLUME);
    SoundManager::Instance()->SetEffectVolume(setting.SFX_VOLUME);
    PoolManager::Instance()->Create<UIAssetDirection>(Constants::kPREFAB_UI_COMMON_ASSET_DIRECTION, 1);
    // Set before the title is pushed, because its callback may run the rest of the chain at once
    // and move m_Stage on to Download or WaitingForNetwork; setting it afterwards would overwrite
    // that.
    m_Stage = Stage::Started;
    platform::Handle<Initialization> self(this);
    // The version check hangs on this callback, which Push runs only if the title was created,
    // survived its own Initialization and has a UITitle component.
    gm->Push<UITitle>(
        [self](UITitle*) {
            VersionCheckManager::Instance()->CheckVersion([self] {
                if (Initialization* init = self.Get()) init->OpenDownloadWhenReachable();
            });
        },
        Constants::kPREFAB_UI_TITLE);
}

void Initialization::OpenDownload()
{
    m_Stage = Stage::Download;
    // The title is not popped here; the download screen is registered beside it.
    GameManager::Instance()->Push<UIBundle>(Constants::kPREFAB_UI_BUNDLE);
}

void Initialization::CallCheckInternetPopUp()
{
    m_Stage = Stage::WaitingForNetwork;
    platform::Handle<Initialization> self(this);
    // Confirming the popup tests the network again, so a player who is still offline gets the
    // popup again, with no limit on the number of tries.
    PopupManager::Instance()->OneBtnLocalPopup(0, 8019, 0, true, [self] {
        if (Initialization* init = self.Get()) init->OpenDownloadWhenReachable();
    });
}

void Initialization::OpenDownloadWhenReachable()
{
    if (platform::device::InternetReachability() == platform::device::NetworkReachability::NotReachable)
        CallCheckInternetPopUp();
    else
        OpenDownload();
}

// ---------------------------------------------------------------- restart

void Initialization::ReStart()
{
    platform::Handle<Initialization> self(this);
    // The callback runs at the end of Clear, after the layers' own teardown, so that teardown
    // still finds the managers disposed below.
    GameManager::Instance()->Clear([self] {
        Initialization* init = self.Get();
        if (!init) return;
        // The HasInstance tests keep the teardown from reaching for managers that do not exist
        // yet.
        if (SoundManager::HasInstance()) SoundManager::Instance()->DisposeObject();
        if (IAPManager::HasInstance()) IAPManager::Instance()->DisposeObject();
        PoolManager::Instance()->Clear();
        if (BundleManager::HasInstance()) BundleManager::Instance()->DisposeObject();
        if (DataManager::HasInstance()) DataManager::Instance()->DisposeObject();
        if (StoryManager::HasInstance()) StoryManager::Instance()->DisposeObject();
        AdmobManager::Instance()->DisposeObject();
        ++init->m_RestartCount;
        // Same order as at start-up: DefaultInit brings back the texts, settings and pools that
        // StartGame and its screens use. The dependency check and Awake's one-time set-up are not
        // repeated.
        init->DefaultInit();
        init->StartGame();
    });
}

void Initialization::RestartForAccountLink()
{
    // A successful cloud load itself replaces "user"; a failed one keeps the local record, so the
    // player never ends up without one.
    platform::Handle<Initialization> self(this);
    // The restart follows whether or not the load worked; the result only decides on the warning.
    // Waiting for the answer makes sure DefaultInit reads its data after the load has settled.
    DataManager::Instance()->LoadGPGS([self](bool loaded) {
        if (!loaded) platform::Log::Warning("Account link: the cloud save did not load; the local record stays");
        if (Initialization* init = self.Get()) init->ReStart();
    });
}
