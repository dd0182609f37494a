#include "app/console/options.h"
#include "text/text.h"

#include <optional>

namespace velmor::console {

const char* Usage() {
    return "usage: velmor-console [--data-dir DIR] [--seed N] [--draws FILE] [--no-wait]\n"
           "                      [--agent-log FILE] [--no-learn] [--no-random-questions]\n"
           "                      [--no-chain-step] [--no-journal] [--help] [--version]\n"
           "\n"
           "Talks with Velmor in the terminal: each line read from standard input is one\n"
           "line typed into the bot's window; every line of the chat log goes to standard\n"
           "output. At the end of input the bot saves what it learned and closes.\n"
           "\n"
           "  --data-dir DIR         use the knowledge files (dict.ai, generate.ai, imiona.ai)\n"
           "                         in DIR; the log rozmowa.log is written there too\n"
           "  --seed N               seed the random generator with N to repeat a run\n"
           "  --draws FILE           take every random draw from FILE (whitespace-separated\n"
           "                         non-negative integers; a draw over [0, n) gives v mod n,\n"
           "                         then 0 once FILE is used up); wins over --seed\n"
           "  --no-wait              skip the character's waits\n"
           "  --agent-log FILE       write every request made to the character, and every\n"
           "                         wait, to FILE, one line each\n"
           "  --no-learn             do not save dict.ai and generate.ai at the end\n"
           "  --no-random-questions  the bot asks no random questions during the scan\n"
           "  --no-chain-step        no word-chain stepping between turns\n"
           "  --no-journal           keep no velmor.journal: what is learned reaches the\n"
           "                         files only at the end\n"
           "  --help                 show this help and exit\n"
           "  --version              show the version and exit\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--no-wait") {
            o.noWait = true;
        } else if (arg == "--no-learn") {
            o.learn = false;
        } else if (arg == "--no-random-questions") {
            o.randomQuestions = false;
        } else if (arg == "--no-chain-step") {
            o.chainStepping = false;
        } else if (arg == "--no-journal") {
            o.journal = false;
        } else if (arg == "--data-dir") {
            if (!value(v)) return result;
            o.dataDir = v;
        } else if (arg == "--draws") {
            if (!value(v)) return result;
            o.drawsFile = v;
        } else if (arg == "--agent-log") {
            if (!value(v)) return result;
            o.agentLog = v;
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            const std::optional<std::uint64_t> seed = ParseDecimal(v);
            if (!seed) {
                result.error = "--seed needs a non-negative integer, not '" + v + "'";
                return result;
            }
            o.seed = *seed;
        } else {
            result.error = "unknown option '" + arg + "'";
            return result;
        }
    }
    return result;
}

}  // namespace velmor::console
