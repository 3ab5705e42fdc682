#include "engine/check_names.h"

#include <array>

namespace korvane {
namespace {

constexpr CheckQuantity kStress = CheckQuantity::Stress;
constexpr CheckQuantity kRatio = CheckQuantity::Ratio;

// {id, name, classic, gb50017-2017, classic quantity, gb50017-2017 quantity}.
constexpr std::array<CheckDefinition, 10> kChecks = {{
    {"strength", "强度", true, false, kStress, kRatio},
    {"strength-gross", "毛截面强度", false, true, kRatio, kStress},
    {"strength-net", "净截面强度", false, true, kRatio, kStress},
    {"stability", "整体稳定", true, true, kStress, kRatio},
    {"slenderness", "长细比", false, true, kRatio, kRatio},
    {"flange", "翼缘宽厚比", true, true, kRatio, kRatio},
    {"web", "腹板高厚比", true, true, kRatio, kRatio},
    {"tube-wall", "径厚比", true, true, kRatio, kRatio},
    {"effective-strength", "有效截面强度", false, true, kRatio, kStress},
    {"effective-stability", "有效截面稳定", false, true, kRatio, kRatio},
}};

const CheckDefinition* Find(std::string_view id) {
  for (const CheckDefinition& c : kChecks)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace

std::span<const CheckDefinition> CheckDefinitions() { return kChecks; }

std::string_view CheckName(std::string_view id) {
  const CheckDefinition* c = Find(id);
  return c != nullptr ? c->name : id;
}

CheckQuantity QuantityOf(RuleSet rules, std::string_view id) {
  const CheckDefinition* c = Find(id);
  if (c == nullptr) return CheckQuantity::Ratio;
  return rules == RuleSet::Classic ? c->classic_quantity : c->gb2017_quantity;
}

}  // namespace korvane
