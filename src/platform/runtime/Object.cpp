/*
 * Gives each object its own increasing id and the life token whose release empties its handles.
 */
#include "platform/runtime/Object.h"

namespace platform
{
namespace
{
uint64_t g_NextId = 1;
}

Object::Object() : m_Id(g_NextId++), m_Life(std::make_shared<char>(0)) {}

Object::~Object() { m_Life.reset(); }
}  // namespace platform
