// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/window_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "app/common/engine_reasons.h"
#include "app/gui/form_layout.h"
#include "app/gui/image1.h"

namespace velmor::gui {
namespace {

// Supplies the window's wording in Polish and puts it into the user's language. The literals are
// marked with QT_TRANSLATE_NOOP, so that Qt's tools can collect them, and T looks them up under
// the context "velmor" at the time of the call. A translator therefore has to be installed before
// a text is asked for; without a translation the Polish literal itself comes back. StatusLine also
// recognises the engine's English notices by pattern, and NameForScreenReaders writes its texts
// directly into the widgets.
QString T(const char* text) { return QCoreApplication::translate("velmor", text); }

}  // namespace

QString AboutTitle() { return T(QT_TRANSLATE_NOOP("velmor", "O programie Velmor")); }

QString AboutText() {
    // The version goes in after the translation, so a translated text has to keep %1.
    // VELMOR_VERSION must be a string literal, because QStringLiteral takes nothing else.
    return T(QT_TRANSLATE_NOOP("velmor",
                               "Velmor %1\n"
                               "Rozmowny czarodziej na pulpicie: okno rozmowy i animowana postać obok.\n"
                               "\n"
                               "Licencja: GNU GPL w wersji 3 lub późniejszej (GPL-3.0-or-later). "
                               "Program jest dostarczany bez żadnej gwarancji.\n"
                               "Strona projektu: https://github.com/velmor/velmor\n"
                               "\n"
                               "Obrażany, Velmor odpowiada przekleństwami i wyzwiskami. "
                               "„Bez przekleństw” w menu postaci (Shift+F10) sprawia, że odpowiada łagodnie."))
        .arg(QStringLiteral(VELMOR_VERSION));
}

QString HelpTitle() { return T(QT_TRANSLATE_NOOP("velmor", "Pomoc programu Velmor")); }

QString HelpText() {
    // A tab parts each key from its explanation, and a translation has to keep both the tabs and
    // the line breaks. The keys are only named here, so a shortcut changed elsewhere must be
    // changed in this text by hand.
    return T(
        QT_TRANSLATE_NOOP("velmor",
                          "Pisz w dolnym wierszu i naciśnij Enter: Velmor odpowiada w oknie rozmowy, "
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
                          "Więcej: man velmor."));
}

QString SwearingQuestion() {
    // Worded so that "yes" permits swearing: WindowSettings::NoSwearing passes
    // SwearingAllowedButton as the yes answer and keeps the opposite of the reply. Turning the
    // question round would turn the kept setting round too.
    return T(QT_TRANSLATE_NOOP("velmor",
                               "Obrażany, Velmor potrafi odpowiadać przekleństwami i wyzwiskami. "
                               "Czy może przeklinać? (Zmienisz to w menu postaci: Shift+F10, „Bez przekleństw”.)"));
}

QString NoSwearingButton() { return T(QT_TRANSLATE_NOOP("velmor", "Bez przekleństw")); }

QString SwearingAllowedButton() { return T(QT_TRANSLATE_NOOP("velmor", "Może przeklinać")); }

QString StartErrorHint(const QString& folder) {
    // The folder is filled in after the lookup, so the path is not part of the key the translation
    // is found by. A "%1" inside the path stays as it is, since arg replaces markers in the
    // sentence and not in the text it inserts.
    return T(QT_TRANSLATE_NOOP("velmor",
                               "Szukano w katalogu %1. Sprawdź, czy są tam pliki dict.ai i generate.ai i czy można je "
                               "czytać, albo uruchom z --user-data, by rozmawiać na własnej kopii zainstalowanej "
                               "wiedzy."))
        .arg(folder);
}

QString CloseWithoutSavingQuestion() {
    return T(QT_TRANSLATE_NOOP("velmor",
                               "Nie udało się zapisać wiedzy (błąd pokazał się przed chwilą). "
                               "Zamknąć bez zapisu, tracąc to, czego się nauczył od ostatniego zapisu?"));
}

QString CloseWithoutSavingButton() { return T(QT_TRANSLATE_NOOP("velmor", "Zamknij bez zapisu")); }

QString SaveAgainButton() { return T(QT_TRANSLATE_NOOP("velmor", "Spróbuj zapisać jeszcze raz")); }

// Tries the patterns in order, and the first that matches gives the sentence; its captured parts
// then fill the markers. The engine's wording is thus a contract: when a notice changes there, its
// pattern here must change too, or users see the English sentence.
QString StatusLine(const QString& notice) {
    struct Form {
        const char* pattern;   // the engine's sentence
        const char* sentence;  // ours, %1 and %2 the captured parts
    };
    // ^ and $ tie a pattern to the whole notice, which keeps apart sentences that begin alike,
    // such as the two on a journal that cannot be written. The number of capture groups has to
    // agree with the markers in the sentence: none, %1, or %1 and %2. A dot does not match a line
    // break, so a notice whose reason spans lines matches none of these and is shown as given.
    static const Form forms[] = {
        {R"(^recovered (\d+) changes of the last session$)",
         QT_TRANSLATE_NOOP("velmor", "odzyskano zmiany z ostatniej sesji: %1")},
        {R"(^velmor\.journal cannot be read: it is left alone, and what is learned is saved only at the close$)",
         QT_TRANSLATE_NOOP("velmor",
                           "nie można odczytać velmor.journal: zostaje nietknięty, a to, czego się nauczy, trafi do "
                           "plików "
                           "dopiero przy zamknięciu")},
        {R"(^velmor\.journal cannot be written \((.*)\): what is learned is saved only at the close$)",
         QT_TRANSLATE_NOOP("velmor",
                           "nie można pisać velmor.journal (%1): to, czego się nauczy, trafi do plików dopiero przy "
                           "zamknięciu")},
        {R"(^velmor\.journal cannot be written \((.*)\): what is learned from now on is saved only at the close$)",
         QT_TRANSLATE_NOOP("velmor",
                           "nie można pisać velmor.journal (%1): to, czego się odtąd nauczy, trafi do plików dopiero "
                           "przy "
                           "zamknięciu")},
        {R"(^the last session could not be recovered: (.*) velmor\.journal is kept, and what it holds is saved at the close$)",
         QT_TRANSLATE_NOOP("velmor",
                           "nie udało się odtworzyć ostatniej sesji: %1 velmor.journal zostaje, a to, co zawiera, "
                           "trafi do "
                           "plików przy zamknięciu")},
        {R"(^velmor\.journal was not applied \((.*)\) and cannot be moved aside: it is left as it is$)",
         QT_TRANSLATE_NOOP("velmor", "nie zastosowano velmor.journal (%1) i nie można go odłożyć: zostaje bez zmian")},
        {R"(^velmor\.journal was not applied \((.*)\); it is kept as (\S+)$)",
         QT_TRANSLATE_NOOP("velmor", "nie zastosowano velmor.journal (%1); zachowano go jako %2")},
    };
    for (const Form& form : forms) {
        // The patterns are plain ASCII, so Latin-1 reads them exactly; the Polish sentences go
        // through translate, which takes UTF-8.
        const QRegularExpressionMatch match = QRegularExpression(QString::fromLatin1(form.pattern)).match(notice);
        if (!match.hasMatch()) continue;
        // In one go, so that a "%1" in a captured reason stays as it is;
        // the engine's reason in the same language as the sentence.
        const QString text = T(form.sentence);
        // Without a capture group captured(1) is empty, and the result of this call is then not
        // used.
        const QString reason = QString::fromStdString(frontend::EngineReason(match.captured(1).toStdString()));
        // The last captured index equals the number of groups that took part. "recovered 3 changes
        // of the last session" gives 1, so the first capture, "3", goes through EngineReason and
        // fills %1. The notice that the journal is kept under another name gives 2: the reason
        // fills %1 and the name %2. With 0 the sentence has no marker, and arg would only log a
        // warning.
        return match.lastCapturedIndex() >= 2   ? text.arg(reason, match.captured(2))
               : match.lastCapturedIndex() == 1 ? text.arg(reason)
                                                : text;
    }
    // An unknown notice is still shown, untranslated, so that nothing the engine reports is lost.
    return notice;
}

void NameForScreenReaders(const FormWidgets& w) {
    // The lambda takes untranslated literals and translates them itself. QT_TRANSLATE_NOOP has to
    // stay around each literal at the call, because the collecting tool cannot follow a text
    // through a parameter.
    const auto name = [](QWidget* widget, const char* accessibleName, const char* description) {
        widget->setAccessibleName(T(accessibleName));
        widget->setAccessibleDescription(T(description));
    };
    // The widgets are used without a null check, so the form must be fully built before this is
    // called. The texts are set once: after a change of language the function has to be called
    // again.
    name(w.Memo, QT_TRANSLATE_NOOP("velmor", "Rozmowa"),
         QT_TRANSLATE_NOOP("velmor", "Zapis rozmowy z Velmorem, najnowsze zdanie na dole"));
    name(w.Pisz, QT_TRANSLATE_NOOP("velmor", "Twoje zdanie"),
         QT_TRANSLATE_NOOP("velmor", "Napisz zdanie i naciśnij Enter, by je wysłać"));
    name(w.BNapisz, QT_TRANSLATE_NOOP("velmor", "Wyślij"),
         QT_TRANSLATE_NOOP("velmor", "Wysyła zdanie z wiersza do pisania"));
    name(w.CBUcz, QT_TRANSLATE_NOOP("velmor", "Ucz się z programu"),
         QT_TRANSLATE_NOOP("velmor", "Zaznaczone: przy zamknięciu zapisuje to, czego się nauczył"));
    name(w.CBChar, QT_TRANSLATE_NOOP("velmor", "Postać"),
         QT_TRANSLATE_NOOP("velmor", "Wybór postaci, która stoi obok okna"));
    name(w.CBin, QT_TRANSLATE_NOOP("velmor", "Łańcuch słów"),
         QT_TRANSLATE_NOOP("velmor", "Zaznaczone: Velmor idzie łańcuchem słów od zdania do zdania"));
    name(w.CBLosPytania, QT_TRANSLATE_NOOP("velmor", "Losowe pytania"),
         QT_TRANSLATE_NOOP("velmor", "Zaznaczone: Velmor czasem sam zadaje pytania"));
    name(w.Image1, QT_TRANSLATE_NOOP("velmor", "Obrazek"), QT_TRANSLATE_NOOP("velmor", "Ozdobny obrazek obok rozmowy"));
}

}  // namespace velmor::gui
