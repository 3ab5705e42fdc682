#include "engine/check_names.h"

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

}  // namespace

std::string_view CheckName(std::string_view id) {
  for (const auto& [check, name] : kCheckNames)
    if (check == id) return name;
  return id;
}

}  // namespace korvane
