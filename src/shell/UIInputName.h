#pragma once
// The name prompt lives with the story screens; the shell keeps this include for its callers.
#include "story_screens/UIInputName.h"
