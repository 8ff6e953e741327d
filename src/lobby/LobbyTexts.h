#pragma once
// Fixed labels of the lobby's templates name their text by id ("localText" or "bundleText" in the
// node's values); filled at each show so a language change reaches them.
#include "platform/runtime/GameObject.h"

namespace lobby
{
void FillTemplateTexts(platform::GameObject* root);
}
