#include "shell/ShellServices.h"

// The text and sound managers of the frame; until one is in the build its part is silent.
#if __has_include("frame/TextManager.h")
#include "frame/TextManager.h"
#define SHELL_HAS_TEXT 1
#endif
#if __has_include("frame/SoundManager.h")
#include "frame/SoundManager.h"
#define SHELL_HAS_SOUND 1
#endif
#if __has_include("frame/LocalizationSettings.h")
#include "frame/LocalizationSettings.h"
#define SHELL_HAS_LANGUAGE 1
#endif

namespace shell
{
std::string LocalText(int id)
{
#ifdef SHELL_HAS_TEXT
    return TextManager::Instance()->GetLocalText(id);
#else
    (void)id;
    return {};
#endif
}

std::string BundleText(int id)
{
#ifdef SHELL_HAS_TEXT
    return TextManager::Instance()->GetBundleText(id);
#else
    (void)id;
    return {};
#endif
}

void LoadServerTextTable()
{
#ifdef SHELL_HAS_TEXT
    TextManager::Instance()->LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
#endif
}

void PlaySfx(const std::string& name)
{
    if (name.empty()) return;
#ifdef SHELL_HAS_SOUND
    SoundManager::Instance()->PlayEffect(name, 1.0f);
#endif
}

void PlayBGM(const std::string& name)
{
#ifdef SHELL_HAS_SOUND
    SoundManager::Instance()->PlayBGM(name);
#else
    (void)name;
#endif
}

void SetVolumes(float bgm, float sfx, float voice)
{
#ifdef SHELL_HAS_SOUND
    auto* s = SoundManager::Instance();
    s->SetBGMVolume(bgm);
    s->SetEffectVolume(sfx);
    s->SetVoiceVolume(voice);
#else
    (void)bgm, (void)sfx, (void)voice;
#endif
}

void SetVoiceVolume(float voice)
{
#ifdef SHELL_HAS_SOUND
    SoundManager::Instance()->SetVoiceVolume(voice);
#else
    (void)voice;
#endif
}

std::string CurrentLanguageName()
{
#ifdef SHELL_HAS_LANGUAGE
    return LocalizationSettings::Instance()->GetCurrentLanguage();
#else
    return "English";
#endif
}
}  // namespace shell
