/*
 * Looks up an input definition by name at run time, giving nullptr when no row has that name.
 */
#include "engine/member_inputs.h"

namespace korvane {

const InputDefinition* FindInput(std::string_view name) {
  for (const InputDefinition& d : kInputDefinitions)
    if (d.name == name) return &d;
  return nullptr;
}

}  // namespace korvane
