// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// The reading and splitting of the two tables' files, taken step by step in
// the order a start asks for them: the chain's bytes, its table, the
// dictionary's bytes, its tables. Each step raises what it would raise done
// there and then ("Cannot open file <name>" for a file that cannot be read).
//
// A big file is read and split ahead, on a worker of its own started with
// the load, so that a front end may build its window meanwhile and the two
// files load side by side; a step then only waits for its worker. Small files
// are read when asked, on the caller's thread. No worker outlives the load,
// and none runs past the step that hands its table over.
#include <atomic>
#include <cstdint>
#include <future>
#include <thread>

#include "knowledge/dictionary.h"
#include "knowledge/file_bytes.h"
#include "knowledge/generator_table.h"
#include "knowledge/named_file.h"

namespace velmor {

// What the journal keeps of a file it needs no copy of: its size and
// CRC-32 as read.
struct FileStamp {
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
};

// A file smaller than this loads on the caller's thread: a worker costs more
// than the file's read and split.
inline constexpr std::uintmax_t kBytesWorthAWorker = std::uintmax_t{1} << 20;

// One file's read and split.
template <class Table>
class TableLoad {
public:
    using Split = Table (*)(FileBytes);
    // stamped: the read step gives the file's stamp (Stamp()) and no bytes,
    // so that the split holds the only copy and the table may drop it.
    TableLoad(NamedFile file, Split split, bool stamped = false)
        : file_(std::move(file)), split_(split), stamped_(stamped) {}
    TableLoad(const TableLoad&) = delete;
    TableLoad& operator=(const TableLoad&) = delete;
    ~TableLoad();

    // Starts the worker; without one to be had the steps run when asked.
    void StartAhead();
    // The file's bytes (raising as ReadWholeFile does); none when stamped.
    FileBytes Read();
    // The file's size and CRC-32, once Read has returned, when stamped.
    FileStamp Stamp() const { return stamp_; }
    // The table of the bytes Read gave; the worker has ended when it returns.
    Table TakeTable();

private:
    void Work();

    NamedFile file_;
    Split split_;
    bool stamped_;
    FileStamp stamp_;
    FileBytes bytes_;
    std::thread worker_;
    bool ahead_ = false;
    std::atomic<bool> stop_{false};
    std::promise<FileBytes> readDone_;
    std::promise<Table> splitDone_;
};

class KnowledgeLoad {
public:
    // Starts workers for the files of at least bytesWorthAWorker bytes.
    KnowledgeLoad(const NamedFile& chain, const NamedFile& dictionary,
                  std::uintmax_t bytesWorthAWorker = kBytesWorthAWorker);

    // The chain's bytes go to its table alone, which keeps none of them.
    FileStamp ReadChain() {
        chain_.Read();
        return chain_.Stamp();
    }
    GeneratorTable TakeChain() { return chain_.TakeTable(); }
    FileBytes ReadDictionary() { return dictionary_.Read(); }
    DictionaryFile TakeDictionary() { return dictionary_.TakeTable(); }

private:
    TableLoad<GeneratorTable> chain_;
    TableLoad<DictionaryFile> dictionary_;
};

}  // namespace velmor
