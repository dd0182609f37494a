// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "app/gui/knowledge_dialog.h"

#include <QCoreApplication>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/gui/fonts.h"
#include "app/gui/form_layout.h"
#include "app/gui/window_controls.h"
#include "text/utf8.h"

namespace velmor::gui {
namespace {

// Shows the learned entries as a tree and lets the user search, correct, remove and undo. Fill
// copies the entries matching the search from ports_.care into shown_ and builds the rows, which
// carry an entry id and a reply index. Current reads these back from the chosen row, and
// SelectionChanged sets the controls by them. The actions hand their change to Edit, which runs it
// through ports_.runEdit, reports the outcome and fills the list again. shownVersion_ records what
// the list was built from, so that Refresh can leave an up-to-date list alone.
constexpr int kIdRole = Qt::UserRole;
// Holds -1 on an entry's own row and the index into its replies on a child row, so a value of 0 or
// more means that a reply is chosen.
constexpr int kReplyRole = Qt::UserRole + 1;

// Our texts are Polish; the program's translations give them in English.
QString Polish(const char* utf8) { return QCoreApplication::translate("velmor", utf8); }

QPushButton* Button(QWidget* parent, const char* text, const char* accessible) {
    auto* button = new QPushButton(Polish(text), parent);
    button->setAccessibleName(Polish(accessible));
    // In a QDialog, Enter in a line edit would click an auto-default button. Here Enter in reply_
    // must correct the reply, and Enter in search_ must not trigger a button.
    button->setAutoDefault(false);
    return button;
}

QLabel* Label(QWidget* parent, const char* text, QWidget* buddy = nullptr) {
    auto* label = new QLabel(Polish(text), parent);
    // With a buddy, the letter marked by & in the label's text moves the focus to that control.
    if (buddy != nullptr) label->setBuddy(buddy);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCheckBoxText);
    label->setPalette(palette);
    return label;
}

// Delete on the list removes what is chosen in it.
class LearnedList final : public QTreeWidget {
public:
    // Left empty, it lets Delete go on to QTreeWidget.
    std::function<void()> onDelete;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Delete on the keypad carries KeypadModifier and therefore goes to the base class.
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && onDelete) {
            event->accept();
            onDelete();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

}  // namespace

KnowledgeDialog::KnowledgeDialog(KnowledgeDialogPorts ports, QWidget* parent)
    : QDialog(parent), ports_(std::move(ports)) {
    setObjectName(QStringLiteral("FCoWiem"));
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools; Polish looks it up at
    // run time and falls back to the Polish text itself.
    setWindowTitle(Polish(QT_TRANSLATE_NOOP("velmor", "Co wiem")));
    // The main window stays usable meanwhile, so what was learned can change while the list is on
    // show.
    setModal(false);
    setFont(PixelFont(QStringLiteral("MS Sans Serif"), 11));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kDesktopColour);
    setPalette(palette);
    setAutoFillBackground(true);
    resize(560, 440);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("Szukaj"));
    search_->setAccessibleName(Polish(QT_TRANSLATE_NOOP("velmor", "Szukaj w tym, czego się nauczyłem")));
    search_->setPlaceholderText(
        Polish(QT_TRANSLATE_NOOP("velmor", "klucz albo odpowiedź, z polskimi literami lub bez")));
    search_->setClearButtonEnabled(true);

    // The derived pointer is kept because onDelete, set further down, is not a member of
    // QTreeWidget.
    auto* list = new LearnedList;
    list->setParent(this);
    list_ = list;
    list_->setObjectName(QStringLiteral("Wyuczone"));
    list_->setAccessibleName(Polish(QT_TRANSLATE_NOOP("velmor", "Czego się nauczyłem, najnowsze najpierw")));
    list_->setColumnCount(1);
    list_->setHeaderLabels({Polish(QT_TRANSLATE_NOOP("velmor", "Czego się nauczyłem (najnowsze najpierw)"))});
    list_->header()->setStretchLastSection(true);
    list_->setRootIsDecorated(true);
    // Lets the tree measure one row instead of each of them, which helps with a long list.
    list_->setUniformRowHeights(true);
    list_->setFont(PixelFont(QStringLiteral("Century Gothic"), 14, true));
    QPalette listPalette = list_->palette();
    listPalette.setColor(QPalette::Base, kSkyBlue);
    listPalette.setColor(QPalette::Text, kNavy);
    list_->setPalette(listPalette);

    reply_ = new QLineEdit(this);
    reply_->setObjectName(QStringLiteral("Odpowiedz"));
    reply_->setAccessibleName(Polish(QT_TRANSLATE_NOOP("velmor", "Wybrana odpowiedź, do poprawienia")));
    correct_ =
        Button(this, QT_TRANSLATE_NOOP("velmor", "&Popraw"), QT_TRANSLATE_NOOP("velmor", "Popraw wybraną odpowiedź"));
    removeReply_ = Button(this, QT_TRANSLATE_NOOP("velmor", "&Usuń odpowiedź"),
                          QT_TRANSLATE_NOOP("velmor", "Usuń wybraną odpowiedź"));
    removeEntry_ = Button(this, QT_TRANSLATE_NOOP("velmor", "Usuń cały &wpis"),
                          QT_TRANSLATE_NOOP("velmor", "Usuń cały wybrany wpis"));
    undo_ = Button(this, QT_TRANSLATE_NOOP("velmor", "&Cofnij"), QT_TRANSLATE_NOOP("velmor", "Cofnij ostatnią zmianę"));
    undo_->setToolTip(QStringLiteral("Ctrl+Z"));
    QPushButton* close =
        Button(this, QT_TRANSLATE_NOOP("velmor", "&Zamknij"), QT_TRANSLATE_NOOP("velmor", "Zamknij okno"));

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->setAccessibleName(Polish(QT_TRANSLATE_NOOP("velmor", "Uwagi")));
    told_ = new QLabel(this);
    told_->setWordWrap(true);
    told_->setAccessibleName(Polish(QT_TRANSLATE_NOOP("velmor", "Wynik ostatniej zmiany")));
    for (QLabel* label : {note_, told_}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, kCheckBoxText);
        label->setPalette(p);
    }

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Label(this, QT_TRANSLATE_NOOP("velmor", "&Szukaj:"), search_));
    searchRow->addWidget(search_, 1);
    auto* replyRow = new QHBoxLayout;
    replyRow->addWidget(Label(this, QT_TRANSLATE_NOOP("velmor", "&Odpowiedź:"), reply_));
    replyRow->addWidget(reply_, 1);
    replyRow->addWidget(correct_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(removeReply_);
    buttons->addWidget(removeEntry_);
    buttons->addWidget(undo_);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(list_, 1);
    layout->addLayout(replyRow);
    layout->addLayout(buttons);
    layout->addWidget(note_);
    layout->addWidget(told_);

    setTabOrder(search_, list_);
    setTabOrder(list_, reply_);
    setTabOrder(reply_, correct_);
    setTabOrder(correct_, removeReply_);
    setTabOrder(removeReply_, removeEntry_);
    setTabOrder(removeEntry_, undo_);
    setTabOrder(undo_, close);

    // Each change of the search text rebuilds the list, the clear button's included.
    connect(search_, &QLineEdit::textChanged, this, [this] { Fill(); });
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { SelectionChanged(); });
    connect(reply_, &QLineEdit::returnPressed, this, &KnowledgeDialog::CorrectReply);
    connect(correct_, &QPushButton::clicked, this, &KnowledgeDialog::CorrectReply);
    connect(removeReply_, &QPushButton::clicked, this, &KnowledgeDialog::RemoveReply);
    connect(removeEntry_, &QPushButton::clicked, this, &KnowledgeDialog::RemoveEntry);
    connect(undo_, &QPushButton::clicked, this, &KnowledgeDialog::UndoLast);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // On a reply's row Delete removes that reply, on an entry's row the whole entry. With nothing
    // chosen, the methods called return without a change.
    list->onDelete = [this] {
        if (Current().reply >= 0) RemoveReply();
        else RemoveEntry();
    };
    // Has to come after the controls are made, since Fill reads search_ and sets list_, reply_ and
    // the buttons.
    Fill();
}

KnowledgeDialog::~KnowledgeDialog() {
    // The controls outlive this class's members while the widget goes: none
    // of their signals may reach it then.
    list_->disconnect(this);
    search_->disconnect(this);
}

void KnowledgeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Catches up with whatever changed while the dialog was hidden.
    Refresh();
    search_->setFocus();
}

void KnowledgeDialog::keyPressEvent(QKeyEvent* event) {
    // Ctrl+Z that no line edit took for its own typing undoes the last change.
    if (event->matches(QKeySequence::Undo)) {
        event->accept();
        UndoLast();
        return;
    }
    QDialog::keyPressEvent(event);
}

QString KnowledgeDialog::NoteText() const { return note_->text(); }

void KnowledgeDialog::Refresh() {
    QStringList notes;
    if (!ports_.care.ComparedWithShipped())
        notes << Polish(
            QT_TRANSLATE_NOOP("velmor",
                              "Nie znalazłem słownika z instalacji, więc widać tu tylko to, czego nauczyłem się od "
                              "uruchomienia."));
    // The port may be an empty function, in which case this note is left out.
    if (ports_.learnChecked && !ports_.learnChecked())
        notes << Polish(
            QT_TRANSLATE_NOOP("velmor",
                              "„Ucz sie z programu” jest wyłączone: przy zamknięciu nic z tego, także zmiany tutaj, "
                              "nie zostanie zapisane."));
    note_->setText(notes.join(QLatin1Char(' ')));
    note_->setVisible(!notes.isEmpty());
    // Fill would put the stored text back into reply_, so a correction being typed survives as
    // long as the version is unchanged.
    if (ports_.care.Version() != shownVersion_) Fill();
}

void KnowledgeDialog::Fill() {
    // Must be read before clear(), which deletes the items. It holds an id and an index rather
    // than an item, so it stays usable afterwards.
    const Selected keep = Current();
    shownVersion_ = ports_.care.Version();
    shown_ = ports_.care.Entries(FromQString(search_->text()));
    // Clearing and choosing a row emit currentItemChanged, which would run SelectionChanged while
    // the tree is half built.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const LearnedEntry& entry : shown_) {
        auto* item = new QTreeWidgetItem(list_);
        QString key = ToQString(entry.key);
        if (!entry.wholeEntry)
            key += Polish(QT_TRANSLATE_NOOP("velmor", "   (wpis z instalacji; wyuczone tylko odpowiedzi)"));
        item->setText(0, key);
        item->setData(0, kIdRole, entry.id);
        item->setData(0, kReplyRole, -1);
        for (std::size_t r = 0; r < entry.replies.size(); ++r) {
            auto* child = new QTreeWidgetItem(item);
            child->setText(0, ToQString(entry.replies[r]));
            // A reply's row carries its entry's id too, so RemoveEntry works from either kind of
            // row.
            child->setData(0, kIdRole, entry.id);
            child->setData(0, kReplyRole, static_cast<qlonglong>(r));
        }
    }
    list_->expandAll();
    Select(keep);
    // Called by hand because the signal is still blocked here.
    SelectionChanged();
}

KnowledgeDialog::Selected KnowledgeDialog::Current() const {
    const QTreeWidgetItem* item = list_->currentItem();
    // An empty list has no current item.
    if (item == nullptr) return {};
    return {item->data(0, kIdRole).toUInt(), item->data(0, kReplyRole).toLongLong(), true};
}

// Finds the row again after a rebuild. If reply 2 of three was removed, two are left and min(2, 1)
// chooses the new last one; if reply 0 was removed, index 0 is now the former second. An entry's
// own row is chosen again as it was.
void KnowledgeDialog::Select(const Selected& selected) {
    QTreeWidgetItem* best = nullptr;
    for (int i = 0; i < list_->topLevelItemCount() && selected.valid; ++i) {
        QTreeWidgetItem* top = list_->topLevelItem(i);
        if (top->data(0, kIdRole).toUInt() != selected.id) continue;
        best = top;
        // The same reply, or the one now in its place.
        if (selected.reply >= 0 && top->childCount() > 0)
            best = top->child(static_cast<int>(std::min<long long>(selected.reply, top->childCount() - 1)));
    }
    // Falls back to the first entry when the old one is gone, is filtered out by the search, or
    // nothing was chosen. In an empty list best stays null, which clears the current item.
    if (best == nullptr && list_->topLevelItemCount() > 0) best = list_->topLevelItem(0);
    list_->setCurrentItem(best);
}

// Looks the chosen id up in shown_ and derives the state of the controls from that entry. If there
// is none, reply_ is emptied and disabled along with the buttons that need a choice.
void KnowledgeDialog::SelectionChanged() {
    const Selected selected = Current();
    const LearnedEntry* entry = nullptr;
    for (const LearnedEntry& e : shown_) {
        if (selected.valid && e.id == selected.id) entry = &e;
    }
    // The upper bound guards the index into replies below.
    const bool reply = entry != nullptr && selected.reply >= 0 &&
                       static_cast<std::size_t>(selected.reply) < entry->replies.size();
    reply_->setEnabled(reply);
    reply_->setText(reply ? ToQString(entry->replies[static_cast<std::size_t>(selected.reply)]) : QString());
    correct_->setEnabled(reply);
    removeReply_->setEnabled(reply);
    // Stays enabled on a reply's row too, provided that the whole entry was learned.
    removeEntry_->setEnabled(entry != nullptr && entry->wholeEntry);
    removeEntry_->setToolTip(
        entry != nullptr && !entry->wholeEntry
            ? Polish(QT_TRANSLATE_NOOP("velmor", "To wpis z instalacji: usunąć można tylko wyuczone odpowiedzi."))
            : QString());
    // Undo does not depend on the choice, only on whether there is a change to take back.
    undo_->setEnabled(ports_.care.CanUndo());
}

void KnowledgeDialog::Tell(const QString& text) { told_->setText(text); }

// Common path of the four changes. edit refers to the caller's locals and writes to outcome, so
// runEdit has to call it before it returns, not store it for later.
void KnowledgeDialog::Edit(const std::function<EditOutcome()>& edit) {
    EditOutcome outcome = EditOutcome::NothingToUndo;
    // A false result means that the change was not run. The list is not refilled then, so a typed
    // correction stays in reply_ for another try.
    if (!ports_.runEdit([&] { outcome = edit(); })) {
        Tell(Polish(QT_TRANSLATE_NOOP("velmor", "Chwileczkę, właśnie odpowiadam: spróbuj za moment.")));
        return;
    }
    switch (outcome) {
    case EditOutcome::Done:
        // Clears the message of an earlier attempt.
        Tell({});
        break;
    case EditOutcome::NoSuchEntry:
        Tell(Polish(QT_TRANSLATE_NOOP("velmor", "Tego już nie ma.")));
        break;
    case EditOutcome::NotLearned:
        Tell(Polish(QT_TRANSLATE_NOOP("velmor", "To wpis z instalacji: tego nie zapominam.")));
        break;
    case EditOutcome::EmptyReply:
        Tell(Polish(QT_TRANSLATE_NOOP(
            "velmor", "Poprawiona odpowiedź nie może być pusta; żeby ją usunąć, wybierz „Usuń odpowiedź”.")));
        break;
    case EditOutcome::ReplyWithBreak:
        Tell(Polish(QT_TRANSLATE_NOOP("velmor", "Średnik podzieliłby odpowiedź na dwie: napisz ją bez niego.")));
        break;
    case EditOutcome::NothingToUndo:
        Tell(Polish(QT_TRANSLATE_NOOP("velmor", "Nie ma nic do cofnięcia.")));
        break;
    }
    // Runs after refusals too: NoSuchEntry, for one, means that the list shows something already
    // gone. It also brings the undo button up to date.
    Fill();
}

void KnowledgeDialog::CorrectReply() {
    const Selected selected = Current();
    // Enter in reply_ leads here as well as the button, so the choice is checked again.
    if (!selected.valid || selected.reply < 0) return;
    const Windows1250Form form = ExactWindows1250(reply_->text().toStdString());
    // The text must convert to Windows-1250 without loss. If it does not, the user is told either
    // that the text is malformed or which character has no place there, and the return before Edit
    // leaves the typed text to be mended.
    if (!form.complete) {
        Tell(form.illFormed
                 ? Polish(QT_TRANSLATE_NOOP("velmor", "Tego tekstu nie da się zapisać."))
                 : Polish(QT_TRANSLATE_NOOP("velmor",
                                            "Znaku „%1” nie da się zapisać w słowniku (nie ma go w Windows-1250)."))
                       .arg(QString::fromStdString(Utf8Of(form.character))));
        return;
    }
    const std::size_t reply = static_cast<std::size_t>(selected.reply);
    Edit([&] { return ports_.care.CorrectReply(selected.id, reply, form.text); });
}

void KnowledgeDialog::RemoveReply() {
    const Selected selected = Current();
    // On an entry's row the index is -1, which the cast below would turn into a huge one.
    if (!selected.valid || selected.reply < 0) return;
    const std::size_t reply = static_cast<std::size_t>(selected.reply);
    Edit([&] { return ports_.care.RemoveReply(selected.id, reply); });
}

void KnowledgeDialog::RemoveEntry() {
    const Selected selected = Current();
    if (!selected.valid) return;
    // Only the id counts: with a reply chosen, this still removes the entry it belongs to.
    Edit([&] { return ports_.care.RemoveEntry(selected.id); });
}

// Ctrl+Z calls this even while the button is disabled, so the outcome, not the button, decides
// what is told.
void KnowledgeDialog::UndoLast() {
    Edit([&] { return ports_.care.Undo(); });
}

}  // namespace velmor::gui
