#pragma once
// The voice download layer; voices are not downloaded separately, so it only names its bundle.
#include "frame/SLayer.h"

class UILoadingVoice : public SLayer
{
public:
    static constexpr const char* kBUNDLE_NAME = "voice";
    static constexpr const char* kPATH = "voice/{0}";
    static constexpr const char* kASSETNAME_NORMAL = "char_{0}_SkeletonData";
    static constexpr const char* kASSETNAME_COSTUME = "char_{0}_{1}_SkeletonData";
};
