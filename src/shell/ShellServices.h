#pragma once
// Texts, sounds and languages as the shell's screens use them.
#include <string>

#include "frame/Enum.h"

namespace shell
{
std::string LocalText(int id);   // local table; "" for a missing id
std::string BundleText(int id);  // downloaded table; "" for a missing id
// A built-in interface sound by name ("Sounds/SFX/" + name); an empty name plays nothing.
void PlaySfx(const std::string& name);
// An effect of the downloaded SFX bundle by its key.
void PlayBundleSfx(const Enum& key);
// Built-in music by its name.
void PlayBGM(const std::string& name);
void SetVolumes(float bgm, float sfx, float voice);
void SetVoiceVolume(float voice);
// The downloaded text table "Scripts/STRING_SERVER" from the Scripts bundle, replacing the old one.
void LoadServerTextTable();
std::string CurrentLanguageName();
}  // namespace shell
