#pragma once
// Demo rigs for the four main characters (codes 2 to 5), drawn from simple shapes.
//
// For each code c it writes under <folder>/SkeletonData/:
//   char_c_SkeletonData.asset (+ .png)      story rig, no costume
//   char_c_1_SkeletonData.asset, char_c_2_SkeletonData.asset (+ .png)   story rig in costume 1, 2
//   char_c_Interrogate_SkeletonData.asset   interrogation rig (shares the no-costume picture)
// and the rig templates of the "Spine" bundle (see below).
#include <string>
#include <vector>

namespace rigs
{
// The character codes that get rigs.
std::vector<int> CharacterCodes();

// File name (without folder) of a story rig; costume 0 is the costume-free one.
std::string StoryRigName(int code, int costume);
std::string InterrogationRigName(int code);
extern const char* const kRigExtension;  // ".asset"
extern const char* const kRigFolder;     // "SkeletonData"

// The rig templates, under <folder>/@spine/ (the packer's bundle lead): the story rig and one
// interrogation rig per code, as asset paths without extension.
extern const char* const kPrefabBundleFolder;  // "@spine"
extern const char* const kPrefabExtension;     // ".prefab"
extern const char* const kStoryPrefab;         // "spine/Prefab/Main Episode/UIMainCharacter"
std::string InterrogationPrefabPath(int code);

// Writes every rig, atlas picture and rig template; false (with the reason in `error`) on the first fault.
// `written` receives the paths of the files, relative to `folder`.
bool WriteAllRigs(const std::string& folder, std::vector<std::string>* written, std::string* error);
}  // namespace rigs
