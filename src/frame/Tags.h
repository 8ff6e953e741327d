#pragma once
// Tags by which the frame finds its scene objects; the tag's text is the value's name.
#include "frame/Enum.h"

GAME_ENUM(kTAG,
          UIRoot = 0,
          MainCamera = 1,
          AudioSourceForBGM = 2,
          AudioSourceForEffect = 3,
          AudioSourceForStoryEffect = 4,
          AudioSourceForVoice = 5,
          Initialization = 6)
