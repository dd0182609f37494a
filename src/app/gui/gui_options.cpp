#include "app/gui/gui_options.h"
#include "text/text.h"

#include <optional>

namespace velmor::gui {

const char* GuiUsage() {
    return "usage: velmor [--data-dir DIR | --user-data] [--seed N] [--no-journal] [--help] [--version]\n"
           "\n"
           "Opens Velmor's window: a chat log, an input line and an animated character\n"
           "beside it. Without options the knowledge files (dict.ai, generate.ai,\n"
           "imiona.ai) are read from, and saved to, the current folder, together with\n"
           "the conversation log rozmowa.log.\n"
           "\n"
           "  --data-dir DIR  use the files in DIR\n"
           "  --user-data     use the files in $XDG_DATA_HOME/velmor (or\n"
           "                  ~/.local/share/velmor), copying the installed ones there\n"
           "                  first where they are missing\n"
           "  --seed N        seed the random generator with N to repeat a run\n"
           "  --no-journal    keep no velmor.journal: what is learned reaches the files\n"
           "                  only at the close\n"
           "  --help          show this help and exit\n"
           "  --version       show the version and exit\n";
}

GuiParseResult ParseGuiOptions(const std::vector<std::string>& args) {
    GuiParseResult result;
    GuiOptions& o = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        auto value = [&](std::string& out) -> bool {
            if (inlineValue) {
                out = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                result.error = "option " + arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto noValue = [&]() -> bool {
            if (!inlineValue) return true;
            result.error = "option " + arg + " takes no value";
            return false;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            if (!noValue()) return result;
            o.help = true;
        } else if (arg == "--version") {
            if (!noValue()) return result;
            o.version = true;
        } else if (arg == "--no-journal") {
            o.journal = false;
        } else if (arg == "--user-data") {
            if (!noValue()) return result;
            o.userData = true;
        } else if (arg == "--data-dir") {
            if (!value(v)) return result;
            if (v.empty()) {
                result.error = "option --data-dir needs a folder";
                return result;
            }
            o.dataDir = v;
        } else if (arg == "--seed") {
            if (!value(v)) return result;
            const std::optional<std::uint64_t> seed = ParseDecimal(v);
            if (!seed) {
                result.error = "--seed needs a non-negative integer, not '" + v + "'";
                return result;
            }
            o.seed = *seed;
        } else if (arg.starts_with("-")) {
            result.error = "unknown option '" + args[i] + "'";
            return result;
        } else {
            result.error = "unexpected argument '" + arg + "'";
            return result;
        }
    }
    if (o.dataDir && o.userData) result.error = "--data-dir and --user-data cannot be used together";
    return result;
}

}  // namespace velmor::gui
