// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/gui/form_layout.h"
#include "app/gui/image1.h"

namespace velmor::gui {
namespace {

QString T(const char* text) { return QCoreApplication::translate("velmor", text); }

}  // namespace

QString AboutTitle() { return T("O programie Velmor"); }

QString AboutText() {
    return T("Velmor %1\n"
             "Rozmowny czarodziej na pulpicie: okno rozmowy i animowana postać obok.\n"
             "\n"
             "Licencja: GNU GPL w wersji 3 lub późniejszej (GPL-3.0-or-later). "
             "Program jest dostarczany bez żadnej gwarancji.\n"
             "Strona projektu: https://github.com/velmor/velmor\n"
             "\n"
             "Obrażany, Velmor odpowiada przekleństwami i wyzwiskami. "
             "„Bez przekleństw” w menu postaci (Shift+F10) sprawia, że odpowiada łagodnie.")
        .arg(QStringLiteral(VELMOR_VERSION));
}

QString HelpTitle() { return T("Pomoc programu Velmor"); }

QString HelpText() {
    return T("Pisz w dolnym wierszu i naciśnij Enter: Velmor odpowiada w oknie rozmowy, "
             "a postać mówi to w dymku.\n"
             "\n"
             "Enter\twysyła zdanie\n"
             "F1\tta pomoc\n"
             "F2\tCo wiem: czego Velmor się nauczył\n"
             "Shift+F10\tmenu postaci (także klawisz menu albo prawy przycisk myszy na tle okna)\n"
             "Ctrl+Q\tzamyka okno, zapisując wiedzę\n"
             "\n"
             "Kliknięcie postaci: postać reaguje. Przeciągnięcie: przenosi ją. "
             "Przytrzymany przycisk myszy na postaci: menu postaci (głos, „Bez przekleństw”, Co wiem).\n"
             "„Ucz sie z programu”: zaznaczone, przy zamknięciu zapisuje to, czego się nauczył.\n"
             "„Losowe pytania”: Velmor czasem sam o coś pyta.\n"
             "\n"
             "Więcej: man velmor.");
}

QString SwearingQuestion() {
    return T("Obrażany, Velmor potrafi odpowiadać przekleństwami i wyzwiskami. "
             "Czy może przeklinać? (Zmienisz to w menu postaci: Shift+F10, „Bez przekleństw”.)");
}

QString NoSwearingButton() { return QStringLiteral("Bez przekleństw"); }

QString SwearingAllowedButton() { return T("Może przeklinać"); }

QString CloseWithoutSavingQuestion() {
    return T("Nie udało się zapisać wiedzy (błąd pokazał się przed chwilą). "
             "Zamknąć bez zapisu, tracąc to, czego się nauczył od ostatniego zapisu?");
}

QString CloseWithoutSavingButton() { return T("Zamknij bez zapisu"); }

QString SaveAgainButton() { return T("Spróbuj zapisać jeszcze raz"); }

void NameForScreenReaders(const FormWidgets& w) {
    const auto name = [](QWidget* widget, const char* accessibleName, const char* description) {
        widget->setAccessibleName(T(accessibleName));
        widget->setAccessibleDescription(T(description));
    };
    name(w.Memo, "Rozmowa", "Zapis rozmowy z Velmorem, najnowsze zdanie na dole");
    name(w.Pisz, "Twoje zdanie", "Napisz zdanie i naciśnij Enter, by je wysłać");
    name(w.BNapisz, "Wyślij", "Wysyła zdanie z wiersza do pisania");
    name(w.CBUcz, "Ucz się z programu", "Zaznaczone: przy zamknięciu zapisuje to, czego się nauczył");
    name(w.CBChar, "Postać", "Wybór postaci, która stoi obok okna");
    name(w.CBin, "Łańcuch słów", "Zaznaczone: Velmor idzie łańcuchem słów od zdania do zdania");
    name(w.CBLosPytania, "Losowe pytania", "Zaznaczone: Velmor czasem sam zadaje pytania");
    name(w.Image1, "Obrazek", "Ozdobny obrazek obok rozmowy");
}

}  // namespace velmor::gui
