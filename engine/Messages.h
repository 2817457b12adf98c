// By-name messages: every behaviour on the target object that declares an
// operation of that name runs it at once. With no receiver the engine logs
// an error and nothing else happens.
#pragma once
#include <string_view>

#include "engine/Reflect.h"

namespace engine {

class GameObject;

void sendMessage(GameObject& target, std::string_view name);
void sendMessage(GameObject& target, std::string_view name, int argument);
void sendMessage(GameObject& target, std::string_view name, float argument);
// Returns how many operations ran.
int sendMessage(GameObject& target, std::string_view name, const MessageArg& argument);

}  // namespace engine
