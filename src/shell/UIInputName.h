#pragma once
// The name prompt before the first episode. Submitting saves the name through the server;
// either way the popup pops itself, which runs the action it was pushed with.
#include <string>

#include "frame/GameManager.h"
#include "frame/SLayer.h"
#include "server/NetworkManager.h"

class UIInputName : public SLayer
{
public:
    void Submit(const std::string& name)
    {
        if (name.empty()) return;
        NetworkManager::Instance()->ReqInputName(name, [] { GameManager::Instance()->Pop<UIInputName>(); });
    }
    void Cancel() { GameManager::Instance()->Pop<UIInputName>(); }
};
