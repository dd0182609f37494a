// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/common/command_line.h"
#include "app/common/our_texts.h"

#include <optional>

namespace velmor::frontend {
namespace {

// Walks the arguments once from left to right, collecting operands and running each option's apply
// callback as it is met. FindLong and FindShort look options up in the caller's table, where the
// first match wins. The first error ends the walk, but callbacks of earlier options have already
// run by then, so a caller must check error before relying on what they set.
const OptionSpec* FindLong(const std::vector<OptionSpec>& specs, const std::string& name) {
    for (const OptionSpec& option : specs)
        if (option.name == name) return &option;
    return nullptr;
}

const OptionSpec* FindShort(const std::vector<OptionSpec>& specs, char name) {
    for (const OptionSpec& option : specs)
        if (option.shortName != 0 && option.shortName == name) return &option;
    return nullptr;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs) {
    ParsedCommandLine result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            // Everything after "--" is copied as it stands, even words that begin with a dash; the
            // "--" itself is dropped.
            result.operands.insert(result.operands.end(), args.begin() + std::ptrdiff_t(i) + 1, args.end());
            break;
        }
        // "-" alone names standard input by custom: an operand.
        if (arg.size() < 2 || arg[0] != '-') {
            result.operands.push_back(arg);
            continue;
        }
        const OptionSpec* option = nullptr;
        std::string shown = arg;  // the option as the user wrote it, without "=value"
        std::optional<std::string> inlineValue;
        if (arg[1] == '-') {
            std::string name = arg.substr(2);
            // Splits at the first "=", so "--name=a=b" gives the value "a=b". "--name=" gives an
            // empty value, which still counts as given.
            if (const std::size_t eq = name.find('='); eq != std::string::npos) {
                inlineValue = name.substr(eq + 1);
                name.resize(eq);
                shown = "--" + name;
            }
            option = FindLong(specs, name);
        } else if (arg.size() == 2) {
            // Short options stand alone: "-hv" or "-h=1" matches neither branch, leaves option
            // null and is reported as unknown.
            option = FindShort(specs, arg[1]);
        }
        if (option == nullptr) {
            result.error = Say({"unknown option '{1}'", "nieznana opcja '{1}'"}, {shown});
            return result;
        }
        std::string value;
        if (option->takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like, even one starting with a dash,
                // and moves i on so that it is not parsed again.
                value = args[++i];
            } else {
                result.error = Say({"option {1} needs a value", "opcja {1} wymaga wartości"}, {shown});
                return result;
            }
        } else if (inlineValue) {
            result.error = Say({"option {1} takes no value", "opcja {1} nie przyjmuje wartości"}, {shown});
            return result;
        }
        if (std::string error = option->apply(value); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    return result;
}

// Wraps a plain setter in the form apply needs: the value is ignored and the empty text returned
// means a flag cannot fail.
OptionSpec Flag(std::string name, std::function<void()> set, char shortName) {
    return OptionSpec{std::move(name), false,
                      [set = std::move(set)](const std::string&) {
                          set();
                          return std::string();
                      },
                      shortName};
}

// The 0 leaves the option without a short form, as FindShort skips such entries.
OptionSpec Valued(std::string name, std::function<std::string(const std::string&)> apply) {
    return OptionSpec{std::move(name), true, std::move(apply), 0};
}

}  // namespace velmor::frontend
