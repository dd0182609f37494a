// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// "Co wiem": the window in which the user sees what the bot learned, finds
// it by a search (with or without Polish letters), corrects or removes a
// learned reply, removes a learned entry, and undoes the last change. A thin
// shell over KnowledgeCare; it stays open beside the chat, never blocking
// the bot, and follows what the bot learns meanwhile.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <vector>

#include "conversation/knowledge_care.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace velmor::gui {

struct KnowledgeDialogPorts {
    KnowledgeCare& care;
    // Runs an edit when the bot is between its events; false (the edit not
    // run) while it is busy with a turn.
    std::function<bool(const std::function<void()>&)> runEdit;
    // Whether "Ucz sie z programu" is checked: without it nothing is saved.
    std::function<bool()> learnChecked;
};

class KnowledgeDialog final : public QDialog {
    Q_OBJECT
public:
    explicit KnowledgeDialog(KnowledgeDialogPorts ports, QWidget* parent = nullptr);
    ~KnowledgeDialog() override;

    // Shows the list again when the bot learned something since.
    void Refresh();

    // For tests and tools.
    QLineEdit* SearchBox() const { return search_; }
    QTreeWidget* List() const { return list_; }
    QLineEdit* ReplyBox() const { return reply_; }
    QPushButton* CorrectButton() const { return correct_; }
    QPushButton* RemoveEntryButton() const { return removeEntry_; }
    QPushButton* UndoButton() const { return undo_; }
    QString NoteText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Selected {
        std::uint32_t id = 0;
        long long reply = -1;  // -1: the entry itself
        bool valid = false;
    };

    void Fill();
    Selected Current() const;
    void Select(const Selected& selected);
    void SelectionChanged();
    void Edit(const std::function<EditOutcome()>& edit);
    void CorrectReply();
    void RemoveReply();
    void RemoveEntry();
    void UndoLast();
    void Tell(const QString& text);

    KnowledgeDialogPorts ports_;
    QLineEdit* search_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QLineEdit* reply_ = nullptr;
    QPushButton* correct_ = nullptr;
    QPushButton* removeReply_ = nullptr;
    QPushButton* removeEntry_ = nullptr;
    QPushButton* undo_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* told_ = nullptr;
    std::vector<LearnedEntry> shown_;
    std::uint64_t shownVersion_ = ~std::uint64_t{0};
};

}  // namespace velmor::gui
