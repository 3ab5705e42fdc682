#include "engine/check_names.h"

#include <span>
#include <utility>

namespace korvane {
namespace {

constexpr std::pair<std::string_view, std::string_view> kCheckNames[] = {
    {"strength", "强度"},
    {"strength-gross", "毛截面强度"},
    {"strength-net", "净截面强度"},
    {"stability", "整体稳定"},
    {"slenderness", "长细比"},
    {"flange", "翼缘宽厚比"},
    {"web", "腹板高厚比"},
    {"tube-wall", "径厚比"},
    {"effective-strength", "有效截面强度"},
    {"effective-stability", "有效截面稳定"},
};

// The checks whose value and limit are stresses, by rule set.
constexpr std::string_view kClassicStresses[] = {"strength", "stability"};
constexpr std::string_view kGb2017Stresses[] = {"strength-gross", "strength-net",
                                                "effective-strength"};

}  // namespace

CheckQuantity QuantityOf(RuleSet rules, std::string_view id) {
  const auto stresses = rules == RuleSet::Classic
                            ? std::span<const std::string_view>(kClassicStresses)
                            : std::span<const std::string_view>(kGb2017Stresses);
  for (const std::string_view s : stresses)
    if (s == id) return CheckQuantity::Stress;
  return CheckQuantity::Ratio;
}

std::string_view CheckName(std::string_view id) {
  for (const auto& [check, name] : kCheckNames)
    if (check == id) return name;
  return id;
}

}  // namespace korvane
