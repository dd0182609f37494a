// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#include "knowledge/knowledge_load.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "knowledge/journal_format.h"

namespace velmor {
namespace {

GeneratorTable SplitChain(FileBytes bytes) {
    GeneratorTable table;
    table.AdoptFile(std::move(bytes));
    return table;
}

DictionaryFile SplitDictionary(FileBytes bytes) { return BuildDictionaryText(std::move(bytes)); }

FileStamp StampOf(const FileBytes& bytes) { return {bytes.size(), Crc32(bytes.view())}; }

bool WorthAWorker(const NamedFile& file, std::uintmax_t bytesWorthAWorker) {
    // A file that cannot be looked at counts as empty: its read raises the
    // error, on a worker only when every file is worth one.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file.path, error);
    return (error ? 0 : size) >= bytesWorthAWorker;
}

}  // namespace

template <class Table>
TableLoad<Table>::~TableLoad() {
    // A start that failed before the table was taken: the split is skipped
    // if it has not begun, and waited for if it has.
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

template <class Table>
void TableLoad<Table>::StartAhead() {
    try {
        worker_ = std::thread([this] { Work(); });
        ahead_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: each step when asked.
    }
}

template <class Table>
void TableLoad<Table>::Work() {
    FileBytes bytes;
    try {
        bytes = FileBytes::Read(file_);
        if (stamped_) stamp_ = StampOf(bytes);
    } catch (...) {
        readDone_.set_exception(std::current_exception());
        return;
    }
    readDone_.set_value(stamped_ ? FileBytes() : bytes);
    if (stop_) return;
    try {
        splitDone_.set_value(split_(std::move(bytes)));
    } catch (...) {
        splitDone_.set_exception(std::current_exception());
    }
}

template <class Table>
FileBytes TableLoad<Table>::Read() {
    if (ahead_) return readDone_.get_future().get();
    bytes_ = FileBytes::Read(file_);
    if (!stamped_) return bytes_;
    stamp_ = StampOf(bytes_);
    return {};
}

template <class Table>
Table TableLoad<Table>::TakeTable() {
    if (!ahead_) return split_(std::move(bytes_));
    // The worker's last act is handing the table over.
    worker_.join();
    return splitDone_.get_future().get();
}

template class TableLoad<GeneratorTable>;
template class TableLoad<DictionaryFile>;

KnowledgeLoad::KnowledgeLoad(const NamedFile& chain, const NamedFile& dictionary, std::uintmax_t bytesWorthAWorker)
    : chain_(chain, SplitChain, true), dictionary_(dictionary, SplitDictionary) {
    if (WorthAWorker(chain, bytesWorthAWorker)) chain_.StartAhead();
    if (WorthAWorker(dictionary, bytesWorthAWorker)) dictionary_.StartAhead();
}

}  // namespace velmor
