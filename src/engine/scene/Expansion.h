#pragma once

#include "engine/base/Reader.h"
#include "engine/scene/Content.h"

namespace tolvane::engine {

/// Writes out the templates that an entity's description uses, so that only plain entities are left.
///
///     template: ui/button          starts from content/templates/ui/button.yaml
///     with: { label: play }        gives values to its `params`, which it uses as `$label`
///     overrides: { Icon: { … } }   changes the nearest entity of that name (or path) inside it
///
/// The other keys are laid over the template's: maps are merged, `children` are added after its own, and
/// anything else is replaced. A component given as `remove` is taken away. The entity's own `params` take
/// their defaults.
Node Expand(Node entity, Reader& reader);

std::string TemplatePath(std::string_view name);

/// The templates that a description names, and those that they name in turn, parsed on every processor and
/// on any thread: for a load that will soon expand it. A template that is missing or malformed is left out,
/// for the expansion to report.
Content::Parsed ParseTemplatesAhead(const Node& description, const Content::Source& source);

}  // namespace tolvane::engine
