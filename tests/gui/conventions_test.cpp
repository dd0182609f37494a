// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// What users expect of a desktop program: About, F1, Ctrl+Q, the menu from
// the keyboard and the right button, names for screen readers, and the
// settings kept from one run to the next with a first run that asks.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "app/gui/image1.h"
#include "app/gui/qt_translations.h"
#include "app/gui/window_settings.h"
#include "app/gui/window_texts.h"
#include "gui_fakes.h"

namespace velmor::guitest {
namespace {

// Drives the real window with synthetic key and mouse events and checks what the recording ports
// of WindowBot captured: texts shown, menus asked for, log lines. The settings tests play two runs
// by closing one QSettings and opening another on the same file. The translation tests work on the
// one qApp that the whole test program shares, so what they install or change in the environment
// has to be undone before they end. ShownBot adds an exposed, activated window for the tests that
// send keys.
struct ShownBot : WindowBot {
    ShownBot() {
        window->ShowCentred();
        // Qt matches a window's shortcuts only while that window is active, so a key sent without
        // this could miss its action.
        window->activateWindow();
        // A fatal ASSERT cannot be used in a constructor, so a window that fails to show is
        // reported here and the test still runs on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
};

TEST(Conventions, AboutNamesTheVersionLicenceHomeAndTheSwearing) {
    ShownBot bot;
    bot.window->ShowAbout();
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_EQ(bot.dialogs.texts.size(), 1u);
    const QString about = bot.dialogs.texts.front();
    for (const QString& part :
         {QStringLiteral(VELMOR_VERSION), QStringLiteral("GPL-3.0-or-later"),
          QStringLiteral("https://github.com/velmor/velmor"), QString::fromUtf8("Bez przekleństw")})
        EXPECT_TRUE(about.contains(part)) << about.toStdString() << " lacks " << part.toStdString();
}

TEST(Conventions, F1ShowsTheHelpWhichNamesTheKeys) {
    ShownBot bot;
    QTest::keyClick(bot.w().Pisz, Qt::Key_F1);
    ASSERT_EQ(bot.dialogs.texts.size(), 1u);
    const QString help = bot.dialogs.texts.front();
    // RecordingDialogs stores "title: text", so the title is what the recorded string starts with.
    EXPECT_TRUE(help.startsWith(gui::HelpTitle()));
    for (const char* key : {"Enter", "F1", "F2", "Shift+F10", "Ctrl+Q"})
        EXPECT_TRUE(help.contains(QLatin1String(key))) << key;
    EXPECT_TRUE(bot.Log().empty()) << "the key sends nothing";
}

TEST(Conventions, CtrlQClosesAndSavesAsTheCloseButtonDoes) {
    ShownBot bot;
    // Typed characters are inserted into what the line already holds, so leftover text would be
    // sent along with "czesc".
    bot.w().Pisz->clear();
    bot.Send("czesc");
    // The spy counts only signals sent after it is made, so it must exist before the key is
    // pressed.
    QSignalSpy closed(bot.window.get(), &gui::TFMain::closed);
    QTest::keyClick(bot.w().Pisz, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_EQ(closed.count(), 1);
    // Read gives an empty string for a missing file, so a close that wrote no log fails here too.
    EXPECT_NE(bot.folder.Read("rozmowa.log").find("Ty: czesc"), std::string::npos);
}

TEST(Conventions, TheCharactersMenuOpensFromTheKeyboardAndTheRightButton) {
    ShownBot bot;
    bot.w().Pisz->clear();
    QTest::keyClick(bot.w().Pisz, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(bot.w().Pisz, Qt::Key_Menu);
    EXPECT_EQ(bot.menuAsked.size(), 2u);
    // A null QString compares equal to an empty one, so this holds for a line that was cleared and
    // stayed empty.
    EXPECT_EQ(bot.w().Pisz->text(), QString()) << "the keys type nothing";
    // The bare window's right button: the left one's click is the follow step.
    const QPoint bare(436, 100);
    // The event carries the point twice, in the window's coordinates and in the screen's; the menu
    // has to be asked for at the screen's.
    QContextMenuEvent right(QContextMenuEvent::Mouse, bare, bot.window->mapToGlobal(bare));
    QApplication::sendEvent(bot.window.get(), &right);
    ASSERT_EQ(bot.menuAsked.size(), 3u);
    EXPECT_EQ(bot.menuAsked.back(), bot.window->mapToGlobal(bare));
    EXPECT_TRUE(bot.Log().empty());
}

TEST(Conventions, EveryControlHasANameAndADescription) {
    ShownBot bot;
    const gui::FormWidgets& w = bot.w();
    const std::vector<QWidget*> controls = {w.Memo,   w.Pisz, w.BNapisz,      w.CBUcz,
                                            w.CBChar, w.CBin, w.CBLosPytania, w.Image1};
    QStringList names;
    for (QWidget* control : controls) {
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(control->accessibleDescription().isEmpty()) << control->metaObject()->className();
        names << control->accessibleName();
    }
    // Two controls with the same name would leave seven names for the eight controls.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), static_cast<int>(controls.size())) << "each name tells its control apart";
}

// Each test gets its own empty folder, so the settings file does not exist yet and the first use
// is a first run. File() gives the same path at each call, which lets a second QSettings find what
// the first one saved.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString File() const { return dir.filePath(QStringLiteral("velmor.conf")); }
};

TEST_F(SettingsTest, TheFirstRunAsksOnceWithNoSwearingTheDefault) {
    RecordingDialogs dialogs;
    {
        // The block stands for one run: leaving it destroys the QSettings, which writes pending
        // changes to the file before the next one opens it.
        QSettings settings(File(), QSettings::IniFormat);
        gui::WindowSettings kept(settings);
        // The "yes" button is the one that allows swearing, so the answer false makes NoSwearing
        // return true.
        dialogs.answer = false;  // the default button
        EXPECT_TRUE(kept.NoSwearing(dialogs, nullptr));
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions.front(), gui::SwearingQuestion());
        EXPECT_EQ(dialogs.buttons.front(),
                  gui::SwearingAllowedButton() + QStringLiteral(" / ") + QString::fromUtf8("Bez przekleństw"));
        EXPECT_TRUE(kept.NoSwearing(dialogs, nullptr));
        EXPECT_EQ(dialogs.questions.size(), 1u) << "asked once";
    }
    QSettings again(File(), QSettings::IniFormat);
    gui::WindowSettings next(again);
    // The opposite answer is set up on purpose: if the question came again, NoSwearing would
    // return false and the count would reach 2.
    dialogs.answer = true;
    EXPECT_TRUE(next.NoSwearing(dialogs, nullptr)) << "the first answer stays";
    EXPECT_EQ(dialogs.questions.size(), 1u);

    // A second folder gives a file with no stored answer, so the question is asked again, and the
    // answer true now makes NoSwearing return false.
    QTemporaryDir other;
    QSettings fresh(other.filePath(QStringLiteral("velmor.conf")), QSettings::IniFormat);
    gui::WindowSettings allowing(fresh);
    EXPECT_FALSE(allowing.NoSwearing(dialogs, nullptr)) << "swearing allowed when the user says so";
}

TEST_F(SettingsTest, TheChosenCharacterAndTheTwoBoxesAreKeptAndAFirstRunStartsAsDesigned) {
    {
        WindowBot bot;
        QSettings settings(File(), QSettings::IniFormat);
        gui::WindowSettings kept(settings);
        EXPECT_EQ(kept.CharacterRow(), 0);
        // Has to come before the changes below: it puts the stored values into the widgets and
        // from then on stores what the user changes.
        kept.RestoreAndFollow(bot.w());
        EXPECT_TRUE(bot.w().CBUcz->isChecked());
        EXPECT_TRUE(bot.w().CBLosPytania->isChecked());
        EXPECT_EQ(bot.w().CBChar->currentText(), QStringLiteral("Velmor"));
        bot.w().CBUcz->setChecked(false);
        bot.w().CBLosPytania->setChecked(false);
        bot.w().CBChar->setCurrentIndex(2);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the test sends it itself.
        emit bot.w().CBChar->activated(2);
    }
    WindowBot next;
    QSettings settings(File(), QSettings::IniFormat);
    gui::WindowSettings kept(settings);
    // The row is known from the settings alone, before any widget has been restored.
    EXPECT_EQ(kept.CharacterRow(), 2);
    kept.RestoreAndFollow(next.w());
    EXPECT_FALSE(next.w().CBUcz->isChecked());
    EXPECT_FALSE(next.w().CBLosPytania->isChecked());
    EXPECT_EQ(next.w().CBChar->currentText(), QStringLiteral("Papuga"));

    // Written through the same QSettings that kept holds. CharacterRow gave 2 above and must give
    // 0 now, so it reads the value at each call and checks it against the rows there are.
    settings.setValue(QStringLiteral("character"), 17);
    EXPECT_EQ(kept.CharacterRow(), 0) << "a row that is not there gives the first";
}

// The journal's notices in the status line: each form in the window's
// language with the engine's reason kept; another form as it is.
TEST(Translations, TheJournalsNoticesAreShownInTheWindowsLanguage) {
    // The count moves from the middle of the first notice to its end, and the percent sign in a
    // reason must come through the substitution unchanged.
    const struct {
        const char* notice;
        const char* shown;
    } cases[] = {
        {"recovered 17 changes of the last session", "odzyskano zmiany z ostatniej sesji: 17"},
        {"velmor.journal was not applied (it is 100% wrong); it is kept as velmor.journal.2",
         "nie zastosowano velmor.journal (it is 100% wrong); zachowano go jako velmor.journal.2"},
        {"velmor.journal cannot be written (No space left on device): what is learned from now on is saved only at "
         "the close",
         "nie można pisać velmor.journal (No space left on device): to, czego się odtąd nauczy, trafi do plików "
         "dopiero przy zamknięciu"},
        {"something new the engine says", "something new the engine says"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gui::StatusLine(QString::fromUtf8(c.notice)), QString::fromUtf8(c.shown)) << c.notice;
    // The engine's own reasons follow the messages' language too.
    const QByteArray was = qgetenv("LC_ALL");
    // LC_ALL outranks LC_MESSAGES and LANG, so setting it alone decides the language of the
    // messages.
    qputenv("LC_ALL", "pl_PL.UTF-8");
    EXPECT_EQ(
        gui::StatusLine(QStringLiteral("velmor.journal was not applied (it belongs to another user); it is kept as "
                                       "velmor.journal.1")),
        QString::fromUtf8("nie zastosowano velmor.journal (należy do innego użytkownika); zachowano go jako "
                          "velmor.journal.1"));
    // The check above is not fatal, so this line is reached even when it fails and later tests do
    // not inherit the Polish setting.
    qputenv("LC_ALL", was);
}

// Our texts are Polish; any other language gets their English translation,
// chosen as --help chooses its language.
TEST(Translations, EnglishUnlessTheMessagesArePolish) {
    // Stands in for getenv: it answers for LANG alone and gives null for other names, so the
    // environment of the test run has no say.
    const auto environment = [](const char* lang) {
        return [lang](const char* name) -> const char* { return std::string(name) == "LANG" ? lang : nullptr; };
    };
    EXPECT_FALSE(gui::InstallOwnTranslations(*qApp, environment("pl_PL.UTF-8")));
    EXPECT_EQ(gui::AboutTitle(), QStringLiteral("O programie Velmor"));
    ASSERT_TRUE(gui::InstallOwnTranslations(*qApp, environment("C")));
    // Remembered for the cleanup below, since the translators are children of qApp and would
    // outlive this test.
    const QList<QTranslator*> installed = qApp->findChildren<QTranslator*>();
    EXPECT_EQ(gui::AboutTitle(), QStringLiteral("About Velmor"));
    EXPECT_TRUE(gui::HelpText().startsWith(QStringLiteral("Type in the bottom line")));
    EXPECT_EQ(gui::SwearingAllowedButton(), QStringLiteral("May swear"));
    EXPECT_EQ(gui::NoSwearingButton(), QStringLiteral("No swearing"));
    {
        // Built while the English translator is installed, and gone again before it is removed.
        WindowBot bot;
        EXPECT_EQ(bot.w().Memo->accessibleName(), QStringLiteral("Conversation"));
        // The window's own captions are the design's, in every language.
        EXPECT_EQ(bot.window->windowTitle(), QStringLiteral("Rivedozuviz izo - ZU"));
        EXPECT_EQ(bot.w().CBUcz->text(), QStringLiteral("Ucz sie z programu"));
    }
    // Left in place, these would turn the Polish texts that other tests compare with into English.
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    EXPECT_EQ(gui::AboutTitle(), QStringLiteral("O programie Velmor"));
}

// Every text of ours that the window and the agent pass through Qt's
// translation has its English translation: lupdate lists them afresh from
// the sources, and each must be in translations/velmor_en.ts, translated.
TEST(Translations, EveryTextOfOursIsTranslated) {
    const QString lupdate = QStringLiteral("/usr/lib/qt6/bin/lupdate");
    if (!QFileInfo(lupdate).isExecutable()) GTEST_SKIP() << "lupdate is not installed (qt6-l10n-tools)";
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
    QProcess run;
    run.start(lupdate, {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                        QStringLiteral(VELMOR_SOURCE "/agent"), QStringLiteral(VELMOR_SOURCE "/app/gui"),
                        QStringLiteral("-ts"), fresh});
    // Gives false when the program could not start as well as when the minute runs out.
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    // Collects the source texts of a .ts file. With translatedOnly, a message counts only if its
    // translation has text and no type attribute; one marked type="unfinished" is left out. A
    // fresh lupdate file has no finished translations, so it is read with false.
    const auto sources = [](const QString& path, bool translatedOnly) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        QXmlStreamReader xml(&file);
        QStringList found;
        QString source;
        while (!xml.atEnd()) {
            // False at a closing tag, which is simply stepped over; atEnd also turns true on
            // malformed XML, so the loop ends there as well.
            if (!xml.readNextStartElement()) continue;
            // Within a message the source comes before its translation, so it is held until that
            // is reached.
            if (xml.name() == QLatin1String("source")) source = xml.readElementText();
            if (xml.name() == QLatin1String("translation")) {
                const bool done = !xml.attributes().hasAttribute(QStringLiteral("type"));
                const QString text = xml.readElementText();
                if (!translatedOnly || (done && !text.isEmpty())) found << source;
            }
        }
        return found;
    };
    const QStringList ours = sources(fresh, false);
    const QStringList translated = sources(QStringLiteral(VELMOR_TRANSLATIONS "/velmor_en.ts"), true);
    // A floor, because an empty list from lupdate would let the loop below pass without checking
    // anything.
    EXPECT_GE(ours.size(), 30);
    for (const QString& text : ours) EXPECT_TRUE(translated.contains(text)) << "untranslated: " << text.toStdString();
}

}  // namespace
}  // namespace velmor::guitest
