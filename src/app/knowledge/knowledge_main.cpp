// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// velmor-knowledge: looks after what the bot learned, over a knowledge folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/common/data_folder.h"
#include "app/common/option_values.h"
#include "app/common/our_texts.h"
#include "app/common/program.h"
#include "app/knowledge/knowledge_commands.h"

namespace {

using namespace velmor;

// Turns the command line into one operation on a knowledge folder and exits with the status that
// operation returns. Option handlers fill an Options value, bare words go to a list of operands,
// and CheckCommand judges the two together before main reads them. main then makes the paths
// absolute, looks up the folder, packs both into a CommandContext and calls the function for the
// command. The steps depend on that order: main reads the first operand and picks the function
// without testing again, because CheckCommand has already refused an empty or unknown command.
const frontend::Program kKnowledge{
    "velmor-knowledge",
    {"usage: velmor-knowledge [--data-dir DIR | --user-data] [--shipped DIR] COMMAND [ARGUMENT]\n"
     "\n"
     "Shows and changes what the bot learned in a knowledge folder (the current one,\n"
     "DIR, or the user's own with --user-data). Commands:\n"
     "\n"
     "  learned               list the learned entries and replies, newest first, one\n"
     "                        per line: \"entry\" or \"reply\", the key, the reply\n"
     "                        (tab-separated, UTF-8)\n"
     "  forget KEY            remove the learned entry KEY, or the learned replies of\n"
     "                        the shipped entry KEY\n"
     "  forget --reply TEXT   remove every learned reply that is TEXT\n"
     "  export FILE           write dict.ai to FILE as UTF-8 with LF line ends, for an\n"
     "                        editor (\"-\": standard output)\n"
     "  import FILE           write FILE (UTF-8) back to dict.ai in Windows-1250 with\n"
     "                        CR LF line ends; refused, naming the line and column,\n"
     "                        when a character has no Windows-1250 form (\"-\": input)\n"
     "  stats                 count the entries, replies, learned ones and chain keys,\n"
     "                        and show the version the knowledge here was copied from\n"
     "  upgrade [--dry-run]   merge the installed knowledge, when it is newer than the\n"
     "                        version the knowledge here was copied from, keeping\n"
     "                        everything learned and changed here (--dry-run: only\n"
     "                        show what would change)\n"
     "\n"
     "  --data-dir DIR        the knowledge folder DIR\n"
     "  --user-data           the folder $XDG_DATA_HOME/velmor (or ~/.local/share/velmor)\n"
     "  --shipped DIR         the folder of the shipped files the knowledge here was\n"
     "                        copied from, which learning is told apart from (by\n"
     "                        default the record kept beside the user's own copy,\n"
     "                        else the installed files)\n"
     "  --help                show this help and exit\n"
     "  --version             show the version and exit\n"
     "\n"
     "Changes are refused while a bot runs on the folder. Exit status 0 when done,\n"
     "1 when refused or failed, 2 on a usage error or a file that cannot be read.\n",
     "użycie: velmor-knowledge [--data-dir KATALOG | --user-data] [--shipped KATALOG] POLECENIE [ARGUMENT]\n"
     "\n"
     "Pokazuje i zmienia to, czego bot się nauczył, w katalogu wiedzy (bieżącym,\n"
     "KATALOGU albo własnym użytkownika z --user-data). Polecenia:\n"
     "\n"
     "  learned               wypisuje wyuczone wpisy i odpowiedzi, najnowsze najpierw,\n"
     "                        po jednej w wierszu: \"entry\" albo \"reply\", klucz,\n"
     "                        odpowiedź (rozdzielone tabulatorem, UTF-8)\n"
     "  forget KLUCZ          usuwa wyuczony wpis KLUCZ albo wyuczone odpowiedzi\n"
     "                        dostarczonego wpisu KLUCZ\n"
     "  forget --reply TEKST  usuwa każdą wyuczoną odpowiedź równą TEKSTOWI\n"
     "  export PLIK           zapisuje dict.ai do PLIKU w UTF-8 z końcami wierszy LF,\n"
     "                        do edycji (\"-\": standardowe wyjście)\n"
     "  import PLIK           zapisuje PLIK (UTF-8) z powrotem do dict.ai w Windows-1250\n"
     "                        z końcami wierszy CR LF; odmawia, podając wiersz i kolumnę,\n"
     "                        gdy znak nie ma postaci w Windows-1250 (\"-\": wejście)\n"
     "  stats                 liczy wpisy, odpowiedzi, wyuczone i klucze łańcucha\n"
     "                        oraz podaje wersję, z której skopiowano tę wiedzę\n"
     "  upgrade [--dry-run]   scala zainstalowaną wiedzę, gdy jest nowsza od wersji,\n"
     "                        z której skopiowano tę wiedzę, zachowując wszystko,\n"
     "                        czego się tu nauczono i co tu zmieniono (--dry-run:\n"
     "                        tylko pokazuje, co by się zmieniło)\n"
     "\n"
     "  --data-dir KATALOG    katalog wiedzy KATALOG\n"
     "  --user-data           katalog $XDG_DATA_HOME/velmor (lub ~/.local/share/velmor)\n"
     "  --shipped KATALOG     katalog dostarczonych plików, z których skopiowano tę\n"
     "                        wiedzę i od których odróżnia się wyuczone (domyślnie\n"
     "                        zapis trzymany obok własnej kopii użytkownika, a bez\n"
     "                        niego pliki z instalacji)\n"
     "  --help                pokazuje tę pomoc i kończy\n"
     "  --version             pokazuje wersję i kończy\n"
     "\n"
     "Zmiany są odrzucane, gdy na katalogu działa bot. Kod wyjścia 0 po wykonaniu,\n"
     "1 po odmowie lub błędzie, 2 przy błędnym wywołaniu lub pliku, którego nie da\n"
     "się przeczytać.\n"}};

// What the options asked for. The handlers in main write into these fields while the command line
// is parsed. An unset optional means that the option was not given, which is how CheckCommand
// tells a plain forget from forget --reply.
struct Options {
    // Both --data-dir and --user-data land here; CheckDataFolderChoice judges whether they go
    // together.
    frontend::DataFolderChoice data;
    // Kept as typed; main makes it absolute when it fills the context.
    std::optional<std::string> shipped;
    std::optional<std::string> reply;
    bool dryRun = false;
};

// How the operands make a command; the error text, empty when they do.
std::string CheckCommand(const Options& o, const std::vector<std::string>& operands) {
    using frontend::Say;
    // The folder options are judged first, so their error is the one shown when the command is
    // wrong too.
    if (std::string error = frontend::CheckDataFolderChoice(o.data); !error.empty()) return error;
    // Must stay ahead of operands.front(), which is undefined on an empty list, and of the
    // subtraction below, which would wrap round.
    if (operands.empty()) return Say({"no command given", "nie podano polecenia"});
    const std::string& command = operands.front();
    // The command itself is not counted: "export dict.txt" is two operands and so one argument.
    const std::size_t arguments = operands.size() - 1;
    if (command == "forget") {
        // The text to forget comes with the option, so an operand after the command would be a
        // second, competing target: "forget --reply TEXT KEY" has one argument and is refused.
        if (o.reply)
            return arguments == 0 ? "" : Say({"forget --reply takes no key", "forget --reply nie przyjmuje klucza"});
        return arguments == 1 ? ""
                              : Say({"forget needs one KEY (or --reply TEXT)",
                                     "forget wymaga jednego KLUCZA (albo --reply TEKST)"});
    }
    // forget has returned by now, so a reply text here belongs to no command. The test comes
    // before the command names, so a misspelt command given with --reply is told about --reply
    // first.
    if (o.reply) return Say({"--reply belongs to forget", "--reply należy do forget"});
    if (command == "upgrade")
        return arguments == 0 ? "" : Say({"upgrade takes no argument", "upgrade nie przyjmuje argumentu"});
    if (o.dryRun) return Say({"--dry-run belongs to upgrade", "--dry-run należy do upgrade"});
    if (command == "learned" || command == "stats")
        return arguments == 0 ? "" : Say({"{1} takes no argument", "{1} nie przyjmuje argumentu"}, {command});
    if (command == "export" || command == "import")
        return arguments == 1 ? "" : Say({"{1} needs one FILE", "{1} wymaga jednego PLIKU"}, {command});
    // main has no branch of its own for an unknown name and counts on this refusal.
    return Say({"unknown command '{1}'", "nieznane polecenie '{1}'"}, {command});
}

// Resolves a path against the current directory without asking whether it exists: "dict.txt" in
// /home/a becomes /home/a/dict.txt. "-" has to pass through unchanged, or it would name a file
// instead of standard input or output. When the path cannot be resolved the error code takes the
// place of an exception and the path is returned as typed.
std::string Absolute(const std::string& path) {
    if (path == "-" || path.empty()) return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    std::vector<std::string> operands;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The handlers keep references into o, so it is declared before them and must stay in place
    // until parsing is over.
    std::vector<frontend::OptionSpec> specs = {
        frontend::Valued("data-dir", frontend::FolderInto(o.data.dataDir, "--data-dir")),
        frontend::Flag("user-data", [&o] { o.data.userData = true; }),
        frontend::Valued("shipped", frontend::FolderInto(o.shipped, "--shipped")),
        frontend::Valued("reply", frontend::TextInto(o.reply)),
        frontend::Flag("dry-run", [&o] { o.dryRun = true; }),
    };
    // A status means that the run ends here. The check is a lambda over references, so it sees o
    // and operands as they are when it is called, not as they are on this line.
    if (auto status = frontend::ParseProgramCommandLine(kKnowledge, specs, args, &operands,
                                                        [&] { return CheckCommand(o, operands); }))
        return *status;

    knowledge::CommandContext context;
    // Left unset without --shipped, so that the command can tell a folder the user named from the
    // default.
    if (o.shipped) context.shippedFolder = Absolute(*o.shipped);
    const std::string& command = operands.front();
    // Empty for the commands that take no argument, and for forget --reply, whose text is in
    // o.reply.
    const std::string argument = operands.size() > 1 ? operands[1] : std::string();
    // Only export and import name a file. A KEY must stay as typed, since "dom" made absolute
    // would be another key.
    const std::string file = (command == "export" || command == "import") ? Absolute(argument) : argument;

    // Comes after the paths are made absolute, so they are resolved against the directory the
    // program was started in.
    const frontend::DataFolder data = frontend::ExistingDataFolder(o.data);
    // A folder that cannot be used ends the run before any command has touched it.
    if (!data.error.empty()) {
        frontend::ReportProgramError(kKnowledge.name, data.error);
        return 2;
    }
    context.folder = data.folder;

    if (command == "learned") return knowledge::ListLearned(context);
    if (command == "forget")
        return o.reply ? knowledge::ForgetReply(context, *o.reply) : knowledge::ForgetEntry(context, argument);
    if (command == "export") return knowledge::ExportDictionary(context, file);
    if (command == "import") return knowledge::ImportDictionary(context, file);
    if (command == "upgrade") return knowledge::UpgradeFolder(context, o.dryRun);
    // Only stats is left here, since CheckCommand let no other name through. A command added there
    // needs its own branch above, or it would print the statistics instead.
    return knowledge::ShowStats(context);
}
