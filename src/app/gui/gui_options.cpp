// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/gui_options.h"

#include "app/common/option_values.h"

namespace velmor::gui {

// Supplies what the command line of the window program needs: its name, its help text and its
// options. The help is one English and one Polish text held in a single object, while the option
// specs come from the list shared through SharedOptionSpecs and are bound to the fields of a
// GuiOptions. The two parts are not linked, so a change to the options must be carried into both
// help texts by hand.
const frontend::Program& GuiProgram() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference. The English text comes first and the Polish one second; both describe the same
    // options.
    static const frontend::Program program{
        "velmor",
        {"usage: velmor [--data-dir DIR | --user-data] [--seed N] [--no-journal] [--help]\n"
         "              [--version]\n"
         "\n"
         "Opens Velmor's window: a chat log, an input line and an animated character\n"
         "beside it. Without options the knowledge files (dict.ai, generate.ai,\n"
         "imiona.ai) are read from, and saved to, the current folder, together with\n"
         "the conversation log rozmowa.log. A character file (velmor.acs) is looked for\n"
         "by its name in that folder first, then among the installed characters.\n"
         "\n"
         "  --data-dir DIR  use the files in DIR\n"
         "  --user-data     use the files in $XDG_DATA_HOME/velmor (or\n"
         "                  ~/.local/share/velmor), copying the installed ones there\n"
         "                  first where they are missing\n"
         "  --seed N        seed the random generator with N to repeat a run\n"
         "  --no-journal    keep no velmor.journal: what is learned reaches the files\n"
         "                  only at the close\n"
         "  --help          show this help and exit\n"
         "  --version       show the version and exit\n",
         "użycie: velmor [--data-dir KATALOG | --user-data] [--seed N] [--no-journal] [--help]\n"
         "               [--version]\n"
         "\n"
         "Otwiera okno Velmora: zapis rozmowy, wiersz do pisania i animowaną postać\n"
         "obok. Bez opcji pliki wiedzy (dict.ai, generate.ai, imiona.ai) są czytane\n"
         "z bieżącego katalogu i tam zapisywane, razem z zapisem rozmowy rozmowa.log.\n"
         "Plik postaci (velmor.acs) jest szukany po nazwie najpierw w tym katalogu,\n"
         "potem wśród zainstalowanych postaci.\n"
         "\n"
         "  --data-dir KATALOG  pliki z KATALOGU\n"
         "  --user-data         pliki z $XDG_DATA_HOME/velmor (lub ~/.local/share/velmor);\n"
         "                      brakujące najpierw kopiuje z instalacji\n"
         "  --seed N            zasiewa los liczbą N, by powtórzyć rozmowę\n"
         "  --no-journal        bez dziennika velmor.journal: to, czego się nauczy,\n"
         "                      trafia do plików dopiero przy zamknięciu\n"
         "  --help              pokazuje tę pomoc i kończy\n"
         "  --version           pokazuje wersję i kończy\n"}};
    return program;
}

// The specs fill the fields of o when they are applied, which is after this returns, so o must
// outlive the returned vector.
std::vector<frontend::OptionSpec> GuiOptionSpecs(GuiOptions& o) {
    return frontend::SharedOptionSpecs(o.data, o.seed, o.journal);
}

}  // namespace velmor::gui
