/*
 * Keeps one pool of particle objects per picture name. Create makes the pool, Pop hands out an
 * object stamped with that name, and disposing the object leads through Push back to the pool
 * found by the same name.
 */
#include "story/VNParticleManager.h"


void VNParticleObject::DisposeObject() { VNParticleManager::Instance()->Push(this); }

void VNParticleManager::Create(const VNBackgroundParticleData& data, int count)
{
    if (HasKey(data.IMAGE_NAME)) return;
    // No pool is stored in this case, so a later Pop for the name returns null.
    if (data.PREFAB.empty())
    {
        platform::Log::Error("particle template missing for " + data.IMAGE_NAME);
        return;
    }
    m_DicObject.emplace(data.IMAGE_NAME, std::make_unique<PoolObjects>(&GetTransform(), data.PREFAB, count));
}

VNParticleObject* VNParticleManager::Pop(const std::string& name, platform::Transform* parent)
{
    auto it = m_DicObject.find(name);
    if (it == m_DicObject.end()) return nullptr;
    VNParticleObject* obj = it->second->Pop<VNParticleObject>(parent);
    if (!obj) return nullptr;
    platform::Transform& t = obj->GetTransform();
    t.SetLocalPosition(platform::Vec3{0, 0, 0});
    t.SetLocalScale(1);
    t.SetLocalRotation(0);
    // The name is the key that brings it home.
    obj->GetGameObject()->SetName(name);
    return obj;
}

void VNParticleManager::Push(VNParticleObject* obj)
{
    if (!obj) return;
    // Renaming a popped object breaks this lookup, and an object whose pool is gone is left
    // untouched.
    auto it = m_DicObject.find(obj->GetGameObject()->GetName());
    if (it == m_DicObject.end()) return;
    it->second->Push(obj);
}

void VNParticleManager::Clear()
{
    for (auto& [name, pool] : m_DicObject) pool->Clear();
    m_DicObject.clear();
}

void VNParticleManager::DisposeObject()
{
    // The pools go first, while the manager they were created under still stands.
    Clear();
    SingletonGameObject<VNParticleManager>::DisposeObject();
}
