/*
 * Builds a MemberRequest from a JavaScript object of form fields. Only string members count; a
 * missing or non-string member falls back to a default. An unknown rule set, section kind or
 * flange edge, or a separator that is not exactly one character, throws invalid_argument carrying
 * the field's name. The text inputs are then copied over the request's defaults.
 */
#include "web/member_fields.h"

#include <stdexcept>

#include "engine/list_items.h"
#include "engine/member_inputs.h"
#include "engine/sections/section_kinds.h"

namespace korvane {
namespace {

std::string Field(const emscripten::val& fields, std::string_view name,
                  const std::string& fallback) {
  const emscripten::val v = fields[std::string(name)];
  // A number counts as absent, so {kind: 2} falls back to "0".
  return v.isString() ? v.as<std::string>() : fallback;
}

}  // namespace

MemberRequest MemberRequestOf(const emscripten::val& fields) {
  MemberRequest request;
  const std::optional<RuleSet> rules = FindRuleSet(Field(fields, "rules", "classic"));
  if (!rules) throw std::invalid_argument("rules");
  request.rules = *rules;
  const std::string sep = Field(fields, "sep", ".");
  if (sep.size() != 1) throw std::invalid_argument("sep");
  request.numbers.decimal_separator = sep[0];

  RunInputs& in = request.inputs;
  // The kind text is resolved against the chosen rule set, so rules must be settled before this
  // lookup.
  const std::optional<int> kind = FindSectionKind(Field(fields, "kind", "0"), *rules);
  if (!kind) throw std::invalid_argument("kind");
  const SectionKindDefinition& definition = *FindSectionKind(*kind);
  in.kind = *kind;
  in.kind_text = definition.name;
  const std::optional<int> edge =
      FindListItem(Field(fields, "edge", "0"), kFlangeEdgeItems);
  if (!edge) throw std::invalid_argument("edge");
  in.edge = *edge;
  // The index returned by FindListItem also selects the item's text, keeping edge and edge_text in
  // step.
  in.edge_text = kFlangeEdgeItems[static_cast<std::size_t>(*edge)];

  for (const InputDefinition& input : kInputDefinitions) {
    if (input.place != InputPlace::Text) continue;
    std::string& text = input.text(in);
    // Each text input except section takes its field or keeps its default. Section is set only for
    // a kind that reads it, and then to the field or to an empty string.
    if (input.name != "section")
      text = Field(fields, input.name, text);
    else if (definition.Reads("section"))
      text = Field(fields, "section", "");
  }
  request.grade = Field(fields, "grade", request.grade);
  return request;
}

}  // namespace korvane
