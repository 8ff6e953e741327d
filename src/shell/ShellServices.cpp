/*
 * Thin forwarding layer between the shell's screens and the text, sound and language singletons.
 * It keeps no state, so each call acts on the shared manager at once.
 */
#include "shell/ShellServices.h"

#include "frame/LocalizationSettings.h"
#include "frame/SoundManager.h"
#include "frame/TextManager.h"

namespace shell
{
std::string LocalText(int id)
{
    return TextManager::Instance()->GetLocalText(id);
}

std::string BundleText(int id)
{
    return TextManager::Instance()->GetBundleText(id);
}

void LoadServerTextTable()
{
    TextManager::Instance()->LoadBundleTextFile(kBUNDLE::Scripts, "Scripts/STRING_SERVER", ".json", true);
}

void PlaySfx(const std::string& name)
{
    // Lets callers pass an unset sound name without a check, as with PopupManager's m_ShowSFX,
    // which starts out empty.
    if (name.empty()) return;
    SoundManager::Instance()->PlayEffect(name, 1.0f);
}

void PlayBundleSfx(const Enum& key)
{
    SoundManager::Instance()->PlayEffect(kBUNDLE::SFX, key, 1.0f);
}

void PlayBGM(const std::string& name)
{
    SoundManager::Instance()->PlayBGM(name);
}

void SetVolumes(float bgm, float sfx, float voice)
{
    auto* s = SoundManager::Instance();
    s->SetBGMVolume(bgm);
    s->SetEffectVolume(sfx);
    s->SetVoiceVolume(voice);
}

void SetVoiceVolume(float voice)
{
    // Changes the voice level alone; SetVolumes goes through the same setter, so the last call
    // wins.
    SoundManager::Instance()->SetVoiceVolume(voice);
}

std::string CurrentLanguageName()
{
    return LocalizationSettings::Instance()->GetCurrentLanguage();
}
}  // namespace shell
