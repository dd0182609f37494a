// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// "Co wiem" as a user meets it: opened with F2 after a conversation, driven
// by the keyboard, saved with the window's close, read at the next start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "app/gui/knowledge_dialog.h"
#include "gui_fakes.h"
#include "text/utf8.h"

namespace velmor::guitest {
namespace {

using gui::KnowledgeDialog;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// What the list shows: each entry, then its replies indented.
QStringList Shown(const KnowledgeDialog& dialog) {
    QStringList shown;
    const QTreeWidget* list = dialog.List();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* entry = list->topLevelItem(i);
        shown << entry->text(0);
        for (int c = 0; c < entry->childCount(); ++c) shown << "  " + entry->child(c)->text(0);
    }
    return shown;
}

void TypeInto(QWidget* widget, const QString& text) {
    for (const QChar ch : text) QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Moves the list's current row with the arrow keys until it shows text.
void ArrowTo(QTreeWidget* list, const QString& text) {
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < 50 && (list->currentItem() == nullptr || list->currentItem()->text(0) != text); ++step)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_NE(list->currentItem(), nullptr);
    ASSERT_EQ(list->currentItem()->text(0), text);
}

const char* const kTeaching[] = {
    "hej",                        // "cześć, miło mi": a short reply becomes a key, folded
    "witaj, lubię gości",         // ...and this its answer
    "czy masz psa?",              // an unanswered question becomes a key
    "nie, ale lubię żółwie",      // ...and this its answer
    "co lubisz robić?",           // a long question the bot knows
    "gram w szachy z dziadkiem",  // ...answered: one more reply of a shipped entry
};

TEST(KnowledgeWindow, TaughtLinesAreFoundRemovedCorrectedAndUndoneByKeyboardAndSavedAtTheClose) {
    std::vector<Text> log;
    {
        WindowBot bot({}, true, "learning");
        ASSERT_TRUE(bot.started);
        bot.window->SetShippedDictionary(VELMOR_FIXTURES "/learning/dict.ai");
        bot.window->ShowCentred();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(bot.window.get()));
        bot.w().Pisz->clear();
        for (const char* line : kTeaching) bot.Send(U(line));
        log = bot.Log();
        const std::string taught = bot.folder.Read("dict.ai");

        QTest::keyClick(bot.w().Pisz, Qt::Key_F2);
        KnowledgeDialog* dialog = bot.window->KnowledgeWindow();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        EXPECT_FALSE(dialog->isModal());
        EXPECT_EQ(dialog->NoteText(), "");
        EXPECT_EQ(Shown(*dialog), (QStringList{
                                      U("co lubisz robic?   (wpis z instalacji; wyuczone tylko odpowiedzi)"),
                                      U("  gram w szachy z dziadkiem"),
                                      U("czy masz psa?"),
                                      U("  nie, ale lubię żółwie"),
                                      U("czesc, milo mi"),
                                      U("  witaj, lubię gości"),
                                  }));
        // Every control tells a screen reader what it is.
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            if (control->focusPolicy() != Qt::NoFocus && control->isVisible()) {
                EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
            }
        }

        // The search starts with the focus; without Polish letters it finds them.
        ASSERT_EQ(dialog->focusWidget(), dialog->SearchBox());
        TypeInto(dialog->SearchBox(), "CZESC");
        EXPECT_EQ(Shown(*dialog), (QStringList{U("czesc, milo mi"), U("  witaj, lubię gości")}));
        QTest::keyClick(dialog->SearchBox(), Qt::Key_Tab);
        ASSERT_EQ(dialog->focusWidget(), dialog->List());
        ArrowTo(dialog->List(), U("czesc, milo mi"));
        QTest::keyClick(dialog->List(), Qt::Key_Delete);
        EXPECT_TRUE(Shown(*dialog).isEmpty());
        dialog->SearchBox()->clear();

        // A reply corrected: chosen in the list, typed into the reply box, Enter.
        ArrowTo(dialog->List(), U("nie, ale lubię żółwie"));
        QTest::keyClick(dialog->List(), Qt::Key_Tab);
        ASSERT_EQ(dialog->focusWidget(), dialog->ReplyBox());
        EXPECT_EQ(dialog->ReplyBox()->text(), U("nie, ale lubię żółwie"));
        dialog->ReplyBox()->selectAll();
        TypeInto(dialog->ReplyBox(), U("nie, ale mam dwa żółwie"));
        QTest::keyClick(dialog->ReplyBox(), Qt::Key_Return);

        // A learned reply of a shipped entry removed, then the removal undone.
        ArrowTo(dialog->List(), U("co lubisz robic?   (wpis z instalacji; wyuczone tylko odpowiedzi)"));
        EXPECT_FALSE(dialog->RemoveEntryButton()->isEnabled());
        QTest::keyClick(dialog->List(), Qt::Key_Delete);  // a shipped entry: nothing happens
        ArrowTo(dialog->List(), U("gram w szachy z dziadkiem"));
        QTest::keyClick(dialog->List(), Qt::Key_Delete);
        EXPECT_EQ(Shown(*dialog), (QStringList{U("czy masz psa?"), U("  nie, ale mam dwa żółwie")}));
        QTest::keyClick(dialog->List(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Shown(*dialog), (QStringList{
                                      U("co lubisz robic?   (wpis z instalacji; wyuczone tylko odpowiedzi)"),
                                      U("  gram w szachy z dziadkiem"),
                                      U("czy masz psa?"),
                                      U("  nie, ale mam dwa żółwie"),
                                  }));
        QTest::keyClick(dialog->List(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());

        // Nothing reached the files or the chat before the close.
        EXPECT_EQ(bot.folder.Read("dict.ai"), taught);
        EXPECT_EQ(bot.Log(), log);
        bot.window->close();
        ASSERT_TRUE(bot.window->IsClosed());
        EXPECT_EQ(bot.folder.Read("dict.ai"), WorkFolder::Lines({
                                                  "//Dodatkowo wyuczone",
                                                  "czy masz psa?=nie, ale mam dwa \xBF\xF3\xB3wie;",
                                                  "czesc=hej, co slychac;witaj w moim okienku, jak tam dzien mija;",
                                                  "hej=cze\x9C\xE6, mi\xB3o mi;",
                                                  "lubie=dlaczego lubisz#?;",
                                                  "co robisz?=siedze i gadam z Toba przez caly dzien;",
                                                  "//Przeklenstwa",
                                                  "glupi=sam jestes glupi;",
                                                  "//Pytania komputera",
                                                  "co lubisz robic?=lubie czarowac;gram w szachy z dziadkiem;",
                                                  "//Na koniec og\xF3lne",
                                                  "tak=no tak;",
                                              }));
        std::vector<std::string> logLines;
        for (const Text& line : log) logLines.push_back(line);
        EXPECT_EQ(bot.folder.Read("rozmowa.log"), WorkFolder::Lines(logLines));

        // A later start answers from the corrected text.
        ScriptedRandom random({});
        FakeAgent agent;
        agent.folder = bot.folder.Path();
        RecordingWaits waits;
        RecordingDialogs dialogs;
        gui::WindowPorts ports{random, agent, waits, dialogs, nullptr};
        ports.folder = bot.folder.Path();
        gui::TFMain later(std::move(ports));
        ASSERT_TRUE(later.Start());
        later.widgets().Pisz->setText(U("czy masz psa?"));
        QTest::keyClick(later.widgets().Pisz, Qt::Key_Return);
        const std::vector<Text> answer = later.session().controls().LogLines();
        ASSERT_GE(answer.size(), 2u);
        EXPECT_EQ(answer[1], "Velmor: nie, ale mam dwa \xBF\xF3\xB3wie");
    }
}

// The files a taught session saves at its close, with the window looked
// through (searched, moved about in, a correction refused) or not opened.
std::string SavedDictionary(bool lookThrough) {
    WindowBot bot({}, true, "learning");
    bot.window->SetShippedDictionary(VELMOR_FIXTURES "/learning/dict.ai");
    bot.w().Pisz->clear();
    for (const char* line : kTeaching) bot.Send(U(line));
    if (lookThrough) {
        bot.window->OpenKnowledge();
        KnowledgeDialog* dialog = bot.window->KnowledgeWindow();
        TypeInto(dialog->SearchBox(), "zolw");
        dialog->SearchBox()->clear();
        ArrowTo(dialog->List(), U("witaj, lubię gości"));
        dialog->ReplyBox()->setText(U("dwa; trzy"));
        dialog->CorrectButton()->click();  // refused: the ";" would split it
        dialog->UndoButton()->click();     // nothing to undo
        dialog->close();
    }
    bot.window->close();
    return bot.folder.Read("dict.ai");
}

TEST(KnowledgeWindow, LookingChangesNothingTheCloseWrites) { EXPECT_EQ(SavedDictionary(true), SavedDictionary(false)); }

TEST(KnowledgeWindow, StaysOpenBesideTheChatFollowingWhatTheBotLearnsAndWaitsForATurnToEnd) {
    WindowBot bot({}, true, "learning");
    ASSERT_TRUE(bot.started);
    bot.window->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bot.window.get()));
    bot.window->OpenKnowledge();
    KnowledgeDialog* dialog = bot.window->KnowledgeWindow();
    ASSERT_NE(dialog, nullptr);
    // No shipped dictionary was named: only what is learned from now on.
    EXPECT_NE(dialog->NoteText().indexOf(U("od uruchomienia")), -1);
    EXPECT_TRUE(Shown(*dialog).isEmpty());

    // The chat goes on and the idle prompt comes while it is open.
    bot.w().Pisz->clear();
    bot.Send(U("czy masz psa?"));
    EXPECT_EQ(Shown(*dialog), (QStringList{U("czy masz psa?")}));
    const std::size_t before = bot.Log().size();
    bot.FireIdle();
    EXPECT_GT(bot.Log().size(), before);

    // An edit asked for in the middle of a turn (during its pause) waits.
    bool triedDuringPause = false;
    bot.waits.during = [&](int) {
        if (triedDuringPause) return;
        triedDuringPause = true;
        dialog->List()->setCurrentItem(dialog->List()->topLevelItem(0));
        dialog->RemoveEntryButton()->click();
    };
    bot.Send(U("nie mam"));
    EXPECT_TRUE(triedDuringPause);
    bot.waits.during = nullptr;
    EXPECT_EQ(Shown(*dialog), (QStringList{U("czy masz psa?"), U("  nie mam")}));
    dialog->RemoveEntryButton()->click();
    EXPECT_TRUE(Shown(*dialog).isEmpty());

    // "Ucz sie z programu" cleared: told that nothing will be saved.
    bot.w().CBUcz->setChecked(false);
    EXPECT_NE(dialog->NoteText().indexOf(U("Ucz sie z programu")), -1);
}

}  // namespace
}  // namespace velmor::guitest
