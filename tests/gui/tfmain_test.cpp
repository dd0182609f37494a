// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <filesystem>

#include "app/gui/fonts.h"
#include "app/gui/image1.h"
#include "app/gui/made_ahead.h"
#include "app/gui/session_end.h"
#include "character/characters.h"
#include "text/utf8.h"
#include "app/gui/stop_signals.h"
#include "character/stage.h"
#include "gui_fakes.h"
#include "knowledge/line_file.h"
#include "text/utf8.h"

namespace velmor::guitest {
namespace {

namespace fs = std::filesystem;
using gui::TFMain;
using Lines = std::vector<Text>;

// The log of a bare Session fed the same lines with the same draws: what the
// window must show, as it adds nothing of its own.
class PlainControls final : public Controls {
public:
    void AppendLog(const Text& line) override { log.push_back(line); }
    std::vector<Text> LogLines() const override { return log; }
    void ClearInput() override {}
    // The window starts with its three boxes checked, so constant true gives the bare session the
    // same settings and its log can be compared line for line.
    bool LearnChecked() const override { return true; }
    bool RandomQuestionsChecked() const override { return true; }
    bool ChainSteppingChecked() const override { return true; }
    void RestartIdleTimer() override {}
    void ShowMessage(const Text&) override {}
    Lines log;
};

// Runs a fresh session over its own work folder, so nothing learned in one call reaches the next.
// Inputs are in the engine's own bytes, not UTF-8: a Polish word must be passed as Windows-1250.
// An empty list of inputs gives whatever the start alone logs.
Lines EngineLog(const Lines& inputs, std::vector<std::uint64_t> draws) {
    WorkFolder folder;
    ScriptedRandom random(std::move(draws));
    PlainControls controls;
    FakeAgent agent;
    agent.folder = folder.Path();
    RecordingWaits waits;
    AgentStage stage(agent, waits);
    // Declared after the parts handed to it, so it is destroyed before them; keep that order when
    // adding a part.
    Session session({random, controls, stage, false, folder.Path()});
    session.Start();
    for (const Text& input : inputs) session.BNapiszClick(input);
    return controls.log;
}

// Reads the text back from the widget. Comparing it with Joined(bot.Log()) shows that display and
// log agree.
QString MemoText(const WindowBot& bot) { return bot.w().Memo->toPlainText(); }

// Joins with a bare line feed and no trailing one, because toPlainText() separates its blocks that
// way. No lines give an empty string, as an empty log does.
QString Joined(const Lines& lines) {
    QStringList shown;
    for (const Text& line : lines) shown << gui::ToQString(line);
    return shown.join(QLatin1Char('\n'));
}

// Clicks as the window system would: the widget under the point gets it.
void ClickForm(TFMain& window, QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }
// Both helpers need ShowWindow first, since windowHandle() is null until the widget has a native
// window. The point is in the form's coordinates.
void DoubleClickForm(TFMain& window, QPoint at) { QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at); }

// Below the input line, which ends at y 369, and left of the boxes, which start at x 464, so no
// control lies under it and the form itself gets the click.
constexpr QPoint kBareArea(20, 385);
// Inside Image1 (x from 440, y from 8) and under the strip where the hidden chooser lies (y 24 to
// 45), so the picture is hit whether or not the chooser is showing.
constexpr QPoint kInPicture(600, 100);

// Clicks, focus and painting need a window that is really on screen, hence the wait for exposure
// after the centring. The assertion leaves this helper only, which is why it returns void.
void ShowWindow(WindowBot& bot) {
    bot.window->ShowCentred();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bot.window.get()));
}

// ---- The form as laid out -------------------------------------------------

TEST(WindowLayout, ControlsHaveTheirPlacesTextsAndStates) {
    WindowBot bot;
    struct Case {
        const char* name;
        QRect bounds;
        bool visible;
    } cases[] = {
        {"Memo", {8, 8, 425, 329}, true},           {"Pisz", {8, 344, 801, 25}, true},
        {"BNapisz", {720, 304, 75, 25}, false},     {"CBUcz", {688, 376, 121, 17}, true},
        {"CBChar", {656, 24, 145, 21}, false},      {"CBin", {464, 376, 97, 17}, false},
        {"CBLosPytania", {576, 376, 97, 17}, true}, {"Image1", {440, 8, 369, 329}, true},
    };
    for (const Case& c : cases) {
        QWidget* widget = bot.window->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.bounds) << c.name;
        // The form has not been shown here, so isVisible() would be false for each control.
        // isVisibleTo() tells whether the control would appear once the form does.
        EXPECT_EQ(widget->isVisibleTo(bot.window.get()), c.visible) << c.name;
    }
    EXPECT_EQ(bot.w().Pisz->text(), QStringLiteral("czesc"));
    EXPECT_EQ(bot.w().BNapisz->text(), QStringLiteral("Pisz"));
    EXPECT_EQ(bot.w().CBUcz->text(), QStringLiteral("Ucz sie z programu"));
    EXPECT_EQ(bot.w().CBin->text(), QStringLiteral("---"));
    EXPECT_EQ(bot.w().CBLosPytania->text(), QStringLiteral("Losowe pytania"));
    // CBin starts hidden and yet checked, so its setting counts before anyone can see the box.
    for (QCheckBox* box : {bot.w().CBUcz, bot.w().CBin, bot.w().CBLosPytania}) EXPECT_TRUE(box->isChecked());
    QStringList items;
    for (int i = 0; i < bot.w().CBChar->count(); ++i) items << bot.w().CBChar->itemText(i);
    // The rows of the one list of the characters, in its order, Polish
    // letters and all.
    QStringList rows;
    for (const CharacterChoice& choice : kCharacterChoices) rows << QString::fromStdString(ToUtf8(choice.item));
    EXPECT_EQ(items, rows);
    // One row is also spelled out in UTF-8 bytes. The lists above pass through text conversions,
    // and a mistake common to both would leave them equal.
    EXPECT_TRUE(items.contains(QString::fromUtf8("D\xC5\xBCin")));
    EXPECT_EQ(bot.w().CBChar->currentText(), QStringLiteral("Velmor"));
    EXPECT_TRUE(bot.w().Memo->isReadOnly());
    EXPECT_EQ(bot.w().Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(bot.w().Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(bot.w().Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // In milliseconds: the idle prompt comes after 70 seconds.
    EXPECT_EQ(bot.w().TIdle->interval(), 70000);
}

TEST(WindowLayout, FrameTitleSizeAndColours) {
    WindowBot bot;
    TFMain& window = *bot.window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Rivedozuviz izo - ZU"));
    EXPECT_EQ(window.windowIconText(), QStringLiteral("Vovedizoduzi zid IR"));
    EXPECT_EQ(window.size(), QSize(812, 401));
    // Equal minimum and maximum sizes are what fix the size of the form.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.windowType(), Qt::Window);  // a task bar entry of its own

    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0, 128, 128));
    EXPECT_EQ(bot.w().Memo->palette().color(QPalette::Base), QColor(166, 202, 240));
    EXPECT_EQ(bot.w().Memo->palette().color(QPalette::Text), QColor(0, 0, 128));
    EXPECT_EQ(bot.w().CBUcz->palette().color(QPalette::WindowText), QColor(202, 223, 247));
    EXPECT_EQ(bot.w().CBLosPytania->palette().color(QPalette::WindowText), QColor(202, 223, 247));
    // The input line and the chooser are dressed by style sheet: read the drawn colours.
    ShowWindow(bot);
    // grab() renders the widget with its style sheet applied, which the palette does not reflect.
    // The sample four pixels from the right edge is clear of both the border and the short text at
    // the left.
    const QImage pisz = bot.w().Pisz->grab().toImage();
    EXPECT_EQ(QColor(pisz.pixel(pisz.width() - 4, pisz.height() / 2)), QColor(166, 202, 240));
    EXPECT_EQ(QColor(pisz.pixel(0, pisz.height() / 2)), QColor(0, 0, 0));  // the flat border
    // The chooser starts hidden, so it is shown before its drawing is read. The sample near its
    // top edge keeps clear of the row's text.
    bot.w().CBChar->show();
    const QImage chooser = bot.w().CBChar->grab().toImage();
    EXPECT_EQ(QColor(chooser.pixel(chooser.width() / 2, 2)), QColor(0, 128, 128));
}

TEST(WindowLayout, FontsAreTheFormsOrTheirLookAlikes) {
    WindowBot bot;
    struct Case {
        QWidget* widget;
        QString family;
        int pixels;
        bool boldItalic;
    } cases[] = {
        {bot.w().Memo, "URW Gothic", 16, true},
        {bot.w().Pisz, "URW Bookman", 16, true},
        {bot.w().CBUcz, "Nimbus Sans", 11, false},
        {bot.window.get(), "Nimbus Sans", 11, false},
    };
    for (const Case& c : cases) {
        // QFontInfo reports the font that was really matched, while QFont would only repeat what
        // was asked for. The test thus fails where the named families are not available.
        const QFontInfo info(c.widget->font());
        EXPECT_EQ(gui::BareFamily(info.family()), c.family) << c.widget->objectName().toStdString();
        EXPECT_EQ(info.pixelSize(), c.pixels) << c.widget->objectName().toStdString();
        EXPECT_EQ(info.bold(), c.boldItalic) << c.widget->objectName().toStdString();
        EXPECT_EQ(info.italic(), c.boldItalic) << c.widget->objectName().toStdString();
    }
    // A family can be reported with its foundry in brackets. BareFamily cuts that suffix off and
    // leaves a name without one as it is, so the comparison above holds for both forms.
    EXPECT_EQ(gui::BareFamily("URW Gothic [UKWN]"), "URW Gothic");
    EXPECT_EQ(gui::BareFamily("Nimbus Sans"), "Nimbus Sans");
}

TEST(WindowLayout, InputLineHasFocusAndFollowsTheLogInTabOrder) {
    WindowBot bot;
    ShowWindow(bot);
    EXPECT_EQ(bot.window->focusWidget(), bot.w().Pisz);
    const QList<QWidget*> controls = {bot.w().Memo,   bot.w().Pisz,         bot.w().BNapisz, bot.w().CBUcz,
                                      bot.w().CBChar, bot.w().CBLosPytania, bot.w().CBin};
    QList<QWidget*> chain;
    // The focus chain is a ring that comes back to the window, which ends the loop. It also holds
    // inner widgets such as the log's viewport, so only the listed controls are kept.
    for (QWidget* w = bot.window->nextInFocusChain(); w != bot.window.get(); w = w->nextInFocusChain())
        if (controls.contains(w)) chain << w;
    ASSERT_GE(chain.size(), 2);
    EXPECT_EQ(chain[0], bot.w().Memo);
    EXPECT_EQ(chain[1], bot.w().Pisz);
    // QApplication::focusWidget() is null unless a window of the application is active, so the Tab
    // check has to wait for activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(bot.window.get()));
    bot.w().Memo->setFocus();
    QTest::keyClick(bot.w().Memo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bot.w().Pisz);
}

TEST(WindowLayout, PictureIsDrawnUnscaledFromTheTopLeft) {
    WindowBot bot;
    const QImage picture = gui::PaintImage1();
    // The picture is one pixel narrower and two pixels taller than Image1, which is 369 by 329.
    // Drawn unscaled from the top left, it leaves the last column bare and loses its last two
    // rows.
    ASSERT_EQ(picture.size(), QSize(368, 331));
    EXPECT_EQ(picture, gui::PaintImage1());                               // the same sky every time
    // Take() hands over what the worker painted, which must not differ from a direct call.
    EXPECT_EQ(gui::MadeAhead<QImage>(gui::PaintImage1).Take(), picture);  // painted on a worker
    ShowWindow(bot);
    const QImage shown = bot.w().Image1->grab().toImage();
    // (367, 328) is the last pixel that picture and control share: the picture's columns end at
    // 367 and the control's rows at 328. Scaling or centring would shift the samples.
    for (const QPoint p : {QPoint(0, 0), QPoint(120, 200), QPoint(367, 328), QPoint(258, 213)})
        EXPECT_EQ(shown.pixel(p), picture.pixel(p)) << p.x() << "," << p.y();
}

// ---- The turn -----------------------------------------------------------

TEST(Turn, EnterAndShiftEnterAndKeypadEnterSendCtrlEnterDoesNot) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool sends;
    } cases[] = {
        {Qt::Key_Return, Qt::NoModifier, true},       {Qt::Key_Return, Qt::ShiftModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},    {Qt::Key_Enter, Qt::KeypadModifier | Qt::ShiftModifier, true},
        {Qt::Key_Return, Qt::ControlModifier, false}, {Qt::Key_Enter, Qt::KeypadModifier | Qt::ControlModifier, false},
    };
    for (const Case& c : cases) {
        WindowBot bot;
        // The line starts with "czesc" in it, and typing would add to that text.
        bot.w().Pisz->clear();
        bot.Type("jak sie masz");
        bot.Press(c.key, c.modifiers);
        if (c.sends) {
            EXPECT_EQ(bot.Log(), EngineLog({"jak sie masz"}, {})) << c.key << " " << c.modifiers;
            EXPECT_EQ(bot.Log().front(), "Ty: jak sie masz");
            EXPECT_EQ(bot.w().Pisz->text(), QString());
        } else {
            // Neither a log line nor a change to the input: the key combination is ignored, not
            // treated as a failed send.
            EXPECT_TRUE(bot.Log().empty()) << c.key << " " << c.modifiers;
            EXPECT_EQ(bot.w().Pisz->text(), QStringLiteral("jak sie masz"));
        }
    }
}

// Text pasted with line breaks keeps its first line only, where it was put;
// the turn then gets one line, as from a single-line edit.
TEST(Turn, APastedTwoLineTextSendsItsFirstLine) {
    // The third row puts the cursor at 6, between the two spaces of "lubie  bardzo", so "koty"
    // lands there and the rest of the line stays. In the fourth, the text before the first break
    // is empty, so nothing is inserted and an empty line is sent. The last literal is split
    // because the d of "dwa" would otherwise be read as a further hex digit of the escape.
    struct Case {
        const char* before;
        int cursor;
        const char* pasted;
        const char* after;
    } cases[] = {
        {"", 0, "ala ma kota\nkot ma ale\n", "ala ma kota"},
        {"", 0, "ala ma kota\r\nkot ma ale", "ala ma kota"},
        {"lubie  bardzo", 6, "koty\npsy", "lubie koty bardzo"},
        {"", 0, "\nkot", ""},
        {"", 0,
         "raz\xE2\x80\xA8"
         "dwa",
         "raz"},  // U+2028, a line separator
    };
    for (const Case& c : cases) {
        WindowBot bot;
        gui::InputLine& pisz = *bot.w().Pisz;
        pisz.setText(QString::fromUtf8(c.before));
        pisz.setCursorPosition(c.cursor);
        // paste() reads the application's clipboard, so each row sets it anew just before pasting.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        pisz.paste();
        EXPECT_EQ(pisz.text(), QString::fromUtf8(c.after)) << c.pasted;
        bot.Press(Qt::Key_Return);
        // The rows send plain ASCII, whose bytes are the same in UTF-8 and in the engine's code
        // page, so the expected text can go to EngineLog unconverted.
        EXPECT_EQ(bot.Log(), EngineLog({c.after}, {})) << c.pasted;
    }
}

TEST(Turn, EnterRightAfterStartUpSendsCzesc) {
    WindowBot bot;
    ASSERT_TRUE(bot.started);
    bot.Press(Qt::Key_Return);
    // The form's own initial text is what gets sent; nothing was typed.
    EXPECT_EQ(bot.Log(), EngineLog({"czesc"}, {}));
    EXPECT_EQ(bot.Log().front(), "Ty: czesc");
    EXPECT_EQ(MemoText(bot), Joined(bot.Log()));
}

TEST(Turn, PolishLettersReachTheEngineAsWindows1250) {
    WindowBot bot;
    bot.w().Pisz->clear();
    bot.Send(QString::fromUtf8("Cze\xC5\x9B\xC4\x87 \xC5\xBC\xC3\xB3\xC5\x82w"));
    ASSERT_FALSE(bot.Log().empty());
    // Each Polish letter takes two bytes in UTF-8 and one here: C5 9B becomes 9C and C4 87 becomes
    // E6. The ten characters typed as 15 bytes reach the engine as ten.
    EXPECT_EQ(bot.Log().front(), "Ty: Cze\x9C\xE6 \xBF\xF3\xB3w");
    EXPECT_EQ(bot.Log(), EngineLog({"Cze\x9C\xE6 \xBF\xF3\xB3w"}, {}));
    EXPECT_EQ(MemoText(bot), Joined(bot.Log()));
}

TEST(Turn, NumberGame) {
    WindowBot bot;
    // Take() empties the recorder, so the requests made at start-up do not mix with those of the
    // turn.
    bot.recorder.Take();
    bot.w().Pisz->clear();
    bot.Send("12");
    // A turn in this game logs three lines: the user's, the answer and an empty one.
    EXPECT_EQ(bot.Log(), (Lines{"Ty: 12", "Velmor: tysiac piecset sto dziewiencset", ""}));
    // The spoken text carries a volume tag that the log line lacks, and here it includes the
    // speaker's name as well.
    EXPECT_EQ(bot.recorder.Take(), (Lines{"Speak \\Vol=1\\Velmor: tysiac piecset sto dziewiencset", "Play Explain"}));
    EXPECT_EQ(bot.w().Pisz->text(), QString());
    bot.Send("12");
    // The first turn filled indexes 0 to 2, so the second has its user line at 3 and its answer at
    // 4. The same input gets a different answer this time.
    EXPECT_EQ(bot.Log()[4], "Velmor: dwa miliony trzysta");
}

// The agent hears of each line before the turn asks anything of it, so it
// can drop what the turns before left to say; the requests stay as they are.
TEST(Turn, TheAgentIsToldOfEachTurnBeforeItsRequests) {
    WindowBot bot;
    // Positions in the recorder are compared here, so it must not be emptied with Take() during
    // this test.
    const std::size_t before = bot.recorder.lines.size();
    bot.w().Pisz->clear();
    bot.Send("12");
    const std::size_t afterFirst = bot.recorder.lines.size();
    bot.Send("12");
    // Each entry is the number of requests already recorded when the agent heard of a turn. Had
    // the turn made a request first, the first entry would be greater than before.
    EXPECT_EQ(bot.requestsAtTurnStart, (std::vector<std::size_t>{before, afterFirst}));
    // Shows that the second turn did make requests; otherwise its order would prove nothing.
    EXPECT_GT(bot.recorder.lines.size(), afterFirst);
}

TEST(Turn, HiddenButtonRunsTheTurn) {
    WindowBot bot;
    // click() works on a hidden button, which the mouse could not reach.
    bot.w().BNapisz->click();
    EXPECT_EQ(bot.Log(), EngineLog({"czesc"}, {}));
}

TEST(Turn, FailureIsShownAndTheWindowGoesOn) {
    WindowBot bot;
    ShowWindow(bot);
    // Set directly, so that the next line is taken as a name and the turn needs imiona.ai, which
    // is then removed to make it fail.
    bot.window->session().Parts().state.AwaitingName = true;
    fs::remove(bot.folder.File("imiona.ai"));
    bot.w().Pisz->clear();
    bot.Send("ala");
    EXPECT_EQ(bot.dialogs.errors, (std::vector<QString>{"Cannot open file imiona.ai."}));
    EXPECT_TRUE(bot.window->isVisible());
    // The input is cleared only by a turn that succeeds. After the error the same text is still
    // there, and Enter alone sends it again below.
    EXPECT_EQ(bot.w().Pisz->text(), QStringLiteral("ala"));
    bot.folder.Write("imiona.ai", WorkFolder::Lines({"ala"}));
    bot.Press(Qt::Key_Return);
    EXPECT_EQ(bot.dialogs.errors.size(), 1u);
    // The pending question is settled once the file can be read again; the failed attempt did not
    // lose it.
    EXPECT_FALSE(bot.window->session().state().AwaitingName);
}

TEST(ChatLog, KeepsTheEnginesBytesAndShowsTheNewestLine) {
    WindowBot bot;
    ShowWindow(bot);
    // Lines are appended through the interface the session itself uses, so no turn adds lines of
    // its own.
    Controls& controls = bot.window->session().Parts().controls;
    // A byte with no character and a no-break space, which the log's own
    // plain text would turn into a space.
    const Text odd =
        "a\x81"
        "b\xA0\xB9";
    // Five bytes: a, 81, b, A0 and B9. The literal is split since the b would otherwise be taken
    // as part of the hex escape before it.
    controls.AppendLog(odd);
    // The log must hand back the original bytes. Rebuilding them from the displayed text would
    // lose those with no exact counterpart there.
    EXPECT_EQ(controls.LogLines(), (Lines{odd}));
    EXPECT_EQ(bot.w().Memo->document()->firstBlock().text(), gui::ToQString(odd));
    // Forty lines in a 16 pixel font need well over the log's height of 329, so there is something
    // to scroll.
    for (int i = 0; i < 40; ++i) controls.AppendLog("linia " + std::to_string(i));
    QScrollBar* bar = bot.w().Memo->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    // The bars are switched off from view, but their range and value still work and tell that the
    // end of the log is in sight.
    EXPECT_EQ(bar->value(), bar->maximum());
    ASSERT_TRUE(bot.window->close());
    // The file holds the forty other lines too, so just the first seven bytes are compared: the
    // five of the line and its CR LF.
    EXPECT_EQ(bot.folder.Read("rozmowa.log").substr(0, odd.size() + 2), odd + "\r\n");
}

// ---- The close ------------------------------------------------------------

TEST(Close, SavesAsTheLearnBoxSays) {
    for (const bool learn : {true, false}) {
        WindowBot bot;
        ShowWindow(bot);
        // Read before the turn: the number game teaches nothing, so a saving close must write
        // these same bytes back.
        const std::string dictionary = bot.folder.Read("dict.ai");
        bot.w().Pisz->clear();
        bot.Send("12");
        // A check box reacts only over its mark and label, not over its whole width, so the click
        // goes near the left edge.
        if (!learn) QTest::mouseClick(bot.w().CBUcz, Qt::LeftButton, {}, QPoint(8, bot.w().CBUcz->height() / 2));
        ASSERT_EQ(bot.w().CBUcz->isChecked(), learn);
        // Stand-ins on disk show which files the close wrote.
        bot.folder.Write("dict.ai", "old dict");
        bot.folder.Write("generate.ai", "old chain");
        bot.recorder.Take();
        QSignalSpy closed(bot.window.get(), &TFMain::closed);
        EXPECT_TRUE(bot.window->close()) << learn;
        EXPECT_EQ(closed.count(), 1);
        EXPECT_TRUE(bot.window->IsClosed());
        EXPECT_FALSE(bot.window->isVisible());
        // The character is hidden and given three seconds to leave, whether or not anything was
        // learned.
        EXPECT_EQ(bot.recorder.Take(), (Lines{"Hide", "Wait 3000"}));
        // The conversation is saved in both cases; the box governs just the dictionary and the
        // chain.
        EXPECT_EQ(bot.folder.Read("rozmowa.log"), JoinLines(bot.Log()));
        EXPECT_EQ(bot.folder.Read("dict.ai"), learn ? dictionary : "old dict");
        if (learn) EXPECT_EQ(ReadLineFile(bot.folder.File("generate.ai")).size(), 4u);
        else EXPECT_EQ(bot.folder.Read("generate.ai"), "old chain");
        EXPECT_FALSE(bot.w().TIdle->isActive());
    }
}

TEST(Close, AFailedWriteKeepsTheWindowAndTheOldFileAndALaterCloseSucceeds) {
    // Two ways to make a write fail: a folder standing under the file's name, or a file without
    // write permission.
    enum class Block { Folder, ReadOnly };
    struct Case {
        const char* file;
        Block block;
        // Reveals the order of the save. A failure at dict.ai leaves no log, while one at
        // generate.ai comes after the log was written.
        bool logWritten;
    } cases[] = {
        {"dict.ai", Block::Folder, false},
        {"dict.ai", Block::ReadOnly, false},
        {"generate.ai", Block::ReadOnly, true},
    };
    for (const Case& c : cases) {
        WindowBot bot;
        ShowWindow(bot);
        const std::string old = bot.folder.Read(c.file);
        if (c.block == Block::Folder) {
            fs::remove(bot.folder.File(c.file));
            fs::create_directory(bot.folder.File(c.file));
        } else {
            ::chmod(bot.folder.File(c.file).c_str(), 0444);
        }
        bot.recorder.Take();
        EXPECT_FALSE(bot.window->close()) << c.file;
        EXPECT_EQ(bot.dialogs.errors, (std::vector<QString>{QStringLiteral("Cannot create file %1.").arg(c.file)}));
        EXPECT_TRUE(bot.window->isVisible());
        EXPECT_FALSE(bot.window->IsClosed());
        // Hiding waits for the whole save to succeed, since a window that stays open still needs
        // its character.
        EXPECT_TRUE(bot.recorder.Take().empty());  // the character stays
        EXPECT_EQ(fs::exists(bot.folder.File("rozmowa.log")), c.logWritten) << c.file;
        if (c.block == Block::Folder) {
            EXPECT_TRUE(fs::is_directory(bot.folder.File(c.file)));
            fs::remove(bot.folder.File(c.file));
        } else {
            EXPECT_EQ(bot.folder.Read(c.file), old);
            // Unchanged permissions, together with the old content, show that the file was not
            // swapped for a new one.
            EXPECT_EQ(fs::status(bot.folder.File(c.file)).permissions() & fs::perms::all, fs::perms(0444));
            ::chmod(bot.folder.File(c.file).c_str(), 0644);
        }
        // With the obstacle gone, the same window can be closed: the failed attempt left it fully
        // usable.
        EXPECT_TRUE(bot.window->close()) << c.file;
        EXPECT_TRUE(bot.window->IsClosed());
        EXPECT_EQ(bot.recorder.Take(), (Lines{"Hide", "Wait 3000"}));
        EXPECT_TRUE(fs::is_regular_file(bot.folder.File(c.file)));
    }
}

// ---- Start-up -------------------------------------------------------------

TEST(StartUp, CharacterComesInAndTheIdleTimerRuns) {
    WindowBot bot;
    ASSERT_TRUE(bot.started);
    EXPECT_EQ(bot.recorder.Take(),
              (Lines{"Connect", "Load velmor velmor.acs", "Show", "MoveToXY 800 500", "SetSoundEffectsOn true"}));
    EXPECT_TRUE(bot.w().TIdle->isActive());
    // The position that the follow step measures its first offset from. It is set although the
    // window has not been placed yet.
    EXPECT_EQ(bot.window->memory().LastFormLeft, 294);
    EXPECT_EQ(bot.window->memory().LastFormTop, 315);
    EXPECT_TRUE(bot.dialogs.errors.empty());
    EXPECT_FALSE(bot.window->isVisible());  // shown by the caller, centred
}

TEST(StartUp, TheIndexesAreBuiltOnceTheWindowHasPainted) {
    WindowBot bot;
    ASSERT_TRUE(bot.started);
    // Loaded, not indexed: the window shows at the speed of the read.
    EXPECT_FALSE(bot.window->session().knowledge().dictionary.Indexed());
    ShowWindow(bot);
    // Keeps running the event loop until the condition holds or time runs out, which lets the work
    // queued behind the first paint take place.
    QTRY_VERIFY(bot.window->session().knowledge().dictionary.Indexed());
}

// Each file's error shows at its point of the start, also when the files
// were loaded ahead on workers while the window was being made.
TEST(StartUp, MissingGeneratorTableShowsOnlyTheError) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        // Built without starting, so that the file can be taken away before anything reads it.
        WindowBot bot({}, false);
        fs::remove(bot.folder.File("generate.ai"));
        // The workers begin reading with this call, so it has to follow the removal. A null load
        // makes Start read the files itself.
        const auto load = ahead ? LoadKnowledgeAhead(bot.folder.Path(), 0) : nullptr;
        EXPECT_FALSE(bot.window->Start(load.get()));
        EXPECT_EQ(bot.dialogs.errors, (std::vector<QString>{"Cannot open file generate.ai."}));
        // The generator table is read before the character is connected, so this failure leaves
        // nothing to unload. Compare the missing dictionary below.
        EXPECT_TRUE(bot.recorder.lines.empty());  // no character
        EXPECT_FALSE(bot.window->isVisible());
        EXPECT_FALSE(bot.w().TIdle->isActive());
    }
}

TEST(StartUp, MissingDictionaryShowsTheErrorBesideTheCharacterWhichThenLeaves) {
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead);
        WindowBot bot({}, false);
        fs::remove(bot.folder.File("dict.ai"));
        // Ahead, the dictionary's worker fails while the chain is still being read.
        const auto load = ahead ? LoadKnowledgeAhead(bot.folder.Path(), 0) : nullptr;
        EXPECT_FALSE(bot.window->Start(load.get()));
        EXPECT_EQ(bot.dialogs.errors, (std::vector<QString>{"Cannot open file dict.ai."}));
        EXPECT_EQ(bot.recorder.lines, (Lines{"Connect", "Load velmor velmor.acs", "Show", "MoveToXY 800 500",
                                             "SetSoundEffectsOn true", "UnloadAll"}));
        // Five requests had been made when the error showed, up to SetSoundEffectsOn. UnloadAll is
        // the sixth, so the character is on screen beside the message and goes after it.
        EXPECT_EQ(bot.dialogs.requestsAtError, (std::vector<std::size_t>{5}));
        EXPECT_TRUE(bot.agent.loaded.empty());
        EXPECT_FALSE(bot.window->isVisible());
        EXPECT_FALSE(bot.w().TIdle->isActive());
    }
}

TEST(StartUp, KnowledgeLoadedAheadGivesTheSameConversation) {
    // Both bots get the same draws, so a difference between them can come only from the way the
    // files were loaded.
    WindowBot stepByStep({0, 0, 0}, false);
    ASSERT_TRUE(stepByStep.window->Start());
    WindowBot ahead({0, 0, 0}, false);
    const auto load = LoadKnowledgeAhead(ahead.folder.Path(), 0);
    ASSERT_TRUE(ahead.window->Start(load.get()));
    EXPECT_EQ(ahead.recorder.lines, stepByStep.recorder.lines);
    for (WindowBot* bot : {&stepByStep, &ahead}) {
        bot->w().Pisz->clear();
        bot->Type(QStringLiteral("czesc"));
        bot->Press(Qt::Key_Return);
    }
    // Without this, two empty logs would pass the comparison that follows.
    EXPECT_FALSE(ahead.w().Memo->toPlainText().isEmpty());
    EXPECT_EQ(ahead.w().Memo->toPlainText(), stepByStep.w().Memo->toPlainText());
    EXPECT_EQ(ahead.window->session().knowledge().dictionary.Lines(),
              stepByStep.window->session().knowledge().dictionary.Lines());
}

// ---- The idle prompt, clicks and the follow step --------------------------

TEST(Idle, TickGivesThePromptOfTheDraw) {
    const char* prompts[] = {"jestes?", "zyjesz?", "napisz cos ciekawego", "jestes tam jeszcze?",
                             "czemu nic nie piszesz?"};
    // The draw is used directly as an index: 0 gives "jestes?" and 4 the last of the five prompts.
    for (std::uint64_t draw = 0; draw < 5; ++draw) {
        WindowBot bot({draw});
        bot.recorder.Take();
        bot.FireIdle();
        const Text prompt = prompts[draw];
        // A single line, without the user's line or the empty one that a turn adds.
        EXPECT_EQ(bot.Log(), (Lines{"Velmor: " + prompt}));
        EXPECT_EQ(bot.recorder.Take(), (Lines{"Speak \\Vol=1\\" + prompt, "Play GetAttention"}));
    }
}

TEST(Agent, ClickAndDragSpeakAndTheDragFollowsTheWindow) {
    WindowBot bot;
    ShowWindow(bot);
    // 294 and 315 are the remembered start position, so the click below finds an offset of zero
    // and later moves can be reckoned from a known place.
    bot.window->move(294, 315);
    ClickForm(*bot.window, kBareArea);  // the window is where the character expects it
    bot.recorder.Take();
    bot.window->AgentClicked();
    // One request carries all three variants, separated by bars, each with its own volume tag.
    EXPECT_EQ(bot.recorder.Take(), (Lines{"Speak \\Vol=1\\hej uwazaj z tym kursorem|\\Vol=1\\gdzie mnie macasz? :P|"
                                          "\\Vol=1\\hej to laskocze!!"}));
    // Movement alone asks for nothing; the response waits for the drag to be completed.
    bot.window->AgentMoved();
    EXPECT_TRUE(bot.recorder.Take().empty());
    bot.window->move(300, 305);
    bot.window->AgentDragCompleted();
    const Lines requests = bot.recorder.Take();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[0].starts_with("Speak \\Vol=1\\czemu mnie przesuwasz??|"));
    // The window went 6 right and 10 up from (294, 315), so the character goes from (800, 500) to
    // (806, 490), after it has spoken.
    EXPECT_EQ(requests[1], "MoveToXY 806 490");
}

TEST(FollowStep, TheCharacterMovesByTheWindowsOffset) {
    WindowBot bot;
    ShowWindow(bot);
    bot.recorder.Take();
    // The first click after start-up moves by the centring offset.
    const QPoint centred = bot.window->pos();
    ClickForm(*bot.window, kBareArea);
    // The character starts at (800, 500). With the window centred at (594, 340), for example, it
    // would move by 300 and 25 to (1100, 525).
    const int x1 = 800 + centred.x() - 294, y1 = 500 + centred.y() - 315;
    EXPECT_EQ(bot.recorder.Take(), (Lines{"MoveToXY " + std::to_string(x1) + " " + std::to_string(y1)}));
    ClickForm(*bot.window, kBareArea);
    EXPECT_TRUE(bot.recorder.Take().empty());  // not moved since
    bot.window->move(centred + QPoint(-30, 45));
    ClickForm(*bot.window, kBareArea);
    // Offsets add up from the last place, not from the start: another 30 left and 45 down on top
    // of the first move.
    EXPECT_EQ(bot.recorder.Take(), (Lines{"MoveToXY " + std::to_string(x1 - 30) + " " + std::to_string(y1 + 45)}));
    EXPECT_EQ(bot.window->memory().LastFormLeft, centred.x() - 30);
    EXPECT_EQ(bot.window->memory().LastFormTop, centred.y() + 45);
}

TEST(Clicks, ThePictureKeepsItsClicksUntilADoubleClickHidesIt) {
    WindowBot bot;
    ShowWindow(bot);
    // Moved first, so that a click reaching the form would produce a follow step. An empty
    // recorder then proves that the picture kept it.
    bot.window->move(bot.window->pos() + QPoint(5, 5));
    bot.recorder.Take();
    ClickForm(*bot.window, kInPicture);
    EXPECT_TRUE(bot.recorder.Take().empty());
    QTest::mouseClick(bot.w().Memo->viewport(), Qt::LeftButton);
    EXPECT_TRUE(bot.recorder.Take().empty());
    DoubleClickForm(*bot.window, kInPicture);
    EXPECT_FALSE(bot.w().Image1->isVisible());
    EXPECT_FALSE(bot.w().CBChar->isVisible());  // the picture's double click, not the form's
    bot.recorder.Take();
    bot.window->move(bot.window->pos() + QPoint(5, 5));
    ClickForm(*bot.window, kInPicture);
    EXPECT_EQ(bot.recorder.Take().size(), 1u);  // now the bare form: a follow step
    bot.Send("12");
    // A turn does not bring the hidden picture back.
    EXPECT_FALSE(bot.w().Image1->isVisible());
}

TEST(Clicks, FormDoubleClickShowsTheChooserAndTheChainBox) {
    WindowBot bot;
    ShowWindow(bot);
    EXPECT_FALSE(bot.w().CBChar->isVisible());
    EXPECT_FALSE(bot.w().CBin->isVisible());
    DoubleClickForm(*bot.window, kBareArea);
    EXPECT_TRUE(bot.w().CBChar->isVisible());
    EXPECT_TRUE(bot.w().CBin->isVisible());
    EXPECT_TRUE(bot.w().Image1->isVisible());
    // The chooser lies over the picture, where it can be reached.
    const QWidget* atChooser = bot.window->childAt(bot.w().CBChar->geometry().center());
    EXPECT_TRUE(atChooser == bot.w().CBChar || bot.w().CBChar->isAncestorOf(atChooser));
}

// ---- Switching characters -------------------------------------------------

TEST(Switch, PickingARowSwapsTheCharacter) {
    struct Case {
        // Each press of Down moves one row on from Velmor and switches at once, so two presses
        // pass through robby on the way to peedy.
        int presses;
        const char* load;
        bool loads;
    } cases[] = {
        {1, "Load robby robby.acs", true},
        {2, "Load peedy peedy.acs", false},  // no such file here
    };
    for (const Case& c : cases) {
        WindowBot bot;
        ShowWindow(bot);
        DoubleClickForm(*bot.window, kBareArea);
        bot.recorder.Take();
        bot.waits.waits.clear();
        for (int i = 0; i < c.presses; ++i) {
            QTest::keyClick(bot.w().CBChar, Qt::Key_Down);
            // Drops the requests of the switches passed through, leaving those of the last one to
            // compare.
            if (i + 1 < c.presses) bot.recorder.Take();
        }
        // The sequence is the same when the load fails: the old character is gone by then and the
        // remaining steps still run.
        EXPECT_EQ(bot.recorder.Take(), (Lines{"Play DoMagic1", "Wait 5000", "Hide", "Wait 3000", "UnloadAll", c.load,
                                              "MoveToXY 850 500 false", "Show", "SetSoundEffectsOn true"}));
        EXPECT_EQ(bot.waits.waits.back(), 3000);
        EXPECT_EQ(bot.window->session().stage().HasCharacter(), c.loads) << c.load;
        // A failed load leaves no character at all, as the previous one was unloaded before it.
        EXPECT_EQ(bot.agent.loaded.size(), c.loads ? 1u : 0u) << c.load;
        // The bot goes on talking either way.
        bot.w().Pisz->clear();
        bot.Send("12");
        EXPECT_EQ(bot.Log().size(), 3u);
        EXPECT_TRUE(bot.dialogs.errors.empty());
    }
}

// ---- Events during a pause ------------------------------------------------

TEST(Pause, TickClickAndDragArrivingDuringAPauseRunAfterIt) {
    WindowBot bot;
    ShowWindow(bot);
    bot.window->move(294, 315);
    ClickForm(*bot.window, kBareArea);
    bot.recorder.Take();
    std::size_t requestsInside = 0, logInside = 0;
    // Called within each wait the engine makes, standing for events that arrive while a turn is
    // halfway through.
    bot.waits.during = [&](int) {
        const std::size_t before = bot.recorder.lines.size();
        const std::size_t logBefore = bot.Log().size();
        bot.FireIdle();
        bot.FireIdle();  // a second tick while one waits adds nothing
        bot.window->AgentClicked();
        bot.window->move(304, 315);
        bot.window->AgentDragCompleted();
        QCoreApplication::processEvents();  // the pause's own loop
        // Summed over all pauses of the turn, so a request slipping out in any one of them would
        // show.
        requestsInside += bot.recorder.lines.size() - before;
        logInside += bot.Log().size() - logBefore;
    };
    bot.w().Pisz->clear();
    bot.Send("czesc");
    // Cleared before the kept events run, so that a wait among them does not send in new ones.
    bot.waits.during = nullptr;
    EXPECT_EQ(requestsInside, 0u);
    EXPECT_EQ(logInside, 0u);
    const Lines turn = EngineLog({"czesc"}, {});
    EXPECT_EQ(bot.Log(), turn);  // nothing yet: the turn ran to its end first
    QCoreApplication::processEvents();
    Lines expected = turn;
    // Both ticks together give one prompt.
    expected.push_back("Velmor: jestes?");
    EXPECT_EQ(bot.Log(), expected);
    const Lines requests = bot.recorder.Take();
    ASSERT_GE(requests.size(), 5u);
    // Kept events run in order of arrival: two requests for the tick, one for the click and two
    // for the drag, hence the last five.
    const Lines tail(requests.end() - 5, requests.end());
    EXPECT_EQ(tail[0], "Speak \\Vol=1\\jestes?");
    EXPECT_EQ(tail[1], "Play GetAttention");
    EXPECT_TRUE(tail[2].starts_with("Speak \\Vol=1\\hej uwazaj"));
    EXPECT_TRUE(tail[3].starts_with("Speak \\Vol=1\\czemu mnie przesuwasz"));
    // The window moved from 294 to 304 during the pause, so the character goes 10 to the right of
    // 800.
    EXPECT_EQ(tail[4], "MoveToXY 810 500");
}

TEST(Pause, ACloseDuringAPauseRunsWhenThePauseIsOver) {
    WindowBot bot;
    ShowWindow(bot);
    // Starts as true, so finding it false later proves both that the pause was reached and that
    // close() refused.
    bool closedInside = true;
    bot.waits.during = [&](int ms) {
        // The five second wait belongs to the switch, after DoMagic1 is played, so the close comes
        // while the old character is still loaded.
        if (ms != 5000) return;
        closedInside = bot.window->close();
        QCoreApplication::processEvents();
    };
    DoubleClickForm(*bot.window, kBareArea);
    bot.recorder.Take();
    QTest::keyClick(bot.w().CBChar, Qt::Key_Down);
    bot.waits.during = nullptr;
    EXPECT_FALSE(closedInside);
    EXPECT_FALSE(bot.window->IsClosed());
    const Lines switching = bot.recorder.Take();
    // The switch reaches its last request before the close has any effect.
    EXPECT_EQ(switching.back(), "SetSoundEffectsOn true");
    QCoreApplication::processEvents();
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_EQ(bot.recorder.Take(), (Lines{"Hide", "Wait 3000"}));
    bot.FireIdle();
    EXPECT_TRUE(bot.recorder.Take().empty());  // nothing runs after the close
}

TEST(Pause, EventsWhileTheMessageIsOpenRunAtOnce) {
    WindowBot bot({}, false);
    // Written before Start, which reads the dictionary. The reply to "czary" carries the <puff>
    // mark that leads to the message box.
    bot.folder.Write("dict.ai", WorkFolder::Lines({"//Dodatkowo wyuczone", "czary=zaraz cos wyczaruje <puff>;",
                                                   "//Przeklenstwa", "//Pytania komputera", "//Na koniec og\xF3lne"}));
    ASSERT_TRUE(bot.window->Start());
    Lines logWhileOpen;
    bot.waits.during = [&](int ms) {
        // This wait comes before the box, so the tick is held over and must be let through once
        // the box opens.
        if (ms == 6000) bot.FireIdle();  // kept until the pause is over
    };
    bot.dialogs.duringMessage = [&] {
        // The kept tick runs as the box opens (the keys held back are taken
        // aside just before it) or in the box's own loop.
        QCoreApplication::processEvents();
        logWhileOpen = bot.Log();
        bot.window->AgentClicked();
    };
    bot.recorder.Take();
    bot.w().Pisz->clear();
    bot.Send("czary");
    EXPECT_EQ(bot.dialogs.messages, (std::vector<QString>{"Zaczarowane okienko Velmora :D"}));
    ASSERT_FALSE(logWhileOpen.empty());
    EXPECT_EQ(logWhileOpen.back(), "Velmor: jestes?");
    const Lines requests = bot.recorder.Take();
    // The requests ahead of the box do not matter here, so the checks count from the Dialog entry.
    const auto dialog = std::find(requests.begin(), requests.end(), "Dialog Zaczarowane okienko Velmora :D");
    ASSERT_NE(dialog, requests.end());
    ASSERT_GE(requests.end() - dialog, 4);
    // The held tick comes first and then the click made while the box was open. Both were carried
    // out without waiting for the box to be dismissed.
    EXPECT_EQ(dialog[1], "Speak \\Vol=1\\jestes?");
    EXPECT_EQ(dialog[2], "Play GetAttention");
    EXPECT_TRUE(dialog[3].starts_with("Speak \\Vol=1\\hej uwazaj"));
    EXPECT_EQ(dialog[4], "Wait 3000");
}

// ---- The session ending --------------------------------------------------

TEST(SessionEnd, TerminationAndQuittingCloseAsTheCloseButtonDoes) {
    for (const int signal : {SIGTERM, SIGINT}) {
        WindowBot bot;
        ShowWindow(bot);
        // Made anew for each signal and destroyed with the round, so each round installs its own
        // handling.
        gui::StopSignals stop;
        ASSERT_TRUE(stop.Installed());
        gui::CloseOnSessionEnd(*bot.window, stop);
        ::chmod(bot.folder.File("dict.ai").c_str(), 0444);
        ::raise(signal);
        // The close happens in the event loop, not inside raise(). The passes are limited to 20,
        // so a signal that gets lost fails the test instead of hanging it.
        for (int i = 0; i < 20 && bot.dialogs.errors.empty(); ++i) QCoreApplication::processEvents();
        EXPECT_EQ(bot.dialogs.errors, (std::vector<QString>{"Cannot create file dict.ai."})) << signal;
        EXPECT_TRUE(bot.window->isVisible());  // a failed save keeps the window
        ::chmod(bot.folder.File("dict.ai").c_str(), 0644);
        // The second signal meets a writable file, which also shows that the first, failed close
        // did not use up the handling.
        bot.recorder.Take();
        ::raise(signal);
        for (int i = 0; i < 20 && !bot.window->IsClosed(); ++i) QCoreApplication::processEvents();
        EXPECT_TRUE(bot.window->IsClosed()) << signal;
        EXPECT_EQ(bot.recorder.Take(), (Lines{"Hide", "Wait 3000"}));
        EXPECT_TRUE(fs::exists(bot.folder.File("rozmowa.log")));
    }
    WindowBot bot;
    ShowWindow(bot);
    gui::StopSignals stop;
    gui::CloseOnSessionEnd(*bot.window, stop);
    // Emits the signal by name without ending the application, which the remaining tests still
    // need. The window must be closed when the call returns, as no event pass follows.
    QMetaObject::invokeMethod(qApp, "aboutToQuit");
    EXPECT_TRUE(bot.window->IsClosed());
    EXPECT_TRUE(fs::exists(bot.folder.File("rozmowa.log")));
}

}  // namespace
}  // namespace velmor::guitest
