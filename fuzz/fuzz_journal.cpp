// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
// The journal's reader: any bytes give whole turns or none, never a crash,
// and the turns it read, written again, read back the same.
#include "fuzz/fuzz_support.h"
#include "knowledge/journal_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JournalContents contents = ReadJournal(bytes);
    if (!contents.header) {
        fuzz::Require(contents.turns.empty());
        return 0;
    }
    std::string again;
    AppendHeaderRecord(again, *contents.header);
    for (const auto& turn : contents.turns) {
        for (const KnowledgeChange& change : turn) AppendChangeRecord(again, change);
        AppendTurnEndRecord(again);
    }
    const JournalContents reread = ReadJournal(again);
    fuzz::Require(reread.header == contents.header);
    fuzz::Require(reread.turns == contents.turns);
    fuzz::Require(!reread.damaged && !reread.tornTail);
    return 0;
}
