// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The shared command line: the parser itself, the tables of the console and
// the help language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/command_line.h"
#include "app/common/engine_reasons.h"
#include "app/common/help_language.h"
#include "app/common/our_texts.h"
#include "app/console/options.h"

namespace velmor::frontend {
namespace {

// A small table that records what the parser hands over.
struct Recorder {
    std::vector<std::string> seen;  // "name=value" in order
    // Each setter keeps a pointer to this recorder, so the recorder must outlive the specs and
    // must not be copied or moved while they are in use.
    std::vector<OptionSpec> Specs() {
        // Builds one setter per option. The name is copied into the inner lambda because this
        // parameter is gone by the time the parser calls the setter.
        auto record = [this](std::string name) {
            return [this, name](const std::string& value) {
                // What a setter returns is the error text, empty for success. The value "bad" is
                // refused before anything is recorded, so the row "--file bad" expects an error
                // and an empty seen.
                if (value == "bad") return std::string("bad value for " + name);
                seen.push_back(name + "=" + value);
                return std::string();
            };
        };
        // Only flag has a short form, -f, and it takes no value: its setter gets an empty string,
        // so both "--flag" and "-f" are recorded as "flag=".
        return {OptionSpec{"flag", false, record("flag"), 'f'}, OptionSpec{"file", true, record("file")},
                OptionSpec{"other", true, record("other")}};
    }
};

TEST(CommandLine, LongOptionsOperandsAndTheEndOfOptions) {
    struct Case {
        std::vector<std::string> args;
        // The setter calls in order, repeats included. Options ahead of an error have already been
        // applied: "--flag --file" records "flag=" and then fails for want of a value.
        std::vector<std::string> seen;
        std::vector<std::string> operands;
        // The whole message, compared exactly; empty means that the line parses.
        std::string error;
    } cases[] = {
        {{}, {}, {}, ""},
        {{"--file", "a"}, {"file=a"}, {}, ""},
        {{"--file=a"}, {"file=a"}, {}, ""},
        {{"--file="}, {"file="}, {}, ""},
        {{"--file=a=b"}, {"file=a=b"}, {}, ""},
        {{"--file", "--flag"}, {"file=--flag"}, {}, ""},  // a separate value is taken as it is
        {{"--file", "-"}, {"file=-"}, {}, ""},
        {{"--flag", "x", "-f", "y"}, {"flag=", "flag="}, {"x", "y"}, ""},
        {{"-"}, {}, {"-"}, ""},
        {{"--", "--flag", "-f", "--"}, {}, {"--flag", "-f", "--"}, ""},
        {{"a", "--", "b"}, {}, {"a", "b"}, ""},
        {{"--file", "a", "--other=b", "--file", "c"}, {"file=a", "other=b", "file=c"}, {}, ""},
        {{"--bogus"}, {}, {}, "unknown option '--bogus'"},
        {{"--bogus=1"}, {}, {}, "unknown option '--bogus'"},
        {{"-x"}, {}, {}, "unknown option '-x'"},
        {{"-fx"}, {}, {}, "unknown option '-fx'"},
        {{"--fil", "a"}, {}, {}, "unknown option '--fil'"},  // no abbreviations
        {{"---flag"}, {}, {}, "unknown option '---flag'"},
        {{"--file"}, {}, {}, "option --file needs a value"},
        {{"--flag", "--file"}, {"flag="}, {}, "option --file needs a value"},
        {{"--flag=1"}, {}, {}, "option --flag takes no value"},
        {{"--flag="}, {}, {}, "option --flag takes no value"},
        {{"--file", "bad"}, {}, {}, "bad value for file"},
        {{"--bogus", "--file"}, {}, {}, "unknown option '--bogus'"},  // the first error is the one told
    };
    for (const Case& c : cases) {
        // A fresh recorder for each row, so that seen holds the calls of this row alone.
        Recorder recorder;
        const ParsedCommandLine parsed = ParseCommandLine(c.args, recorder.Specs());
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        EXPECT_EQ(parsed.error, c.error) << line;
        EXPECT_EQ(recorder.seen, c.seen) << line;
        // Operands are compared for good lines only; what they hold after an error is left open,
        // so a failing row can leave its list empty.
        if (c.error.empty()) {
            EXPECT_EQ(parsed.operands, c.operands) << line;
        }
    }
}

TEST(CommandLine, ConsoleOptionsInBothForms) {
    struct Case {
        std::vector<std::string> args;
        std::string error;  // a part of it; empty for a good line
    } cases[] = {
        {{"--data-dir", "kb", "--seed", "5", "--draws", "d", "--agent-log", "l"}, ""},
        {{"--data-dir=kb", "--seed=5", "--draws=d", "--agent-log=l"}, ""},
        {{"--seed"}, "option --seed needs a value"},
        {{"--seed=x"}, "--seed needs a non-negative integer, not 'x'"},
        {{"--data-dir="}, "option --data-dir needs a folder"},
        {{"--no-wait=yes"}, "option --no-wait takes no value"},
        {{"--user-data", "extra"}, ""},
    };
    // The rows split three ways: an expected error, the --user-data line, and the two full lines,
    // which share one set of checks and so must give the same options in either form.
    for (const Case& c : cases) {
        console::Options options;
        // The specs write straight into options, which must therefore live until the parse is
        // over.
        const ParsedCommandLine parsed = ParseCommandLine(c.args, console::OptionSpecs(options));
        if (!c.error.empty()) {
            // A search for a part, so that the text around it may change. The label reads args[0],
            // so no row here may have an empty args.
            EXPECT_NE(parsed.error.find(c.error), std::string::npos) << c.args[0] << " -> " << parsed.error;
            continue;
        }
        EXPECT_EQ(parsed.error, "") << c.args[0];
        if (c.args[0] == "--user-data") {
            EXPECT_TRUE(options.data.userData);
            // "extra" ends up as an operand, which shows that --user-data does not consume the
            // word after it.
            EXPECT_EQ(parsed.operands, std::vector<std::string>{"extra"});
            continue;
        }
        EXPECT_EQ(options.data.dataDir, "kb");
        EXPECT_EQ(options.seed, 5u);
        EXPECT_EQ(options.drawsFile, "d");
        EXPECT_EQ(options.agentLog, "l");
    }
    // The switches are tried on options of their own. Three of them clear a positive field (learn,
    // randomQuestions, chainStepping), while --no-wait and --no-swearing set a field that is
    // itself negative, hence the mix of true and false below.
    console::Options flags;
    const ParsedCommandLine parsed =
        ParseCommandLine({"--no-wait", "--no-learn", "--no-random-questions", "--no-chain-step", "--no-swearing"},
                         console::OptionSpecs(flags));
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(flags.noWait);
    EXPECT_FALSE(flags.learn);
    EXPECT_FALSE(flags.randomQuestions);
    EXPECT_FALSE(flags.chainStepping);
    EXPECT_TRUE(flags.noSwearing);
}

// The rows fix the precedence: LC_ALL, then LC_MESSAGES, then LANG, with an empty value passed
// over. LANGUAGE is a list tried in order: "de:pl_PL" skips German and gives Polish, while "de"
// alone leaves the choice to the locale. With no locale set, LANGUAGE is ignored just as under C.
TEST(HelpLanguage, FollowsTheMessagesLocale) {
    struct Case {
        std::map<std::string, std::string> environment;
        bool polish;
    } cases[] = {
        {{}, false},
        {{{"LANG", "pl_PL.UTF-8"}}, true},
        {{{"LANG", "pl"}}, true},
        {{{"LANG", "en_GB.UTF-8"}}, false},
        {{{"LANG", "plx_XX"}}, false},
        {{{"LANG", "C.UTF-8"}}, false},
        {{{"LC_MESSAGES", "pl_PL.UTF-8"}, {"LANG", "en_US.UTF-8"}}, true},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "pl_PL.UTF-8"}}, false},
        {{{"LC_ALL", ""}, {"LANG", "pl_PL.UTF-8"}}, true},
        // LANGUAGE picks among the languages we have, unless the locale is C.
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pl"}}, true},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "de:pl_PL"}}, true},
        {{{"LANG", "pl_PL.UTF-8"}, {"LANGUAGE", "en:pl"}}, false},
        {{{"LANG", "pl_PL.UTF-8"}, {"LANGUAGE", "de"}}, true},
        {{{"LANG", "C"}, {"LANGUAGE", "pl"}}, false},
        {{{"LANGUAGE", "pl"}}, false},
    };
    for (const Case& c : cases) {
        // Takes the place of the real environment, so the result does not depend on the machine.
        // An unset name gives null but an empty value gives "", which keeps the two cases apart.
        // The pointers lead into the row's own map and stay valid while it is unchanged.
        const EnvironmentLookup lookup = [&c](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.environment) shown += name + "=" + value + " ";
        EXPECT_EQ(PrefersPolish(lookup), c.polish) << shown;
        // The help must follow the same decision as PrefersPolish. The texts are compared, not the
        // pointers.
        EXPECT_STREQ(ChooseHelp({"en", "pl"}, lookup), c.polish ? "pl" : "en") << shown;
    }
}

// Our texts: the form of the language asked for, each placeholder by its
// argument in the order the form needs them; an argument's own braces are
// never read as placeholders, and a placeholder without an argument stays.
TEST(OurTexts, EachPlaceholderTakesItsArgumentInEitherLanguage) {
    // The Polish form uses the placeholders in reverse, so filling them by order of appearance
    // instead of by number would fail.
    constexpr OurText kMoved{"{1} moved to {2}", "do {2} przeniesiono {1}"};
    const struct {
        Language language;
        std::vector<std::string_view> arguments;
        std::string said;
    } cases[] = {
        {Language::English, {"a", "b"}, "a moved to b"},
        {Language::Polish, {"a", "b"}, "do b przeniesiono a"},
        {Language::English, {"{2}", "x"}, "{2} moved to x"},
        {Language::Polish, {"{1}{2}", "{1}"}, "do {1} przeniesiono {1}{2}"},
        {Language::English, {"only"}, "only moved to {2}"},
        {Language::English, {}, "{1} moved to {2}"},
    };
    for (const auto& c : cases) {
        std::string said;
        // The arguments are written out in braces at each call, so the row's size picks the call.
        // The default passes exactly two; a row with more needs a case of its own.
        switch (c.arguments.size()) {
        case 0:
            said = Say(c.language, kMoved);
            break;
        case 1:
            said = Say(c.language, kMoved, {c.arguments[0]});
            break;
        default:
            said = Say(c.language, kMoved, {c.arguments[0], c.arguments[1]});
            break;
        }
        EXPECT_EQ(said, c.said);
    }
    // Nine arguments, to reach the highest single digit: {1} takes "x", {9} takes "y", and the
    // seven empty ones between them are not used by either form.
    EXPECT_EQ(Say(Language::Polish, {"{9} a {1}", "{1} i {9}"}, {"x", "", "", "", "", "", "", "", "y"}), "x i y");
    // The language comes from the environment as the help's does.
    EXPECT_EQ(MessagesLanguage([](const char* name) -> const char* {
                  return std::string(name) == "LANG" ? "pl_PL.UTF-8" : nullptr;
              }),
              Language::Polish);
    // The C locale gives English, although LANG is set.
    EXPECT_EQ(
        MessagesLanguage([](const char* name) -> const char* { return std::string(name) == "LANG" ? "C" : nullptr; }),
        Language::English);
}

// The engine's reasons, worded in Polish when the sentence around them is:
// every fixed reason its sources give, and those with a part of their own;
// anything else (the system's error texts) as it is.
TEST(OurTexts, TheEnginesReasonsInTheLanguageOfTheSentence) {
    // The sources are read when the test runs, so a fixed reason added to one of them without a
    // Polish wording fails here.
    for (const char* source :
         {"knowledge/folder_lock.cpp", "knowledge/file_trust.cpp", "conversation/session_journal.cpp"}) {
        std::ifstream file(std::string(VELMOR_SOURCE) + "/" + source);
        // Stops the test if a source was moved or renamed, since the list above must then be
        // changed too.
        ASSERT_TRUE(file) << source;
        std::stringstream text;
        text << file.rdbuf();
        const std::string code = text.str();
        // Matches a string literal that begins with one of these openings and a space; group 1 is
        // its text without the quotes. A reason that begins in another way is not seen until its
        // opening is added here. The "re" delimiter is needed because the pattern itself contains
        // a parenthesis followed by a quote.
        const std::regex literal(R"re("((it|its|the link|other users|dict\.ai or) [^"]*)")re");
        int found = 0;
        // The iterator refers to code and literal without copying them, so both are named
        // variables that outlive the loop.
        for (auto at = std::sregex_iterator(code.begin(), code.end(), literal); at != std::sregex_iterator(); ++at) {
            const std::string reason = (*at)[1];
            // A reason with a part of its own is checked below.
            if (reason.ends_with(' ') || reason.ends_with('(')) continue;
            ++found;
            // A reason without a translation comes back unchanged, so a difference shows that a
            // wording exists, not that it is the right one.
            EXPECT_NE(EngineReason(reason, Language::Polish), reason) << source << ": " << reason;
            EXPECT_EQ(EngineReason(reason, Language::English), reason);
        }
        // Without this, a pattern that no longer matched anything in a source would let the test
        // pass with nothing checked.
        EXPECT_GT(found, 0) << source;
    }
    // Reasons with a number or a path must carry it into the Polish sentence. The last row has no
    // number between its two spaces, so it does not count as the size reason and stays as it is.
    const struct {
        const char* reason;
        const char* polish;
    } cases[] = {
        {"it belongs to another user", "należy do innego użytkownika"},
        {"it is larger than 64 MiB", "jest większy niż 64 MiB"},
        {"it leads to a file of another name (/x/dict.ai)", "prowadzi do pliku o innej nazwie (/x/dict.ai)"},
        {"No space left on device", "No space left on device"},
        {"it is larger than  MiB", "it is larger than  MiB"},
    };
    for (const auto& c : cases) EXPECT_EQ(EngineReason(c.reason, Language::Polish), c.polish) << c.reason;
}

}  // namespace
}  // namespace velmor::frontend
