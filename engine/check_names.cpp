/*
 * Run-time lookups in kCheckDefinitions by a linear search on the id. An id that has no row falls
 * back to the id itself as its name and to Ratio as its quantity.
 */
#include "engine/check_names.h"

namespace korvane {

std::span<const CheckDefinition> CheckDefinitions() { return kCheckDefinitions; }

const CheckDefinition* FindCheckDefinition(std::string_view id) {
  for (const CheckDefinition& c : kCheckDefinitions)
    if (c.id == id) return &c;
  return nullptr;
}

std::string_view CheckName(std::string_view id) {
  const CheckDefinition* c = FindCheckDefinition(id);
  return c != nullptr ? c->name : id;
}

CheckQuantity QuantityOf(RuleSet rules, std::string_view id) {
  const CheckDefinition* c = FindCheckDefinition(id);
  return c != nullptr ? c->Under(rules).quantity : CheckQuantity::Ratio;
}

}  // namespace korvane
