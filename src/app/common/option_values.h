#pragma once
// Value parsers for the option tables, shared so that --seed and the
// folders read alike in every program.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmor::frontend {

using ValueApply = std::function<std::string(const std::string&)>;

// A non-negative decimal integer that fits 64 bits.
ValueApply SeedInto(std::optional<std::uint64_t>& seed);
// Any text, the empty one too.
ValueApply TextInto(std::optional<std::string>& text);
// A folder: the empty text is refused.
ValueApply FolderInto(std::optional<std::string>& folder, const std::string& option);

}  // namespace velmor::frontend
