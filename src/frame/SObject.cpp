/*
 * Looks up a component's own object and transform on first use and keeps them; showing and hiding
 * switch the whole object's active state.
 */
#include "frame/SObject.h"

platform::GameObject* SObject::CacheGameObject()
{
    if (!m_CacheGameObject) m_CacheGameObject = GetGameObject();
    return m_CacheGameObject;
}

platform::Transform* SObject::CacheTransform()
{
    if (!m_CacheTransform) m_CacheTransform = &GetTransform();
    return m_CacheTransform;
}

void SObject::Show() { CacheGameObject()->SetActive(true); }

void SObject::Hide() { CacheGameObject()->SetActive(false); }
