// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/console/options.h"

#include "app/common/option_values.h"

namespace velmor::console {

// Describes the console's command line from both ends: the name and help texts that tell a user
// what may be typed, and the table through which typed options reach an Options object.
// ConsoleProgram hands out one shared constant, while OptionSpecs builds a fresh table on each
// call, bound to the object it is given. Nothing in the code links the two halves, so a new option
// needs its field in Options, its spec in the table, and its lines in both the English and the
// Polish help.
const frontend::Program& ConsoleProgram() {
    // Built on the first call and kept until the program ends; the language makes that first
    // construction happen once even if threads race for it. The two long literals are the same
    // help in English and then in Polish, so their order matters. Each is one string joined from
    // adjacent pieces: a comma slipped in between two lines would split it into separate
    // initialisers.
    static const frontend::Program program{
        "velmor-console",
        {"usage: velmor-console [--data-dir DIR | --user-data] [--seed N] [--draws FILE]\n"
         "                      [--no-wait] [--agent-log FILE] [--no-learn]\n"
         "                      [--no-random-questions] [--no-chain-step] [--no-swearing]\n"
         "                      [--no-journal] [--help] [--version]\n"
         "\n"
         "Talks with Velmor in the terminal: each line read from standard input is one\n"
         "line typed into the bot's window; every line of the chat log goes to standard\n"
         "output. At the end of input the bot saves what it learned and closes.\n"
         "A character file (velmor.acs) is looked for by its name in the knowledge\n"
         "folder first, then among the installed characters.\n"
         "\n"
         "  --data-dir DIR         use the knowledge files (dict.ai, generate.ai, imiona.ai)\n"
         "                         in DIR; the log rozmowa.log is written there too\n"
         "  --user-data            use the files in $XDG_DATA_HOME/velmor (or\n"
         "                         ~/.local/share/velmor), copying the installed ones there\n"
         "                         first where they are missing\n"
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
         "  --no-swearing          an angry bot uses mild words, not curses (the window's\n"
         "                         \"Bez przekleństw\")\n"
         "  --no-journal           keep no velmor.journal: what is learned reaches the\n"
         "                         files only at the end\n"
         "  --help                 show this help and exit\n"
         "  --version              show the version and exit\n",
         "użycie: velmor-console [--data-dir KATALOG | --user-data] [--seed N] [--draws PLIK]\n"
         "                       [--no-wait] [--agent-log PLIK] [--no-learn]\n"
         "                       [--no-random-questions] [--no-chain-step] [--no-swearing]\n"
         "                       [--no-journal] [--help] [--version]\n"
         "\n"
         "Rozmowa z Velmorem w terminalu: każdy wiersz wejścia to jeden wiersz wpisany\n"
         "w okno bota; każdy wiersz rozmowy trafia na standardowe wyjście. Na końcu\n"
         "wejścia bot zapisuje, czego się nauczył, i kończy.\n"
         "Plik postaci (velmor.acs) jest szukany po nazwie najpierw w katalogu wiedzy,\n"
         "potem wśród zainstalowanych postaci.\n"
         "\n"
         "  --data-dir KATALOG     pliki wiedzy (dict.ai, generate.ai, imiona.ai) z KATALOGU;\n"
         "                         tam też trafia zapis rozmowy rozmowa.log\n"
         "  --user-data            pliki z $XDG_DATA_HOME/velmor (lub ~/.local/share/velmor);\n"
         "                         brakujące najpierw kopiuje z instalacji\n"
         "  --seed N               zasiewa los liczbą N, by powtórzyć rozmowę\n"
         "  --draws PLIK           każde losowanie bierze z PLIKU (liczby nieujemne\n"
         "                         rozdzielone odstępami; losowanie z [0, n) daje v mod n,\n"
         "                         a po wyczerpaniu PLIKU 0); ma pierwszeństwo przed --seed\n"
         "  --no-wait              bez czekania na postać\n"
         "  --agent-log PLIK       zapisuje do PLIKU każde polecenie dla postaci i każde\n"
         "                         czekanie, po jednym w wierszu\n"
         "  --no-learn             nie zapisuje na końcu dict.ai i generate.ai\n"
         "  --no-random-questions  bot nie zadaje losowych pytań\n"
         "  --no-chain-step        bez kroków łańcucha słów między turami\n"
         "  --no-swearing          rozgniewany bot mówi łagodne słowa, nie przekleństwa\n"
         "                         (jak „Bez przekleństw” w oknie)\n"
         "  --no-journal           bez dziennika velmor.journal: to, czego się nauczy,\n"
         "                         trafia do plików dopiero na końcu\n"
         "  --help                 pokazuje tę pomoc i kończy\n"
         "  --version              pokazuje wersję i kończy\n"}};
    // Refers to the static object above, so a caller may keep the reference after the call, and
    // repeated calls give the same object.
    return program;
}

// The flag actions capture o by reference and write to it when they run, not while the table is
// built, so o must outlive the returned specs. Fields named for the switch are set to true
// (noWait, noSwearing); fields named for the feature are set to false. For example, learn starts
// as true and --no-learn makes it false, so with no arguments the bot still saves what it learned.
std::vector<frontend::OptionSpec> OptionSpecs(Options& o) {
    using frontend::Flag;
    using frontend::Valued;
    // The shared helper gets only data, seed and journal; the fields the console alone uses are
    // bound in the list below. That list is a temporary vector which lives until the loop ends,
    // and its elements are not const, so each spec can be moved out of it. The draws file and the
    // seed go to separate fields and neither clears the other here, so the precedence the help
    // promises for --draws has to be applied by whoever reads Options.
    std::vector<frontend::OptionSpec> specs = frontend::SharedOptionSpecs(o.data, o.seed, o.journal);
    for (frontend::OptionSpec& option : std::vector<frontend::OptionSpec>{
             Valued("draws", frontend::TextInto(o.drawsFile)),
             Valued("agent-log", frontend::TextInto(o.agentLog)),
             Flag("no-wait", [&o] { o.noWait = true; }),
             Flag("no-learn", [&o] { o.learn = false; }),
             Flag("no-random-questions", [&o] { o.randomQuestions = false; }),
             Flag("no-chain-step", [&o] { o.chainStepping = false; }),
             Flag("no-swearing", [&o] { o.noSwearing = true; }),
         })
        specs.push_back(std::move(option));
    // The shared specs come first, then the seven added above in their listed order. The actions
    // stay valid after the return because they refer to the caller's Options, not to a local.
    return specs;
}

}  // namespace velmor::console
