// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/option_values.h"

#include "text/text.h"
#include "app/common/our_texts.h"

namespace velmor::frontend {

// Builds the handlers that the option tables run on an option's value. A handler returns an empty
// string once the value is stored, or an error text, in which case its target keeps what it held.
// Handlers refer to their targets instead of copying them, so the targets must outlive the option
// table.
ValueApply SeedInto(std::optional<std::uint64_t>& seed) {
    return [&seed](const std::string& value) -> std::string {
        const std::optional<std::uint64_t> parsed = ParseDecimal(value);
        if (!parsed)
            return Say({"--seed needs a non-negative integer, not '{1}'",
                        "--seed wymaga nieujemnej liczby całkowitej, a nie '{1}'"},
                       {value});
        seed = *parsed;
        return {};
    };
}

ValueApply TextInto(std::optional<std::string>& text) {
    // An empty value still sets the optional, so it stays distinct from an option not given.
    return [&text](const std::string& value) -> std::string {
        text = value;
        return {};
    };
}

ValueApply FolderInto(std::optional<std::string>& folder, const std::string& option) {
    // The option's name is captured by copy, because SharedOptionSpecs passes a temporary.
    return [&folder, option](const std::string& value) -> std::string {
        if (value.empty()) return Say({"option {1} needs a folder", "opcja {1} wymaga katalogu"}, {option});
        folder = value;
        return {};
    };
}

std::vector<OptionSpec> SharedOptionSpecs(DataFolderChoice& data, std::optional<std::uint64_t>& seed, bool& journal) {
    return {
        Valued("data-dir", FolderInto(data.dataDir, "--data-dir")),
        Flag("user-data", [&data] { data.userData = true; }),
        Valued("seed", SeedInto(seed)),
        Flag("no-journal", [&journal] { journal = false; }),
    };
}

}  // namespace velmor::frontend
