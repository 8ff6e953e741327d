#pragma once
// Base of every scene component of the game: caches its own object and transform and
// declares the one teardown (DisposeObject) that the registry, the pools and restart call.
#include "platform/runtime/Component.h"
#include "platform/runtime/GameObject.h"

class SObject : public platform::Component
{
public:
    platform::GameObject* CacheGameObject();
    platform::Transform* CacheTransform();

    virtual void DisposeObject() = 0;
    virtual void Show();
    virtual void Hide();

protected:
    platform::GameObject* m_CacheGameObject = nullptr;
    platform::Transform* m_CacheTransform = nullptr;
};
