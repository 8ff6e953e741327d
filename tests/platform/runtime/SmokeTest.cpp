/*
 * Passes whenever the engine fixture and GameObject headers compile and link.
 */
#include "support/EngineFixture.h"
#include "platform/runtime/GameObject.h"
TEST(Smoke, Builds) { SUCCEED(); }
