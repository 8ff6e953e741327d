#pragma once
// Named members of live screens that tutorial tables point at: a screen's class name and a member
// name resolve to the scene objects that member holds right now.
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "frame/GameManager.h"

namespace platform
{
class GameObject;
}

class TutorialTargets
{
public:
    enum class Result
    {
        Found,
        NoClass,
        NoLayer,
        NoMember,
        NotObjects,
    };
    using Getter = std::function<std::vector<platform::GameObject*>(SLayer&)>;

    template <class T>
    static void Expose(const std::string& className, const std::string& member,
                       std::function<std::vector<platform::GameObject*>(T&)> get)
    {
        Entry& e = Classes()[className];
        e.type = typeid(T);
        e.members[member] = [get](SLayer& layer) -> std::vector<platform::GameObject*> {
            auto* t = dynamic_cast<T*>(&layer);
            return t ? get(*t) : std::vector<platform::GameObject*>{};
        };
    }
    // A member that holds one scene object.
    template <class T>
    static void ExposeObject(const std::string& className, const std::string& member, platform::GameObject* T::*field)
    {
        Expose<T>(className, member, [field](T& t) {
            return t.*field ? std::vector<platform::GameObject*>{t.*field} : std::vector<platform::GameObject*>{};
        });
    }
    static void Forget(const std::string& className) { Classes().erase(className); }

    static Result Find(const std::string& className, const std::string& member, std::vector<platform::GameObject*>& out);
    // The members of the game's own screens.
    static void RegisterGameMembers();

private:
    struct Entry
    {
        std::type_index type = typeid(void);
        std::map<std::string, Getter> members;
    };
    static std::map<std::string, Entry>& Classes();
};
